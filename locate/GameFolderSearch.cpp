// The game-folder search as every system runs it: the order of the places and
// what each place's registry entries and Steam files name.
#include "locate/GameFolderSearch.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <utility>

#include "locate/GameFolderPlaces.h"
#include "locate/GameLocation.h"
#include "locate/SteamLibraries.h"
#include "platform/FileSystem.h"
#include "text/AsciiCase.h"
#include "text/Catalog.h"

namespace glutwacht::locate {
namespace search {
namespace {

constexpr std::string_view kUninstallKeys =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
static_assert(kUninstallKey.substr(0, kUninstallKeys.size()) == kUninstallKeys);
constexpr std::string_view kGameUninstallKeyName = kUninstallKey.substr(kUninstallKeys.size() + 1);
constexpr std::string_view kGogGames = "SOFTWARE\\GOG.com\\Games";
constexpr std::string_view kSteamKey = "Software\\Valve\\Steam";

std::string steamAppKeyName(std::string_view appId) {
  return "Steam App " + std::string(appId);
}

// A candidate for the folder that a text value names.
GameFolderCandidate folderFromValue(std::string source, std::string_view valueName,
                                    const RegistryText& value, const PathMapper& nativePath) {
  GameFolderCandidate candidate{.source = std::move(source), .folder = {}, .note = {}};
  switch (value.kind) {
    case RegistryText::Kind::Missing:
      candidate.note = format(tr("kein Wert %1; übersprungen"), {inQuotes(valueName)});
      break;
    case RegistryText::Kind::NotText:
      candidate.note = format(tr("Ungültiger Datentyp für '%1'; übersprungen"), {valueName});
      break;
    case RegistryText::Kind::Text:
      if (value.text.empty()) {
        candidate.note = format(tr("%1 ist leer; übersprungen"), {inQuotes(valueName)});
        break;
      }
      candidate.folder = nativePath(value.text);
      candidate.note = std::string(valueName) + " " + inQuotes(value.text);
      if (candidate.folder.empty()) {
        candidate.note.append(": ").append(tr("kein Ordner dieses Systems; übersprungen"));
      }
      break;
  }
  return candidate;
}

// What one registry names, sorted by the step of the search it belongs to.
struct RegistryFindings {
  std::vector<GameFolderCandidate> gameEntry;
  std::vector<SteamFolder> steamFolders;
  std::vector<std::string> steamFolderSources;
  std::vector<GameFolderCandidate> steamAppEntries;
  std::vector<GameFolderCandidate> gogEntries;
  std::vector<GameFolderCandidate> namedEntries;
};

class RegistrySearch {
 public:
  RegistrySearch(const RegistryPlace& place, const Registry& registry, RegistryFindings& findings)
      : m_place(place), m_registry(registry), m_findings(findings) {}

  void run() {
    gameEntry();
    steamFolders();
    steamAppEntries();
    gogEntries();
    namedEntries();
  }

 private:
  std::string in(std::string_view what) const {
    return std::string(what) + " (" + m_place.name + ")";
  }

  RegistryText text(RegistryRoot root, RegistryView view, std::string_view key,
                    std::string_view name) const {
    return readRegistryText(m_registry, root, view, key, name);
  }

  void gameEntry() {
    const std::string source = in(tr("Deinstallationseintrag des Spiels"));
    const RegistryText location = text(RegistryRoot::LocalMachine, RegistryView::Bits32,
                                       kUninstallKey, kInstallLocationValue);
    if (location.kind == RegistryText::Kind::Missing) {
      m_findings.gameEntry.push_back(
          {.source = source, .folder = {}, .note = std::string(tr("kein Eintrag"))});
      return;
    }
    m_findings.gameEntry.push_back(
        folderFromValue(source, kInstallLocationValue, location, m_place.nativePath));
  }

  void steamFolders() {
    const std::pair<RegistryRoot, std::string_view> values[] = {
        {RegistryRoot::CurrentUser, "SteamPath"}, {RegistryRoot::LocalMachine, "InstallPath"}};
    for (const auto& [root, name] : values) {
      const RegistryText path = text(root, RegistryView::Bits32, kSteamKey, name);
      if (path.kind != RegistryText::Kind::Text || path.text.empty()) continue;
      const std::string folder = m_place.nativePath(path.text);
      if (folder.empty()) continue;
      m_findings.steamFolders.push_back({.folder = folder, .nativePath = m_place.nativePath});
      m_findings.steamFolderSources.push_back(std::string(name) + ", " + m_place.name);
    }
  }

  void steamAppEntries() {
    for (const std::string_view appId : kSteamAppIds) {
      const std::string key = std::string(kUninstallKeys) + "\\" + steamAppKeyName(appId);
      const RegistryText location =
          text(RegistryRoot::LocalMachine, RegistryView::Bits32, key, kInstallLocationValue);
      if (location.kind == RegistryText::Kind::Missing) continue;
      m_findings.steamAppEntries.push_back(folderFromValue(
          in(format(tr("Deinstallationseintrag %1"), {inQuotes(steamAppKeyName(appId))})),
          kInstallLocationValue, location, m_place.nativePath));
    }
  }

  void gogEntries() {
    for (const std::string& id :
         m_registry.subkeys(RegistryRoot::LocalMachine, RegistryView::Bits32, kGogGames)) {
      const std::string key = std::string(kGogGames) + "\\" + id;
      const RegistryText name =
          text(RegistryRoot::LocalMachine, RegistryView::Bits32, key, "gameName");
      if (name.kind != RegistryText::Kind::Text || !isGameName(name.text)) continue;
      GameFolderCandidate candidate = folderFromValue(
          in(format(tr("GOG-Eintrag %1"), {id})), "path",
          text(RegistryRoot::LocalMachine, RegistryView::Bits32, key, "path"), m_place.nativePath);
      candidate.note = "gameName " + inQuotes(name.text) + ", " + candidate.note;
      m_findings.gogEntries.push_back(std::move(candidate));
    }
  }

  // Installers that are no game's own (GOG's, for one) name the game only by its
  // display name. The game's own entry and Steam's were read above.
  void namedEntries() {
    for (const RegistryView view : {RegistryView::Bits32, RegistryView::Bits64}) {
      for (const std::string& keyName :
           m_registry.subkeys(RegistryRoot::LocalMachine, view, kUninstallKeys)) {
        if (isKnownEntry(keyName)) continue;
        const std::string key = std::string(kUninstallKeys) + "\\" + keyName;
        const RegistryText name = text(RegistryRoot::LocalMachine, view, key, "DisplayName");
        if (name.kind != RegistryText::Kind::Text || !isGameName(name.text)) continue;
        GameFolderCandidate candidate = folderFromValue(
            in(format(tr("Deinstallationseintrag %1"), {inQuotes(name.text) + " " + keyName})),
            kInstallLocationValue,
            text(RegistryRoot::LocalMachine, view, key, kInstallLocationValue), m_place.nativePath);
        // A registry with one view shows each entry in both.
        if (m_namedEntriesSeen
                .insert(candidate.source + '\0' + candidate.folder + '\0' + candidate.note)
                .second) {
          m_findings.namedEntries.push_back(std::move(candidate));
        }
      }
    }
  }

  static bool isKnownEntry(std::string_view keyName) {
    if (text::equalIgnoringAsciiCase(keyName, kGameUninstallKeyName)) return true;
    return std::any_of(kSteamAppIds.begin(), kSteamAppIds.end(), [keyName](std::string_view id) {
      return text::equalIgnoringAsciiCase(keyName, steamAppKeyName(id));
    });
  }

  const RegistryPlace& m_place;
  const Registry& m_registry;
  RegistryFindings& m_findings;
  std::unordered_set<std::string> m_namedEntriesSeen;
};

RegistryFindings findingsIn(const RegistryPlace& place) {
  RegistryFindings findings;
  const OpenedRegistry opened = place.open();
  if (opened.registry == nullptr) {
    findings.gameEntry.push_back(
        {.source = place.name, .folder = {}, .note = opened.problem ? opened.problem->text : ""});
    return findings;
  }
  RegistrySearch(place, *opened.registry, findings).run();
  // A part of the registry that could not be read is named with the game's entry.
  if (opened.problem) findings.gameEntry.front().note += "; " + opened.problem->text;
  return findings;
}

// Steam's folders and libraries, each searched once however often it is named.
class SteamSearch {
 public:
  explicit SteamSearch(std::vector<GameFolderCandidate>& out) : m_out(out) {}

  // A folder named by the registry is listed also when it is missing.
  void addFolder(const SteamFolder& steam, const std::string& via) {
    if (seen(m_folders, steam.folder)) return;
    const std::string source =
        format(tr("Steam-Ordner %1"), {steam.folder}) + (via.empty() ? "" : " (" + via + ")");
    if (!platform::directoryExists(steam.folder)) {
      if (!via.empty())
        m_out.push_back(
            {.source = source, .folder = {}, .note = std::string(tr("nicht vorhanden"))});
      return;
    }
    std::vector<std::string> libraries{steam.folder};
    const platform::SmallFile list =
        platform::readSmallFile(inFolder(steam.folder, {"steamapps", "libraryfolders.vdf"}));
    if (list.problem) {
      m_out.push_back({.source = source,
                       .folder = {},
                       .note = format(tr("%1: %2; übersprungen"), {"steamapps/libraryfolders.vdf",
                                                                   inSentence(*list.problem)})});
    } else if (list.present) {
      SteamLibraryList listed = steamLibraryFolders(list.text);
      if (!listed.damage.empty()) {
        m_out.push_back({.source = source,
                         .folder = {},
                         .note = format(tr("%1 ist beschädigt (%2); übersprungen"),
                                        {"steamapps/libraryfolders.vdf", listed.damage})});
      }
      for (const std::string& library : listed.folders) {
        const std::string folder = steam.nativePath(library);
        if (!folder.empty()) libraries.push_back(folder);
      }
    }
    for (const std::string& library : libraries) addLibrary(library);
  }

 private:
  static bool seen(std::unordered_set<std::string>& identities, const std::string& folder) {
    return !identities.insert(folderIdentity(folder)).second;
  }

  void addLibrary(const std::string& library) {
    if (seen(m_libraries, library)) return;
    const std::string source = format(tr("Steam-Bibliothek %1"), {library});
    if (!platform::directoryExists(library)) {
      m_out.push_back(
          {.source = source, .folder = {}, .note = std::string(tr("Ordner nicht vorhanden"))});
      return;
    }
    bool installed = false;
    std::string manifests;
    for (const std::string_view appId : kSteamAppIds) {
      const std::string name = "appmanifest_" + std::string(appId) + ".acf";
      if (!manifests.empty()) manifests.append(" ").append(tr("oder")).append(" ");
      manifests += name;
      const platform::SmallFile file =
          platform::readSmallFile(inFolder(library, {"steamapps", name}));
      if (!file.present && !file.problem) continue;
      installed = true;
      m_out.push_back(fromManifest(source, library, name, file));
    }
    if (!installed) {
      m_out.push_back({.source = source,
                       .folder = {},
                       .note = format(tr("Spiel nicht installiert (kein %1)"), {manifests})});
    }
  }

  static GameFolderCandidate fromManifest(const std::string& source, const std::string& library,
                                          const std::string& name,
                                          const platform::SmallFile& file) {
    GameFolderCandidate candidate{.source = source, .folder = {}, .note = {}};
    if (file.problem) {
      candidate.note = format(tr("%1: %2; übersprungen"), {name, inSentence(*file.problem)});
      return candidate;
    }
    const SteamAppManifest manifest = steamAppManifest(file.text);
    if (!manifest.damage.empty()) {
      candidate.note = format(tr("%1 ist beschädigt (%2); übersprungen"), {name, manifest.damage});
    } else if (manifest.installDir.empty()) {
      candidate.note = format(tr("%1 nennt kein installdir; übersprungen"), {name});
    } else {
      candidate.folder = inFolder(library, {"steamapps", "common", manifest.installDir});
      candidate.note = name + ": installdir " + inQuotes(manifest.installDir);
    }
    return candidate;
  }

  std::vector<GameFolderCandidate>& m_out;
  std::unordered_set<std::string> m_folders;
  std::unordered_set<std::string> m_libraries;
};

void append(std::vector<GameFolderCandidate>& out, const std::vector<GameFolderCandidate>& more) {
  out.insert(out.end(), more.begin(), more.end());
}

}  // namespace

std::string variable(const LocationSources& sources, std::string_view name) {
  return sources.variable ? sources.variable(name) : std::string();
}

std::string inQuotes(std::string_view text) {
  std::string result = "„";
  result.append(text).append("“");
  return result;
}

bool isGameName(std::string_view name) {
  std::string words;
  bool blank = false;
  while (!name.empty()) {
    bool mark = false;
    for (const std::string_view sign : {"™", "®", "©"}) {
      if (name.substr(0, sign.size()) == sign) {
        name.remove_prefix(sign.size());
        mark = true;
      }
    }
    if (mark) continue;
    const char c = name.front();
    name.remove_prefix(1);
    if (c == ' ' || c == '\t') {
      blank = true;
      continue;
    }
    if (blank && !words.empty()) words += ' ';
    blank = false;
    words += text::asciiLower(c);
  }
  return words == "caesar iv" || words == "caesar 4";
}

std::vector<GameFolderCandidate> candidatesIn(const LocationSources& sources,
                                              const SearchPlaces& places) {
  std::vector<GameFolderCandidate> out;
  if (!sources.gameFolderOption.empty()) {
    out.push_back({.source = std::string(tr("Aufruf mit --game-folder")),
                   .folder = sources.gameFolderOption,
                   .note = std::string(tr("beim Aufruf angegeben"))});
  }
  if (!sources.rememberedFolder.empty()) {
    out.push_back({.source = std::string(tr("Gemerkter Spielordner")),
                   .folder = sources.rememberedFolder,
                   .note = std::string(tr("früher im Fenster gewählt"))});
  } else if (!sources.rememberedNote.empty()) {
    out.push_back({.source = std::string(tr("Gemerkter Spielordner")),
                   .folder = {},
                   .note = sources.rememberedNote});
  }

  // Each registry is read once; what it names is listed at its step below.
  std::vector<RegistryFindings> findings;
  findings.reserve(places.registries.size());
  for (const RegistryPlace& place : places.registries) findings.push_back(findingsIn(place));

  for (const RegistryFindings& found : findings) append(out, found.gameEntry);

  SteamSearch steam(out);
  for (const SteamFolder& folder : places.steamFolders) steam.addFolder(folder, {});
  for (const RegistryFindings& found : findings) {
    for (std::size_t i = 0; i < found.steamFolders.size(); ++i) {
      steam.addFolder(found.steamFolders[i], found.steamFolderSources[i]);
    }
  }
  for (const RegistryFindings& found : findings) append(out, found.steamAppEntries);

  for (const RegistryFindings& found : findings) append(out, found.gogEntries);
  append(out, places.gogLaunchers);
  for (const RegistryFindings& found : findings) append(out, found.namedEntries);

  append(out, places.programFolders);
  append(out, places.unreadable);
  return out;
}

}  // namespace search

std::optional<std::size_t> firstGameFolder(const std::vector<GameFolderCandidate>& candidates) {
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (!candidates[i].folder.empty() && holdsScenarioFolder(candidates[i].folder)) return i;
  }
  return std::nullopt;
}

GameFolderSearch searchGameFolder(const LocationSources& sources) {
  GameFolderSearch search{.candidates = gameFolderCandidates(sources),
                          .chosen = std::nullopt,
                          .absent = absentPlaces(sources)};
  search.chosen = firstGameFolder(search.candidates);
  return search;
}

std::string findGameFolder(const LocationSources& sources) {
  for (const std::string& folder : {sources.gameFolderOption, sources.rememberedFolder}) {
    if (!folder.empty() && holdsScenarioFolder(folder)) return folder;
  }
  const GameFolderSearch search = searchGameFolder(sources);
  return search.chosen ? search.candidates[*search.chosen].folder : std::string();
}

}  // namespace glutwacht::locate
