// The window program's run over a toolkit's host.
#include "app/WindowProgram.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "app/LanguageResources.h"
#include "app/StandardErrorDialogs.h"
#include "app/Texts.h"
#include "locate/RememberedGameFolder.h"
#include "platform/Error.h"
#include "service/DemoGame.h"
#include "text/Catalog.h"

namespace glutwacht {
namespace {

void say(const std::string& note) {
  std::fprintf(stderr, "%s\n", note.c_str());
  std::fflush(stderr);
}

// The window on the game in `gameFolder` (empty: wherever it is found), until it is closed.
int runWindow(WindowHost& host, Dialogs& dialogs, const std::string& gameFolder,
              const WindowOptions& options) {
  // The manual is written in the language the window speaks.
  WindowController& window = host.createWindow(
      systemEnvironment(gameFolder, host.embeddedResource(currentLanguageResources().manual)),
      dialogs);
  // Closed before the dialogs (the picture's are the caller's) and the sample
  // game's copy end.
  struct Closing {
    WindowHost& host;
    ~Closing() { host.closeWindow(); }
  } closing{host};
  const StartupResult startup = window.start();
  if (startup == StartupResult::ExitProgram) return 0;
  if (startup == StartupResult::Completed) {
    const FontInstalls fonts = host.installEmbeddedFonts();
    window.applyFontStep(fonts.display, fonts.footer);
  }
  if (options.screenshot.empty()) return host.showAndRun();
  window.completeRows();
  if (host.saveScreenshot(options.screenshot)) return 0;
  say(format(tr("Das Bild %1 konnte nicht geschrieben werden."), {options.screenshot}));
  return 1;
}

// The window speaks the language last asked for with --language until another is asked for; a
// picture taken from a script keeps nothing.
void keepOrRecallLanguage(const WindowOptions& options) {
  if (options.language.empty()) {
    if (const std::optional<Language> remembered = locate::rememberedLanguage()) {
      setLanguage(*remembered);
    }
    return;
  }
  if (!options.screenshot.empty()) return;
  try {
    locate::rememberLanguage(currentLanguage());
  } catch (const Error& error) {
    // The window works as well; only the next start will not know.
    say(error.what());
  }
}

}  // namespace

int runWindowProgram(WindowHost& host, const WindowOptions& options) {
  keepOrRecallLanguage(options);
  // A picture taken from a script has no player to answer boxes.
  StandardErrorDialogs withoutPlayer;
  Dialogs& dialogs = options.screenshot.empty() ? host.boxes() : withoutPlayer;
  if (!options.refusal.empty()) {
    dialogs.show({MessageKind::Error, std::string(tr(texts::kErrorCaption)), options.refusal});
    return 2;
  }
  if (!options.demo) return runWindow(host, dialogs, options.gameFolder, options);

  const std::unique_ptr<TemporaryDemoGame> demo = copyDemoGame(dialogs);
  if (!demo) return 1;
  // Stopped from the terminal or by the system, the run leaves no copy behind either.
  host.whenStopped([&demo] { say(demo->removeWithNote()); });
  say(demo->copiedNote());
  const int status = runWindow(host, dialogs, demo->gameFolder(), options);
  host.whenStopped({});
  say(demo->removeWithNote());
  return status;
}

}  // namespace glutwacht
