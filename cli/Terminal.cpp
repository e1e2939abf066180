// The terminal test of each system and the Yes/No question.
#include "cli/Terminal.h"

#include <istream>
#include <ostream>
#include <string>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace glutwacht::cli {
namespace {

std::string lowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string withoutBlanks(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

bool standardInputIsTerminal() {
#ifdef _WIN32
  // A console, not any character device: _isatty() also says yes for NUL.
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
#else
  return ::isatty(STDIN_FILENO) != 0;
#endif
}

bool askYesNo(std::istream& in, std::ostream& prompt, std::string_view question) {
  for (;;) {
    prompt << question << " [J/n] " << std::flush;
    std::string answer;
    if (!std::getline(in, answer)) {
      prompt << '\n';
      return false;
    }
    answer = lowerAscii(withoutBlanks(answer));
    if (answer.empty() || answer == "j" || answer == "ja") return true;
    if (answer == "n" || answer == "nein") return false;
    prompt << "Bitte mit j (Ja) oder n (Nein) antworten.\n";
  }
}

}  // namespace glutwacht::cli
