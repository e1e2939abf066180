// The window Main in Qt: draws what the controller tells it and hands the player's clicks and keys
// to it.
#pragma once

#include <QImage>
#include <QPalette>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

#include "app/WindowController.h"
#include "app/WindowLayout.h"
#include "app/WindowView.h"

class QLabel;
class QTimer;

namespace glutwacht {

class ScriptList;

class TMain : public QWidget {
  Q_OBJECT

 public:
  static constexpr QSize kClientSize{layout::kClientSize.width, layout::kClientSize.height};

  // The window with its controls, showing its design-time state; `dialogs`
  // shows the boxes of its handlers.
  TMain(ProgramEnvironment environment, Dialogs& dialogs);

  WindowController& controller() { return *m_controller; }
  QWidget* control(layout::ControlId id) const;
  ScriptList* list() const { return m_list; }

  // Places the window in the middle of its screen.
  void centreOnScreen();
  // The client area as drawn now, at one pixel a unit.
  QImage clientPicture();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void createControls();
  void setFocusOrder();
  void connectHandlers();
  void tick();

  friend class TMainView;

  std::array<QWidget*, layout::kPlaces.size()> m_controls{};
  ScriptList* m_list = nullptr;
  // The window's font and text colour before any font was set: what a look
  // leaves unset is theirs.
  QFont m_designFont;
  QColor m_designTextColour;
  // Works the list's row states out after the window is shown, a few a tick.
  QTimer* m_rowTimer = nullptr;
  std::unique_ptr<WindowView> m_view;
  std::optional<WindowController> m_controller;
};

}  // namespace glutwacht
