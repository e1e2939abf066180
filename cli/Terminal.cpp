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
  endProgress();
  m_context.out << text;
}

void Terminal::writeError(std::string_view text) {
  endProgress();
  m_context.err << text;
}

void Terminal::say(std::string_view text) {
  endProgress();
  m_context.out << text << '\n';
}

void Terminal::warn(std::string_view text) {
  endProgress();
  m_context.err << text << '\n';
}

void Terminal::progress(std::string_view text) {
  if (!m_context.errorIsTerminal) return;
  // Back to the line's start, and blanks over what a longer text left: no
  // escape sequence, which an older Windows console would print as it stands.
  const std::size_t width = textColumns(text);
  m_context.err << '\r' << text
                << std::string(m_progressWidth > width ? m_progressWidth - width : 0, ' ')
                << std::flush;
  m_progressWidth = width;
}

void Terminal::endProgress() {
  if (m_progressWidth == 0) return;
  m_context.err << '\r' << std::string(m_progressWidth, ' ') << '\r' << std::flush;
  m_progressWidth = 0;
}

bool Terminal::outputWritten() {
  m_context.out.flush();
  return !m_context.out.fail();
}

void Terminal::problem(const Problem& problem, std::string_view script) {
  endProgress();
  if (!script.empty()) m_context.err << printable(script) << ": ";
  m_context.err << problemText(problem) << '\n';
}

bool Terminal::ask(std::string_view question) {
  endProgress();
  for (;;) {
    // Capital N: Enter answers No, as befits a question whose Yes changes files.
    m_context.err << question << " " << tr("[j/N]") << " " << std::flush;
    std::string answer;
    if (!std::getline(m_context.in, answer)) {
      m_context.err << '\n';
      return false;
    }
    answer = text::asciiLowered(withoutBlanks(answer));
    if (answer == tr("j") || answer == tr("ja")) return true;
    if (answer.empty() || answer == "n" || answer == tr("nein")) return false;
    m_context.err << tr("Bitte mit j (Ja) oder n (Nein) antworten.") << '\n';
  }
}

}  // namespace glutwacht::cli
