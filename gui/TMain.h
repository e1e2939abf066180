// The window Main: shows the window model's state and hands the player's clicks to it.
#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>
#include <memory>

#include "app/MainModel.h"
#include "app/WindowLayout.h"
#include "gui/QtDialogs.h"

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace glutwacht {

class ScriptList;
class Shape;
class ToggleSwitch;

class TMain : public QWidget {
  Q_OBJECT

 public:
  static constexpr QSize kClientSize{layout::kClientSize.width, layout::kClientSize.height};

  explicit TMain(ProgramEnvironment environment,
                 QtDialogs::Presentation presentation = QtDialogs::Presentation::Modal);

  // The creation handler: the start-up sequence and the first selection.
  StartupResult FormCreate();
  // The creation's last step: installs the embedded fonts and sets who wears them.
  void installFonts();

  // Places the window in the middle of its screen.
  void centreOnScreen();
  // The client area as drawn now, at one pixel a unit.
  QImage clientPicture();

  const MainModel& model() const { return m_model; }
  QtDialogs& dialogs() { return m_dialogs; }

  // Brings every control in line with the model's state.
  void refresh();
  // Works out every list row's state that is still open, at once (the window
  // otherwise does it a few rows at a time after it is shown).
  void completeListStates();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void createControls();
  void createPanel();
  void setFocusOrder();
  void connectHandlers();
  // Runs a handler of the model and redraws. The model shows the errors it
  // knows; anything else ends the handler with the default error box too.
  void runHandler(const std::function<void()>& handler);
  void toggleFlipped();
  void refreshList();
  void refreshRows();
  void refreshPreview();
  void showFitted(QLabel* label, const std::string& text);
  void inspectSomeRows();

  QtDialogs m_dialogs;
  MainModel m_model;

  ScriptList* m_csFiles = nullptr;
  QLabel* m_image1 = nullptr;
  QLabel* m_info = nullptr;
  QLabel* m_scnStatus = nullptr;
  QLabel* m_changeInfo = nullptr;
  QLabel* m_image2 = nullptr;
  QFrame* m_panel = nullptr;
  Shape* m_shape1 = nullptr;
  Shape* m_shape2 = nullptr;
  ToggleSwitch* m_noFire = nullptr;
  ToggleSwitch* m_noGod = nullptr;
  ToggleSwitch* m_noPain = nullptr;
  ToggleSwitch* m_noWeather = nullptr;
  QPushButton* m_einstellen = nullptr;
  QPushButton* m_original = nullptr;
  QLabel* m_marmorkreis = nullptr;
  QPushButton* m_beenden = nullptr;

  // Works the list's row states out after the window is shown, a few a tick.
  QTimer* m_rowTimer = nullptr;
  // Inside a handler (and the boxes it shows) no row is worked out.
  int m_handlersRunning = 0;

  // The preview that Image2 shows, so that it is converted once.
  std::shared_ptr<const RgbImage> m_shownPreview;
};

// The maker's notice in the footer.
inline constexpr const char* kMakersNotice =
    "Glutwacht, von Spielern für Spieler gemacht. Benutzung ohne Gewähr.";

}  // namespace glutwacht
