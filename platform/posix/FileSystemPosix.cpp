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

#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/Messages.h"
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
  if ((info.st_mode & S_IWUSR) == 0) result |= attribute::kReadOnly;
  if (!name.empty() && name.front() == '.') result |= attribute::kHidden;
  return result;
}

// The folder part of a path with its separator; empty for a bare file name.
std::string folderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Windows writes through a symbolic link into the file it names; replacing the
// link itself would leave that file as it was.
std::string linkTarget(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  std::error_code error;
  const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
  return error ? path : target.string();
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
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

// Writes `bytes` to a temporary file beside the target, flushes it to disk and
// renames it over the target, keeping the target's permissions and owner. On
// any failure the target is untouched and no temporary file is left behind.
Replacement replaceAtomically(const std::string& path, std::string_view bytes) {
  const auto failed = [](int code, Replacement::Step step = Replacement::Step::Create) {
    return Replacement{code == 0 ? EIO : code, step};
  };
  const std::string target = linkTarget(path);
  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) return failed(EISDIR);
  if (exists && isReadOnly(existing)) return failed(EACCES);
  const mode_t mode = exists ? (existing.st_mode & 07777) : 0644;

  const std::string folder = folderOf(target);
  std::string temporary = folder + ".glutwacht-XXXXXX";
  FileDescriptor fd(::mkstemp(temporary.data()));
  // Only a missing folder makes the creation fail with ENOENT; Windows calls
  // that a path it cannot find.
  if (!fd.valid()) return failed(errno == ENOENT ? ENOTDIR : errno);

  const auto discard = [&](Replacement result) {
    ::unlink(temporary.c_str());
    return result;
  };
  if (!writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) {
    return discard(failed(errno, Replacement::Step::Write));
  }
  if (exists && (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())) {
    // Keeps the script its owner's where we may; elsewhere the new script is
    // ours, as a script written anew on Windows would be.
    [[maybe_unused]] const int ignored = ::fchown(fd.get(), existing.st_uid, existing.st_gid);
  }
  if (::fchmod(fd.get(), mode) != 0) return discard(failed(errno));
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
  if (::stat(path.c_str(), &info) != 0 ||
      ::chmod(path.c_str(), (info.st_mode & 07777) | S_IRUSR | S_IWUSR) != 0) {
    return systemErrorText(errno);
  }
  return std::nullopt;
}

Failure copyFile(const std::string& from, const std::string& to) {
  const FileDescriptor source(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (!source.valid()) return systemErrorText(errno);
  std::string bytes;
  if (const int code = readAll(source.get(), bytes)) return systemErrorText(code);
  if (const Replacement failed = replaceAtomically(to, bytes)) return systemErrorText(failed.code);
  return std::nullopt;
}

bool fileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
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
  std::string probe = (folder.empty() ? std::string("./") : folder) + ".glutwacht-XXXXXX";
  if (!folder.empty() && folder.back() != '/') probe.insert(folder.size(), 1, '/');
  const FileDescriptor fd(::mkstemp(probe.data()));
  if (!fd.valid()) return systemErrorText(errno == ENOENT ? ENOTDIR : errno);
  ::unlink(probe.c_str());
  return std::nullopt;
}

std::string readWholeFile(const std::string& path) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (!fd.valid()) throw Error(messages::fileOpenError(path, systemErrorText(errno)));
  if (::fstat(fd.get(), &info) != 0 || S_ISDIR(info.st_mode)) {
    throw Error(
        messages::fileOpenError(path, systemErrorText(S_ISDIR(info.st_mode) ? EISDIR : errno)));
  }
  std::string bytes;
  if (readAll(fd.get(), bytes) != 0) throw Error(std::string(messages::kStreamReadError));
  return bytes;
}

void writeFileAtomically(const std::string& path, std::string_view bytes) {
  const Replacement failed = replaceAtomically(path, bytes);
  if (!failed) return;
  if (failed.step == Replacement::Step::Write)
    throw Error(std::string(messages::kStreamWriteError));
  throw Error(messages::fileCreateError(path, systemErrorText(failed.code)));
}

InputFile::InputFile(const std::string& path) : m_handle(-1) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw Error(messages::fileOpenError(path, systemErrorText(errno)));
  struct stat info {};
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    throw Error(messages::fileOpenError(path, systemErrorText(EISDIR)));
  }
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
