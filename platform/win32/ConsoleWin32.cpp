// The console on Windows: arguments read as UTF-16, text written as wide characters.
#include <cstdio>
#include <iostream>
#include <streambuf>

#include "platform/Console.h"
#include "platform/win32/WideText.h"
#include "text/Catalog.h"
// The shell's header needs windows.h, which WideText.h brings, before it.
#include <shellapi.h>

namespace glutwacht::platform {
namespace {

// Writes UTF-8 text to a console as wide characters, so that umlauts show
// whatever code page the console has, and without changing it for the
// programs that run in the same console afterwards. A character cut between
// two writes waits for its remaining bytes.
class ConsoleBuffer : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : m_console(console) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    m_pending.push_back(traits_type::to_char_type(c));
    if (c == '\n') flushComplete();
    return c;
  }

  std::streamsize xsputn(const char* text, std::streamsize count) override {
    m_pending.append(text, static_cast<std::size_t>(count));
    if (m_pending.find('\n') != std::string::npos) flushComplete();
    return count;
  }

  int sync() override {
    flushComplete();
    return 0;
  }

 private:
  // The length of `m_pending` without a UTF-8 sequence still missing bytes.
  std::size_t completeLength() const {
    std::size_t end = m_pending.size();
    std::size_t back = 0;
    while (back < 3 && back < end &&
           (static_cast<unsigned char>(m_pending[end - 1 - back]) & 0xC0) == 0x80) {
      ++back;
    }
    if (back == end) return end;
    const auto lead = static_cast<unsigned char>(m_pending[end - 1 - back]);
    const std::size_t needed = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return needed > back + 1 ? end - 1 - back : end;
  }

  void flushComplete() {
    const std::size_t length = completeLength();
    const std::wstring wide = wideFromUtf8(std::string_view(m_pending).substr(0, length));
    DWORD written = 0;
    if (!wide.empty()) {
      ::WriteConsoleW(m_console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    }
    m_pending.erase(0, length);
  }

  HANDLE m_console;
  std::string m_pending;
};

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) != 0;
}

void writeWideWhenConsole(DWORD which, std::ostream& stream) {
  const HANDLE handle = ::GetStdHandle(which);
  if (!isConsole(handle)) return;  // redirected: the UTF-8 bytes go on as they are
  static ConsoleBuffer* buffers[2] = {};
  ConsoleBuffer*& buffer = buffers[which == STD_OUTPUT_HANDLE ? 0 : 1];
  // Lives as long as the program: the streams use it up to their last flush.
  if (buffer == nullptr) buffer = new ConsoleBuffer(handle);
  stream.flush();
  stream.rdbuf(buffer);
}

}  // namespace

std::vector<std::string> commandLineArguments(int /*argc*/, char** /*argv*/) {
  int count = 0;
  wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> result;
  if (arguments == nullptr) return result;
  for (int i = 1; i < count; ++i) result.push_back(utf8FromWide(arguments[i]));
  ::LocalFree(arguments);
  return result;
}

void prepareConsole() {
  writeWideWhenConsole(STD_OUTPUT_HANDLE, std::cout);
  writeWideWhenConsole(STD_ERROR_HANDLE, std::cerr);
}

bool standardInputIsTerminal() {
  // A console, not any character device: _isatty() also says yes for NUL.
  return isConsole(::GetStdHandle(STD_INPUT_HANDLE));
}

bool standardErrorIsTerminal() {
  return isConsole(::GetStdHandle(STD_ERROR_HANDLE));
}

int standardOutputColumns() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  if (!isConsole(output) || ::GetConsoleScreenBufferInfo(output, &info) == 0) return 0;
  return info.srWindow.Right - info.srWindow.Left + 1;
}

std::string_view unwritableFolderAdvice() {
  // The command-line program asks for no elevation itself, so that status and
  // preview work from any console; only changing the game needs the rights.
  return tr(
      "Die Eingabeaufforderung mit \"Als Administrator ausführen\" öffnen und den Befehl "
      "wiederholen.");
}

}  // namespace glutwacht::platform
