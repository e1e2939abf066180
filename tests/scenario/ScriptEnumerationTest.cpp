// Which enumerated entries the folder routines pass over.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "scenario/ScriptEnumeration.h"

namespace glutwacht {
namespace {

namespace attribute = platform::attribute;

struct SkipCase {
  std::uint32_t attributes;
  bool skipped;
};

// Windows can report a directory with further bits set; only the bare
// directory value is passed over, the rest are handed on like scripts. A pipe
// or device is passed over whatever else it carries.
constexpr std::array<SkipCase, 10> kSkipCases{{
    {.attributes = attribute::kDirectory, .skipped = true},
    {.attributes = attribute::kDirectory | attribute::kReadOnly, .skipped = false},
    {.attributes = attribute::kDirectory | attribute::kArchive, .skipped = false},
    {.attributes = attribute::kDirectory | attribute::kHidden, .skipped = false},
    {.attributes = attribute::kArchive, .skipped = false},
    {.attributes = attribute::kArchive | attribute::kReadOnly | attribute::kHidden,
     .skipped = false},
    {.attributes = attribute::kNormal, .skipped = false},
    {.attributes = 0, .skipped = false},
    {.attributes = attribute::kArchive | attribute::kDevice, .skipped = true},
    {.attributes = attribute::kArchive | attribute::kDevice | attribute::kReadOnly,
     .skipped = true},
}};

TEST(script_enumeration, skips_a_bare_directory_and_pipes_and_devices) {
  for (const SkipCase& row : kSkipCases) {
    EXPECT_EQ(isSkippedEntry(row.attributes), row.skipped) << row.attributes;
  }
}

}  // namespace
}  // namespace glutwacht
