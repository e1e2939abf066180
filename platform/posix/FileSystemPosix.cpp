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

bool endsWithIgnoringCase(std::string_view name, std::string_view suffix) {
  if (name.size() < suffix.size()) return false;
  const std::string_view tail = name.substr(name.size() - suffix.size());
  return std::equal(tail.begin(), tail.end(), suffix.begin(), [](char a, char b) {
    const auto lower = [](char c) {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return lower(a) == lower(b);
  });
}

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

}  // namespace

std::vector<DirectoryEntry> findEntries(const std::string& folder, std::string_view extension) {
  std::vector<DirectoryEntry> entries;
  DIR* directory = ::opendir(folder.empty() ? "." : folder.c_str());
  if (directory == nullptr) return entries;
  while (const dirent* entry = ::readdir(directory)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == ".." || !endsWithIgnoringCase(name, extension)) continue;
    entries.push_back({std::string(name), attributesOf(folder + std::string(name), name)});
  }
  ::closedir(directory);
  std::sort(entries.begin(), entries.end(), [](const DirectoryEntry& a, const DirectoryEntry& b) {
    const int order = ::strcasecmp(a.name.c_str(), b.name.c_str());
    return order != 0 ? order < 0 : a.name < b.name;
  });
  return entries;
}

bool setNormalAttributes(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;
  return ::chmod(path.c_str(), (info.st_mode & 07777) | S_IRUSR | S_IWUSR) == 0;
}

bool copyFile(const std::string& from, const std::string& to) {
  try {
    if (!fileExists(from)) return false;
    writeFileAtomically(to, readWholeFile(from));
    return true;
  } catch (const Error&) {
    return false;
  }
}

bool fileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool directoryExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool createDirectories(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  return !error && directoryExists(path);
}

std::string folderWriteProblem(const std::string& folder) {
  std::string probe = (folder.empty() ? std::string("./") : folder) + ".glutwacht-XXXXXX";
  if (!folder.empty() && folder.back() != '/') probe.insert(folder.size(), 1, '/');
  const FileDescriptor fd(::mkstemp(probe.data()));
  if (!fd.valid()) return systemErrorText(errno == ENOENT ? ENOTDIR : errno);
  ::unlink(probe.c_str());
  return {};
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
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw Error(std::string(messages::kStreamReadError));
    }
    if (got == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  return bytes;
}

void writeFileAtomically(const std::string& path, std::string_view bytes) {
  const auto createError = [&](int code) {
    return Error(messages::fileCreateError(path, systemErrorText(code)));
  };

  const std::string target = linkTarget(path);
  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) throw createError(EISDIR);
  if (exists && isReadOnly(existing)) throw createError(EACCES);
  const mode_t mode = exists ? (existing.st_mode & 07777) : 0644;

  const std::string folder = folderOf(target);
  std::string temporary = folder + ".glutwacht-XXXXXX";
  FileDescriptor fd(::mkstemp(temporary.data()));
  // Only a missing folder makes the creation fail with ENOENT; Windows calls
  // that a path it cannot find.
  if (!fd.valid()) throw createError(errno == ENOENT ? ENOTDIR : errno);

  const auto discard = [&] { ::unlink(temporary.c_str()); };
  if (!writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) {
    discard();
    throw Error(std::string(messages::kStreamWriteError));
  }
  if (exists && (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())) {
    // Keeps the script its owner's where we may; elsewhere the new script is
    // ours, as a script written anew on Windows would be.
    [[maybe_unused]] const int ignored = ::fchown(fd.get(), existing.st_uid, existing.st_gid);
  }
  if (::fchmod(fd.get(), mode) != 0) {
    const int code = errno;
    discard();
    throw createError(code);
  }
  if (!fd.close()) {
    discard();
    throw Error(std::string(messages::kStreamWriteError));
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int code = errno;
    discard();
    throw createError(code);
  }
  // Make the rename itself durable; a failure here loses nothing already written.
  FileDescriptor directory(
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.valid()) ::fsync(directory.get());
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
