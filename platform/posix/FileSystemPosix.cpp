// POSIX implementation of the file-system operations.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/Messages.h"
#include "platform/TemporaryFiles.h"
#include "text/AsciiCase.h"

namespace glutwacht::platform {
namespace {

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : m_fd(fd) {}
  ~FileDescriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return m_fd; }
  bool valid() const { return m_fd >= 0; }
  int release() {
    const int fd = m_fd;
    m_fd = -1;
    return fd;
  }
  // Closes now and reports whether the close succeeded (it may report a late write error).
  bool close() {
    const int fd = m_fd;
    m_fd = -1;
    return ::close(fd) == 0;
  }

 private:
  int m_fd;
};

std::uint32_t attributesOf(const std::string& path, std::string_view name) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return attribute::kArchive;
  if (S_ISDIR(info.st_mode)) return attribute::kDirectory;
  std::uint32_t result = attribute::kArchive;
  if (!S_ISREG(info.st_mode)) result |= attribute::kDevice;
  if ((info.st_mode & S_IWUSR) == 0) result |= attribute::kReadOnly;
  if (!name.empty() && name.front() == '.') result |= attribute::kHidden;
  return result;
}

// The folder part of a path with its separator; empty for a bare file name.
std::string folderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// write(2), unless an injected fault says the disk is full.
ssize_t writeSome(int fd, const char* data, std::size_t size) {
  const std::size_t allowed = writeFaults::allowance(size);
  if (allowed == 0 && size > 0) {
    errno = writeFaults::code();
    return -1;
  }
  const ssize_t written = ::write(fd, data, allowed);
  if (written > 0) writeFaults::wrote(static_cast<std::size_t>(written));
  return written;
}

int syncFile(int fd) {
  if (writeFaults::full()) {
    errno = writeFaults::code();
    return -1;
  }
  return ::fsync(fd);
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = writeSome(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Opens a file for reading without waiting: a pipe named like a script would
// block an open until a writer came. Anything but a regular file is refused
// (ENODEV), as is a symbolic link when `followLinks` is false (ELOOP).
// The descriptor, or -1 with errno set.
int openRegularFile(const std::string& path, bool followLinks = true) {
  const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (followLinks ? 0 : O_NOFOLLOW);
  FileDescriptor fd(::open(path.c_str(), flags));
  if (!fd.valid()) return -1;
  struct stat info {};
  int refusal = 0;
  if (::fstat(fd.get(), &info) != 0) {
    refusal = errno;
  } else if (!S_ISREG(info.st_mode)) {
    refusal = S_ISDIR(info.st_mode) ? EISDIR : ENODEV;
  }
  if (refusal != 0) {
    fd.close();
    errno = refusal;
    return -1;
  }
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  return fd.release();
}

// A file counts as read-only when its owner may not write it, as the Windows
// read-only attribute does; the test holds for root too.
bool isReadOnly(const struct stat& info) {
  return (info.st_mode & S_IWUSR) == 0;
}

// Reads the rest of an open file into `bytes`; the system's error number, or 0.
int readAll(int fd, std::string& bytes) {
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) return EISDIR;
  if (info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) return 0;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
}

// How replacing a file failed: at creating or replacing it, or at writing it.
struct Replacement {
  enum class Step { Create, Write };
  int code = 0;  // the system's error number; 0 when the file was replaced
  Step step = Step::Create;
  explicit operator bool() const { return code != 0; }
};

// Why the file at `path` may not be replaced: a symbolic link (ELOOP: the file
// it names may lie anywhere, outside the game too), a folder, a pipe or device
// (ENODEV), a read-only file; 0 when it may, or is not there (`exists` false).
int replacementRefusal(const std::string& path, struct stat& existing, bool& exists) {
  exists = ::lstat(path.c_str(), &existing) == 0;
  if (!exists) return 0;
  if (S_ISLNK(existing.st_mode)) return ELOOP;
  if (S_ISDIR(existing.st_mode)) return EISDIR;
  if (!S_ISREG(existing.st_mode)) return ENODEV;
  // Also a file of another user, which a writable folder would let us replace.
  if (isReadOnly(existing)) return EACCES;
  if (::access(path.c_str(), W_OK) != 0) return errno;
  return 0;
}

// The permissions a replacement gets. A replaced file keeps its own, less any
// that `sourceMode` (the file a copy is taken from) denies to its group or to
// others: the copy is open to no more users than its source. A new file gets
// `sourceMode`, or read and write for everybody, and the system takes the
// umask off when the file is created.
mode_t replacementMode(bool exists, const struct stat& existing, std::optional<mode_t> sourceMode) {
  const mode_t source = sourceMode.value_or(0666) & 0777;
  if (!exists) return source;
  return existing.st_mode & 07777 & (source | S_IRWXU | ~mode_t{0777});
}

// Creates a fresh temporary file in `folder` with `mode` (less the umask) and
// sets `name`; the descriptor, or -1 with errno set.
int createTemporaryFile(const std::string& folder, mode_t mode, std::string& name) {
  for (int attempt = 0;; ++attempt) {
    name = folder + temporaryFileName();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd >= 0 || errno != EEXIST || attempt == 16) return fd;
  }
}

// Writes `bytes` to a temporary file beside the target, flushes it to disk and
// renames it over the target, keeping the target's permissions and owner. On
// any failure the target is untouched and no temporary file is left behind.
Replacement replaceAtomically(const std::string& path, std::string_view bytes,
                              std::optional<mode_t> sourceMode = std::nullopt) {
  const auto failed = [](int code, Replacement::Step step = Replacement::Step::Create) {
    return Replacement{code == 0 ? EIO : code, step};
  };
  const std::string& target = path;
  struct stat existing {};
  bool exists = false;
  if (const int refusal = replacementRefusal(target, existing, exists)) return failed(refusal);
  const mode_t mode = replacementMode(exists, existing, sourceMode);

  const std::string folder = folderOf(target);
  std::string temporary;
  // A replacement is written private and opened up once it holds the whole file.
  FileDescriptor fd(createTemporaryFile(folder, exists ? 0600 : mode, temporary));
  // Only a missing folder makes the creation fail with ENOENT; Windows calls
  // that a path it cannot find.
  if (!fd.valid()) return failed(errno == ENOENT ? ENOTDIR : errno);

  const auto discard = [&](Replacement result) {
    ::unlink(temporary.c_str());
    return result;
  };
  if (!writeAll(fd.get(), bytes) || syncFile(fd.get()) != 0) {
    return discard(failed(errno, Replacement::Step::Write));
  }
  if (exists && (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())) {
    // Keeps the script its owner's where we may; elsewhere the new script is
    // ours, as a script written anew on Windows would be.
    [[maybe_unused]] const int ignored = ::fchown(fd.get(), existing.st_uid, existing.st_gid);
  }
  if (exists && ::fchmod(fd.get(), mode) != 0) return discard(failed(errno));
  if (!fd.close()) return discard(failed(errno, Replacement::Step::Write));
  if (::rename(temporary.c_str(), target.c_str()) != 0) return discard(failed(errno));
  // Make the rename itself durable; a failure here loses nothing already written.
  FileDescriptor directory(
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.valid()) ::fsync(directory.get());
  return {};
}

}  // namespace

std::vector<DirectoryEntry> findEntries(const std::string& folder, std::string_view extension) {
  std::vector<DirectoryEntry> entries;
  DIR* directory = ::opendir(folder.empty() ? "." : folder.c_str());
  if (directory == nullptr) return entries;
  while (const dirent* entry = ::readdir(directory)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == ".." || !text::endsWithIgnoringAsciiCase(name, extension)) continue;
    entries.push_back({std::string(name), attributesOf(folder + std::string(name), name)});
  }
  ::closedir(directory);
  std::sort(entries.begin(), entries.end(), [](const DirectoryEntry& a, const DirectoryEntry& b) {
    const int order = ::strcasecmp(a.name.c_str(), b.name.c_str());
    return order != 0 ? order < 0 : a.name < b.name;
  });
  return entries;
}

Failure setNormalAttributes(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return systemErrorText(errno);
  // A link's mode is not the file's, and the file it names may lie outside the game.
  if (S_ISLNK(info.st_mode)) return systemErrorText(ELOOP);
  if (!S_ISREG(info.st_mode)) return systemErrorText(S_ISDIR(info.st_mode) ? EISDIR : ENODEV);
  const mode_t mode = (info.st_mode & 07777) | S_IRUSR | S_IWUSR;
  if (mode == (info.st_mode & 07777)) return std::nullopt;
  // Not through a link that took the file's place since.
  if (::fchmodat(AT_FDCWD, path.c_str(), mode, AT_SYMLINK_NOFOLLOW) != 0) {
    return systemErrorText(errno);
  }
  return std::nullopt;
}

Failure copyFile(const std::string& from, const std::string& to) {
  const FileDescriptor source(openRegularFile(from, false));
  if (!source.valid()) return systemErrorText(errno);
  struct stat info {};
  if (::fstat(source.get(), &info) != 0) return systemErrorText(errno);
  std::string bytes;
  try {
    if (const int code = readAll(source.get(), bytes)) return systemErrorText(code);
  } catch (const std::bad_alloc&) {
    return systemErrorText(ENOMEM);
  }
  if (const Replacement failed = replaceAtomically(to, bytes, info.st_mode)) {
    if (failed.step == Replacement::Step::Write) return writeFailure(failed.code);
    return systemErrorText(failed.code);
  }
  return std::nullopt;
}

bool fileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool directoryExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

Failure createDirectories(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error) return systemErrorText(error.value());
  // A file of that name is in the way.
  if (!directoryExists(path)) return systemErrorText(EEXIST);
  return std::nullopt;
}

Failure folderWriteProblem(const std::string& folder) {
  std::string probeFolder = folder.empty() ? std::string("./") : folder;
  if (probeFolder.back() != '/') probeFolder += '/';
  std::string probe;
  const FileDescriptor fd(createTemporaryFile(probeFolder, 0600, probe));
  if (!fd.valid()) return systemErrorText(errno == ENOENT ? ENOTDIR : errno);
  ::unlink(probe.c_str());
  return std::nullopt;
}

std::string readWholeFile(const std::string& path) {
  const FileDescriptor fd(openRegularFile(path));
  if (!fd.valid()) throw Error(messages::fileOpenError(path, systemErrorText(errno)));
  std::string bytes;
  if (readAll(fd.get(), bytes) != 0) throw Error(std::string(messages::kStreamReadError));
  return bytes;
}

int removeLeftoverTemporaryFiles(const std::string& folder) {
  int removed = 0;
  DIR* directory = ::opendir(folder.empty() ? "." : folder.c_str());
  if (directory == nullptr) return removed;
  while (const dirent* entry = ::readdir(directory)) {
    if (!isTemporaryFileName(entry->d_name)) continue;
    const std::string path = folder + entry->d_name;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::unlink(path.c_str()) == 0) {
      ++removed;
    }
  }
  ::closedir(directory);
  return removed;
}

bool isSymbolicLink(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

std::optional<std::string> realPathOutside(const std::string& path, const std::string& folder) {
  std::error_code error;
  const std::filesystem::path real = std::filesystem::canonical(path, error);
  if (error) return std::nullopt;
  std::string_view folderPath = folder;
  while (folderPath.size() > 1 && folderPath.back() == '/') folderPath.remove_suffix(1);
  const std::filesystem::path realFolder = std::filesystem::canonical(folderPath, error);
  if (error) return real.string();
  const auto [end, unused] =
      std::mismatch(realFolder.begin(), realFolder.end(), real.begin(), real.end());
  if (end == realFolder.end()) return std::nullopt;
  return real.string();
}

void writeFileAtomically(const std::string& path, std::string_view bytes) {
  const Replacement failed = replaceAtomically(path, bytes);
  if (!failed) return;
  if (failed.step == Replacement::Step::Write)
    throw Error(std::string(messages::kStreamWriteError), systemErrorText(failed.code));
  throw Error(messages::fileCreateError(path, systemErrorText(failed.code)));
}

InputFile::InputFile(const std::string& path) : m_handle(-1) {
  const int fd = openRegularFile(path);
  if (fd < 0) throw Error(messages::fileOpenError(path, systemErrorText(errno)));
  m_handle = fd;
}

InputFile::~InputFile() {
  if (m_handle >= 0) ::close(static_cast<int>(m_handle));
}

std::uint64_t InputFile::size() const {
  struct stat info {};
  if (::fstat(static_cast<int>(m_handle), &info) != 0) return 0;
  return static_cast<std::uint64_t>(info.st_size);
}

void InputFile::readExactly(std::uint64_t offset, std::span<std::uint8_t> out) const {
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t got = ::pread(static_cast<int>(m_handle), out.data() + done, out.size() - done,
                                static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) throw Error(std::string(messages::kStreamReadError));
    done += static_cast<std::size_t>(got);
  }
}

}  // namespace glutwacht::platform
