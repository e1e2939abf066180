// The record file of the player's settings as JSON, written and read with nlohmann's JSON.
#include "service/SettingsRecords.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <optional>
#include <utility>

#include "text/Catalog.h"

namespace glutwacht {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kFormat = "glutwacht-settings";
constexpr int kSchema = 1;

struct Kind {
  bool EventToggles::*setting;
  std::string_view key;   // in the file, as the command line's options say it
  std::string_view name;  // as the list's rows say it
};
// In the order of the settings panel.
constexpr std::array kKinds{Kind{&EventToggles::NoFire, "fire", trLater("Feuer")},
                            Kind{&EventToggles::NoGod, "god", trLater("Götter")},
                            Kind{&EventToggles::NoPain, "plague", trLater("Seuchen")},
                            Kind{&EventToggles::NoWeather, "weather", trLater("Wetter")}};

// What the file says of one script, or why it cannot be read.
std::optional<RecordedSettings> recordFrom(const std::string& script, const Json& entry,
                                           std::string& damage) {
  const Json settings = entry.is_object() ? entry.value("settings", Json()) : Json();
  if (!settings.is_object()) {
    damage = format(tr("der Eintrag von %1 hat keine Einstellungen"), {script});
    return std::nullopt;
  }
  RecordedSettings record;
  for (const Kind& kind : kKinds) {
    const Json value = settings.value(std::string(kind.key), Json());
    if (value != "on" && value != "off") {
      damage =
          format(tr("der Eintrag von %1 sagt bei \"%2\" weder on noch off"), {script, kind.key});
      return std::nullopt;
    }
    record.toggles.*kind.setting = value == "off";
  }
  const Json chosen = entry.value("chosen", Json(""));
  if (!chosen.is_string()) {
    damage = format(tr("der Eintrag von %1 hat keine lesbare Zeit"), {script});
    return std::nullopt;
  }
  record.chosen = chosen.get<std::string>();
  return record;
}

std::optional<std::string> readInto(const Json& document, SettingsRecords& records) {
  const Json scripts = document.value("scripts", Json::object());
  if (!scripts.is_object()) return std::string(tr("\"scripts\" ist kein Objekt"));
  std::string damage;
  for (const auto& [script, entry] : scripts.items()) {
    std::optional<RecordedSettings> record = recordFrom(script, entry, damage);
    if (!record) return damage;
    records.scripts[script] = std::move(*record);
  }
  const Json asked = document.value("askedAboutReverted", Json::array());
  if (!asked.is_array()) return std::string(tr("\"askedAboutReverted\" ist keine Liste"));
  for (const Json& script : asked) {
    if (!script.is_string()) return std::string(tr("\"askedAboutReverted\" nennt kein Skript"));
    records.askedAboutReverted.insert(script.get<std::string>());
  }
  return std::nullopt;
}

}  // namespace

// A text as a JSON string. Only strings go through the library here: its
// nested values allocate when they are destroyed, and a write of the record
// that runs out of memory must fail as an error, never end the program.
std::string quoted(const std::string& text) {
  return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string recordsJson(const SettingsRecords& records) {
  std::string text = "{\n  \"format\": " + quoted(std::string(kFormat)) +
                     ",\n  \"schema\": " + std::to_string(kSchema) + ",\n  \"scripts\": {";
  const char* separator = "\n";
  for (const auto& [script, record] : records.scripts) {
    text.append(separator).append("    ").append(quoted(script)).append(": {\"settings\": {");
    const char* comma = "";
    for (const Kind& kind : kKinds) {
      text.append(comma).append("\"").append(kind.key).append("\": ");
      text.append(record.toggles.*kind.setting ? "\"off\"" : "\"on\"");
      comma = ", ";
    }
    text.append("}, \"chosen\": ").append(quoted(record.chosen)).append("}");
    separator = ",\n";
  }
  text.append(records.scripts.empty() ? "}" : "\n  }");
  if (!records.askedAboutReverted.empty()) {
    text.append(",\n  \"askedAboutReverted\": [");
    const char* comma = "";
    for (const std::string& script : records.askedAboutReverted) {
      text.append(comma).append(quoted(script));
      comma = ", ";
    }
    text.append("]");
  }
  return text.append("\n}\n");
}

ReadRecords readRecordsJson(std::string_view text) {
  ReadRecords read;
  const Json document = Json::parse(text, nullptr, false);
  if (document.is_discarded()) {
    read.damage = tr("sie enthält kein gültiges JSON");
    return read;
  }
  if (!document.is_object() || document.value("format", Json()) != kFormat) {
    read.damage = tr("sie stammt nicht von Glutwacht");
    return read;
  }
  if (document.value("schema", Json()) != kSchema) {
    read.damage = tr("sie hat ein Format, das diese Version von Glutwacht nicht kennt");
    return read;
  }
  read.damage = readInto(document, read.records);
  if (read.damage) read.records = {};
  return read;
}

std::string utcTimestamp(std::chrono::system_clock::time_point time) {
  const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
  const auto day = std::chrono::floor<std::chrono::days>(seconds);
  const std::chrono::year_month_day date(day);
  const std::chrono::hh_mm_ss clock(seconds - day);
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%04d-%02u-%02uT%02d:%02d:%02dZ",
                static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text.data();
}

std::string utcDate(std::chrono::system_clock::time_point time) {
  return utcTimestamp(time).substr(0, 10);
}

std::string switchedOffKinds(const EventToggles& toggles) {
  std::string kinds;
  for (const Kind& kind : kKinds) {
    if (!(toggles.*kind.setting)) continue;
    kinds.append(kinds.empty() ? "" : ", ").append(tr(kind.name));
  }
  return kinds.empty() ? kinds : format(tr("ohne %1"), {kinds});
}

std::string revertedText(const EventToggles& recorded) {
  const std::string kinds = switchedOffKinds(recorded);
  return kinds.empty() ? std::string(tr("zurückgesetzt"))
                       : format(tr("zurückgesetzt: %1"), {kinds});
}

}  // namespace glutwacht
