// Everything the main window shows and keeps, under the names of its controls.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ListRows.h"
#include "app/Texts.h"
#include "app/WindowLayout.h"
#include "service/GameSession.h"

namespace glutwacht {

struct ListBoxState {
  std::vector<std::string> Items;
  int ItemIndex = -1;  // -1: nothing selected; with several selected, the row with the focus
  // Every selected row in list order; ItemIndex is one of them.
  std::vector<int> Selected;
  // One for each item: the script's state beside its name.
  std::vector<ListRow> Rows;

  bool severalSelected() const { return Selected.size() > 1; }
};

struct LabelState {
  std::string Caption;
};

struct ButtonState {
  std::string Caption;
  bool Enabled = true;
};

// On ("deaktiviert"): the script switches that kind of event off.
struct ToggleSwitchState {
  bool On = true;
};

struct MainWindowState {
  MainWindowState();

  ListBoxState CSFiles;
  LabelState Info{std::string(texts::kInfoInitial)};
  LabelState SCNStatus{std::string(texts::kScnStatusInitial)};
  LabelState ChangeInfo{std::string(texts::kChangeInfoInitial)};
  bool PanelVisible = true;
  ButtonState Einstellen{std::string(tr(texts::kEinstellenCaptionFirstEdit)), true};
  ButtonState Original{std::string(tr(texts::kOriginalCaption)), true};
  ToggleSwitchState NoFire;
  ToggleSwitchState NoGod;
  ToggleSwitchState NoPain;
  ToggleSwitchState NoWeather;
  // The map preview; empty while the window's placeholder picture shows.
  std::shared_ptr<const RgbImage> Image2;

  std::string ScenarioBaseName;
  bool MapImageFaulty = false;
  bool ScriptAlreadyEdited = false;
  EditState editState = EditState::Editable;
  glutwacht::LineRegisters LineRegisters;
  // The hidden text control that holds the selected script, as the session
  // keeps it for the next apply; never null.
  std::shared_ptr<const glutwacht::ScriptLineBuffer> ScriptLineBuffer;

  // Set once by the start-up; folders end in a separator.
  std::string GameFolder;
  std::string ScenarioFolder;
  std::string BackupFolder;

  bool closeRequested = false;
  // The control that takes the keyboard focus when the handler is done; none:
  // the focus stays where it is.
  std::optional<layout::ControlId> focusRequest;
};

}  // namespace glutwacht
