// Win32 implementation of the file-system operations, on wide paths throughout.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <new>
#include <string>

#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/Messages.h"
#include "platform/TemporaryFiles.h"
#include "platform/win32/WideText.h"

namespace glutwacht::platform {
namespace {

// Closes a file handle when it goes out of scope, also when an error unwinds.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : m_handle(handle) {}
  ~FileHandle() {
    if (valid()) ::CloseHandle(m_handle);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE get() const { return m_handle; }
  bool valid() const { return m_handle != INVALID_HANDLE_VALUE; }
  // Closes now and reports whether the close succeeded.
  bool close() {
    const HANDLE handle = m_handle;
    m_handle = INVALID_HANDLE_VALUE;
    return ::CloseHandle(handle) != 0;
  }

 private:
  HANDLE m_handle;
};

// Ends a find-first/find-next enumeration when it goes out of scope.
class FindHandle {
 public:
  explicit FindHandle(HANDLE handle) : m_handle(handle) {}
  ~FindHandle() {
    if (valid()) ::FindClose(m_handle);
  }
  FindHandle(const FindHandle&) = delete;
  FindHandle& operator=(const FindHandle&) = delete;
  bool valid() const { return m_handle != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return m_handle; }

 private:
  HANDLE m_handle;
};

int lastError() {
  return static_cast<int>(::GetLastError());
}

DWORD attributesOf(const std::wstring& path) {
  return ::GetFileAttributesW(path.c_str());
}

// The folder part of a path with its separator; empty for a bare file name.
std::wstring folderOf(const std::wstring& path) {
  const auto separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

// A name for a temporary file in `folder` that no file has yet; the caller
// creates it with CREATE_NEW, so that a race loses nothing but a retry.
std::wstring temporaryName(const std::wstring& folder) {
  return folder + wideFromUtf8(temporaryFileName());
}

bool writeAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    // WriteFile takes at most a DWORD at a time; a smaller step keeps the
    // system's buffers in bounds for very large scripts.
    const DWORD chunk =
        static_cast<DWORD>(writeFaults::allowance(std::min<std::size_t>(bytes.size(), 1u << 24)));
    if (chunk == 0) {
      ::SetLastError(static_cast<DWORD>(writeFaults::code()));
      return false;
    }
    DWORD written = 0;
    if (::WriteFile(file, bytes.data(), chunk, &written, nullptr) == 0 || written == 0) {
      return false;
    }
    writeFaults::wrote(written);
    bytes.remove_prefix(written);
  }
  return true;
}

bool flush(HANDLE file) {
  if (writeFaults::full()) {
    ::SetLastError(static_cast<DWORD>(writeFaults::code()));
    return false;
  }
  return ::FlushFileBuffers(file) != 0;
}

// A symbolic link or junction: the file it names may lie anywhere, outside the game too.
bool isReparsePoint(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// Refuses a handle that is no file on a disk: a pipe or a device named like a script.
bool isDiskFile(HANDLE file) {
  return ::GetFileType(file) == FILE_TYPE_DISK;
}

std::optional<FileVersion> versionOf(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (::GetFileInformationByHandle(file, &info) == 0) return std::nullopt;
  const auto join = [](DWORD high, DWORD low) {
    return (static_cast<std::uint64_t>(high) << 32) | low;
  };
  return FileVersion{.volume = info.dwVolumeSerialNumber,
                     .file = join(info.nFileIndexHigh, info.nFileIndexLow),
                     .size = join(info.nFileSizeHigh, info.nFileSizeLow),
                     .written = static_cast<std::int64_t>(join(
                         info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime))};
}

// Opens a file for reading, refusing a pipe or device of that name; its handle
// as the readers keep it. Raises Error "Datei %s kann nicht geöffnet werden. %s".
std::intptr_t openFileOnDisk(const std::string& path, DWORD sharing, DWORD flags) {
  const HANDLE handle = ::CreateFileW(wideFromUtf8(path).c_str(), GENERIC_READ, sharing, nullptr,
                                      OPEN_EXISTING, flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    throw Error(messages::fileOpenError(path, systemErrorText(lastError())));
  }
  if (!isDiskFile(handle)) {
    ::CloseHandle(handle);
    throw Error(messages::fileOpenError(path, systemErrorText(ERROR_BAD_FILE_TYPE)));
  }
  return reinterpret_cast<std::intptr_t>(handle);
}

// Opens a fresh temporary file beside `target` that nobody else may open while
// it is written, and sets `handle` and `name`. The system's error code, or 0.
int createTemporaryBeside(const std::wstring& target, HANDLE& handle, std::wstring& name) {
  const std::wstring folder = folderOf(target);
  for (int attempt = 0;; ++attempt) {
    name = temporaryName(folder);
    handle = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) return 0;
    const int code = lastError();
    if (code != ERROR_FILE_EXISTS || attempt == 16) return code;
  }
}

}  // namespace

std::vector<DirectoryEntry> findEntries(const std::string& folder, std::string_view extension) {
  std::vector<DirectoryEntry> entries;
  // The system matches the pattern, short names and letter case as it does for
  // every program; the entries come in the order it returns them.
  const std::wstring pattern = wideFromUtf8(folder + "*" + std::string(extension));
  WIN32_FIND_DATAW found{};
  const FindHandle search(::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                             FindExSearchNameMatch, nullptr, 0));
  if (!search.valid()) return entries;
  do {
    const std::wstring_view name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    entries.push_back({utf8FromWide(name), found.dwFileAttributes});
  } while (::FindNextFileW(search.get(), &found) != 0);
  return entries;
}

std::optional<Problem> setNormalAttributes(const std::string& path) {
  const std::wstring file = wideFromUtf8(path);
  if (isReparsePoint(attributesOf(file))) return systemProblem(ERROR_CANT_ACCESS_FILE);
  if (::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL) == 0) {
    return systemProblem(lastError());
  }
  return std::nullopt;
}

std::optional<Problem> copyFile(const std::string& from, const std::string& to) {
  const std::wstring source = wideFromUtf8(from);
  const std::wstring target = wideFromUtf8(to);
  const DWORD existing = attributesOf(target);
  if (isReparsePoint(existing) || isReparsePoint(attributesOf(source))) {
    return systemProblem(ERROR_CANT_ACCESS_FILE);
  }
  if (existing != INVALID_FILE_ATTRIBUTES &&
      (existing & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    // CopyFileW refuses these too; asking first leaves no temporary file behind.
    return systemProblem(ERROR_ACCESS_DENIED);
  }
  // The copy goes to a temporary file beside the target and then replaces it
  // in one step, so that a copy cut short never leaves half a script.
  HANDLE handle = INVALID_HANDLE_VALUE;
  std::wstring temporary;
  if (const int code = createTemporaryBeside(target, handle, temporary)) {
    return systemProblem(code);
  }
  ::CloseHandle(handle);
  if (::CopyFileW(source.c_str(), temporary.c_str(), FALSE) == 0) {
    const int code = lastError();
    ::DeleteFileW(temporary.c_str());
    if (code == ERROR_DISK_FULL || code == ERROR_HANDLE_DISK_FULL) return writeFailure(code);
    return systemProblem(code);
  }
  if (::MoveFileExW(temporary.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
    const int code = lastError();
    // CopyFileW gave the temporary file the source's attributes; a read-only
    // one cannot be deleted until they are normal.
    ::SetFileAttributesW(temporary.c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileW(temporary.c_str());
    return systemProblem(code);
  }
  return std::nullopt;
}

// Each replacement is written through to disk as it takes its name; Windows
// has no folder of names to flush apart from that.
FolderSyncBatch::FolderSyncBatch() : m_outer(nullptr) {}
FolderSyncBatch::~FolderSyncBatch() = default;

std::vector<std::optional<Problem>> copyFiles(const std::vector<FileCopy>& copies) {
  // Each copy is written through to disk as it takes its name; Windows has no
  // folder of names to flush apart from that.
  std::vector<std::optional<Problem>> failures;
  failures.reserve(copies.size());
  for (const FileCopy& copy : copies) failures.push_back(copyFile(copy.from, copy.to));
  return failures;
}

PathKind pathKind(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (::GetFileAttributesExW(wideFromUtf8(path).c_str(), GetFileExInfoStandard, &data) == 0) {
    const int error = lastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {};
    return {.kind = PathKind::Kind::Unknown, .size = 0, .error = error};
  }
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return {.kind = PathKind::Kind::Folder, .size = 0, .error = 0};
  }
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) != 0) {
    return {.kind = PathKind::Kind::Other, .size = 0, .error = 0};
  }
  const std::uint64_t size =
      (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return {.kind = PathKind::Kind::File, .size = size, .error = 0};
}

std::string entryIgnoringCase(const std::string&, std::string_view name) {
  return std::string(name);
}

bool fileExists(const std::string& path) {
  const DWORD attributes = attributesOf(wideFromUtf8(path));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool directoryExists(const std::string& path) {
  const DWORD attributes = attributesOf(wideFromUtf8(path));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::optional<Problem> createDirectories(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(wideFromUtf8(path)), error);
  if (error) return systemProblem(error.value());
  // A file of that name is in the way.
  if (!directoryExists(path)) return systemProblem(ERROR_ALREADY_EXISTS);
  return std::nullopt;
}

std::optional<Problem> createPrivateFolder(const std::string& path, bool& taken) {
  taken = false;
  if (::CreateDirectoryW(wideFromUtf8(path).c_str(), nullptr)) return std::nullopt;
  const int error = lastError();
  taken = error == ERROR_ALREADY_EXISTS;
  return systemProblem(error);
}

std::string temporaryFolder() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error) throw Error(systemErrorText(error.value()), systemErrorText(error.value()));
  const std::u8string text = folder.u8string();
  return std::string(text.begin(), text.end());
}

std::optional<Problem> folderWriteProblem(const std::string& folder) {
  std::wstring probeFolder = wideFromUtf8(folder);
  if (!probeFolder.empty() && probeFolder.back() != L'\\' && probeFolder.back() != L'/') {
    probeFolder.push_back(L'\\');
  }
  // The probe goes away by itself when its handle closes.
  const FileHandle probe(::CreateFileW(temporaryName(probeFolder).c_str(), GENERIC_WRITE, 0,
                                       nullptr, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  if (!probe.valid()) return systemProblem(lastError());
  return std::nullopt;
}

std::string readWholeFile(const std::string& path) {
  // Others may read the script while we hold it, but not write it.
  const FileHandle file(::CreateFileW(wideFromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.valid()) throw Error(messages::fileOpenError(path, systemErrorText(lastError())));
  if (!isDiskFile(file.get())) {
    throw Error(messages::fileOpenError(path, systemErrorText(ERROR_BAD_FILE_TYPE)));
  }
  LARGE_INTEGER size{};
  if (::GetFileSizeEx(file.get(), &size) == 0) {
    throw Error(messages::fileOpenError(path, systemErrorText(lastError())));
  }
  // A 32-bit program cannot hold a file of 4 GB or more.
  if (static_cast<std::uint64_t>(size.QuadPart) > std::numeric_limits<std::size_t>::max() / 2) {
    throw std::bad_alloc();
  }
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(size.QuadPart));
  char chunk[1 << 16];
  for (;;) {
    DWORD got = 0;
    if (::ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr) == 0) {
      throw Error(std::string(tr(messages::kStreamReadError)), systemErrorText(lastError()));
    }
    if (got == 0) break;
    bytes.append(chunk, got);
  }
  return bytes;
}

struct AtomicFileWriter::State {
  std::string path;
  std::wstring target;
  std::wstring temporary;
  DWORD existing = INVALID_FILE_ATTRIBUTES;
  HANDLE handle = INVALID_HANDLE_VALUE;
  bool renamed = false;

  State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  ~State() {
    if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
    if (!temporary.empty() && !renamed) {
      ::SetFileAttributesW(temporary.c_str(), FILE_ATTRIBUTE_NORMAL);
      ::DeleteFileW(temporary.c_str());
    }
  }

  Error createError(int code) const {
    return Error(messages::fileCreateError(path, systemErrorText(code)));
  }
};

AtomicFileWriter::AtomicFileWriter(const std::string& path) : m_state(std::make_unique<State>()) {
  State& state = *m_state;
  state.path = path;
  state.target = wideFromUtf8(path);
  state.existing = attributesOf(state.target);
  // Windows refuses to replace a folder or a read-only file; asking first
  // spares writing the whole script for nothing. A link would be replaced
  // itself, not the file it names: that is refused too.
  if (isReparsePoint(state.existing)) throw state.createError(ERROR_CANT_ACCESS_FILE);
  if (state.existing != INVALID_FILE_ATTRIBUTES &&
      (state.existing & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
    throw state.createError(ERROR_ACCESS_DENIED);
  }
  std::wstring temporary;
  if (const int code = createTemporaryBeside(state.target, state.handle, temporary)) {
    state.handle = INVALID_HANDLE_VALUE;
    throw state.createError(code);
  }
  state.temporary = std::move(temporary);
}

AtomicFileWriter::~AtomicFileWriter() = default;

void AtomicFileWriter::write(std::string_view bytes) {
  if (!writeAll(m_state->handle, bytes)) {
    throw Error(std::string(tr(messages::kStreamWriteError)), systemErrorText(lastError()));
  }
}

void AtomicFileWriter::commit() {
  State& state = *m_state;
  const HANDLE handle = state.handle;
  state.handle = INVALID_HANDLE_VALUE;
  const bool flushed = flush(handle);
  const int flushError = flushed ? 0 : lastError();
  if (::CloseHandle(handle) == 0 || !flushed) {
    const int code = flushed ? lastError() : flushError;
    throw Error(std::string(tr(messages::kStreamWriteError)), systemErrorText(code));
  }
  // The new script keeps the old one's hidden, system and archive bits.
  if (state.existing != INVALID_FILE_ATTRIBUTES) {
    ::SetFileAttributesW(state.temporary.c_str(), state.existing);
  }
  if (::MoveFileExW(state.temporary.c_str(), state.target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
    throw state.createError(lastError());
  }
  state.renamed = true;
}

void writeFileAtomically(const std::string& path, std::string_view bytes) {
  AtomicFileWriter file(path);
  file.write(bytes);
  file.commit();
}

SequentialFile::SequentialFile(const std::string& path)
    // Others may read the script while we hold it, but not write it.
    : m_handle(openFileOnDisk(path, FILE_SHARE_READ, FILE_FLAG_SEQUENTIAL_SCAN)) {}

SequentialFile::~SequentialFile() {
  const HANDLE handle = reinterpret_cast<HANDLE>(m_handle);
  if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
}

std::uint64_t SequentialFile::size() const {
  LARGE_INTEGER size{};
  if (::GetFileSizeEx(reinterpret_cast<HANDLE>(m_handle), &size) == 0) return 0;
  return static_cast<std::uint64_t>(size.QuadPart);
}

std::optional<FileVersion> SequentialFile::version() const {
  return versionOf(reinterpret_cast<HANDLE>(m_handle));
}

std::optional<FileVersion> fileVersion(const std::string& path) {
  // Opened only to be asked about: every other program may go on using it.
  const FileHandle file(::CreateFileW(wideFromUtf8(path).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.valid()) return std::nullopt;
  return versionOf(file.get());
}

std::size_t SequentialFile::read(std::span<char> out) {
  const DWORD want = static_cast<DWORD>(std::min<std::size_t>(out.size(), 1u << 24));
  DWORD got = 0;
  if (::ReadFile(reinterpret_cast<HANDLE>(m_handle), out.data(), want, &got, nullptr) == 0) {
    throw Error(std::string(tr(messages::kStreamReadError)), systemErrorText(lastError()));
  }
  return got;
}

int removeLeftoverTemporaryFiles(const std::string& folder) {
  int removed = 0;
  const std::wstring wideFolder = wideFromUtf8(folder);
  WIN32_FIND_DATAW found{};
  const FindHandle search(::FindFirstFileExW((wideFolder + L".glutwacht-*.tmp").c_str(),
                                             FindExInfoBasic, &found, FindExSearchNameMatch,
                                             nullptr, 0));
  if (!search.valid()) return removed;
  do {
    const DWORD attributes = found.dwFileAttributes;
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0 ||
        !isTemporaryFileName(utf8FromWide(found.cFileName))) {
      continue;
    }
    const std::wstring path = wideFolder + found.cFileName;
    // A copy cut short may carry its source's read-only attribute.
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
      ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    if (::DeleteFileW(path.c_str()) != 0) ++removed;
  } while (::FindNextFileW(search.get(), &found) != 0);
  return removed;
}

bool isSymbolicLink(const std::string& path) {
  return isReparsePoint(attributesOf(wideFromUtf8(path)));
}

std::optional<std::string> realPathOutside(const std::string& path, const std::string& folder) {
  // The path the system opens, every link and junction on the way followed.
  const auto finalPath = [](const std::wstring& name) -> std::optional<std::wstring> {
    const FileHandle handle(
        ::CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!handle.valid()) return std::nullopt;
    std::wstring result(MAX_PATH, L'\0');
    for (;;) {
      const DWORD length = ::GetFinalPathNameByHandleW(
          handle.get(), result.data(), static_cast<DWORD>(result.size()), FILE_NAME_NORMALIZED);
      if (length == 0) return std::nullopt;
      if (length < result.size()) {
        result.resize(length);
        return result;
      }
      result.resize(length);
    }
  };
  const std::optional<std::wstring> real = finalPath(wideFromUtf8(path));
  if (!real) return std::nullopt;
  std::wstring inside = wideFromUtf8(folder);
  while (!inside.empty() && (inside.back() == L'\\' || inside.back() == L'/')) inside.pop_back();
  const std::optional<std::wstring> realFolder = finalPath(inside);
  if (realFolder) {
    const std::wstring prefix = *realFolder + L"\\";
    // Windows compares names ignoring letter case.
    if (real->size() >= prefix.size() &&
        ::CompareStringOrdinal(real->c_str(), static_cast<int>(prefix.size()), prefix.c_str(),
                               static_cast<int>(prefix.size()), TRUE) == CSTR_EQUAL) {
      return std::nullopt;
    }
  }
  std::wstring shown = *real;
  if (shown.starts_with(L"\\\\?\\")) shown.erase(0, 4);
  return utf8FromWide(shown);
}

InputFile::InputFile(const std::string& path)
    : m_handle(openFileOnDisk(path, FILE_SHARE_READ | FILE_SHARE_WRITE, FILE_ATTRIBUTE_NORMAL)) {}

InputFile::~InputFile() {
  const HANDLE handle = reinterpret_cast<HANDLE>(m_handle);
  if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
}

std::uint64_t InputFile::size() const {
  LARGE_INTEGER size{};
  if (::GetFileSizeEx(reinterpret_cast<HANDLE>(m_handle), &size) == 0) return 0;
  return static_cast<std::uint64_t>(size.QuadPart);
}

void InputFile::readExactly(std::uint64_t offset, std::span<std::uint8_t> out) const {
  std::size_t done = 0;
  while (done < out.size()) {
    OVERLAPPED at{};
    const std::uint64_t position = offset + done;
    at.Offset = static_cast<DWORD>(position & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(position >> 32);
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(out.size() - done, 1u << 24));
    DWORD got = 0;
    if (::ReadFile(reinterpret_cast<HANDLE>(m_handle), out.data() + done, want, &got, &at) == 0) {
      // Reading past the end is a file shorter than it says, no failure of the system's.
      const int code = lastError();
      if (code != ERROR_HANDLE_EOF) {
        throw Error(std::string(tr(messages::kStreamReadError)), systemErrorText(code));
      }
    }
    if (got == 0) throw Error(std::string(tr(messages::kStreamReadError)));
    done += got;
  }
}

}  // namespace glutwacht::platform
