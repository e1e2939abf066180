// Dialogs that record what a handler showed and answer confirmations from a script.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "app/Dialogs.h"

namespace glutwacht::testing {

class RecordingDialogs : public Dialogs {
 public:
  void show(const Message& message) override { shown.push_back(message); }
  bool confirm(const std::string& caption, const std::string& text) override {
    shown.push_back({MessageKind::Information, caption, text});
    ++confirmations;
    if (answers.empty()) return true;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::vector<std::string> texts() const {
    std::vector<std::string> result;
    for (const Message& message : shown) result.push_back(message.text);
    return result;
  }

  std::vector<Message> shown;
  std::deque<bool> answers;  // scripted Yes (true) / No (false)
  int confirmations = 0;
};

}  // namespace glutwacht::testing
