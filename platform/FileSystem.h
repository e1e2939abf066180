// File-system operations the program needs, behind one interface with a POSIX
// and a Win32 implementation. Paths are UTF-8 texts; folders end in a separator.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// Why a file-system call failed, in the system's words (systemErrorText); none
// when it succeeded. Calls whose failure a caller may go past return it rather
// than raise it, so that the caller decides whether and where to tell the player.
using Failure = std::optional<std::string>;

// Gives a file normal attributes (writable by its owner). A symbolic link, and
// what it names, are left as they are, as is anything but a file.
Failure setNormalAttributes(const std::string& path);

// Copies a file over `to`, replacing any file of that name in one step, so that
// a failure leaves `to` as it was. Neither end may be a symbolic link or anything
// but a file. The copy is never open to more users than `from`: a new file gets
// `from`'s permissions less the umask, a replaced one keeps its own less what
// `from` denies its group and others. A write that fails (a full disk) is
// "Stream-Schreibfehler (" and the system's reason ")".
Failure copyFile(const std::string& from, const std::string& to);

// A file, not a directory; on POSIX a regular file (a pipe, socket or device
// named like a game file is none).
bool fileExists(const std::string& path);
bool directoryExists(const std::string& path);  // a directory, not a file
// Creates a folder with any missing parents; succeeds when it is there already.
Failure createDirectories(const std::string& path);

// None when a new file can be made in `folder` (one is made and removed at once).
Failure folderWriteProblem(const std::string& folder);

// Reads a whole file. While it is open others may read it but not write it.
// A pipe or device is refused at once, never waited on.
// Raises Error: "Datei %s kann nicht geöffnet werden. %s", or "Stream-Lesefehler".
std::string readWholeFile(const std::string& path);

// Replaces (or creates) a file with `bytes` in one step: the bytes go to a
// temporary file in the same folder, which is flushed to disk and then renamed
// over the file, keeping the file's permissions; a new file gets the umask's.
// On any failure the old file is untouched and no temporary file is left
// behind. A symbolic link is refused, never written through. Raises Error:
// "Datei "%s" kann nicht erstellt werden. %s" when the file cannot be created or
// replaced (a read-only file, a link or a pipe included), "Stream-Schreibfehler"
// with the system's reason (Error::systemReason) when writing fails.
void writeFileAtomically(const std::string& path, std::string_view bytes);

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

// Test seam for a disk that fills up: from the call on, the writers above
// write `bytes` more bytes, then every write and flush fails with `code` (the
// system's error number, such as ENOSPC) until the next call. A negative
// `bytes` ends the faults. (Copies that the system makes itself, CopyFileW on
// Windows, do not see it.)
void injectWriteFaults(std::int64_t bytes, int code);

}  // namespace glutwacht::platform
