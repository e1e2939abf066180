// The command line's options, subcommands and German help, read with CLI11.
#include "cli/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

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

std::shared_ptr<CLI::Formatter> germanFormatter() {
  auto formatter = std::make_shared<CLI::Formatter>();
  formatter->label("Usage", "Aufruf");
  formatter->label("OPTIONS", "OPTIONEN");
  formatter->label("SUBCOMMAND", "BEFEHL");
  formatter->label("SUBCOMMANDS", "BEFEHLE");
  formatter->label("Positionals", "Argumente");
  formatter->label("REQUIRED", "(Pflicht)");
  formatter->label("Excludes", "Nicht mit");
  formatter->label("Needs", "Nur mit");
  formatter->label("TEXT", "TEXT");
  formatter->column_width(34);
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
  throw UsageError(option + " erwartet on oder off, nicht \"" + value + "\".");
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
    return "Unerwartete Angabe: " + afterColon(detail);
  }
  if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
    if (detail.find("subcommand") != std::string::npos) {
      const std::string known = "status, apply, restore, reapply, settings, preview oder locate";
      if (!unread.empty())
        return "Unbekannter Befehl: " + unread.front() + " (bekannt: " + known + ")";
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

void finish(CommandLine& line, const RawValues& raw, const CLI::App& app) {
  if (line.global.demo && !line.global.gameFolder.empty()) {
    throw UsageError("--demo und --game-folder schließen einander aus.");
  }
  const std::string command = app.get_subcommands().front()->get_name();
  if (command == "status") {
    line.command = Command::Status;
    if (line.scripts.names.empty()) line.scripts.all = true;
    checkScriptChoice(line.scripts, command);
  } else if (command == "apply") {
    line.command = Command::Apply;
    checkScriptChoice(line.scripts, command);
    line.toggles = {toggleChoice("--fire", raw.fire), toggleChoice("--god", raw.god),
                    toggleChoice("--plague", raw.plague), toggleChoice("--weather", raw.weather)};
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

void addGlobalOptions(CLI::App& app, GlobalOptions& options) {
  app.add_option("--game-folder", options.gameFolder,
                 "Ordner des Spiels (statt des Registryeintrags)")
      ->type_name("ORDNER");
  app.add_flag("--demo", options.demo,
               "Arbeitet auf einer frischen Kopie des mitgelieferten Beispielspiels");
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
  addScriptChoice(status, line.scripts, "Skripte, die gezeigt werden; ohne: alle");
}

void addApply(CLI::App& app, CommandLine& line, RawValues& raw) {
  CLI::App& apply = addCommand(app, "apply", "Schreibt Einstellungen in Skripte");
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

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  RawValues raw;
  CLI::App app(kDescription, kProgramName);
  app.formatter(germanFormatter());
  app.option_defaults()->group("Optionen");
  app.set_help_flag("-h,--help", "Zeigt diese Hilfe und endet");
  app.set_version_flag("--version", std::string(kProgramName) + " " + std::string(kVersion),
                       "Zeigt die Version und endet");
  app.footer(kFooter);
  app.require_subcommand(1);
  app.fallthrough();
  addGlobalOptions(app, line.global);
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
    finish(line, raw, app);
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
