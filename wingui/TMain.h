// The window Main on Windows: its controls made from the layout table, drawn as the controller
// tells them, and the player's clicks and keys handed to the controller.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/WindowController.h"
#include "app/WindowLayout.h"
#include "wingui/C4Paint.h"
#include "wingui/FontCache.h"
#include "wingui/Picture.h"
#include "wingui/TMainView.h"
#include "wingui/Windows.h"

namespace glutwacht::win {

struct TMainOptions {
  // The program ends when the window closes; a test keeps running.
  bool quitOnClose = true;
};

class TMain {
 public:
  using Options = TMainOptions;

  // The window with its controls, not shown yet, in its design-time state;
  // `dialogs` shows the boxes of its handlers.
  TMain(ProgramEnvironment environment, Dialogs& dialogs, Options options = {});
  ~TMain();
  TMain(const TMain&) = delete;
  TMain& operator=(const TMain&) = delete;

  HWND handle() const { return m_window; }
  HWND control(layout::ControlId id) const;
  // A control by the name the layout gives it; null for an unknown name.
  HWND control(std::string_view name) const;
  WindowController& controller() { return *m_controller; }
  // What the controller told the window.
  const TMainView& view() const { return *m_view; }
  int dpi() const { return m_scale.dpi; }
  bool isClosed() const { return m_window == nullptr; }

  void centreOnScreen();
  void show(int how);

  // The messages of the window, its panel, its buttons and its list; public for the window
  // procedures.
  LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handleButtonMessage(HWND button, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handleListMessage(HWND list, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  friend class TMainView;

  void createControls();
  void createControl(const layout::Place& place);
  void createToolTip();
  void placeControls();
  void applyFonts();
  void applyFont(layout::ControlId id);
  void sizeSwitches();
  void changeDpi(int dpi, const RECT* suggested);
  HFONT fontOf(layout::ControlId id);
  int listItemHeight();

  void onCommand(HWND control, WORD code);
  void showToolTipText(NMTTDISPINFOW& request);
  void startTicks();

  // Drawing, for the owner-drawn controls.
  void drawItem(const DRAWITEMSTRUCT& item);
  void drawLabel(const DRAWITEMSTRUCT& item, layout::ControlId id);
  void drawListRow(const DRAWITEMSTRUCT& item);
  // The list's clicks and keys as the controller takes them.
  bool listKeyDown(WPARAM key);
  void listCharacter(HWND list, WPARAM character);

  Options m_options;
  HWND m_window = nullptr;
  HWND m_toolTip = nullptr;
  std::array<HWND, layout::kPlaces.size()> m_controls{};
  std::map<HWND, layout::ControlId> m_ids;
  Scale m_scale;
  FontCache m_fonts;
  HBRUSH m_background = nullptr;
  HWND m_hovered = nullptr;  // the button under the mouse
  int m_toolTipRow = -2;     // the list's row the tooltip last spoke of
  std::wstring m_toolTipText;
  Picture m_logo;
  Picture m_placeholder;

  std::unique_ptr<TMainView> m_view;
  std::optional<WindowController> m_controller;
};

// Registers the window classes; once per process, before the first window.
void registerWindowClasses(HINSTANCE instance);

}  // namespace glutwacht::win
