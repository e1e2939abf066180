// What the command line says about a script: one line of text, or one JSON object.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "service/GameSession.h"

namespace glutwacht::cli {

// "ist editiert | Feuergefahr: deaktiviert | Gotteffekte: möglich | ..."
std::string settingsLine(EditState state, const EventToggles& toggles);

// The script's name, campaign, settings, pristine copy and problems on one line.
std::string reportLine(const ScriptInspection& inspection);

// The script as an object of the JSON schema (docs/cli.md).
nlohmann::ordered_json reportJson(const ScriptInspection& inspection);

}  // namespace glutwacht::cli
