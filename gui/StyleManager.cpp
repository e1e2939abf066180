// Finds the program's visual styles by name and applies one to the whole application.
#include "gui/StyleManager.h"

#include "app/Texts.h"
#include "gui/C4Style.h"

#include <QApplication>

#include <array>

namespace glutwacht {
namespace {

struct RegisteredStyle {
  const char* name;
  const char* version;
  QStyle* (*create)();
};

constexpr std::array kStyles{
    RegisteredStyle{
        .name = "C4", .version = "2.0", .create = []() -> QStyle* { return new C4Style; }},
};

const RegisteredStyle* lookUp(const QString& name) {
  for (const auto& style : kStyles) {
    if (name.compare(QLatin1String(style.name), Qt::CaseInsensitive) == 0) return &style;
  }
  return nullptr;
}

}  // namespace

std::optional<StyleDescription> findStyle(const QString& name) {
  const RegisteredStyle* style = lookUp(name);
  if (style == nullptr) return std::nullopt;
  return StyleDescription{.name = QString::fromLatin1(style->name),
                          .version = QString::fromLatin1(style->version)};
}

bool applyStyle(QApplication& /*app*/, const QString& name) {
  const RegisteredStyle* style = lookUp(name);
  if (style == nullptr) return false;
  QStyle* widgetStyle = style->create();
  QApplication::setStyle(widgetStyle);  // the application takes ownership
  QApplication::setPalette(widgetStyle->standardPalette());
  return true;
}

QString styleNotFoundText(const QString& name) {
  return QString::fromStdString(texts::styleNotFound(name.toStdString()));
}

}  // namespace glutwacht
