// The window's dialogs on a terminal: boxes are kept for the command to print, questions are asked.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Dialogs.h"

namespace glutwacht::cli {

class ConsoleDialogs : public Dialogs {
 public:
  // Answers a Yes/No question given in the window's words; true for Yes.
  using Answerer = std::function<bool(std::string_view question)>;

  void show(const Message& message) override { m_messages.push_back(message); }
  // Without an answerer every question is answered No, so nothing is replaced
  // that nobody agreed to.
  bool confirm(const std::string& caption, const std::string& text) override;

  void setAnswerer(Answerer answerer) { m_answerer = std::move(answerer); }
  // The boxes shown since the last call, oldest first.
  std::vector<Message> takeMessages();

 private:
  std::vector<Message> m_messages;
  Answerer m_answerer;
};

// True when a handler ended on an error among these boxes.
bool endedOnError(const std::vector<Message>& messages);

}  // namespace glutwacht::cli
