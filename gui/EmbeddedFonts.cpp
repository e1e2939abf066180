// Installs the two fonts that travel inside the program, for this process only.
#include "gui/EmbeddedFonts.h"

#include <QByteArray>
#include <QFile>
#include <QFontDatabase>

#include <array>
#include <cstddef>
#include <optional>

namespace glutwacht {
namespace {

std::size_t indexOf(EmbeddedFont font) {
  return font == EmbeddedFont::Display ? 0 : 1;
}

QString resourcePath(EmbeddedFont font) {
  return font == EmbeddedFont::Display ? QStringLiteral(":/fonts/display.ttf")
                                       : QStringLiteral(":/fonts/footer.ttf");
}

std::array<std::optional<std::int32_t>, 2>& forcedResults() {
  static std::array<std::optional<std::int32_t>, 2> results;
  return results;
}

}  // namespace

QString embeddedFontFamily(EmbeddedFont font) {
  const std::string_view family =
      font == EmbeddedFont::Display ? kDisplayFontFamily : kFooterFontFamily;
  return QString::fromLatin1(family.data(), static_cast<qsizetype>(family.size()));
}

std::int32_t installEmbeddedFont(EmbeddedFont font) {
  auto& forced = forcedResults()[indexOf(font)];
  if (forced) {
    const std::int32_t handle = *forced;
    forced.reset();
    return handle;
  }
  QFile resource(resourcePath(font));
  if (!resource.open(QIODevice::ReadOnly)) return 0;
  // The buffer goes as soon as the font database has taken its own copy.
  const int id = QFontDatabase::addApplicationFontFromData(resource.readAll());
  return id < 0 ? 0 : id + 1;
}

void forceNextFontInstall(EmbeddedFont font, std::int32_t handle) {
  forcedResults()[indexOf(font)] = handle;
}

}  // namespace glutwacht
