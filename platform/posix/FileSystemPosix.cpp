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
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/Messages.h"
#include "platform/TemporaryFiles.h"
#include "text/AsciiCase.h"

namespace glutwacht::platform {

void flushFolderLater(const std::string& folder);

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
  void reset(int fd) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = fd;
  }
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

// Closes a folder being read when it goes out of scope, also when running out
// of memory unwinds.
struct DirectoryCloser {
  void operator()(DIR* directory) const { ::closedir(directory); }
};
using Directory = std::unique_ptr<DIR, DirectoryCloser>;

Directory openDirectory(const std::string& folder) {
  return Directory(::opendir(folder.empty() ? "." : folder.c_str()));
}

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

// Flushes everything written to the file system that holds `fd`, the way
// `sync` does for one file system; -1 with errno where it fails or the system
// has no such call.
int syncFileSystem(int fd) {
  if (writeFaults::full()) {
    errno = writeFaults::code();
    return -1;
  }
#ifdef __linux__
  return ::syncfs(fd);
#else
  static_cast<void>(fd);
  errno = ENOSYS;
  return -1;
#endif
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

FileVersion versionOf(const struct stat& info) {
  return FileVersion{.volume = static_cast<std::uint64_t>(info.st_dev),
                     .file = static_cast<std::uint64_t>(info.st_ino),
                     .size = static_cast<std::uint64_t>(info.st_size),
                     .written = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 +
                                static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
}

// How replacing a file failed: at creating or replacing it, or at writing it.
struct Replacement {
  enum class Step { Create, Write };
  int code = 0;  // the system's error number; 0 when the file was replaced
  Step step = Step::Create;
  explicit operator bool() const { return code != 0; }
};

Replacement failed(int code, Replacement::Step step = Replacement::Step::Create) {
  return Replacement{code == 0 ? EIO : code, step};
}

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

// Flushes a folder to disk, so that the names just given to files in it
// survive a crash; a failure here loses nothing already written.
void syncFolder(const std::string& folder) {
  FileDescriptor directory(
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.valid()) ::fsync(directory.get());
}

thread_local FolderSyncBatch* activeBatch = nullptr;

// The bytes go to a temporary file beside the target, which is flushed to disk
// and renamed over the target, keeping the target's permissions and owner. On
// any failure the target is untouched and no temporary file is left behind.
struct TemporaryReplacement {
  std::string target;
  std::string folder;
  std::string temporary;
  FileDescriptor fd{-1};
  bool exists = false;
  struct stat existing {};
  mode_t mode = 0;
  bool renamed = false;

  TemporaryReplacement() = default;
  TemporaryReplacement(const TemporaryReplacement&) = delete;
  TemporaryReplacement& operator=(const TemporaryReplacement&) = delete;
  ~TemporaryReplacement() {
    if (!temporary.empty() && !renamed) {
      if (fd.valid()) fd.close();
      ::unlink(temporary.c_str());
    }
  }

  // `sourceMode`: the permissions of the file a copy is taken from.
  Replacement create(const std::string& path, std::optional<mode_t> sourceMode = std::nullopt) {
    target = path;
    if (const int refusal = replacementRefusal(target, existing, exists)) return failed(refusal);
    mode = replacementMode(exists, existing, sourceMode);
    folder = folderOf(target);
    std::string name;
    // A replacement is written private and opened up once it holds the whole file.
    const int created = createTemporaryFile(folder, exists ? 0600 : mode, name);
    // Only a missing folder makes the creation fail with ENOENT; Windows calls
    // that a path it cannot find.
    if (created < 0) return failed(errno == ENOENT ? ENOTDIR : errno);
    fd.reset(created);
    temporary = std::move(name);
    return {};
  }

  bool write(std::string_view bytes) const { return writeAll(fd.get(), bytes); }

  // Flushes the temporary file (unless its whole file system was flushed since
  // it was written), gives it the target's permissions and owner and renames
  // it over the target; then the folder is flushed, now or at the end of the
  // thread's FolderSyncBatch.
  Replacement finish(bool flushed = false) {
    if (!flushed && syncFile(fd.get()) != 0) return failed(errno, Replacement::Step::Write);
    if (exists && (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())) {
      // Keeps the script its owner's where we may; elsewhere the new script is
      // ours, as a script written anew on Windows would be.
      [[maybe_unused]] const int ignored = ::fchown(fd.get(), existing.st_uid, existing.st_gid);
    }
    if (exists && ::fchmod(fd.get(), mode) != 0) return failed(errno);
    if (!fd.close()) return failed(errno, Replacement::Step::Write);
    if (::rename(temporary.c_str(), target.c_str()) != 0) return failed(errno);
    renamed = true;
    flushFolderLater(folder);
    return {};
  }
};

// Copies an open file into `copy`, a new temporary file beside `to`, through
// `piece`; finishing the copy is left to the caller.
Replacement writeCopy(int source, const std::string& to, std::vector<char>& piece,
                      TemporaryReplacement& copy) {
  struct stat info {};
  if (::fstat(source, &info) != 0) return failed(errno);
  if (const Replacement created = copy.create(to, info.st_mode)) return created;
  for (;;) {
    const ssize_t got = ::read(source, piece.data(), piece.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return failed(errno);
    if (got == 0) break;
    if (!copy.write({piece.data(), static_cast<std::size_t>(got)})) {
      return failed(errno, Replacement::Step::Write);
    }
  }
  return {};
}

// Flushes each file system that holds one of the copies just `written` once,
// as `sync` would, instead of each copy on its own: the disk then commits once
// for the group, not once a copy. Which copies that flushed; a copy whose file
// system could not be flushed is flushed on its own when it is finished, and
// so its own write error is told.
std::vector<bool> flushFileSystems(const std::vector<TemporaryReplacement>& written,
                                   const std::vector<std::optional<Problem>>& failures,
                                   std::size_t first) {
  std::vector<bool> flushed(written.size(), false);
  std::vector<std::pair<dev_t, bool>> systems;
  for (std::size_t k = 0; k < written.size(); ++k) {
    struct stat info {};
    if (failures[first + k] || ::fstat(written[k].fd.get(), &info) != 0) continue;
    auto system = std::find_if(systems.begin(), systems.end(),
                               [&](const auto& known) { return known.first == info.st_dev; });
    if (system == systems.end()) {
      systems.emplace_back(info.st_dev, syncFileSystem(written[k].fd.get()) == 0);
      system = systems.end() - 1;
    }
    flushed[k] = system->second;
  }
  return flushed;
}

Error replacementError(const std::string& path, const Replacement& failure) {
  if (failure.step == Replacement::Step::Write)
    return Error(std::string(tr(messages::kStreamWriteError)), systemErrorText(failure.code));
  return Error(messages::fileCreateError(path, systemErrorText(failure.code)));
}

}  // namespace

struct AtomicFileWriter::State {
  TemporaryReplacement replacement;
};

// Flushes the folder now, or when the batch of this thread ends.
void flushFolderLater(const std::string& folder) {
  if (activeBatch == nullptr) {
    syncFolder(folder);
    return;
  }
  std::vector<std::string>& folders = activeBatch->m_folders;
  if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
}

FolderSyncBatch::FolderSyncBatch() : m_outer(activeBatch) {
  activeBatch = this;
}

FolderSyncBatch::~FolderSyncBatch() {
  activeBatch = m_outer;
  for (const std::string& folder : m_folders) flushFolderLater(folder);
}

std::vector<DirectoryEntry> findEntries(const std::string& folder, std::string_view extension) {
  std::vector<DirectoryEntry> entries;
  const Directory directory = openDirectory(folder);
  if (!directory) return entries;
  while (const dirent* entry = ::readdir(directory.get())) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == ".." || !text::endsWithIgnoringAsciiCase(name, extension)) continue;
    entries.push_back({std::string(name), attributesOf(folder + std::string(name), name)});
  }
  std::sort(entries.begin(), entries.end(), [](const DirectoryEntry& a, const DirectoryEntry& b) {
    const int order = ::strcasecmp(a.name.c_str(), b.name.c_str());
    return order != 0 ? order < 0 : a.name < b.name;
  });
  return entries;
}

std::optional<Problem> setNormalAttributes(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return systemProblem(errno);
  // A link's mode is not the file's, and the file it names may lie outside the game.
  if (S_ISLNK(info.st_mode)) return systemProblem(ELOOP);
  if (!S_ISREG(info.st_mode)) return systemProblem(S_ISDIR(info.st_mode) ? EISDIR : ENODEV);
  const mode_t mode = (info.st_mode & 07777) | S_IRUSR | S_IWUSR;
  if (mode == (info.st_mode & 07777)) return std::nullopt;
  // Not through a link that took the file's place since.
  if (::fchmodat(AT_FDCWD, path.c_str(), mode, AT_SYMLINK_NOFOLLOW) != 0) {
    return systemProblem(errno);
  }
  return std::nullopt;
}

std::optional<Problem> copyFile(const std::string& from, const std::string& to) {
  return copyFiles({{from, to}}).front();
}

std::vector<std::optional<Problem>> copyFiles(const std::vector<FileCopy>& copies) {
  // The copies go in groups: each copy of a group is written, then each is
  // flushed and renamed. A flush waits only for what the disk has not written
  // yet, and while the later copies of a group were written it wrote much of
  // the earlier ones. The group bounds the files open at once.
  constexpr std::size_t kGroup = 64;
  std::vector<std::optional<Problem>> failures(copies.size());
  const auto failure = [](const Replacement& replacement) -> Problem {
    if (replacement.step == Replacement::Step::Write) return writeFailure(replacement.code);
    return systemProblem(replacement.code);
  };
  std::vector<char> piece(std::size_t{1} << 17);
  const FolderSyncBatch batch;
  for (std::size_t first = 0; first < copies.size(); first += kGroup) {
    const std::size_t count = std::min(kGroup, copies.size() - first);
    std::vector<TemporaryReplacement> written(count);
    for (std::size_t k = 0; k < count; ++k) {
      const FileCopy& copy = copies[first + k];
      const FileDescriptor source(openRegularFile(copy.from, false));
      if (!source.valid()) {
        failures[first + k] = systemProblem(errno);
      } else if (const Replacement wrong = writeCopy(source.get(), copy.to, piece, written[k])) {
        failures[first + k] = failure(wrong);
      }
    }
    const std::vector<bool> flushed = flushFileSystems(written, failures, first);
    for (std::size_t k = 0; k < count; ++k) {
      if (failures[first + k]) continue;
      if (const Replacement wrong = written[k].finish(flushed[k])) {
        failures[first + k] = failure(wrong);
      }
    }
  }
  return failures;
}

PathKind pathKind(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {};
    return {.kind = PathKind::Kind::Unknown, .size = 0, .error = errno};
  }
  if (S_ISDIR(info.st_mode)) return {.kind = PathKind::Kind::Folder, .size = 0, .error = 0};
  if (!S_ISREG(info.st_mode)) return {.kind = PathKind::Kind::Other, .size = 0, .error = 0};
  return {
      .kind = PathKind::Kind::File, .size = static_cast<std::uint64_t>(info.st_size), .error = 0};
}

std::string entryIgnoringCase(const std::string& folder, std::string_view name) {
  // Read with the system's calls: std::filesystem's non-throwing forms end the
  // program when memory runs out inside them.
  const std::string exact =
      (folder.empty() || folder.back() == '/' ? folder : folder + '/') + std::string(name);
  struct stat info {};
  if (::stat(exact.c_str(), &info) == 0) return std::string(name);
  std::vector<std::string> matches;
  if (const Directory directory = openDirectory(folder)) {
    while (const dirent* entry = ::readdir(directory.get())) {
      const std::string_view candidate = entry->d_name;
      if (text::equalIgnoringAsciiCase(candidate, name)) matches.emplace_back(candidate);
    }
  }
  if (matches.empty()) return std::string(name);
  return *std::min_element(matches.begin(), matches.end());
}

bool fileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool directoryExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<Problem> createDirectories(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error) return systemProblem(error.value());
  // A file of that name is in the way.
  if (!directoryExists(path)) return systemProblem(EEXIST);
  return std::nullopt;
}

std::optional<Problem> createPrivateFolder(const std::string& path, bool& taken) {
  taken = false;
  if (::mkdir(path.c_str(), 0700) == 0) return std::nullopt;
  taken = errno == EEXIST;
  return systemProblem(errno);
}

std::string temporaryFolder() {
  const char* variable = std::getenv("TMPDIR");
  std::string folder =
      variable != nullptr && *variable != '\0' ? std::string(variable) : std::string("/tmp");
  struct stat info {};
  int error = 0;
  if (::stat(folder.c_str(), &info) != 0) {
    error = errno;
  } else if (!S_ISDIR(info.st_mode)) {
    error = ENOTDIR;
  }
  if (error != 0) throw Error(systemErrorText(error), systemErrorText(error));
  return folder;
}

std::optional<Problem> folderWriteProblem(const std::string& folder) {
  std::string probeFolder = folder.empty() ? std::string("./") : folder;
  if (probeFolder.back() != '/') probeFolder += '/';
  std::string probe;
  const FileDescriptor fd(createTemporaryFile(probeFolder, 0600, probe));
  if (!fd.valid()) return systemProblem(errno == ENOENT ? ENOTDIR : errno);
  ::unlink(probe.c_str());
  return std::nullopt;
}

std::string readWholeFile(const std::string& path) {
  const FileDescriptor fd(openRegularFile(path));
  if (!fd.valid()) throw Error(messages::fileOpenError(path, systemErrorText(errno)));
  std::string bytes;
  if (const int code = readAll(fd.get(), bytes); code != 0) {
    throw Error(std::string(tr(messages::kStreamReadError)), systemErrorText(code));
  }
  return bytes;
}

int removeLeftoverTemporaryFiles(const std::string& folder) {
  int removed = 0;
  const Directory directory = openDirectory(folder);
  if (!directory) return removed;
  while (const dirent* entry = ::readdir(directory.get())) {
    if (!isTemporaryFileName(entry->d_name)) continue;
    const std::string path = folder + entry->d_name;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::unlink(path.c_str()) == 0) {
      ++removed;
    }
  }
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
  AtomicFileWriter file(path);
  file.write(bytes);
  file.commit();
}

AtomicFileWriter::AtomicFileWriter(const std::string& path) : m_state(std::make_unique<State>()) {
  if (const Replacement failure = m_state->replacement.create(path)) {
    throw replacementError(path, failure);
  }
}

AtomicFileWriter::~AtomicFileWriter() = default;

void AtomicFileWriter::write(std::string_view bytes) {
  if (!m_state->replacement.write(bytes)) {
    throw Error(std::string(tr(messages::kStreamWriteError)), systemErrorText(errno));
  }
}

void AtomicFileWriter::commit() {
  if (const Replacement failure = m_state->replacement.finish()) {
    throw replacementError(m_state->replacement.target, failure);
  }
}

SequentialFile::SequentialFile(const std::string& path) : m_handle(-1) {
  const int fd = openRegularFile(path);
  if (fd < 0) throw Error(messages::fileOpenError(path, systemErrorText(errno)));
  m_handle = fd;
}

SequentialFile::~SequentialFile() {
  if (m_handle >= 0) ::close(static_cast<int>(m_handle));
}

std::uint64_t SequentialFile::size() const {
  struct stat info {};
  if (::fstat(static_cast<int>(m_handle), &info) != 0) return 0;
  return static_cast<std::uint64_t>(info.st_size);
}

std::optional<FileVersion> SequentialFile::version() const {
  struct stat info {};
  if (::fstat(static_cast<int>(m_handle), &info) != 0) return std::nullopt;
  return versionOf(info);
}

std::optional<FileVersion> fileVersion(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return versionOf(info);
}

std::size_t SequentialFile::read(std::span<char> out) {
  for (;;) {
    const ssize_t got = ::read(static_cast<int>(m_handle), out.data(), out.size());
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR)
      throw Error(std::string(tr(messages::kStreamReadError)), systemErrorText(errno));
  }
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
    // A file shorter than it says is no failure of the system's: no reason then.
    if (got < 0) throw Error(std::string(tr(messages::kStreamReadError)), systemErrorText(errno));
    if (got == 0) throw Error(std::string(tr(messages::kStreamReadError)));
    done += static_cast<std::size_t>(got);
  }
}

}  // namespace glutwacht::platform
