// Dialogs that record what a handler showed and answer confirmations from a script.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Dialogs.h"

namespace glutwacht::testing {

class RecordingDialogs : public Dialogs {
 public:
  void show(const Message& message) override {
    events.push_back("box");
    if (whenShown) whenShown();
    shown.push_back(message);
  }
  bool confirm(const std::string& caption, const std::string& text) override {
    events.push_back("question");
    shown.push_back({MessageKind::Information, caption, text});
    ++confirmations;
    if (answers.empty()) return true;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }

  void repaintNow() override { events.push_back("repaint"); }

  // Each choice of the game's folder takes the next queued folder; none, or an
  // empty queue, cancels.
  std::optional<std::string> chooseGameFolder() override {
    ++folderChoices;
    if (folders.empty()) return std::nullopt;
    std::optional<std::string> folder = folders.front();
    folders.pop_front();
    return folder;
  }

  std::vector<std::string> texts() const {
    std::vector<std::string> result;
    for (const Message& message : shown) result.push_back(message.text);
    return result;
  }

  std::vector<Message> shown;
  // "repaint", "box" and "question" in the order the handlers asked for them.
  std::vector<std::string> events;
  // Runs as each box opens, while the window stands as the player then sees it.
  std::function<void()> whenShown;
  std::deque<bool> answers;  // scripted Yes (true) / No (false)
  int confirmations = 0;
  std::deque<std::optional<std::string>> folders;
  int folderChoices = 0;
};

}  // namespace glutwacht::testing
