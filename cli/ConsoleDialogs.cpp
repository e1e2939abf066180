// Keeping the window's boxes for printing and passing its questions on.
#include "cli/ConsoleDialogs.h"

#include <algorithm>
#include <utility>

namespace glutwacht::cli {

bool ConsoleDialogs::confirm(const std::string& /*caption*/, const std::string& text) {
  return m_answerer ? m_answerer(text) : false;
}

std::vector<Message> ConsoleDialogs::takeMessages() {
  return std::exchange(m_messages, {});
}

bool endedOnError(const std::vector<Message>& messages) {
  return std::any_of(messages.begin(), messages.end(), [](const Message& message) {
    return message.kind == MessageKind::HandlerError;
  });
}

}  // namespace glutwacht::cli
