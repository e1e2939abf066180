// The message boxes the window's handlers show, as German Windows message boxes.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/Dialogs.h"
#include "wingui/Windows.h"

namespace glutwacht::win {

// The restore question: "&Ja" (the default) and "&Nein", a question icon.
// Escape answers Nein; a box closed through its title bar lets the restore go on.
// Returns false only when the player chose Nein. `shown`, when set, is called
// with the box once it is on screen (tests answer it from there).
bool askConfirmation(HWND owner, const std::wstring& caption, const std::wstring& text,
                     const std::function<void(HWND)>& shown = {});

// A message box's text as the player reads it: line breaks as CR LF.
std::wstring boxText(const std::string& text);

// The window's boxes, modal, as the system draws them.
class Win32Dialogs : public Dialogs {
 public:
  // The window that owns the boxes once it is on screen; before that a box
  // stands on its own, centred on the screen.
  void setOwner(HWND owner) { m_owner = owner; }

  void show(const Message& message) override;
  bool confirm(const std::string& caption, const std::string& text) override;
  std::optional<std::string> chooseGameFolder() override;

 private:
  HWND owner() const;

  HWND m_owner = nullptr;
};

}  // namespace glutwacht::win
