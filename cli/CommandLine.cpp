// The command line's options, subcommands and help in the player's language, read with CLI11.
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
#include "text/Catalog.h"

namespace glutwacht::cli {
namespace {

// Turns the argument list into a filled CommandLine, or into an exit status with the text to
// print. The add functions bind CLI11's options straight to the fields of one CommandLine; only
// the on/off switches pass through RawValues as text. After a successful parse, finish makes the
// checks that span several options and picks the command. Its UsageError and CLI11's own parse
// errors both end in parseCommandLine, which returns them as translated text with the help hint.
// Texts are translated while the parser is built, so the language has to be chosen before that.
constexpr const char* kProgramName = "glutwacht-cli";
// Ends every usage error.
constexpr std::string_view kHelpHint = trLater("\nHilfe: glutwacht-cli --help\n");

constexpr std::string_view kDescription = trLater(
    "Glutwacht schaltet in den Szenario-Skripten von Caesar IV Feuer und Einsturz, "
    "Gotteffekte, Seuchen und Wetter ab oder wieder an.");

constexpr std::string_view kFooter = trLater(
    "Ohne --game-folder wird das Spiel gesucht: im Registryeintrag des Spiels, bei Steam und GOG, "
    "unter Linux auch bei Heroic, Lutris, Bottles und in Wine- und Proton-Präfixen; locate "
    "zeigt, wo.\n"
    "Rückgabewert: 0 erfolgreich, 1 wenn ein Skript nicht bearbeitet werden konnte, "
    "2 bei falschem Aufruf, 3 wenn das Spiel oder sein Szenarioordner nicht gefunden wurde, "
    "4 wenn ein anderes Programm gerade am Spiel arbeitete.\n"
    "Alle Befehle, Optionen und das JSON-Format: docs/cli.md (im Quelltext von Glutwacht; "
    "unter Linux auch man glutwacht-cli).");

std::string str(std::string_view text) {
  return std::string(text);
}

// A usage error the command line's own checks find: the program's error,
// caught here and told as wrong usage.
class UsageError : public Error {
 public:
  // The text arrives already translated. As the type is unrelated to CLI::ParseError,
  // parseCommandLine can pass it on as it is, without translatedParseError.
  explicit UsageError(std::string text) : Error(std::move(text)) {}
};

std::shared_ptr<CLI::Formatter> translatedFormatter(int width) {
  // Widths under 40 are raised to 40 before the cast; a negative one would otherwise become a huge
  // unsigned number.
  auto formatter = std::make_shared<HelpFormatter>(static_cast<std::size_t>(std::max(width, 40)));
  // The first argument is CLI11's own English key and must stay as it is; only the second is
  // shown.
  formatter->label("Usage", str(tr("Aufruf")));
  formatter->label("OPTIONS", str(tr("OPTIONEN")));
  formatter->label("SUBCOMMAND", str(tr("BEFEHL")));
  formatter->label("SUBCOMMANDS", str(tr("BEFEHLE")));
  formatter->label("Positionals", str(tr("Argumente")));
  formatter->label("REQUIRED", str(tr("(Pflicht)")));
  formatter->label("Excludes", str(tr("Nicht mit")));
  formatter->label("Needs", str(tr("Nur mit")));
  formatter->label("TEXT", "TEXT");
  return formatter;
}

// Neither the names nor --all is marked as required or exclusive here, because status and reapply
// also accept neither. checkScriptChoice enforces the rule after parsing. `namesHelp` comes in
// untranslated and is translated here.
void addScriptChoice(CLI::App& command, ScriptChoice& choice, std::string_view namesHelp) {
  command
      .add_option(str(tr("SKRIPT")), choice.names,
                  format(tr("%1 (\"Amida.cs\" oder \"Amida\")"), {tr(namesHelp)}))
      ->type_name("");
  command.add_flag("--all", choice.all, str(tr("Alle Skripte der Liste")));
}

// Takes any text as the value. A check by CLI11 would end in its general error, whereas
// toggleChoice can explain how the switch is written.
void addToggle(CLI::App& command, const char* name, std::string& value, std::string_view events) {
  command
      .add_option(name, value, format(tr("%1: off schaltet sie ab, on lässt sie zu"), {tr(events)}))
      ->type_name("on|off");
}

// The sense is inverted: "off" gives true, because in ToggleChoices true switches the events off.
// An option left out has an empty text and gives no value, so the script's present setting is
// kept. With `--fire Amida.cs` the name lands here as the value and is refused.
std::optional<bool> toggleChoice(const std::string& option, const std::string& value) {
  if (value.empty()) return std::nullopt;
  if (value == "off") return true;
  if (value == "on") return false;
  // Most often a script's name that the option took for its value.
  throw UsageError(
      format(tr("%1 erwartet on oder off, nicht \"%2\".\nSo geht es: %1=off oder %1=on, dann die "
                "Skripte."),
             {option, value}));
}

// The slips that turn one name into the other: a letter left out, added,
// changed, or two letters swapped (Damerau's and Levenshtein's distance).
std::size_t editDistance(std::string_view from, std::string_view to) {
  // One row and one column more than the letters, for the empty beginnings. Cell (i, j) holds the
  // distance between the first i bytes of `from` and the first j bytes of `to`.
  const std::size_t columns = to.size() + 1;
  std::vector<std::size_t> d((from.size() + 1) * columns);
  const auto at = [&](std::size_t i, std::size_t j) -> std::size_t& { return d[i * columns + j]; };
  // Against an empty beginning the only way is to drop all i letters, or in the next loop to add
  // all j.
  for (std::size_t i = 0; i <= from.size(); ++i) at(i, 0) = i;
  for (std::size_t j = 0; j <= to.size(); ++j) at(0, j) = j;
  for (std::size_t i = 1; i <= from.size(); ++i) {
    for (std::size_t j = 1; j <= to.size(); ++j) {
      const std::size_t changed = from[i - 1] == to[j - 1] ? 0 : 1;
      // The cheapest of dropping a letter, adding one, or keeping or changing one. All three cells
      // were filled earlier, which is why rows and columns run upwards.
      at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + changed});
      // Two swapped neighbours cost one slip instead of two changes: "stauts" is 1 away from
      // "status", not 2. The guard on i and j keeps the indexes from going below zero.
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
  // The limit is a third of the typed length, kept between 1 and 2: up to five characters allow
  // one slip, six or more allow two. So "aply" still finds "apply", while a short word does not
  // match nearly everything. The leading dashes of an option count towards the length.
  std::size_t bestDistance = std::max<std::size_t>(1, std::min<std::size_t>(2, typed.size() / 3));
  for (const std::string& name : known) {
    // A beginning of at least four characters counts as an exact hit. "prev" is three letters
    // short of "preview" and would fail the limit of 1 by distance alone.
    const std::size_t distance =
        name.starts_with(typed) && typed.size() > 3 ? 0 : editDistance(typed, name);
    // The first name may lie exactly on the limit; a later one must be strictly closer. On a tie
    // the earlier name in the list wins.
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
  // Without a filter CLI11 returns only the subcommands found in the arguments, so a slip after
  // `restore` is not answered with an option of `apply`.
  for (const CLI::App* command : app.get_subcommands()) apps.push_back(command);
  for (const CLI::App* level : apps) {
    for (const CLI::Option* option : level->get_options()) {
      for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    }
  }
  return names;
}

// The name the player probably meant, asked on a line of its own.
std::string meant(const std::string& name) {
  return "\n" + format(tr("Meinten Sie %1?"), {name});
}

// Compares only the part before '=' and puts the value back afterwards: "--fier=off" is compared
// as "--fier", finds "--fire" and suggests "--fire=off". A name that is already spelled right
// gives no suggestion.
std::string suggestion(const std::string& typed, const std::vector<std::string>& known) {
  const std::string name = typed.substr(0, typed.find('='));
  const std::optional<std::string> closest = closestName(name, known);
  if (!closest || *closest == name) return {};
  return meant(*closest + typed.substr(name.size()));
}

// Commands that treat no names as all scripts set `all` before calling this, so for them only the
// first check can fail.
void checkScriptChoice(const ScriptChoice& choice, const std::string& command) {
  if (choice.all && !choice.names.empty()) {
    throw UsageError(
        format(tr("%1: entweder Skripte nennen oder --all angeben, nicht beides."), {command}));
  }
  if (!choice.all && choice.names.empty()) {
    throw UsageError(format(tr("%1: bitte Skripte nennen oder --all angeben."), {command}));
  }
}

// Keeps what follows the first ": ", or the whole text when there is none.
std::string afterColon(const std::string& text) {
  const auto colon = text.find(": ");
  return colon == std::string::npos ? text : text.substr(colon + 2);
}

// CLI11 words its errors in English; the player reads them in the program's language.
std::string translatedParseError(const CLI::ParseError& error, const CLI::App& app) {
  // The kind of error is told by its type, the details are cut out of CLI11's English message.
  // These cuts depend on its wording, so they need checking when the library is updated. Where a
  // marker is not found, `find` gives npos and the whole message is kept.
  const std::string detail = error.what();
  // The words the parser could not place; both the suggestion for an option and the one for a
  // command start from them.
  const std::vector<std::string> unread = app.remaining();
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    // Only the first long option among the words gets a suggestion; a stray plain word gets none.
    const auto option = std::find_if(unread.begin(), unread.end(), [](const std::string& word) {
      return word.starts_with("--");
    });
    return format(tr("Unerwartete Angabe: %1"), {afterColon(detail)}) +
           (option == unread.end() ? std::string() : suggestion(*option, knownOptions(app)));
  }
  if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
    if (detail.find("subcommand") != std::string::npos) {
      // A mistyped command arrives here and not as an ExtrasError: no subcommand was recognised
      // and the word was left over. "aply" is reported as unknown and answered with "apply". With
      // nothing left over, no command was typed at all.
      if (!unread.empty()) {
        // The names are written out here and in both messages, so a new command has to be entered
        // in all three places.
        const std::optional<std::string> closest =
            closestName(unread.front(),
                        {"status", "apply", "restore", "reapply", "settings", "preview", "locate"});
        return format(tr("Unbekannter Befehl: %1 (bekannt: status, apply, restore, reapply, "
                         "settings, preview oder locate)"),
                      {unread.front()}) +
               (closest ? meant(*closest) : std::string());
      }
      return str(
          tr("Bitte einen Befehl angeben: status, apply, restore, reapply, settings, "
             "preview oder locate."));
    }
    return format(tr("Eine Pflichtangabe fehlt: %1"),
                  {detail.substr(0, detail.find(" is required"))});
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    return format(tr("Einer Angabe fehlt ihr Wert oder sie hat zu viele: %1"),
                  {detail.substr(0, detail.find(':'))});
  }
  return format(tr("Falscher Aufruf: %1"), {detail});
}

// The switches' values as typed, before toggleChoice reads them. CLI11 writes into these strings
// during the parse, so they must outlive it.
struct RawValues {
  std::string fire, god, plague, weather;
};

// Whether `folder` names nothing: empty, or only blanks and line breaks.
bool isBlank(const std::string& folder) {
  return folder.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Runs only after a successful parse, so exactly one command is there and `front()` is valid.
// `folderGiven` is passed separately because an empty folder text alone cannot tell an option left
// out from one given an empty value.
void finish(CommandLine& line, const RawValues& raw, const CLI::App& app, bool folderGiven) {
  // A script's `--game-folder "$DIR"` with DIR unset must not fall back to the search,
  // which would find and change the player's real game.
  if (folderGiven && isBlank(line.global.gameFolder)) {
    throw UsageError(str(tr("--game-folder nennt keinen Ordner: der Wert ist leer.")));
  }
  if (line.global.demo && folderGiven) {
    throw UsageError(str(tr("--demo und --game-folder schließen einander aus.")));
  }
  const std::string command = app.get_subcommands().front()->get_name();
  if (command == "status") {
    line.command = Command::Status;
    // Set before the check, which would otherwise refuse a plain `status`. Names together with
    // --all are still refused.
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
    // As with status, no names means all, and this has to stand before the check.
    if (line.scripts.names.empty()) line.scripts.all = true;
    checkScriptChoice(line.scripts, command);
  } else if (command == "settings") {
    const CLI::App& settings = *app.get_subcommands().front();
    // addSettings lets a bare `settings` through the parser, so that the error here can name the
    // two words to choose from.
    if (settings.get_subcommands().empty()) {
      throw UsageError(str(tr("settings: bitte export oder import angeben.")));
    }
    const std::string what = settings.get_subcommands().front()->get_name();
    // Only export and import are registered, so anything that is not export is import.
    line.command = what == "export" ? Command::SettingsExport : Command::SettingsImport;
  } else if (command == "locate") {
    line.command = Command::Locate;
    if (line.global.demo)
      throw UsageError(str(tr("locate sucht das Spiel selbst; --demo passt nicht dazu.")));
  } else {
    // Preview is what remains after the other names. A new command without a branch of its own
    // would end up here and be asked for an image file.
    line.command = Command::Preview;
    // The format follows from the output file's name, so a wrong ending is reported as wrong usage
    // before the command runs.
    const auto imageFormat = imageFormatFor(line.previewFile);
    if (!imageFormat) {
      throw UsageError(str(tr("preview: die Ausgabedatei muss auf .png oder .ppm enden.")));
    }
    line.previewFormat = *imageFormat;
  }
}

// Returns the option --game-folder, to tell whether it was given.
const CLI::Option* addGlobalOptions(CLI::App& app, GlobalOptions& options) {
  CLI::Option* folder = app.add_option("--game-folder", options.gameFolder,
                                       str(tr("Ordner des Spiels (statt des Registryeintrags)")));
  folder->type_name(str(tr("ORDNER")));
  app.add_flag("--demo", options.demo,
               str(tr("Arbeitet auf einer frischen Kopie des mitgelieferten Beispielspiels")));
  // The check only accepts the two codes. The parser's texts are already translated when this
  // value is read, so it cannot change the language of this help. The empty description keeps
  // CLI11's own list of values out of the help, where "de|en" stands instead.
  app.add_option("--language", options.language,
                 str(tr("Sprache der Ausgabe: de (Deutsch) oder en (Englisch); ohne: die des "
                        "Systems")))
      ->check(CLI::IsMember({"de", "en"}).description(""))
      ->type_name("de|en");
  return folder;
}

// `description` comes marked with trLater and is translated here. The app owns the new command, so
// the returned reference stays valid as long as the app does.
CLI::App& addCommand(CLI::App& app, const char* name, std::string_view description) {
  CLI::App& command = *app.add_subcommand(name, str(tr(description)));
  command.group(str(tr("Befehle")));
  // A subcommand makes its help flag before it takes the parent's option group.
  command.get_help_ptr()->group(str(tr("Optionen")));
  return command;
}

// Several commands bind the same fields, such as `json` and `scripts`. That works because one run
// takes exactly one command, so they cannot overwrite each other.
void addStatus(CLI::App& app, CommandLine& line) {
  CLI::App& status =
      addCommand(app, "status", trLater("Zeigt Zustand und Einstellungen der Skripte"));
  status.add_flag("--json", line.json, str(tr("Ausgabe als JSON")));
  status.add_flag("-v,--verbose", line.verbose,
                  str(tr("Alle Angaben: Kampagne, jede Einstellung, Sicherung und jedes Problem")));
  addScriptChoice(status, line.scripts, trLater("Skripte, die gezeigt werden; ohne: alle"));
}

// The switches go to `raw` and reach `line.toggles` only in finish.
void addApply(CLI::App& app, CommandLine& line, RawValues& raw) {
  CLI::App& apply = addCommand(app, "apply", trLater("Schreibt Einstellungen in Skripte"));
  apply.add_flag("--json", line.json, str(tr("Ergebnis je Skript und Zusammenfassung als JSON")));
  addToggle(apply, "--fire", raw.fire, trLater("Feuer und Einsturz"));
  addToggle(apply, "--god", raw.god, trLater("Gotteffekte"));
  addToggle(apply, "--plague", raw.plague, trLater("Seuchen"));
  addToggle(apply, "--weather", raw.weather, trLater("Wettereffekte"));
  addScriptChoice(apply, line.scripts, trLater("Skripte, die eingestellt werden"));
}

void addRestore(CLI::App& app, CommandLine& line) {
  CLI::App& restore =
      addCommand(app, "restore", trLater("Ersetzt Skripte durch ihr gesichertes Original"));
  addScriptChoice(restore, line.scripts, trLater("Skripte, die wieder hergestellt werden"));
  restore.add_flag("-y,--yes", line.yes, str(tr("Ohne Rückfrage ersetzen")));
  restore.add_flag("--json", line.json, str(tr("Ergebnis je Skript und Zusammenfassung als JSON")));
}

void addReapply(CLI::App& app, CommandLine& line) {
  CLI::App& reapply = addCommand(
      app, "reapply",
      trLater("Schreibt die zuletzt gewählten Einstellungen wieder in zurückgesetzte Skripte"));
  addScriptChoice(reapply, line.scripts,
                  trLater("Skripte, die wieder eingestellt werden; ohne: alle zurückgesetzten"));
  reapply.add_flag("--dry-run", line.dryRun, str(tr("Zeigt nur, was geschähe")));
}

void addSettings(CLI::App& app, CommandLine& line) {
  CLI::App& settings = addCommand(
      app, "settings", trLater("Gibt die gewählten Einstellungen aus oder liest sie ein"));
  // Replaces the limit taken over from the app: none is allowed so that finish can word the error,
  // and more than one is refused by CLI11.
  settings.require_subcommand(0, 1);
  CLI::App& exportCommand =
      *settings.add_subcommand("export", str(tr("Schreibt die gewählten Einstellungen als JSON")));
  // Shares `settingsFile` with import. Here it may stay empty, which means standard output; import
  // has to name a file and marks it as required.
  exportCommand
      .add_option(str(tr("DATEI")), line.settingsFile,
                  str(tr("Zieldatei; ohne: die Standardausgabe")))
      ->type_name("");
  CLI::App& importCommand = *settings.add_subcommand(
      "import", str(tr("Übernimmt Einstellungen aus einer Datei, die export geschrieben hat")));
  importCommand.add_option(str(tr("DATEI")), line.settingsFile, str(tr("Die Datei")))
      ->type_name("")
      ->required();
}

void addPreview(CLI::App& app, CommandLine& line) {
  CLI::App& preview = addCommand(
      app, "preview", trLater("Schreibt die Kartengrafik eines Szenarios als PNG oder PPM"));
  preview.add_option("NAME", line.previewName, str(tr("Szenario (\"Amida\" oder \"Amida.cs\")")))
      ->type_name("")
      ->required();
  // A missing output file is caught by the parser as a required option; its ending is checked
  // later in finish.
  preview.add_option("-o,--output", line.previewFile, str(tr("Zieldatei, .png oder .ppm")))
      ->type_name(str(tr("DATEI")))
      ->required();
}

void addLocate(CLI::App& app, CommandLine& line) {
  CLI::App& locate = addCommand(
      app, "locate", trLater("Zeigt, wo nach dem Spiel gesucht wurde und welcher Ordner gilt"));
  locate.add_flag("--json", line.json, str(tr("Ausgabe als JSON")));
  locate.add_flag("--forget", line.forget,
                  str(tr("Vergisst den im Fenster gewählten Spielordner, bevor gesucht wird")));
}

}  // namespace

// Prints nothing and does not exit: the caller gets either a command line or a status with the
// text for one of the two streams. Wrong usage comes back as a result, not as an exception.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments, int helpWidth) {
  CommandLine line;
  RawValues raw;
  CLI::App app(str(tr(kDescription)), kProgramName);
  // A subcommand copies the formatter, the option defaults, the footer and the fallthrough setting
  // from its parent when it is created. These lines therefore have to stand before the add
  // functions; moved below them, the commands would keep CLI11's English defaults.
  app.formatter(translatedFormatter(helpWidth));
  app.option_defaults()->group(str(tr("Optionen")));
  app.set_help_flag("-h,--help", str(tr("Zeigt diese Hilfe und endet")));
  app.set_version_flag("--version", std::string(kProgramName) + " " + std::string(kVersion),
                       str(tr("Zeigt die Version und endet")));
  app.footer(str(tr(kFooter)));
  app.require_subcommand(1);
  // Lets the program's options also follow the command, as in `status --demo`.
  app.fallthrough();
  const CLI::Option* folder = addGlobalOptions(app, line.global);
  addStatus(app, line);
  addApply(app, line, raw);
  addRestore(app, line);
  addReapply(app, line);
  addSettings(app, line);
  addPreview(app, line);
  addLocate(app, line);

  // CLI11's parse for a vector takes the words from the back and uses the vector up, so it gets a
  // reversed copy.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    app.parse(reversed);
    // Inside the try, so that its UsageError is turned into a result as well. The count is above
    // zero even when the folder was given as an empty text.
    finish(line, raw, app, folder->count() > 0);
  } catch (const CLI::CallForHelp&) {
    return {std::nullopt, kSuccess, app.help(), {}};
  } catch (const CLI::CallForAllHelp&) {
    return {std::nullopt, kSuccess, app.help("", CLI::AppFormatMode::All), {}};
  } catch (const CLI::CallForVersion& version) {
    return {std::nullopt, kSuccess, std::string(version.what()) + "\n", {}};
  } catch (const CLI::ParseError& error) {
    return {std::nullopt, kUsageError, {}, translatedParseError(error, app) + str(tr(kHelpHint))};
  } catch (const UsageError& error) {
    return {std::nullopt, kUsageError, {}, error.what() + str(tr(kHelpHint))};
  }
  return {std::move(line), kSuccess, {}, {}};
}

}  // namespace glutwacht::cli
