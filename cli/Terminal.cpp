// Writing the command-line program's words to its streams, and reading the player's answers.
#include "cli/Terminal.h"

#include <istream>
#include <ostream>
#include <string>

#include "cli/ConsoleText.h"
#include "text/AsciiCase.h"
#include "text/Catalog.h"

namespace glutwacht::cli {
namespace {

std::string withoutBlanks(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

void Terminal::write(std::string_view text) {
  m_context.out << text;
}

void Terminal::writeError(std::string_view text) {
  m_context.err << text;
}

void Terminal::say(std::string_view text) {
  m_context.out << text << '\n';
}

void Terminal::warn(std::string_view text) {
  m_context.err << text << '\n';
}

void Terminal::problem(const Problem& problem, std::string_view script) {
  if (!script.empty()) m_context.err << printable(script) << ": ";
  m_context.err << problemText(problem) << '\n';
}

bool Terminal::ask(std::string_view question) {
  for (;;) {
    m_context.err << question << " " << tr("[J/n]") << " " << std::flush;
    std::string answer;
    if (!std::getline(m_context.in, answer)) {
      m_context.err << '\n';
      return false;
    }
    answer = text::asciiLowered(withoutBlanks(answer));
    if (answer.empty() || answer == tr("j") || answer == tr("ja")) return true;
    if (answer == "n" || answer == tr("nein")) return false;
    m_context.err << tr("Bitte mit j (Ja) oder n (Nein) antworten.") << '\n';
  }
}

}  // namespace glutwacht::cli
