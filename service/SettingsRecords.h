// What the player chose for each scenario, kept beside the pristine copies, so that a script the
// game or its launcher put back can get its settings again; the file's text and its reading.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "script/EventToggles.h"
#include "text/Catalog.h"

namespace glutwacht {

// The four settings one apply wrote into a script, and when.
struct RecordedSettings {
  EventToggles toggles;
  std::string chosen;  // UTC, "2026-12-16T21:40:05Z"

  bool operator==(const RecordedSettings&) const = default;
};

struct SettingsRecords {
  // By the script's file name ("Amida.cs"). A record of a script that is no
  // longer in the game is kept: the game may bring it back.
  std::map<std::string, RecordedSettings> scripts;
  // The scripts put back that the window last asked about, so that it asks
  // again only when more are put back.
  std::set<std::string> askedAboutReverted;

  bool operator==(const SettingsRecords&) const = default;
};

// The file's text: a versioned JSON document (docs/settings.md).
std::string recordsJson(const SettingsRecords& records);

// A record file read, or what is wrong with it: damaged (no JSON, a field of
// the wrong kind) or foreign (another program's JSON, a later schema).
struct ReadRecords {
  SettingsRecords records;
  std::optional<std::string> damage;  // in German, e.g. "kein JSON: …"
};
ReadRecords readRecordsJson(std::string_view text);

// "2026-12-16T21:40:05Z" and "2026-12-16", in UTC.
std::string utcTimestamp(std::chrono::system_clock::time_point time);
std::string utcDate(std::chrono::system_clock::time_point time);

// "ohne Feuer, Wetter" in the order of the settings panel; empty when none of
// the four kinds is switched off.
std::string switchedOffKinds(const EventToggles& toggles);

// A script the game put back, with what the player had chosen:
// "zurückgesetzt: ohne Feuer, Wetter", or "zurückgesetzt" when the choice
// switched nothing off.
std::string revertedText(const EventToggles& recorded);

// An unedited script that is newer than its pristine copy.
inline constexpr std::string_view kNewerOriginalText = trLater("neues Original");

}  // namespace glutwacht
