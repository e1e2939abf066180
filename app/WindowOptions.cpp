// The window program's command line, read with CLI11, and its help in the player's language.
#include "app/WindowOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <sstream>

#include "platform/Language.h"
#include "service/Version.h"
#include "text/Catalog.h"

namespace glutwacht {
namespace {

constexpr const char* kProgramName = "glutwacht";
constexpr std::size_t kLineWidth = 79;

constexpr std::string_view kDescription = trLater(
    "Schaltet Feuer, Götter, Seuchen und Wetter in den Szenarien von Caesar IV ab oder zu.");
constexpr std::string_view kHelpFooter = trLater(
    "Ohne --game-folder sucht Glutwacht das Spiel selbst: im Registryeintrag des Spiels, bei "
    "Steam, GOG, Heroic, Lutris und Bottles und in jedem Wine- oder Proton-Präfix.\n"
    "Mehr dazu auf der Handbuchseite: man glutwacht");

std::string str(std::string_view text) {
  return std::string(text);
}

struct Flags {
  bool help = false;
  bool version = false;
};

// The options, with their descriptions; the help and the version are
// flags of their own, so that the help is written in this program's words.
// Returns the option --game-folder, to tell whether it was given.
const CLI::Option* addOptions(CLI::App& app, WindowOptions& options, Flags& flags) {
  app.set_help_flag();
  app.allow_extras();
  app.add_flag("-h,--help", flags.help, str(tr("Zeigt diese Hilfe und endet.")));
  app.add_flag("-v,--version", flags.version, str(tr("Zeigt die Version und endet.")));
  app.add_flag("--demo", options.demo,
               str(tr("Arbeitet auf einer frischen Kopie des Beispielspiels; die Kopie wird beim "
                      "Beenden wieder entfernt.")));
  const CLI::Option* folder =
      app.add_option("--game-folder", options.gameFolder,
                     str(tr("Der Ordner des Spiels (der Ordner mit Data/Scenarios), statt ihn zu "
                            "suchen.")))
          ->type_name(str(tr("ORDNER")));
  app.add_option("--screenshot", options.screenshot,
                 str(tr("Speichert das Fenster nach dem Start als PNG und beendet sich; Meldungen "
                        "gehen an die Standardfehlerausgabe.")))
      ->type_name(str(tr("DATEI")));
  app.add_option("--language", options.language,
                 str(tr("Die Sprache des Fensters: de (Deutsch) oder en (Englisch); ohne: die "
                        "des Systems.")))
      ->check(CLI::IsMember({"de", "en"}).description(""))
      ->type_name("de|en");
  return folder;
}

// `text` broken into lines of at most `width` characters, each after the first
// indented by `indent` blanks; a line break in `text` starts a new paragraph.
std::string wrapped(const std::string& text, std::size_t width, std::size_t indent) {
  std::string result;
  std::istringstream paragraphs(text);
  std::string paragraph;
  bool firstLine = true;
  while (std::getline(paragraphs, paragraph)) {
    std::istringstream words(paragraph);
    std::string line;
    std::string word;
    const auto flush = [&] {
      if (!firstLine) result += '\n' + std::string(indent, ' ');
      result += line;
      firstLine = false;
      line.clear();
    };
    while (words >> word) {
      if (!line.empty() && line.size() + 1 + word.size() > width) flush();
      line += (line.empty() ? "" : " ") + word;
    }
    flush();
  }
  return result;
}

std::string optionNames(const CLI::Option& option) {
  std::string names;
  for (const std::string& name : option.get_snames()) names += "-" + name + ", ";
  for (const std::string& name : option.get_lnames()) names += "--" + name + ", ";
  names.resize(names.size() - 2);
  // A flag takes no value: it has no value's name.
  if (!option.get_type_name().empty()) names += " <" + option.get_type_name() + ">";
  return names;
}

std::string helpText(const CLI::App& app) {
  std::vector<std::pair<std::string, std::string>> rows;
  std::size_t nameWidth = 0;
  for (const CLI::Option* option : app.get_options()) {
    rows.emplace_back(optionNames(*option), option->get_description());
    nameWidth = std::max(nameWidth, rows.back().first.size());
  }
  const std::size_t indent = 2 + nameWidth + 2;
  std::string text = format(tr("Aufruf: %1 [Optionen]"), {kProgramName}) + "\n" +
                     wrapped(str(tr(kDescription)), kLineWidth, 0) + "\n\n" + str(tr("Optionen:")) +
                     "\n";
  for (const auto& [names, description] : rows) {
    text += "  " + names + std::string(nameWidth + 2 - names.size(), ' ') +
            wrapped(description, kLineWidth - indent, indent) + '\n';
  }
  return text + '\n' + wrapped(str(tr(kHelpFooter)), kLineWidth, 0) + '\n';
}

std::string withoutDashes(const std::string& option) {
  return option.substr(option.find_first_not_of('-'));
}

// What is left over: unknown options, or words that are no option at all.
std::string leftOverError(const std::vector<std::string>& remaining) {
  std::vector<std::string> unknown;
  for (const std::string& argument : remaining) {
    if (argument.size() > 1 && argument.front() == '-') {
      unknown.push_back(withoutDashes(argument.substr(0, argument.find('='))));
    }
  }
  if (unknown.size() == 1) return format(tr("Unbekannte Option \"%1\"."), {unknown.front()});
  if (!unknown.empty()) {
    std::string names;
    for (std::size_t i = 0; i < unknown.size(); ++i) names += (i > 0 ? ", " : "") + unknown[i];
    return format(tr("Unbekannte Optionen: %1."), {names});
  }
  return format(tr("Unerwartete Angabe: \"%1\"."), {remaining.front()});
}

// CLI11 words its errors in English; the player reads them in the program's language.
std::string translatedParseError(const CLI::ParseError& error) {
  const std::string detail = error.what();
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    // CLI11 names the option before a colon.
    return format(tr("Nach \"%1\" fehlt ein Wert."), {detail.substr(0, detail.find(':'))});
  }
  return format(tr("Falscher Aufruf: %1"), {detail});
}

// Why the folder options name no game to work on; empty when they do.
std::string folderRefusal(bool folderGiven, const WindowOptions& options) {
  if (!folderGiven) return {};
  // A launcher's `--game-folder "$DIR"` with DIR unset must not fall back to the
  // search, which would find and change the player's real game.
  if (options.gameFolder.find_first_not_of(" \t\r\n") == std::string::npos) {
    return std::string(tr("--game-folder nennt keinen Ordner: der Wert ist leer."));
  }
  if (options.demo) return std::string(tr("--demo und --game-folder schließen einander aus."));
  return {};
}

}  // namespace

ParsedWindowOptions parseWindowOptions(const std::vector<std::string>& arguments) {
  platform::chooseLanguage(arguments);
  WindowOptions options;
  Flags flags;
  CLI::App app(str(tr(kDescription)), kProgramName);
  const CLI::Option* folder = addOptions(app, options, flags);
  ParsedWindowOptions parsed;
  const auto refuse = [&](const std::string& text) {
    parsed.exitStatus = 2;
    parsed.error = text + "\n" + format(tr("Hilfe: %1 --help"), {kProgramName}) + "\n";
    return parsed;
  };
  for (const std::string& argument : arguments) {
    // CLI11 takes "--flag=value" as a value for the flag; here it is wrong usage.
    const auto equals = argument.find('=');
    if (argument.starts_with("--") && equals != std::string::npos) {
      const std::string name = argument.substr(0, equals);
      if (name == "--demo" || name == "--help" || name == "--version") {
        return refuse(format(tr("\"%1\" nimmt keinen Wert."), {name}));
      }
    }
  }
  try {
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    return refuse(translatedParseError(error));
  }
  if (flags.help) {
    parsed.output = helpText(app);
    return parsed;
  }
  if (flags.version) {
    parsed.output = std::string(kProgramName) + " " + std::string(kVersion) + "\n";
    return parsed;
  }
  if (!app.remaining().empty()) return refuse(leftOverError(app.remaining()));
  options.refusal = folderRefusal(folder->count() > 0, options);
  parsed.options = std::move(options);
  return parsed;
}

bool asksForHelpOrVersion(const std::vector<std::string>& arguments) {
  return std::any_of(arguments.begin(), arguments.end(), [](const std::string& argument) {
    return argument == "-h" || argument == "--help" || argument == "-v" || argument == "--version";
  });
}

}  // namespace glutwacht
