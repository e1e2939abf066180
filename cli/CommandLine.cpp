// The command line's options, subcommands and German help, read with CLI11.
#include "cli/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/HelpFormatter.h"
#include "platform/Error.h"
#include "service/Version.h"

namespace glutwacht::cli {
namespace {

constexpr const char* kProgramName = "glutwacht-cli";
// Ends every usage error.
constexpr const char* kHelpHint = "\nHilfe: glutwacht-cli --help\n";

constexpr const char* kDescription =
    "Glutwacht schaltet in den Szenario-Skripten von Caesar IV Feuer und Einsturz, "
    "Gotteffekte, Seuchen und Wetter ab oder wieder an.";

constexpr const char* kFooter =
    "Ohne --game-folder wird das Spiel gesucht: im Registryeintrag des Spiels, bei Steam und GOG, "
    "unter Linux auch bei Heroic, Lutris, Bottles und in Wine- und Proton-Präfixen; locate "
    "zeigt, wo.\n"
    "Rückgabewert: 0 erfolgreich, 1 wenn ein Skript nicht bearbeitet werden konnte, "
    "2 bei falschem Aufruf, 3 wenn das Spiel oder sein Szenarioordner nicht gefunden wurde, "
    "4 wenn ein anderes Programm gerade am Spiel arbeitete.\n"
    "Alle Befehle, Optionen und das JSON-Format: docs/cli.md (im Quelltext von Glutwacht; "
    "unter Linux auch man glutwacht-cli).";

// A usage error the command line's own checks find: the program's error,
// caught here and told as wrong usage.
class UsageError : public Error {
 public:
  explicit UsageError(std::string text) : Error(std::move(text)) {}
};

std::shared_ptr<CLI::Formatter> germanFormatter(int width) {
  auto formatter = std::make_shared<HelpFormatter>(static_cast<std::size_t>(std::max(width, 40)));
  formatter->label("Usage", "Aufruf");
  formatter->label("OPTIONS", "OPTIONEN");
  formatter->label("SUBCOMMAND", "BEFEHL");
  formatter->label("SUBCOMMANDS", "BEFEHLE");
  formatter->label("Positionals", "Argumente");
  formatter->label("REQUIRED", "(Pflicht)");
  formatter->label("Excludes", "Nicht mit");
  formatter->label("Needs", "Nur mit");
  formatter->label("TEXT", "TEXT");
  return formatter;
}

void addScriptChoice(CLI::App& command, ScriptChoice& choice, const std::string& namesHelp) {
  command.add_option("SKRIPT", choice.names, namesHelp + " (\"Amida.cs\" oder \"Amida\")")
      ->type_name("");
  command.add_flag("--all", choice.all, "Alle Skripte der Liste");
}

void addToggle(CLI::App& command, const char* name, std::string& value, const char* events) {
  command.add_option(name, value, std::string(events) + ": off schaltet sie ab, on lässt sie zu")
      ->type_name("on|off");
}

std::optional<bool> toggleChoice(const std::string& option, const std::string& value) {
  if (value.empty()) return std::nullopt;
  if (value == "off") return true;
  if (value == "on") return false;
  // Most often a script's name that the option took for its value.
  throw UsageError(option + " erwartet on oder off, nicht \"" + value +
                   "\".\nSo geht es: " + option + "=off oder " + option + "=on, dann die Skripte.");
}

// The slips that turn one name into the other: a letter left out, added,
// changed, or two letters swapped (Damerau's and Levenshtein's distance).
std::size_t editDistance(std::string_view from, std::string_view to) {
  const std::size_t columns = to.size() + 1;
  std::vector<std::size_t> d((from.size() + 1) * columns);
  const auto at = [&](std::size_t i, std::size_t j) -> std::size_t& { return d[i * columns + j]; };
  for (std::size_t i = 0; i <= from.size(); ++i) at(i, 0) = i;
  for (std::size_t j = 0; j <= to.size(); ++j) at(0, j) = j;
  for (std::size_t i = 1; i <= from.size(); ++i) {
    for (std::size_t j = 1; j <= to.size(); ++j) {
      const std::size_t changed = from[i - 1] == to[j - 1] ? 0 : 1;
      at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + changed});
      if (i > 1 && j > 1 && from[i - 1] == to[j - 2] && from[i - 2] == to[j - 1]) {
        at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
      }
    }
  }
  return at(from.size(), to.size());
}

// The known name closest to what was typed, when it is close enough to be
// what was meant: a typing slip, or the start of a longer name.
std::optional<std::string> closestName(std::string_view typed,
                                       const std::vector<std::string>& known) {
  std::optional<std::string> best;
  std::size_t bestDistance = std::max<std::size_t>(1, std::min<std::size_t>(2, typed.size() / 3));
  for (const std::string& name : known) {
    const std::size_t distance =
        name.starts_with(typed) && typed.size() > 3 ? 0 : editDistance(typed, name);
    if (distance < bestDistance || (!best && distance == bestDistance)) {
      best = name;
      bestDistance = distance;
    }
  }
  return best;
}

// Every option the command line knows where `typed` stood: the program's and the command's.
std::vector<std::string> knownOptions(const CLI::App& app) {
  std::vector<std::string> names;
  std::vector<const CLI::App*> apps{&app};
  for (const CLI::App* command : app.get_subcommands()) apps.push_back(command);
  for (const CLI::App* level : apps) {
    for (const CLI::Option* option : level->get_options()) {
      for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    }
  }
  return names;
}

std::string suggestion(const std::string& typed, const std::vector<std::string>& known) {
  const std::string name = typed.substr(0, typed.find('='));
  const std::optional<std::string> closest = closestName(name, known);
  if (!closest || *closest == name) return {};
  return "\nMeinten Sie " + *closest + typed.substr(name.size()) + "?";
}

void checkScriptChoice(const ScriptChoice& choice, const std::string& command) {
  if (choice.all && !choice.names.empty()) {
    throw UsageError(command + ": entweder Skripte nennen oder --all angeben, nicht beides.");
  }
  if (!choice.all && choice.names.empty()) {
    throw UsageError(command + ": bitte Skripte nennen oder --all angeben.");
  }
}

std::string afterColon(const std::string& text) {
  const auto colon = text.find(": ");
  return colon == std::string::npos ? text : text.substr(colon + 2);
}

// CLI11 words its errors in English; the player reads German.
std::string germanParseError(const CLI::ParseError& error, const CLI::App& app) {
  const std::string detail = error.what();
  const std::vector<std::string> unread = app.remaining();
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    const auto option = std::find_if(unread.begin(), unread.end(), [](const std::string& word) {
      return word.starts_with("--");
    });
    return "Unerwartete Angabe: " + afterColon(detail) +
           (option == unread.end() ? std::string() : suggestion(*option, knownOptions(app)));
  }
  if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
    if (detail.find("subcommand") != std::string::npos) {
      const std::string known = "status, apply, restore, reapply, settings, preview oder locate";
      if (!unread.empty()) {
        const std::optional<std::string> meant =
            closestName(unread.front(),
                        {"status", "apply", "restore", "reapply", "settings", "preview", "locate"});
        return "Unbekannter Befehl: " + unread.front() + " (bekannt: " + known + ")" +
               (meant ? "\nMeinten Sie " + *meant + "?" : std::string());
      }
      return "Bitte einen Befehl angeben: " + known + ".";
    }
    return "Eine Pflichtangabe fehlt: " + detail.substr(0, detail.find(" is required"));
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    return "Einer Angabe fehlt ihr Wert oder sie hat zu viele: " +
           detail.substr(0, detail.find(':'));
  }
  return "Falscher Aufruf: " + detail;
}

struct RawValues {
  std::string fire, god, plague, weather;
};

// Whether `folder` names nothing: empty, or only blanks and line breaks.
bool isBlank(const std::string& folder) {
  return folder.find_first_not_of(" \t\r\n") == std::string::npos;
}

void finish(CommandLine& line, const RawValues& raw, const CLI::App& app, bool folderGiven) {
  // A script's `--game-folder "$DIR"` with DIR unset must not fall back to the search,
  // which would find and change the player's real game.
  if (folderGiven && isBlank(line.global.gameFolder)) {
    throw UsageError("--game-folder nennt keinen Ordner: der Wert ist leer.");
  }
  if (line.global.demo && folderGiven) {
    throw UsageError("--demo und --game-folder schließen einander aus.");
  }
  const std::string command = app.get_subcommands().front()->get_name();
  if (command == "status") {
    line.command = Command::Status;
    if (line.scripts.names.empty()) line.scripts.all = true;
    checkScriptChoice(line.scripts, command);
  } else if (command == "apply") {
    line.command = Command::Apply;
    // First: a script's name taken as a switch's value leaves no script named.
    line.toggles = {toggleChoice("--fire", raw.fire), toggleChoice("--god", raw.god),
                    toggleChoice("--plague", raw.plague), toggleChoice("--weather", raw.weather)};
    checkScriptChoice(line.scripts, command);
  } else if (command == "restore") {
    line.command = Command::Restore;
    checkScriptChoice(line.scripts, command);
  } else if (command == "reapply") {
    line.command = Command::Reapply;
    if (line.scripts.names.empty()) line.scripts.all = true;
    checkScriptChoice(line.scripts, command);
  } else if (command == "settings") {
    const CLI::App& settings = *app.get_subcommands().front();
    if (settings.get_subcommands().empty()) {
      throw UsageError("settings: bitte export oder import angeben.");
    }
    const std::string what = settings.get_subcommands().front()->get_name();
    line.command = what == "export" ? Command::SettingsExport : Command::SettingsImport;
  } else if (command == "locate") {
    line.command = Command::Locate;
    if (line.global.demo)
      throw UsageError("locate sucht das Spiel selbst; --demo passt nicht dazu.");
  } else {
    line.command = Command::Preview;
    const auto format = imageFormatFor(line.previewFile);
    if (!format) throw UsageError("preview: die Ausgabedatei muss auf .png oder .ppm enden.");
    line.previewFormat = *format;
  }
}

// Returns the option --game-folder, to tell whether it was given.
const CLI::Option* addGlobalOptions(CLI::App& app, GlobalOptions& options) {
  CLI::Option* folder = app.add_option("--game-folder", options.gameFolder,
                                       "Ordner des Spiels (statt des Registryeintrags)");
  folder->type_name("ORDNER");
  app.add_flag("--demo", options.demo,
               "Arbeitet auf einer frischen Kopie des mitgelieferten Beispielspiels");
  return folder;
}

CLI::App& addCommand(CLI::App& app, const char* name, const char* description) {
  CLI::App& command = *app.add_subcommand(name, description);
  command.group("Befehle");
  // A subcommand makes its help flag before it takes the parent's option group.
  command.get_help_ptr()->group("Optionen");
  return command;
}

void addStatus(CLI::App& app, CommandLine& line) {
  CLI::App& status = addCommand(app, "status", "Zeigt Zustand und Einstellungen der Skripte");
  status.add_flag("--json", line.json, "Ausgabe als JSON");
  status.add_flag("-v,--verbose", line.verbose,
                  "Alle Angaben: Kampagne, jede Einstellung, Sicherung und jedes Problem");
  addScriptChoice(status, line.scripts, "Skripte, die gezeigt werden; ohne: alle");
}

void addApply(CLI::App& app, CommandLine& line, RawValues& raw) {
  CLI::App& apply = addCommand(app, "apply", "Schreibt Einstellungen in Skripte");
  apply.add_flag("--json", line.json, "Ergebnis je Skript und Zusammenfassung als JSON");
  addToggle(apply, "--fire", raw.fire, "Feuer und Einsturz");
  addToggle(apply, "--god", raw.god, "Gotteffekte");
  addToggle(apply, "--plague", raw.plague, "Seuchen");
  addToggle(apply, "--weather", raw.weather, "Wettereffekte");
  addScriptChoice(apply, line.scripts, "Skripte, die eingestellt werden");
}

void addRestore(CLI::App& app, CommandLine& line) {
  CLI::App& restore = addCommand(app, "restore", "Ersetzt Skripte durch ihr gesichertes Original");
  addScriptChoice(restore, line.scripts, "Skripte, die wieder hergestellt werden");
  restore.add_flag("-y,--yes", line.yes, "Ohne Rückfrage ersetzen");
  restore.add_flag("--json", line.json, "Ergebnis je Skript und Zusammenfassung als JSON");
}

void addReapply(CLI::App& app, CommandLine& line) {
  CLI::App& reapply =
      addCommand(app, "reapply",
                 "Schreibt die zuletzt gewählten Einstellungen wieder in zurückgesetzte Skripte");
  addScriptChoice(reapply, line.scripts,
                  "Skripte, die wieder eingestellt werden; ohne: alle zurückgesetzten");
  reapply.add_flag("--dry-run", line.dryRun, "Zeigt nur, was geschähe");
}

void addSettings(CLI::App& app, CommandLine& line) {
  CLI::App& settings =
      addCommand(app, "settings", "Gibt die gewählten Einstellungen aus oder liest sie ein");
  settings.require_subcommand(0, 1);
  CLI::App& exportCommand =
      *settings.add_subcommand("export", "Schreibt die gewählten Einstellungen als JSON");
  exportCommand.add_option("DATEI", line.settingsFile, "Zieldatei; ohne: die Standardausgabe")
      ->type_name("");
  CLI::App& importCommand = *settings.add_subcommand(
      "import", "Übernimmt Einstellungen aus einer Datei, die export geschrieben hat");
  importCommand.add_option("DATEI", line.settingsFile, "Die Datei")->type_name("")->required();
}

void addPreview(CLI::App& app, CommandLine& line) {
  CLI::App& preview =
      addCommand(app, "preview", "Schreibt die Kartengrafik eines Szenarios als PNG oder PPM");
  preview.add_option("NAME", line.previewName, "Szenario (\"Amida\" oder \"Amida.cs\")")
      ->type_name("")
      ->required();
  preview.add_option("-o,--output", line.previewFile, "Zieldatei, .png oder .ppm")
      ->type_name("DATEI")
      ->required();
}

void addLocate(CLI::App& app, CommandLine& line) {
  CLI::App& locate =
      addCommand(app, "locate", "Zeigt, wo nach dem Spiel gesucht wurde und welcher Ordner gilt");
  locate.add_flag("--json", line.json, "Ausgabe als JSON");
  locate.add_flag("--forget", line.forget,
                  "Vergisst den im Fenster gewählten Spielordner, bevor gesucht wird");
}

}  // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments, int helpWidth) {
  CommandLine line;
  RawValues raw;
  CLI::App app(kDescription, kProgramName);
  app.formatter(germanFormatter(helpWidth));
  app.option_defaults()->group("Optionen");
  app.set_help_flag("-h,--help", "Zeigt diese Hilfe und endet");
  app.set_version_flag("--version", std::string(kProgramName) + " " + std::string(kVersion),
                       "Zeigt die Version und endet");
  app.footer(kFooter);
  app.require_subcommand(1);
  app.fallthrough();
  const CLI::Option* folder = addGlobalOptions(app, line.global);
  addStatus(app, line);
  addApply(app, line, raw);
  addRestore(app, line);
  addReapply(app, line);
  addSettings(app, line);
  addPreview(app, line);
  addLocate(app, line);

  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    app.parse(reversed);
    finish(line, raw, app, folder->count() > 0);
  } catch (const CLI::CallForHelp&) {
    return {std::nullopt, kSuccess, app.help(), {}};
  } catch (const CLI::CallForAllHelp&) {
    return {std::nullopt, kSuccess, app.help("", CLI::AppFormatMode::All), {}};
  } catch (const CLI::CallForVersion& version) {
    return {std::nullopt, kSuccess, std::string(version.what()) + "\n", {}};
  } catch (const CLI::ParseError& error) {
    return {std::nullopt, kUsageError, {}, germanParseError(error, app) + kHelpHint};
  } catch (const UsageError& error) {
    return {std::nullopt, kUsageError, {}, error.what() + std::string(kHelpHint)};
  }
  return {std::move(line), kSuccess, {}, {}};
}

}  // namespace glutwacht::cli
