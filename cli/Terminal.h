// Talking to the player at a terminal: is one there, and a Yes/No question.
#pragma once

#include <iosfwd>
#include <string_view>

namespace glutwacht::cli {

// True when the standard input is a terminal, so that a question can be answered.
bool standardInputIsTerminal();

// Asks until the answer is j(a) or n(ein); an empty answer is Yes, the window's
// default button. The end of the input answers No.
bool askYesNo(std::istream& in, std::ostream& prompt, std::string_view question);

}  // namespace glutwacht::cli
