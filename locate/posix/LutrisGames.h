// What Linux' game launchers write in YAML: the Wine prefix and program of a
// Lutris game configuration, the programs of a Bottles bottle.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glutwacht::locate::wine {

struct LutrisPrefix {
  std::string prefix;  // as written, "~/" not yet expanded; empty when none is named
  std::string exe;     // the game's program as written (a Linux or a Windows path); may be empty
  std::string damage;  // German; when set, the file is not used
};

// Lutris writes its game configurations in YAML (PyYAML's dump):
//   game:
//     exe: /home/anna/Games/caesar-iv/drive_c/Program Files/Caesar IV/CaesarIV.exe
//     prefix: /home/anna/Games/caesar-iv
//   wine:
//     version: lutris-7.2
// Only "prefix" and "exe" of the top-level block "game" are read, with every
// form YAML allows: plain, quoted, escaped ("\xFC" for ü), folded over lines.
// A file YAML cannot read (a quote that does not end, tabs for indentation,
// NUL bytes) is damage.
LutrisPrefix lutrisGamePrefix(std::string_view yml);

// The programs a Bottles bottle (bottle.yml) names in External_Programs: the
// paths of their files, as written.
std::vector<std::string> bottlePrograms(std::string_view yml);

}  // namespace glutwacht::locate::wine
