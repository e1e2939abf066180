// The GOG games that the Heroic Games Launcher has installed, and their titles.
#include "locate/posix/HeroicGames.h"
#include "text/Catalog.h"

#include <nlohmann/json.hpp>

namespace glutwacht::locate {
namespace {

using nlohmann::json;

// The text of a member that Heroic writes as text, numbers included; empty otherwise.
std::string textMember(const json& object, const char* name) {
  // find gives end() for a value that is no object, so such input ends as empty text too. An
  // integer is written out in digits: 1207658924 becomes "1207658924" and compares equal to the
  // same number kept as text.
  const auto member = object.find(name);
  if (member == object.end()) return {};
  if (member->is_string()) return member->get<std::string>();
  if (member->is_number_integer()) return member->dump();
  return {};
}

// The parsed file, or the German reason why it is none.
json parsed(std::string_view text, std::string& damage) {
  try {
    return json::parse(text);
  } catch (const json::parse_error& error) {
    // parse_error derives from json::exception, so it has to be caught first; the other way round
    // the byte position would be lost.
    damage = format(tr("kein gültiges JSON (Fehler bei Byte %1)"), {std::to_string(error.byte)});
  } catch (const json::exception&) {
    damage = tr("kein gültiges JSON");
  }
  // The null goes with a filled damage. A file that holds just null parses to the same value, so
  // callers test damage and not the result.
  return nullptr;
}

}  // namespace

HeroicInstalled heroicInstalledGames(std::string_view installedJson) {
  HeroicInstalled result;
  const json document = parsed(installedJson, result.damage);
  if (!result.damage.empty()) return result;
  // Anything but an object gets end() here, and the next test asks is_object() first, so installed
  // is not dereferenced unless it points to a member.
  const auto installed = document.is_object() ? document.find("installed") : document.end();
  if (!document.is_object() || installed == document.end() || !installed->is_array()) {
    result.damage = tr("„installed“ ist keine Liste");
    return result;
  }
  for (const json& game : *installed) {
    if (!game.is_object()) continue;
    const auto dlc = game.find("is_dlc");
    // Only a boolean true drops the entry; a missing is_dlc or one of another type keeps it.
    if (dlc != game.end() && dlc->is_boolean() && dlc->get<bool>()) continue;
    HeroicGame entry{.appName = textMember(game, "appName"),
                     .installPath = textMember(game, "install_path")};
    // The path decides: an entry without one gives nothing to search, while one without appName is
    // kept with an empty name.
    if (!entry.installPath.empty()) result.games.push_back(std::move(entry));
  }
  return result;
}

HeroicTitles heroicGameTitles(std::string_view libraryJson) {
  HeroicTitles result;
  const json document = parsed(libraryJson, result.damage);
  if (!result.damage.empty()) return result;
  const json* games = nullptr;
  if (document.is_object()) {
    // The loop does not stop at the first hit, so "library" wins when both members are arrays. The
    // pointer refers into document, which must outlive the loop below.
    for (const char* name : {"games", "library"}) {
      const auto member = document.find(name);
      if (member != document.end() && member->is_array()) games = &*member;
    }
  }
  if (games == nullptr) {
    result.damage = tr("„games“ ist keine Liste");
    return result;
  }
  for (const json& game : *games) {
    if (!game.is_object()) continue;
    std::string appName = textMember(game, "app_name");
    std::string title = textMember(game, "title");
    if (!appName.empty() && !title.empty()) result.titles.emplace_back(appName, title);
  }
  return result;
}

}  // namespace glutwacht::locate
