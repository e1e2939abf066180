// The restore question as a real dialog: Yes the default, Escape answers No, the title bar's close
// goes on.
#include <gtest/gtest.h>

#include <functional>

#include "wingui/Win32Dialogs.h"

namespace glutwacht {
namespace {

struct Reply {
  const char* name;
  std::function<void(HWND)> give;
  bool goesOn;
};

HWND focusedIn(HWND dialog) {
  HWND focus = GetFocus();
  return focus != nullptr && IsChild(dialog, focus) ? focus : dialog;
}

TEST(confirmation, each_way_of_answering_gives_its_answer) {
  const Reply replies[] = {
      {"Enter takes the default Ja",
       [](HWND dialog) { PostMessageW(focusedIn(dialog), WM_KEYDOWN, VK_RETURN, 1); }, true},
      {"Escape answers Nein",
       [](HWND dialog) { PostMessageW(focusedIn(dialog), WM_KEYDOWN, VK_ESCAPE, 1); }, false},
      {"a click on Nein",
       [](HWND dialog) { PostMessageW(GetDlgItem(dialog, IDNO), BM_CLICK, 0, 0); }, false},
      {"a click on Ja",
       [](HWND dialog) { PostMessageW(GetDlgItem(dialog, IDYES), BM_CLICK, 0, 0); }, true},
      {"the title bar's close button",
       [](HWND dialog) { PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }, true},
  };
  for (const Reply& reply : replies) {
    EXPECT_EQ(win::askConfirmation(nullptr, L"Best\u00e4tigen", L"\r\nWirklich ?\r\n", reply.give),
              reply.goesOn)
        << reply.name;
  }
}

// A window procedure's callback: the stdcall convention of 32-bit Windows.
BOOL CALLBACK findsQuestion(HWND child, LPARAM found) {
  wchar_t text[128] = {};
  GetWindowTextW(child, text, 128);
  if (std::wstring(text).find(L"Soll es sein ?") != std::wstring::npos) {
    *reinterpret_cast<bool*>(found) = true;
  }
  return TRUE;
}

TEST(confirmation, shows_the_question_with_ja_as_default_and_nein) {
  std::wstring caption;
  std::wstring yes;
  std::wstring no;
  bool yesIsDefault = false;
  bool hasText = false;
  win::askConfirmation(nullptr, L"Best\u00e4tigen", L"\r\nSoll es sein ?\r\n", [&](HWND dialog) {
    wchar_t text[128] = {};
    GetWindowTextW(dialog, text, 128);
    caption = text;
    GetDlgItemTextW(dialog, IDYES, text, 128);
    yes = text;
    GetDlgItemTextW(dialog, IDNO, text, 128);
    no = text;
    yesIsDefault =
        LOWORD(SendMessageW(dialog, DM_GETDEFID, 0, 0)) == IDYES &&
        (GetWindowLongPtrW(GetDlgItem(dialog, IDYES), GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
    EnumChildWindows(dialog, findsQuestion, reinterpret_cast<LPARAM>(&hasText));
    PostMessageW(GetDlgItem(dialog, IDNO), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(caption, L"Best\u00e4tigen");
  EXPECT_EQ(yes, L"&Ja");
  EXPECT_EQ(no, L"&Nein");
  EXPECT_TRUE(yesIsDefault);
  EXPECT_TRUE(hasText);
}

TEST(win32_dialogs, box_text_turns_every_line_break_into_cr_lf) {
  EXPECT_EQ(win::boxText("a\r\n\nb\rc\xC3\xBC"), L"a\r\n\r\nb\r\nc\u00fc");
}

}  // namespace
}  // namespace glutwacht
