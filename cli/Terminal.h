// The one place the command-line program writes: the commands decide what to
// say from the values their steps return, and say it here.
#pragma once

#include <cstddef>
#include <string_view>

#include "cli/RunCli.h"
#include "platform/Error.h"

namespace glutwacht::cli {

class Terminal {
 public:
  explicit Terminal(CliContext& context) : m_context(context) {}

  // Text as it stands (the help, a usage error), on standard output or the error stream.
  void write(std::string_view text);
  void writeError(std::string_view text);
  // A line of results, on standard output; `text` may hold several lines.
  void say(std::string_view text);
  // A line on the error stream: a warning, a note, a refusal in the program's words.
  void warn(std::string_view text);
  // A problem on the error stream (after the script's name, when given): its
  // text fit for a terminal, and the system's reason on a line of its own where
  // the text leaves it out.
  void problem(const Problem& problem, std::string_view script = {});

  // Asks until the answer is j(a) or n(ein); an empty answer (Enter) is No, so
  // that no file is changed by a key pressed too soon. The end of the input
  // answers No as well.
  bool ask(std::string_view question);
  // Whether a player sits at the input to answer.
  bool canAsk() const { return m_context.inputIsTerminal; }

  // How far a long run has come, on the error stream's last line when it is a
  // terminal (and nowhere else); every other line first takes its place.
  void progress(std::string_view text);
  void endProgress();

  // Whether everything written to standard output reached it (a full disk, a
  // closed pipe: not). Flushes first.
  bool outputWritten();

 private:
  CliContext& m_context;
  std::size_t m_progressWidth = 0;  // of the progress shown; 0: none
};

}  // namespace glutwacht::cli
