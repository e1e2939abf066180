// The window's start-up without a screen, for timing whole runs: finds the game in the folder
// named, prepares the scenario folder and the backup store, and selects the first script.
#include <cstdio>
#include <string>

#include "app/MainModel.h"

namespace {

// Boxes are counted, not shown; a start that shows one is reported.
class CountingDialogs : public glutwacht::Dialogs {
 public:
  void show(const glutwacht::Message& message) override {
    ++shown;
    std::fprintf(stderr, "%s: %s\n", message.caption.c_str(), message.text.c_str());
  }
  bool confirm(const std::string&, const std::string&) override { return true; }
  int shown = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Aufruf: %s SPIELORDNER\n", argv[0]);
    return 2;
  }
  CountingDialogs dialogs;
  glutwacht::ProgramEnvironment environment;
  environment.readInstallLocation = [folder = std::string(argv[1])] { return folder; };
  environment.documentsFolder = [] { return std::string(); };
  glutwacht::MainModel model(dialogs, environment);
  const glutwacht::StartupResult result = model.FormCreate();
  return result == glutwacht::StartupResult::Completed && dialogs.shown == 0 ? 0 : 1;
}
