// What the command line says about a script: one line of text, or one JSON object.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "service/GameSession.h"

namespace glutwacht::cli {

// "ist editiert | Feuergefahr: deaktiviert | Gotteffekte: möglich | ..."
std::string settingsLine(EditState state, const EventToggles& toggles);

// The script's name, campaign, settings, pristine copy and problems on one line.
std::string reportLine(const ScriptInspection& inspection);

// The script in short words, to fit a terminal's line: its name padded to
// `nameColumns`, its state, and for an edited script the kinds of events it
// switches off ("Roma.cs   ist editiert   ohne Feuer, Wetter").
std::string shortLine(const ScriptInspection& inspection, std::size_t nameColumns);

// The name column of shortLine for these scripts: as wide as the longest name
// and a gap, but no wider than a name of moderate length needs.
std::size_t nameColumns(const std::vector<ScriptInspection>& inspections);

// The script as an object of the JSON schema (docs/cli.md).
nlohmann::ordered_json reportJson(const ScriptInspection& inspection);

}  // namespace glutwacht::cli
