// File-system operations the program needs, behind one interface with a POSIX
// and a Win32 implementation. Paths are UTF-8 texts; folders end in a separator.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Error.h"

namespace glutwacht::platform {

// The separator a folder text ends in: "\" on Windows, "/" elsewhere.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// Windows file attribute bits. The POSIX implementation reports a directory as
// exactly kDirectory, a file as kArchive plus kReadOnly when its owner may not
// write it, kHidden for a name that starts with a dot, and a pipe, socket or
// device as kDevice.
namespace attribute {
inline constexpr std::uint32_t kReadOnly = 0x01;
inline constexpr std::uint32_t kHidden = 0x02;
inline constexpr std::uint32_t kSystem = 0x04;
inline constexpr std::uint32_t kDirectory = 0x10;
inline constexpr std::uint32_t kArchive = 0x20;
inline constexpr std::uint32_t kDevice = 0x40;
inline constexpr std::uint32_t kNormal = 0x80;
}  // namespace attribute

struct DirectoryEntry {
  std::string name;  // bare name, as the file system spells it
  std::uint32_t attributes = 0;
};

// Entries of `folder` whose names end in `extension` (".cs"), of every kind:
// hidden and read-only files and directories included. Windows returns them in
// the file system's order; POSIX sorts them by name ignoring letter case, the
// order NTFS gives. Matching ignores letter case, as on Windows. An empty
// result when the folder is missing or holds no match.
std::vector<DirectoryEntry> findEntries(const std::string& folder, std::string_view extension);

// Calls whose failure a caller may go past return the problem rather than
// raise it, so that the caller decides whether and where to tell the player;
// none when the call succeeded. Unless said otherwise, its text is the system's
// reason itself (systemProblem).

// Gives a file normal attributes (writable by its owner). A symbolic link, and
// what it names, are left as they are, as is anything but a file.
std::optional<Problem> setNormalAttributes(const std::string& path);

// Copies a file over `to`, replacing any file of that name in one step, so that
// a failure leaves `to` as it was. Neither end may be a symbolic link or anything
// but a file. The copy is never open to more users than `from`: a new file gets
// `from`'s permissions less the umask, a replaced one keeps its own less what
// `from` denies its group and others. A write that fails (a full disk) is the
// text "Stream-Schreibfehler" with the system's reason beside it.
std::optional<Problem> copyFile(const std::string& from, const std::string& to);

struct FileCopy {
  std::string from;
  std::string to;
};

// Copies each file as copyFile does, with the same guarantee for each target:
// it is replaced in one step by a copy that is on disk before it takes the
// target's name. The copies share the last step, making the new names durable:
// each folder they went to is flushed once at the end, not after every copy.
// One failure does not stop the others. Returns a result per copy, in order.
std::vector<std::optional<Problem>> copyFiles(const std::vector<FileCopy>& copies);

// What a path names, through links: nothing (also when a folder on its way is
// missing), a file, a folder, anything else (a pipe, a device), or, when the
// system cannot tell (no right to look), its error number in `error`.
struct PathKind {
  enum class Kind { Missing, File, Folder, Other, Unknown };
  Kind kind = Kind::Missing;
  std::uint64_t size = 0;  // of a file
  int error = 0;           // for Unknown
};
PathKind pathKind(const std::string& path);

// A file, not a directory; on POSIX a regular file (a pipe, socket or device
// named like a game file is none).
bool fileExists(const std::string& path);
bool directoryExists(const std::string& path);  // a directory, not a file
// The name of the folder's entry that is `name` ignoring ASCII letter case, as
// Windows finds it: the exact spelling first, of several others the one that
// sorts first; `name` itself when there is none. On Windows, whose file
// systems ignore letter case themselves, always `name`.
std::string entryIgnoringCase(const std::string& folder, std::string_view name);

// Creates a folder with any missing parents; succeeds when it is there already.
std::optional<Problem> createDirectories(const std::string& path);
// Creates one new folder that only this user may enter (on POSIX mode 0700 whatever
// the umask, as mkdtemp makes it), so that no other user can put a link inside it.
// `taken` tells that something of that name was there already.
std::optional<Problem> createPrivateFolder(const std::string& path, bool& taken);
// The folder for temporary files: on POSIX $TMPDIR, or /tmp when it is unset or
// empty, as mktemp takes it; on Windows the one the system names. Raises Error
// with the system's reason when there is none.
std::string temporaryFolder();

// None when a new file can be made in `folder` (one is made and removed at once).
std::optional<Problem> folderWriteProblem(const std::string& folder);

// Reads a whole file. While it is open others may read it but not write it.
// A pipe or device is refused at once, never waited on.
// Raises Error: "Datei %s kann nicht geöffnet werden. %s", or "Stream-Lesefehler";
// both with the system's reason (Error::systemReason).
std::string readWholeFile(const std::string& path);

// A small file read whole: the launchers' lists, Steam's and Wine's files, the
// settings, each of which may be missing or damaged without harm to the rest.
struct SmallFile {
  bool present = false;  // false for a missing file, which is no problem
  std::string text;
  std::optional<Problem> problem;  // why a file that is there cannot be read
};
// Reads `path` unless it is missing; a folder, pipe or device of that name, or
// a file larger than any file of this kind (256 MB), is not read.
SmallFile readSmallFile(const std::string& path);

// Replaces (or creates) a file with `bytes` in one step: the bytes go to a
// temporary file in the same folder, which is flushed to disk and then renamed
// over the file, keeping the file's permissions; a new file gets the umask's.
// On any failure the old file is untouched and no temporary file is left
// behind. A symbolic link is refused, never written through. Raises Error:
// "Datei "%s" kann nicht erstellt werden. %s" when the file cannot be created or
// replaced (a read-only file, a link or a pipe included), "Stream-Schreibfehler"
// with the system's reason (Error::systemReason) when writing fails.
void writeFileAtomically(const std::string& path, std::string_view bytes);

// Which file a name stood for and what it held then: the file itself (a
// replacement in one step is another file), its size and when it was last
// written. Two equal versions of one path mean nobody wrote it in between.
struct FileVersion {
  std::uint64_t volume = 0;
  std::uint64_t file = 0;
  std::uint64_t size = 0;
  std::int64_t written = 0;  // in the system's own unit
  bool operator==(const FileVersion&) const = default;
};

// The version of the file at `path`; none when the system cannot say.
std::optional<FileVersion> fileVersion(const std::string& path);

// A file read from its start to its end in pieces, so that a large script is
// never held twice. While it is open others may read it but not write it.
// Closed by the destructor, also when an error unwinds.
class SequentialFile {
 public:
  // Raises Error "Datei %s kann nicht geöffnet werden. %s".
  explicit SequentialFile(const std::string& path);
  ~SequentialFile();
  SequentialFile(const SequentialFile&) = delete;
  SequentialFile& operator=(const SequentialFile&) = delete;

  // The size when it was opened: a hint, since the file may still grow.
  std::uint64_t size() const;
  // The version of the file open here; none when the system cannot say.
  std::optional<FileVersion> version() const;
  // Reads the next bytes into `out`; returns how many, 0 only at the end.
  // Raises Error "Stream-Lesefehler".
  std::size_t read(std::span<char> out);

 private:
  std::intptr_t m_handle;
};

// Replaces (or creates) a file with bytes written piece by piece, in one step,
// as writeFileAtomically does: the bytes go to a temporary file beside it,
// which commit() flushes to disk and renames over the file. Until commit()
// succeeds the file is untouched; the destructor removes the temporary file of
// a writer that was not committed.
class AtomicFileWriter {
 public:
  // Raises Error "Datei "%s" kann nicht erstellt werden. %s".
  explicit AtomicFileWriter(const std::string& path);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Raises Error "Stream-Schreibfehler".
  void write(std::string_view bytes);
  // Raises the errors of writeFileAtomically.
  void commit();

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

// While one is alive on a thread, the one-step replacements of that thread
// (writeFileAtomically, AtomicFileWriter, copyFile) flush each file before it
// takes its name as always, but leave flushing the folder that holds the name
// to the batch, which flushes each folder once when it ends. For a run that
// replaces many files in one folder: no file is ever half-written; only the
// new names of the run become durable together at its end.
class FolderSyncBatch {
 public:
  FolderSyncBatch();
  ~FolderSyncBatch();
  FolderSyncBatch(const FolderSyncBatch&) = delete;
  FolderSyncBatch& operator=(const FolderSyncBatch&) = delete;

 private:
  FolderSyncBatch* m_outer;
  std::vector<std::string> m_folders;
  friend void flushFolderLater(const std::string& folder);
};
// Whether `name` is that of a temporary file the two writers above make
// (".glutwacht-" and six to 32 letters or digits, then ".tmp"); no file a
// player or the game names so.
bool isTemporaryFileName(std::string_view name);

// Removes the temporary files a run that was killed while it wrote left in
// `folder` (only files, never links or folders); the number removed. Run it only
// while holding the game's lock, lest another run's file go.
int removeLeftoverTemporaryFiles(const std::string& folder);

// Whether `path` itself is a symbolic link (on Windows: a reparse point).
bool isSymbolicLink(const std::string& path);

// Where `path` really lies, when a symbolic link of it or of a folder on its way
// leads out of `folder`; none when it lies inside `folder` or does not exist.
std::optional<std::string> realPathOutside(const std::string& path, const std::string& folder);

// A file opened for reading that others may read and write meanwhile; closed
// by the destructor, also when an error unwinds.
class InputFile {
 public:
  // Raises Error "Datei %s kann nicht geöffnet werden. %s".
  explicit InputFile(const std::string& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  std::uint64_t size() const;
  // Fills `out` from `offset` on; raises Error "Stream-Lesefehler" when the
  // file ends before `out` is full.
  void readExactly(std::uint64_t offset, std::span<std::uint8_t> out) const;

 private:
  std::intptr_t m_handle;
};

// The system's reason for a failed call, in German where we know it.
std::string systemErrorText(int code);
// A failure the system's words say all of: its reason as the text and as the reason.
Problem systemProblem(int code);

// Test seam for a disk that fills up: from the call on, the writers above
// write `bytes` more bytes, then every write and flush fails with `code` (the
// system's error number, such as ENOSPC) until the next call. A negative
// `bytes` ends the faults. (Copies that the system makes itself, CopyFileW on
// Windows, do not see it.)
void injectWriteFaults(std::int64_t bytes, int code);

}  // namespace glutwacht::platform
