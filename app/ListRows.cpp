// The list's row states and what a selection of several rows shows.
#include "app/ListRows.h"

#include <array>
#include <string_view>

namespace glutwacht {
namespace {

struct Kind {
  bool EventToggles::*setting;
  std::string_view name;
};
// In the order of the settings panel.
constexpr std::array kKinds{
    Kind{&EventToggles::NoFire, "Feuer"}, Kind{&EventToggles::NoGod, "Götter"},
    Kind{&EventToggles::NoPain, "Seuchen"}, Kind{&EventToggles::NoWeather, "Wetter"}};

}  // namespace

ListRow listRow(const ScriptInspection& inspection) {
  ListRow row;
  row.pristineCopyFound = inspection.pristineCopyFound;
  if (!inspection.companionsFound()) {
    row.state = RowState::CompanionMissing;
  } else if (!inspection.scriptRead) {
    row.state = RowState::Unreadable;
  } else if (inspection.analysis.editState == EditState::NotEditable) {
    row.state = RowState::NotEditable;
  } else if (inspection.analysis.editState == EditState::Edited) {
    row.state = RowState::Edited;
    row.settings = inspection.analysis.toggles;
  } else {
    row.state = RowState::Editable;
  }
  return row;
}

std::string rowStateText(const ListRow& row) {
  switch (row.state) {
    case RowState::Unknown:
      return {};
    case RowState::Editable:
      return "editierbar";
    case RowState::NotEditable:
      return "nicht editierbar";
    case RowState::CompanionMissing:
      return "Datei fehlt";
    case RowState::Unreadable:
      return "nicht lesbar";
    case RowState::Edited:
      break;
  }
  std::string text;
  for (const Kind& kind : kKinds) {
    if (!(row.settings.*kind.setting)) continue;
    text.append(text.empty() ? "ohne " : ", ").append(kind.name);
  }
  return text.empty() ? "editiert" : text;
}

EventToggles sharedSettings(const std::vector<ListRow>& rows) {
  EventToggles shared{true, true, true, true};
  bool any = false;
  for (const ListRow& row : rows) {
    if (!row.applicable()) continue;
    any = true;
    for (const Kind& kind : kKinds) {
      if (row.state != RowState::Edited || !(row.settings.*kind.setting)) {
        shared.*kind.setting = false;
      }
    }
  }
  return any ? shared : EventToggles{};
}

std::string stateCounts(const std::vector<ListRow>& rows) {
  struct Count {
    RowState state;
    std::string_view text;
    int count = 0;
  };
  std::array counts{Count{RowState::Editable, "editierbar"}, Count{RowState::Edited, "editiert"},
                    Count{RowState::NotEditable, "nicht editierbar"},
                    Count{RowState::CompanionMissing, "mit fehlender Datei"},
                    Count{RowState::Unreadable, "nicht lesbar"}};
  for (const ListRow& row : rows) {
    for (Count& entry : counts) {
      if (entry.state == row.state) ++entry.count;
    }
  }
  std::string text;
  for (const Count& entry : counts) {
    if (entry.count == 0) continue;
    if (!text.empty()) text += ", ";
    text.append(std::to_string(entry.count)).append(" ").append(entry.text);
  }
  return text;
}

}  // namespace glutwacht
