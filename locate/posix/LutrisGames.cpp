// Lutris' game configurations and Bottles' bottles, read with yaml-cpp.
#include "locate/posix/LutrisGames.h"

#include <yaml-cpp/yaml.h>

#include <exception>

#include "text/Catalog.h"

namespace glutwacht::locate::wine {
namespace {

// The text of a key of a map; empty when the node is no map or the key names no text.
std::string textOf(const YAML::Node& map, const char* key) {
  if (!map.IsMap()) return {};
  // A missing key gives a node that is not defined, and asks for no more.
  const YAML::Node value = map[key];
  return value.IsDefined() && value.IsScalar() ? value.Scalar() : std::string();
}

// The whole document, or the reason YAML cannot read it.
struct Document {
  YAML::Node root;
  std::string damage;
};

Document load(std::string_view yml) {
  // yaml-cpp would stop at a NUL as at the text's end and read half a file.
  if (yml.find('\0') != std::string_view::npos) {
    return {{}, std::string(tr("keine Textdatei (sie enthält NUL-Zeichen)"))};
  }
  try {
    return {YAML::Load(std::string(yml)), {}};
  } catch (const YAML::Exception& error) {
    // yaml-cpp says what is wrong in English; the player reads where.
    return {{},
            format(tr("kein gültiges YAML (Fehler in Zeile %1, Spalte %2)"),
                   {std::to_string(error.mark.line + 1), std::to_string(error.mark.column + 1)})};
  }
}

}  // namespace

LutrisPrefix lutrisGamePrefix(std::string_view yml) {
  const Document document = load(yml);
  if (!document.damage.empty()) return {.prefix = {}, .exe = {}, .damage = document.damage};
  if (!document.root.IsMap()) return {};
  const YAML::Node game = document.root["game"];
  if (!game.IsDefined()) return {};
  return {.prefix = textOf(game, "prefix"), .exe = textOf(game, "exe"), .damage = {}};
}

std::vector<std::string> bottlePrograms(std::string_view yml) {
  const Document document = load(yml);
  std::vector<std::string> programs;
  if (!document.damage.empty() || !document.root.IsMap()) return programs;
  const YAML::Node external = document.root["External_Programs"];
  if (!external.IsDefined() || !external.IsMap()) return programs;
  for (const auto& entry : external) {
    std::string path = textOf(entry.second, "path");
    if (!path.empty()) programs.push_back(std::move(path));
  }
  return programs;
}

}  // namespace glutwacht::locate::wine
