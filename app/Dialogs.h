// The dialogs a handler shows, behind an interface so that every handler runs without a screen.
#pragma once

#include <optional>
#include <string>

namespace glutwacht {

enum class MessageKind {
  Error,         // the toolkit's error dialog: caption "Fehler", one button OK
  FileError,     // a plain message box with an error icon and one button OK
  Information,   // caption "Informationen", one button OK
  HandlerError,  // the default error box for an error that ended a handler
};

struct Message {
  MessageKind kind;
  std::string caption;
  std::string text;
  // What the system said where the text leaves it out (a box's details).
  std::string systemReason{};
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // Shows a modal box and returns when the player has closed it.
  virtual void show(const Message& message) = 0;
  // Asks a Yes/No question (Yes the default, Escape answers No). Returns false
  // only for No: a dialog closed any other way goes on.
  virtual bool confirm(const std::string& caption, const std::string& text) = 0;
  // Brings the window up to date with the model at once, before a long step.
  virtual void repaintNow() {}
  // Lets the player pick the game's folder; none when the player cancels.
  virtual std::optional<std::string> chooseGameFolder() { return std::nullopt; }
};

}  // namespace glutwacht
