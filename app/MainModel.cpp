// The handlers of the main window: start-up, selection, apply, restore, quit.
#include "app/MainModel.h"

#include <utility>

#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/Messages.h"
#include "scenario/ScenarioFolder.h"
#include "scenario/ScenarioKind.h"
#include "script/ScriptEdit.h"

namespace glutwacht {
namespace {

constexpr char kSeparator = platform::kPathSeparator;

std::string subFolder(const std::string& gameFolder, std::string_view name) {
  return gameFolder + "Data" + kSeparator + std::string(name);
}

// The entry less its last three characters (".cs"); counted in characters, not bytes.
std::string withoutLastThreeCharacters(const std::string& entry) {
  std::size_t end = entry.size();
  for (int characters = 0; characters < 3; ++characters) {
    if (end == 0) return {};
    do {
      --end;
    } while (end > 0 && (static_cast<unsigned char>(entry[end]) & 0xC0) == 0x80);
  }
  return entry.substr(0, end);
}

}  // namespace

MainModel::MainModel(Dialogs& dialogs, ProgramEnvironment environment)
    : m_dialogs(dialogs), m_environment(std::move(environment)) {}

bool MainModel::runHandler(const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const Error& error) {
    m_dialogs.show({MessageKind::HandlerError, std::string(texts::kApplicationTitle),
                    messages::withClosingFullStop(error.what())});
    return false;
  }
}

void MainModel::showFileError(const std::string& text) {
  m_dialogs.show({MessageKind::FileError, std::string(texts::kFileErrorCaption), text});
}

StartupResult MainModel::FormCreate() {
  bool exitProgram = false;
  const bool completed = runHandler([&] {
    if (!locateGame()) {
      exitProgram = true;
      return;
    }
    // The attributes are reset before any copy is taken, so that the pristine
    // copies carry normal attributes.
    ResetScriptAttributes(m_state.ScenarioFolder);
    listScripts();
    createBackupStoreIfMissing();
    writeManualIfMissing();
    setBackupFolder();
    CompleteBackupStore(m_state.CSFiles.Items, m_state.ScenarioFolder, m_state.BackupFolder);

    m_state.CSFiles.ItemIndex = -1;
    m_state.ScriptLineBuffer.Clear();
    m_state.Info.Caption = texts::kNothingSelected;
    m_state.ChangeInfo.Caption.clear();
    if (!m_state.CSFiles.Items.empty()) {
      m_state.CSFiles.ItemIndex = 0;
      m_state.MapImageFaulty = false;
      AnalyseScript();
    }
  });
  if (exitProgram) {
    m_state.closeRequested = true;
    return StartupResult::ExitProgram;
  }
  return completed ? StartupResult::Completed : StartupResult::EndedByError;
}

bool MainModel::locateGame() {
  const std::string installLocation = m_environment.readInstallLocation();
  if (installLocation.empty()) {
    m_dialogs.show(
        {MessageKind::Error, std::string(texts::kErrorCaption), texts::registryEntryMissing()});
    return false;
  }
  m_state.GameFolder = installLocation;
  if (m_state.GameFolder.back() != kSeparator) m_state.GameFolder += kSeparator;
  m_state.ScenarioFolder = subFolder(m_state.GameFolder, "Scenarios") + kSeparator;
  if (!platform::directoryExists(subFolder(m_state.GameFolder, "Scenarios"))) {
    m_dialogs.show(
        {MessageKind::Error, std::string(texts::kErrorCaption), texts::scenarioFolderMissing()});
    return false;
  }
  return true;
}

void MainModel::prepareScenarioFolder() {
  ResetScriptAttributes(m_state.ScenarioFolder);
  listScripts();
  createBackupStoreIfMissing();
  setBackupFolder();
  CompleteBackupStore(m_state.CSFiles.Items, m_state.ScenarioFolder, m_state.BackupFolder);
}

void MainModel::inspectScenarioFolder() {
  listScripts();
  setBackupFolder();
}

void MainModel::listScripts() {
  for (std::string& name : ListScenarioScripts(m_state.ScenarioFolder)) {
    m_state.CSFiles.Items.push_back(std::move(name));
  }
}

void MainModel::createBackupStoreIfMissing() {
  const std::string store = subFolder(m_state.GameFolder, "CSSavePfad");
  if (platform::directoryExists(store)) return;
  platform::createDirectories(store);
  setBackupFolder();
  CopyAllScripts(m_state.ScenarioFolder, m_state.BackupFolder);
}

void MainModel::setBackupFolder() {
  m_state.BackupFolder = subFolder(m_state.GameFolder, "CSSavePfad") + kSeparator;
}

void MainModel::writeManualIfMissing() {
  if (m_environment.manualPdf.empty()) return;
  const std::string documents = m_environment.documentsFolder();
  // A system that names no documents folder gets no manual rather than one in the root folder.
  if (documents.empty()) return;
  const std::string path = documents + kSeparator + std::string(texts::kManualFileName);
  if (!platform::fileExists(path)) ExtractManual(path, m_environment.manualPdf);
}

bool ExtractManual(const std::string& path, std::string_view manualPdf) {
  platform::writeFileAtomically(path, manualPdf);
  return true;
}

void MainModel::CSFilesClick(int itemIndex) {
  m_state.CSFiles.ItemIndex = itemIndex;
  runHandler([this] { AnalyseScript(); });
}

const std::string& MainModel::selectedEntry() const {
  const int index = m_state.CSFiles.ItemIndex;
  if (index < 0 || index >= static_cast<int>(m_state.CSFiles.Items.size())) {
    throw Error(messages::listIndexError(index));
  }
  return m_state.CSFiles.Items[static_cast<std::size_t>(index)];
}

void MainModel::AnalyseScript() {
  m_state.ChangeInfo.Caption.clear();
  m_state.Original.Enabled = false;
  m_state.ScriptAlreadyEdited = false;
  m_state.ScriptLineBuffer.Clear();
  m_state.MapImageFaulty = false;
  m_state.PanelVisible = true;
  // Only a run that gets to the end of the analysis enables the apply button:
  // after an error the buffer does not hold the selected script.
  m_state.Einstellen.Enabled = false;

  const std::string entry = selectedEntry();
  m_state.ScenarioBaseName = withoutLastThreeCharacters(entry);
  const std::string& baseName = m_state.ScenarioBaseName;
  showScenarioKind(baseName + ".scn");

  const std::string mapPicture = m_state.ScenarioFolder + baseName + "_Color.dds";
  if (!platform::fileExists(mapPicture)) {
    showFileError(texts::mapPictureMissing(baseName));
    m_state.PanelVisible = false;
  }
  if (!platform::fileExists(m_state.ScenarioFolder + baseName + ".scn")) {
    showFileError(texts::scenarioFileMissing(baseName));
    m_state.PanelVisible = false;
  }
  if (platform::fileExists(mapPicture)) showPreview(mapPicture);
  m_state.MapImageFaulty = false;

  m_state.ScriptLineBuffer.LoadFromFile(m_state.ScenarioFolder + entry);
  if (platform::fileExists(m_state.BackupFolder + entry)) m_state.Original.Enabled = true;
  setAllToggles(false);
  m_state.LineRegisters = {};
  m_dialogs.repaintNow();
  m_state.Info.Caption = baseName;
  applyAnalysis(analyseScriptLines(m_state.ScriptLineBuffer));
}

void MainModel::showScenarioKind(const std::string& scenarioFileName) {
  m_state.SCNStatus.Caption = scenarioKindText(scenarioFileName);
}

void MainModel::showPreview(const std::string& mapPicturePath) {
  m_state.Image2 =
      std::make_shared<const RgbImage>(LoadDxt1Image(mapPicturePath, m_state.MapImageFaulty));
  if (m_state.MapImageFaulty) showFileError(texts::mapPictureFaulty(mapPicturePath));
}

void MainModel::applyAnalysis(const ScriptAnalysis& analysis) {
  m_analysis = analysis;
  m_state.LineRegisters = analysis.registers;
  m_state.ScriptAlreadyEdited = analysis.ScriptAlreadyEdited;
  m_state.editState = analysis.editState;
  setToggles(analysis.toggles);
  m_state.ChangeInfo.Caption = analysis.changeInfo;
  m_state.Einstellen.Enabled = analysis.einstellenEnabled;
  if (analysis.einstellenCaption) m_state.Einstellen.Caption = *analysis.einstellenCaption;
}

void MainModel::EinstellenClick() {
  const int itemIndex = m_state.CSFiles.ItemIndex;
  bool saved = false;
  bool applying = false;
  const bool completed = runHandler([&] {
    CompleteBackupStore(m_state.CSFiles.Items, m_state.ScenarioFolder, m_state.BackupFolder);
    if (itemIndex == -1 || !m_state.Einstellen.Enabled) return;
    applying = true;
    applyToSelectedScript();
    saved = true;
    m_dialogs.show(
        {MessageKind::Information, std::string(texts::kInformationCaption), texts::saveDone()});
    m_state.CSFiles.ItemIndex = itemIndex;
    AnalyseScript();
  });
  if (!completed && applying && !saved) {
    // The buffer holds the edit, the script on disk does not (a failed save
    // leaves it untouched): read the script again before anything else is applied.
    m_state.Einstellen.Enabled = false;
    m_state.CSFiles.ItemIndex = itemIndex;
    runHandler([this] { AnalyseScript(); });
  }
}

void MainModel::applyToSelectedScript() {
  const EditOutcome outcome = applySettings(m_state.ScriptLineBuffer, m_analysis, toggles());
  if (!outcome.applied) throw Error(outcome.refusal);
  m_state.ScriptLineBuffer.SaveToFile(m_state.ScenarioFolder + selectedEntry());
}

void MainModel::OriginalClick() {
  const int itemIndex = m_state.CSFiles.ItemIndex;
  if (itemIndex == -1) return;
  runHandler([&] {
    if (!m_dialogs.confirm(std::string(texts::kConfirmCaption), texts::confirmRestore())) return;
    const std::string& entry = selectedEntry();
    if (RestoreOriginalScript(entry, m_state.ScenarioFolder, m_state.BackupFolder)) {
      m_dialogs.show({MessageKind::Information, std::string(texts::kInformationCaption),
                      texts::restoreDone()});
    } else {
      m_dialogs.show(
          {MessageKind::Error, std::string(texts::kErrorCaption), texts::restoreFailed()});
    }
    setAllToggles(false);
    m_state.CSFiles.ItemIndex = itemIndex;
    AnalyseScript();
  });
}

void MainModel::BeendenClick() {
  m_state.closeRequested = true;
}

void MainModel::setToggles(const EventToggles& toggles) {
  m_state.NoFire.On = toggles.NoFire;
  m_state.NoGod.On = toggles.NoGod;
  m_state.NoPain.On = toggles.NoPain;
  m_state.NoWeather.On = toggles.NoWeather;
}

EventToggles MainModel::toggles() const {
  return {m_state.NoFire.On, m_state.NoGod.On, m_state.NoPain.On, m_state.NoWeather.On};
}

void MainModel::setAllToggles(bool on) {
  setToggles({on, on, on, on});
}

}  // namespace glutwacht
