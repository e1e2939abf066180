// The window Main on Windows: shows the window model's state and hands the player's clicks to it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/FontStep.h"
#include "app/MainModel.h"
#include "app/TextFit.h"
#include "wingui/C4Paint.h"
#include "wingui/Picture.h"
#include "wingui/Win32Dialogs.h"
#include "wingui/Windows.h"

namespace glutwacht::win {

// The maker's notice in the footer.
inline constexpr const wchar_t* kMakersNotice =
    L"Glutwacht, von Spielern f\u00fcr Spieler gemacht. Benutzung ohne Gew\u00e4hr.";
inline constexpr const wchar_t* kListHint =
    L"Alle CS Dateien des Szenarioordners, ausser den Tutorialmissionen. "
    L"W\u00e4hlen Sie eine Datei aus um sie zu bearbeiten.";

// A font as a control wears it: the face asked for, its size in points, its text colour.
struct FontLook {
  std::wstring family;
  int pointSize = 0;
  std::uint32_t colour = 0;  // 0xRRGGBB
  bool operator==(const FontLook&) const = default;
};

class TMain {
 public:
  struct Options {
    Win32Dialogs::Presentation presentation = Win32Dialogs::Presentation::Modal;
    // The program ends when the window closes; a test keeps running.
    bool quitOnClose = true;
  };

  TMain(ProgramEnvironment environment, Options options);
  ~TMain();
  TMain(const TMain&) = delete;
  TMain& operator=(const TMain&) = delete;

  HWND handle() const { return m_window; }
  // A control by the name the layout gives it; null for an unknown name.
  HWND control(std::string_view name) const;

  // The creation handler: the start-up sequence and the first selection.
  StartupResult FormCreate();
  // The creation's last step: installs the embedded fonts and sets who wears them.
  void installFonts();
  // The same step for two install results, as the system's handles read.
  void applyFontStep(std::int32_t displayFont, std::int32_t footerFont);
  FontLook fontOf(std::string_view name) const;

  void centreOnScreen();
  void show(int how);
  // The client area as drawn now: 32-bit pixels (blue, green, red, unused), top row first.
  std::vector<std::uint8_t> clientPicture(int& width, int& height);

  const MainModel& model() const { return m_model; }
  Win32Dialogs& dialogs() { return m_dialogs; }
  int dpi() const { return m_scale.dpi; }
  bool isClosed() const { return m_window == nullptr; }

  // Brings every control in line with the model's state.
  void refresh();
  // Works out every list row's state that is still open, at once (the window
  // otherwise does it a few rows at a time after it is shown).
  void completeListStates();

  // What Info or SCNStatus shows of its text: as many whole lines as it holds,
  // the rest elided with "…"; the tooltip is then the whole text, else empty.
  std::vector<std::wstring> shownLines(std::string_view name);
  std::wstring toolTipOf(std::string_view name);
  // A list row's name as drawn beside its state, and the row's tooltip: the
  // full name when it is cut short, else the list's hint.
  std::wstring shownName(int row);
  std::wstring rowToolTip(int row);

  // The messages of the window, its panel and the list; public for the window procedures.
  LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handleListMessage(HWND list, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handleButtonMessage(HWND button, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void createControls();
  void createPanel();
  HWND createChild(std::string_view name, HWND parent, const wchar_t* windowClass, DWORD style,
                   const wchar_t* text = L"", DWORD extendedStyle = 0);
  void createButton(std::string_view name, HWND parent, const wchar_t* caption);
  void createToolTip();
  void placeControls();
  void applyFonts();
  HFONT fontFor(const FontLook& look);
  void sizeSwitches();
  void changeDpi(int dpi, const RECT* suggested);

  void runHandler(const std::function<void()>& handler);
  void onCommand(HWND control, WORD code);
  void entryClicked(int row);
  void rowsSelected(std::vector<int> rows, int current);
  bool clickWithSelectionKeys(HWND list, WPARAM keys, int row);
  void inspectSomeRows();
  void showToolTipText(NMTTDISPINFOW& request);
  void toggleFlipped();
  void refreshList();
  void refreshPreview();
  FittedText fittedLabel(HDC dc, std::string_view name);
  FittedText fittedRowName(HDC dc, int row, const RECT& nameArea);
  RECT rowNameArea(HDC dc, int row, const RECT& rowRect, std::wstring& state);
  void setText(HWND control, const std::string& text);

  void drawItem(const DRAWITEMSTRUCT& item);
  void drawLabel(const DRAWITEMSTRUCT& item);
  void drawListRow(const DRAWITEMSTRUCT& item);
  void paintList(HWND list);
  int listItemHeight();

  Win32Dialogs m_dialogs;
  MainModel m_model;
  Options m_options;
  HWND m_window = nullptr;
  HWND m_panel = nullptr;
  HWND m_toolTip = nullptr;
  std::map<std::string, HWND, std::less<>> m_controls;
  std::map<HWND, std::string_view> m_names;
  Scale m_scale;

  // The fonts: the window's, and those that controls were given of their own.
  FontLook m_windowFont;
  std::map<HWND, FontLook> m_ownFonts;
  std::map<std::wstring, HFONT> m_fonts;
  HBRUSH m_background = nullptr;
  HWND m_hovered = nullptr;  // the button under the mouse

  // The rows as the list last drew them selected; the row a Shift selection starts from.
  std::vector<int> m_shownSelection;
  int m_anchorRow = -1;
  // Inside a handler (and the boxes it shows) no row state is worked out.
  int m_handlersRunning = 0;
  std::wstring m_toolTipText;
  int m_toolTipRow = -2;

  Picture m_logo;
  Picture m_placeholder;
  Picture m_preview;
  std::shared_ptr<const RgbImage> m_shownPreview;
};

// Registers the window classes; once per process, before the first window.
void registerWindowClasses(HINSTANCE instance);

}  // namespace glutwacht::win
