// The Wine prefix a Lutris game configuration (games/<slug>-<number>.yml) names.
#pragma once

#include <string>
#include <string_view>

namespace glutwacht::locate::wine {

struct LutrisPrefix {
  std::string prefix;  // as written, "~/" not yet expanded; empty when none is named
  std::string damage;  // German; when set, the file is not used
};

// Lutris writes its game configurations in YAML:
//   game:
//     exe: /home/anna/Games/caesar-iv/drive_c/Program Files/Caesar IV/CaesarIV.exe
//     prefix: /home/anna/Games/caesar-iv
//   wine:
//     version: lutris-7.2
// Only the key "prefix" of the top-level block "game" is read; its text may be
// plain or quoted in single or double quotes. A quote that does not end, a file
// holding NUL bytes, or a "game" block indented with tabs is damage.
LutrisPrefix lutrisGamePrefix(std::string_view yml);

}  // namespace glutwacht::locate::wine
