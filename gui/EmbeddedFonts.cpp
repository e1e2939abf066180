// Installs the two fonts that travel inside the program, for this process only.
#include "gui/EmbeddedFonts.h"

#include <QByteArray>
#include <QFile>
#include <QFontDatabase>

#include <optional>

namespace glutwacht {
namespace {

QString resourcePath(EmbeddedFont font) {
  return font == EmbeddedFont::Display ? QStringLiteral(":/fonts/display.ttf")
                                       : QStringLiteral(":/fonts/footer.ttf");
}

}  // namespace

QString embeddedFontFamily(EmbeddedFont font) {
  const std::string_view family =
      font == EmbeddedFont::Display ? kDisplayFontFamily : kFooterFontFamily;
  return QString::fromLatin1(family.data(), static_cast<qsizetype>(family.size()));
}

std::int32_t installEmbeddedFont(EmbeddedFont font) {
  if (const std::optional<std::int32_t> forced = takeForcedFontInstall(font)) return *forced;
  QFile resource(resourcePath(font));
  if (!resource.open(QIODevice::ReadOnly)) return 0;
  // The buffer goes as soon as the font database has taken its own copy.
  const int id = QFontDatabase::addApplicationFontFromData(resource.readAll());
  return id < 0 ? 0 : id + 1;
}

}  // namespace glutwacht
