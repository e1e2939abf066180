// Finding the shipped sample game and copying it to a fresh folder for one run.
#include "service/DemoGame.h"

#include <filesystem>
#include <random>
#include <sstream>
#include <system_error>

#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/ProgramFolder.h"
#include "text/Catalog.h"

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

// The system's words for a failed call of std::filesystem.
std::string reason(const std::error_code& error) {
  if (error.category() == std::system_category()) return platform::systemErrorText(error.value());
  return error.message();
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
    const std::optional<Problem> failure = entry->is_directory(error)
                                               ? platform::createDirectories(target)
                                               : platform::copyFile(toUtf8(entry->path()), target);
    if (failure) {
      throw Error(format(tr("Die Datei %1 konnte nicht angelegt werden: %2"),
                         {target, inSentence(*failure)}),
                  failure->systemReason);
    }
  }
  if (error) {
    throw Error(format(tr("Das Beispielspiel in %1 konnte nicht gelesen werden. %2"),
                       {toUtf8(from), reason(error)}),
                reason(error));
  }
}

// A new folder in the system's temporary folder, made by this call: a name
// that is taken already, by an earlier run or anything else, is never used, so
// removing the copy later can only remove what this run made. Only this user
// may enter it, whatever the umask: another user who could would swap a folder
// of the copy for a link, and the run would write the sample's files into a
// real game.
fs::path makeFreshFolder() {
  std::string temporary;
  try {
    temporary = platform::temporaryFolder();
  } catch (const Error& error) {
    throw Error(format(tr("Es gibt keinen temporären Ordner für das Beispielspiel: %1"),
                       {error.systemReason()}),
                error.systemReason());
  }
  std::random_device seed;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::ostringstream name;
    name << "glutwacht-demo-" << std::hex << seed() << seed();
    const fs::path folder = fromUtf8(temporary) / name.str();
    bool taken = false;
    const std::optional<Problem> failure = platform::createPrivateFolder(toUtf8(folder), taken);
    if (!failure) return folder;
    if (!taken) {
      throw Error(format(tr("Das Beispielspiel konnte nicht nach %1 kopiert werden: %2"),
                         {toUtf8(folder), failure->systemReason}),
                  failure->systemReason);
    }
  }
  throw Error(
      format(tr("Im Ordner %1 fand sich kein freier Name für das Beispielspiel."), {temporary}));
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

TemporaryDemoGame::TemporaryDemoGame() {
  const std::string shipped = findShippedDemoGame();
  if (shipped.empty()) throw Error(std::string(tr("Das Beispielspiel wurde nicht gefunden.")));
  const fs::path copy = makeFreshFolder();
  m_folder = toUtf8(copy);
  m_gameFolder = m_folder + platform::kPathSeparator;
  try {
    copyTree(fromUtf8(shipped), copy);
  } catch (...) {
    remove();
    throw;
  }
}

TemporaryDemoGame::~TemporaryDemoGame() {
  remove();
}

std::string TemporaryDemoGame::copiedNote() const {
  return format(tr("Das Beispielspiel wurde nach %1 kopiert."), {m_gameFolder});
}

std::string TemporaryDemoGame::removeWithNote() {
  if (const std::optional<Problem> failure = remove()) {
    return format(tr("Die Kopie des Beispielspiels in %1 konnte nicht ganz entfernt werden: %2"),
                  {m_gameFolder, inSentence(*failure)});
  }
  return format(tr("Die Kopie des Beispielspiels in %1 wurde entfernt."), {m_gameFolder});
}

std::optional<Problem> TemporaryDemoGame::remove() {
  if (m_folder.empty()) return std::nullopt;
  std::error_code error;
  // Removes a link in the copy's place, not what it points to.
  fs::remove_all(fromUtf8(m_folder), error);
  if (error)
    return Problem{
        .code = ProblemCode::Unspecified, .text = reason(error), .systemReason = reason(error)};
  m_folder.clear();
  return std::nullopt;
}

}  // namespace glutwacht
