// The console on Windows: its code pages stay as the program found them.
#include <gtest/gtest.h>

#include <windows.h>

#include <iostream>

#include "platform/Console.h"

namespace glutwacht {
namespace {

// Another program in the same console reads its output in the console's code
// page afterwards: the program must leave it as it found it.
TEST(console_win32, preparing_the_console_keeps_its_code_pages) {
  const UINT output = GetConsoleOutputCP();
  const UINT input = GetConsoleCP();
  platform::prepareConsole();
  std::cout << "Gallische K\xC3\xBCste" << std::endl;
  EXPECT_EQ(GetConsoleOutputCP(), output);
  EXPECT_EQ(GetConsoleCP(), input);
}

}  // namespace
}  // namespace glutwacht
