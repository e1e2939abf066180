// glutwacht.exe as it is started from a console or a script: its German help, and a wrong option
// refused with exit status 2 before any window opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/win32/WideText.h"
#include "support/Sandbox.h"
#include "wingui/Windows.h"

namespace glutwacht {
namespace {

using testing::Sandbox;

class window_program : public Sandbox {
 protected:
  struct Run {
    DWORD status = 0;
    std::string output;
    std::string errors;
  };

  // Runs the program with standard output and error led into files.
  Run run(const std::wstring& arguments) {
    std::wstring program = platform::wideFromUtf8(GLUTWACHT_WINDOW_PROGRAM);
    if (program.starts_with(L"/")) program = L"Z:" + program;  // the build tree seen from Wine
    std::replace(program.begin(), program.end(), L'/', L'\\');
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    const auto open = [&](const char* name) {
      return CreateFileW(platform::wideFromUtf8(path(name)).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                         &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    HANDLE output = open("output.txt");
    HANDLE errors = open("errors.txt");
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = errors;
    PROCESS_INFORMATION process{};
    Run result;
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                       &startup, &process)) {
      WaitForSingleObject(process.hProcess, 120000);
      GetExitCodeProcess(process.hProcess, &result.status);
      CloseHandle(process.hThread);
      CloseHandle(process.hProcess);
    }
    CloseHandle(output);
    CloseHandle(errors);
    // Written in the text mode of Windows: each line ends in CR LF.
    const auto lines = [](std::string text) {
      std::erase(text, '\r');
      return text;
    };
    result.output = lines(read("output.txt"));
    result.errors = lines(read("errors.txt"));
    return result;
  }
};

TEST_F(window_program, answers_help_in_german) {
  const Run help = run(L"--help");
  EXPECT_EQ(help.status, 0u);
  EXPECT_EQ(help.output.rfind("Aufruf: glutwacht [Optionen]\n", 0), 0u) << help.output;
  EXPECT_NE(help.output.find("  --demo   "), std::string::npos) << help.output;
  EXPECT_NE(help.output.find("  --game-folder <ORDNER> "), std::string::npos) << help.output;
  EXPECT_NE(help.output.find("  --screenshot <DATEI> "), std::string::npos) << help.output;
}

// --language outweighs the system's language, for the help and for a refusal alike.
TEST_F(window_program, speaks_the_language_asked_for) {
  const Run english = run(L"--language en --help");
  EXPECT_EQ(english.status, 0u);
  EXPECT_EQ(english.output.rfind("Usage: glutwacht [options]\n", 0), 0u) << english.output;
  EXPECT_NE(english.output.find("  --game-folder <FOLDER> "), std::string::npos) << english.output;
  const Run german = run(L"--language=de --help");
  EXPECT_EQ(german.output.rfind("Aufruf: glutwacht [Optionen]\n", 0), 0u) << german.output;
  const Run wrong = run(L"--language en --demo --fenster");
  EXPECT_EQ(wrong.status, 2u);
  EXPECT_EQ(wrong.errors, "Unknown option \"fenster\".\nHelp: glutwacht --help\n");
}

TEST_F(window_program, refuses_a_wrong_option_before_any_window_opens) {
  const Run wrong = run(L"--demo --fenster");
  EXPECT_EQ(wrong.status, 2u);
  EXPECT_EQ(wrong.errors, "Unbekannte Option \"fenster\".\nHilfe: glutwacht --help\n");
  EXPECT_EQ(wrong.output, "");
}

}  // namespace
}  // namespace glutwacht
