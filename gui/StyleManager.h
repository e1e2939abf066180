// Finds the program's visual styles by name and applies one to the whole application.
#pragma once

#include <QString>

#include <optional>

class QApplication;

namespace glutwacht {

struct StyleDescription {
  QString name;
  QString version;
};

// The registered style of that name; names compare without regard to case.
std::optional<StyleDescription> findStyle(const QString& name);

// Gives the application the style's look: its widget style and palette.
// Returns false, and changes nothing, when no style of that name is registered.
bool applyStyle(QApplication& app, const QString& name);

// The text of the error box shown when a style cannot be found.
QString styleNotFoundText(const QString& name);

}  // namespace glutwacht
