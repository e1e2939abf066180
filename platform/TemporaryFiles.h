// What the two file-system implementations share about their temporary files and write faults.
#pragma once

#include <cstddef>
#include <string>

#include "platform/Error.h"

namespace glutwacht::platform {

// A fresh name for a temporary file, without a folder: ".glutwacht-", twelve
// letters or digits, ".tmp" (isTemporaryFileName).
std::string temporaryFileName();

// Why a copy failed while it wrote: the stream's write error, which the window
// names, and the system's reason.
Problem writeFailure(int code);

// The write faults a test injected (injectWriteFaults).
namespace writeFaults {

// How many of `size` bytes the next write may write: all of them unless a
// fault is injected; 0 when the disk counts as full, and the write is then to
// fail with code().
std::size_t allowance(std::size_t size);
// Counts bytes written against the injected budget.
void wrote(std::size_t bytes);
// Whether flushes are to fail (the budget is spent).
bool full();
int code();

}  // namespace writeFaults

}  // namespace glutwacht::platform
