// Finding the shipped sample game and copying it to a fresh folder for one run.
#include "service/DemoGame.h"

#include <filesystem>
#include <random>
#include <sstream>

#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/ProgramFolder.h"

namespace glutwacht {
namespace {

namespace fs = std::filesystem;

fs::path fromUtf8(const std::string& text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

std::string toUtf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

bool holdsGame(const fs::path& folder) {
  std::error_code error;
  return fs::is_directory(folder / "Data" / "Scenarios", error);
}

// Copies the folder's files and folders one by one with the system's own
// copy: std::filesystem::copy of a whole tree fails under Wine when both
// folders lie on the prefix's drive C: ("Nicht das gleiche Gerät").
void copyTree(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::recursive_directory_iterator entry(from, error);
  for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    const std::string target = toUtf8(to / entry->path().lexically_relative(from));
    const platform::Failure failure = entry->is_directory(error)
                                          ? platform::createDirectories(target)
                                          : platform::copyFile(toUtf8(entry->path()), target);
    if (failure) throw Error("Die Datei " + target + " konnte nicht angelegt werden: " + *failure);
  }
  if (error) {
    throw Error("Das Beispielspiel in " + toUtf8(from) + " konnte nicht gelesen werden. " +
                platform::systemErrorText(error.value()));
  }
}

}  // namespace

std::string findShippedDemoGame() {
  const std::string programFolder = platform::programFolder();
  if (!programFolder.empty()) {
    const fs::path program = fromUtf8(programFolder);
    // Beside the program: the portable zip and the Windows installer lay it out so.
    const fs::path beside = program / "demo";
    if (holdsGame(beside)) return toUtf8(beside);
    const fs::path installed = program / ".." / "share" / "glutwacht" / "demo";
    if (holdsGame(installed)) return toUtf8(fs::weakly_canonical(installed));
  }
#ifdef GLUTWACHT_DEMO_SOURCE_DIR
  const fs::path source = fromUtf8(GLUTWACHT_DEMO_SOURCE_DIR);
  if (holdsGame(source)) return toUtf8(source);
#endif
  return {};
}

std::string prepareDemoGame() {
  const std::string shipped = findShippedDemoGame();
  if (shipped.empty()) throw Error("Das Beispielspiel wurde nicht gefunden.");

  std::random_device seed;
  std::ostringstream name;
  name << "glutwacht-demo-" << std::hex << seed() << seed();
  const fs::path copy = fs::temp_directory_path() / name.str();
  if (const platform::Failure failure = platform::createDirectories(toUtf8(copy))) {
    throw Error("Das Beispielspiel konnte nicht nach " + toUtf8(copy) +
                " kopiert werden: " + *failure);
  }
  copyTree(fromUtf8(shipped), copy);
  return toUtf8(copy) + platform::kPathSeparator;
}

}  // namespace glutwacht
