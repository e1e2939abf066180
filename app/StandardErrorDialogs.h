// Boxes for a run without a player (a picture of the window taken from a script): each box is a
// line on standard error, and a question is answered No.
#pragma once

#include <string>

#include "app/Dialogs.h"

namespace glutwacht {

class StandardErrorDialogs : public Dialogs {
 public:
  void show(const Message& message) override;
  // With no player to ask, nothing is replaced.
  bool confirm(const std::string& caption, const std::string& text) override;
};

// The line a box becomes: "caption: text", the text's line breaks as "\n".
std::string boxAsLine(const std::string& caption, const std::string& text);

}  // namespace glutwacht
