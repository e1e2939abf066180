// The list's row states and what a selection of several rows shows.
#include "app/ListRows.h"

#include <array>
#include <string_view>

#include "text/Catalog.h"

namespace glutwacht {
// Reduces an inspection to one row state, and sums up rows as a short text, as shared switches or
// as counts per state. The first matching test in the chain decides the state, so a script that
// fits several gets the earliest. Settings are filled in for edited and reverted rows alone, which
// is why the other functions look at the state before they use them.
ListRow listRow(const ScriptInspection& inspection) {
  ListRow row;
  row.pristineCopyFound = inspection.pristineCopyFound;
  if (!inspection.companionsFound()) {
    row.state = RowState::CompanionMissing;
  } else if (!inspection.scriptRead) {
    // Tested before the edit state, since an analysis says nothing about a script that was not
    // read.
    row.state = RowState::Unreadable;
  } else if (inspection.analysis.editState == EditState::NotEditable) {
    row.state = RowState::NotEditable;
  } else if (inspection.analysis.editState == EditState::Edited) {
    row.state = RowState::Edited;
    row.settings = inspection.analysis.toggles;
  } else if (inspection.reverted()) {
    row.state = RowState::Reverted;
    // The script itself no longer holds these settings, so they come from the record; reverted()
    // must hold only when there is one.
    row.settings = inspection.record->toggles;
  } else if (inspection.newerOriginal) {
    row.state = RowState::NewerOriginal;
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
      return std::string(tr("editierbar"));
    case RowState::NotEditable:
      return std::string(tr("nicht editierbar"));
    case RowState::CompanionMissing:
      return std::string(tr("Datei fehlt"));
    case RowState::Unreadable:
      return std::string(tr("nicht lesbar"));
    case RowState::Reverted:
      return revertedText(row.settings);
    case RowState::NewerOriginal:
      return std::string(tr(kNewerOriginalText));
    case RowState::Edited:
      // Edited is worded below, because its text depends on whether any kind is switched off.
      break;
  }
  const std::string text = switchedOffKinds(row.settings);
  return text.empty() ? std::string(tr("editiert")) : text;
}

EventToggles sharedSettings(const std::vector<ListRow>& rows) {
  // Starts with every switch on, so that each row can only take switches away. Rows with NoFire
  // and NoWeather, and with NoFire alone, share NoFire; an unedited third row leaves none.
  EventToggles shared{true, true, true, true};
  bool any = false;
  for (const ListRow& row : rows) {
    // Rows that cannot take an edit have no say, so one of them does not clear the others' shared
    // switches.
    if (!row.applicable()) continue;
    any = true;
    // An unedited script switches nothing off, whatever was recorded for it.
    const EventToggles has = row.state == RowState::Edited ? row.settings : EventToggles{};
    shared = {shared.NoFire && has.NoFire, shared.NoGod && has.NoGod, shared.NoPain && has.NoPain,
              shared.NoWeather && has.NoWeather};
  }
  // Without an applicable row the starting value would still have every switch on.
  return any ? shared : EventToggles{};
}

std::string stateCounts(const std::vector<ListRow>& rows) {
  struct Count {
    RowState state;
    std::string_view text;
    int count = 0;
  };
  // The order here is the order in the text. Unknown has no entry, so rows not yet inspected are
  // not counted.
  std::array counts{Count{RowState::Editable, tr("editierbar")},
                    Count{RowState::Edited, tr("editiert")},
                    Count{RowState::Reverted, tr("zurückgesetzt")},
                    Count{RowState::NewerOriginal, tr("mit neuem Original")},
                    Count{RowState::NotEditable, tr("nicht editierbar")},
                    Count{RowState::CompanionMissing, tr("mit fehlender Datei")},
                    Count{RowState::Unreadable, tr("nicht lesbar")}};
  for (const ListRow& row : rows) {
    for (Count& entry : counts) {
      if (entry.state == row.state) ++entry.count;
    }
  }
  std::string text;
  for (const Count& entry : counts) {
    if (entry.count == 0) continue;
    // The comma goes before every part but the first one written: edited, editable, edited gives
    // "1 editierbar, 2 editiert" in German, and no rows give an empty text.
    if (!text.empty()) text += ", ";
    text.append(std::to_string(entry.count)).append(" ").append(entry.text);
  }
  return text;
}

}  // namespace glutwacht
