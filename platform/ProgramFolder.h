// Where the running program lives, to find what is installed beside it.
#pragma once

#include <string>

namespace glutwacht::platform {

// The folder of the running executable, without a trailing separator; empty
// when the system cannot tell.
std::string programFolder();

}  // namespace glutwacht::platform
