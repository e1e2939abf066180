// The message boxes the window's handlers show, as German Windows message boxes.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

class Win32Dialogs : public Dialogs {
 public:
  enum class Presentation {
    Modal,          // boxes are shown and wait for the player
    StandardError,  // no player: boxes are written to standard error
  };
  enum class Answer { Yes, No, ClosedByTitleBar };
  enum class Icon { Error, Information, Question };

  explicit Win32Dialogs(std::function<void()> repaint = {},
                        Presentation presentation = Presentation::Modal);

  // The window that owns the boxes once it is on screen; before that a box
  // stands on its own, centred on the screen.
  void setOwner(HWND owner) { m_owner = owner; }

  void show(const Message& message) override;
  bool confirm(const std::string& caption, const std::string& text) override;
  void repaintNow() override;
  std::optional<std::string> chooseGameFolder() override;

  // Test seam: from the call on, boxes are not shown but recorded, and each
  // question takes the next queued answer (Yes when none is queued), so a test
  // never waits on a modal box.
  struct ShownBox {
    std::wstring caption;
    std::wstring text;
    Icon icon;
    std::vector<std::wstring> buttons;
    std::wstring defaultButton;
  };
  void recordInsteadOfShowing() { m_recording = true; }
  void setNextAnswer(Answer answer) { m_answers.push_back(answer); }
  // The folder the next choice of the game's folder gives; none cancels, as
  // does an empty queue.
  void setNextFolder(std::optional<std::string> folder) { m_folders.push_back(std::move(folder)); }
  int folderChoices() const { return m_folderChoices; }
  const std::vector<ShownBox>& shownBoxes() const { return m_shown; }
  void clearShownBoxes() { m_shown.clear(); }

 private:
  HWND owner() const;

  std::function<void()> m_repaint;
  Presentation m_presentation;
  HWND m_owner = nullptr;
  bool m_recording = false;
  std::deque<Answer> m_answers;
  std::deque<std::optional<std::string>> m_folders;
  int m_folderChoices = 0;
  std::vector<ShownBox> m_shown;
};

}  // namespace glutwacht::win
