// The message boxes the window's handlers show, as German Windows message boxes.
#include "wingui/Win32Dialogs.h"

#include <shobjidl.h>

#include "app/Texts.h"
#include "platform/win32/WideText.h"

namespace glutwacht::win {
namespace {

using platform::utf8FromWide;
using platform::wideFromUtf8;

constexpr int kYes = IDYES;
constexpr int kNo = IDNO;
constexpr int kClosedByTitleBar = IDCLOSE;
constexpr UINT kShownMessage = WM_APP + 1;

struct Confirmation {
  std::wstring text;
  const std::function<void(HWND)>* shown;
  HFONT font = nullptr;
};

// A dialog template with a caption and no controls: the box lays out its
// controls in pixels when it opens, from the text it has to show.
std::vector<WORD> emptyTemplate(const std::wstring& caption) {
  std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
  auto* dialog = reinterpret_cast<DLGTEMPLATE*>(words.data());
  dialog->style = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  dialog->cdit = 0;
  dialog->cx = 100;
  dialog->cy = 50;
  words.push_back(0);  // no menu
  words.push_back(0);  // the dialog class
  for (const wchar_t c : caption) words.push_back(static_cast<WORD>(c));
  words.push_back(0);
  return words;
}

HFONT messageFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  }
  return CreateFontIndirectW(&metrics.lfMessageFont);
}

HWND addControl(HWND dialog, const wchar_t* kind, const wchar_t* text, DWORD style, int id,
                RECT place, HFONT font) {
  HWND control = CreateWindowExW(0, kind, text, WS_CHILD | WS_VISIBLE | style, place.left,
                                 place.top, place.right - place.left, place.bottom - place.top,
                                 dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

// Lays the box out like the system's message box: icon, text, then the two
// buttons at the bottom right.
void layOutConfirmation(HWND dialog, Confirmation& confirmation) {
  confirmation.font = messageFont();
  HDC dc = GetDC(dialog);
  HGDIOBJ old = SelectObject(dc, confirmation.font);
  RECT textSize{0, 0, 400, 0};
  DrawTextW(dc, confirmation.text.c_str(), -1, &textSize, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(dialog, dc);

  const int margin = 16;
  const int icon = GetSystemMetrics(SM_CXICON);
  const int buttonWidth = 88;
  const int buttonHeight = metrics.tmHeight + 12;
  const int textLeft = margin + icon + margin;
  const int bodyHeight = std::max<int>(icon, textSize.bottom);
  const int width = std::max<int>(textLeft + textSize.right + margin, 2 * buttonWidth + 3 * margin);
  const int buttonsTop = margin + bodyHeight + margin;
  const int height = buttonsTop + buttonHeight + margin;

  HWND iconControl = addControl(dialog, L"STATIC", nullptr, SS_ICON, -1,
                                {margin, margin, margin + icon, margin + icon}, confirmation.font);
  SendMessageW(iconControl, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_QUESTION)),
               0);
  const int textTop = margin + (bodyHeight - textSize.bottom) / 2;
  addControl(dialog, L"STATIC", confirmation.text.c_str(), SS_LEFT | SS_NOPREFIX, -1,
             {textLeft, textTop, textLeft + textSize.right, textTop + textSize.bottom},
             confirmation.font);
  const int noLeft = width - margin - buttonWidth;
  const int yesLeft = noLeft - 8 - buttonWidth;
  HWND yes = addControl(dialog, L"BUTTON", wideFromUtf8(tr(texts::kYesButton)).c_str(),
                        BS_DEFPUSHBUTTON | WS_TABSTOP, kYes,
                        {yesLeft, buttonsTop, yesLeft + buttonWidth, buttonsTop + buttonHeight},
                        confirmation.font);
  addControl(dialog, L"BUTTON", wideFromUtf8(tr(texts::kNoButton)).c_str(),
             BS_PUSHBUTTON | WS_TABSTOP, kNo,
             {noLeft, buttonsTop, noLeft + buttonWidth, buttonsTop + buttonHeight},
             confirmation.font);

  RECT frame{0, 0, width, height};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
  const int frameWidth = frame.right - frame.left;
  const int frameHeight = frame.bottom - frame.top;
  // Centred on the screen, as the toolkit's dialogs are.
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  SetWindowPos(dialog, nullptr, work.left + (work.right - work.left - frameWidth) / 2,
               work.top + (work.bottom - work.top - frameHeight) / 2, frameWidth, frameHeight,
               SWP_NOZORDER);
  SendMessageW(dialog, DM_SETDEFID, kYes, 0);
  SetFocus(yes);
}

INT_PTR CALLBACK confirmationProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* confirmation = reinterpret_cast<Confirmation*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      layOutConfirmation(dialog, *reinterpret_cast<Confirmation*>(lParam));
      PostMessageW(dialog, kShownMessage, 0, 0);
      return FALSE;  // the focus is set
    case kShownMessage:
      if (confirmation != nullptr && confirmation->shown != nullptr && *confirmation->shown) {
        (*confirmation->shown)(dialog);
      }
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kYes:
          EndDialog(dialog, kYes);
          return TRUE;
        case kNo:
        case IDCANCEL:  // Escape
          EndDialog(dialog, kNo);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_SYSCOMMAND:
      // The title bar's close button: the player did not say no. The dialog
      // manager would report it as Escape.
      if ((wParam & 0xFFF0) == SC_CLOSE) {
        EndDialog(dialog, kClosedByTitleBar);
        return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      EndDialog(dialog, kClosedByTitleBar);
      return TRUE;
    case WM_DESTROY:
      if (confirmation != nullptr && confirmation->font != nullptr) {
        DeleteObject(confirmation->font);
        confirmation->font = nullptr;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

UINT messageBoxIcon(MessageKind kind) {
  return kind == MessageKind::Information ? MB_ICONINFORMATION : MB_ICONERROR;
}

}  // namespace

std::wstring boxText(const std::string& text) {
  std::wstring wide;
  const std::wstring source = wideFromUtf8(text);
  for (std::size_t i = 0; i < source.size(); ++i) {
    const wchar_t c = source[i];
    if (c == L'\r') {
      wide += L"\r\n";
      if (i + 1 < source.size() && source[i + 1] == L'\n') ++i;
    } else if (c == L'\n') {
      wide += L"\r\n";
    } else {
      wide += c;
    }
  }
  return wide;
}

bool askConfirmation(HWND owner, const std::wstring& caption, const std::wstring& text,
                     const std::function<void(HWND)>& shown) {
  Confirmation confirmation{text, &shown};
  const std::vector<WORD> dialogTemplate = emptyTemplate(caption);
  const INT_PTR answer = DialogBoxIndirectParamW(
      GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(dialogTemplate.data()), owner,
      confirmationProc, reinterpret_cast<LPARAM>(&confirmation));
  return answer != kNo;
}

namespace {

// The system's folder picker (the Explorer's own dialog); none when the player
// cancels or the dialog cannot be made.
std::optional<std::string> pickFolder(HWND owner, const std::wstring& caption) {
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  std::optional<std::string> chosen;
  IFileOpenDialog* dialog = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_PPV_ARGS(&dialog)))) {
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
    dialog->SetTitle(caption.c_str());
    IShellItem* item = nullptr;
    if (SUCCEEDED(dialog->Show(owner)) && SUCCEEDED(dialog->GetResult(&item))) {
      PWSTR path = nullptr;
      if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
        chosen = utf8FromWide(path);
        CoTaskMemFree(path);
      }
      item->Release();
    }
    dialog->Release();
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return chosen;
}

}  // namespace

HWND Win32Dialogs::owner() const {
  return m_owner != nullptr && IsWindowVisible(m_owner) ? m_owner : nullptr;
}

void Win32Dialogs::show(const Message& message) {
  HWND parent = owner();
  MessageBoxW(
      parent, boxText(message.text).c_str(), wideFromUtf8(message.caption).c_str(),
      MB_OK | messageBoxIcon(message.kind) | (parent != nullptr ? MB_APPLMODAL : MB_TASKMODAL));
}

bool Win32Dialogs::confirm(const std::string& caption, const std::string& text) {
  return askConfirmation(owner(), wideFromUtf8(caption), boxText(text));
}

std::optional<std::string> Win32Dialogs::chooseGameFolder() {
  return pickFolder(owner(), wideFromUtf8(tr(texts::kChooseGameFolderCaption)));
}

}  // namespace glutwacht::win
