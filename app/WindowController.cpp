// The window's one controller: the presenter's state as each control shows it, and the player's
// actions as the presenter's handlers.
#include "app/WindowController.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "app/ListRows.h"
#include "app/TextFit.h"
#include "app/Texts.h"

namespace glutwacht {
namespace {

using layout::ControlId;
using layout::ControlKind;

bool isLabel(ControlId control) {
  return layout::place(control).kind == ControlKind::Label;
}

}  // namespace

WindowController::WindowController(WindowView& view, Dialogs& dialogs,
                                   ProgramEnvironment environment)
    : m_view(view), m_dialogs(dialogs), m_model(*this, std::move(environment)) {
  // A window starts in the system's dialog font: only what differs from it is told.
  for (const layout::Place& place : layout::kPlaces) m_shownFonts[place.id] = FontLook{};
  refresh();
}

const FontLook& WindowController::fontOf(ControlId control) const {
  return m_shownFonts.at(control);
}

// ---- Dialogs, as the presenter sees them

void WindowController::show(const Message& message) {
  m_dialogs.show(message);
}

bool WindowController::confirm(const std::string& caption, const std::string& text) {
  return m_dialogs.confirm(caption, text);
}

void WindowController::repaintNow() {
  refresh();
  m_view.repaintNow();
}

std::optional<std::string> WindowController::chooseGameFolder() {
  return m_dialogs.chooseGameFolder();
}

// ---- Start-up

StartupResult WindowController::start() {
  StartupResult result = StartupResult::EndedByError;
  run([this, &result] { result = m_model.FormCreate(); });
  return result;
}

void WindowController::applyFontStep(std::int32_t displayFont, std::int32_t footerFont) {
  const FontStep step = planFontStep(displayFont, footerFont);
  for (const FontStepChange& change : step.changes) m_fonts.change(change.target, change.change);
  m_footerFailed = m_footerFailed || step.footerFailed;
  showFonts();
  layoutChanged();
}

// Every control wears its own look: the view never works out which control
// follows the window's font.
void WindowController::showFonts() {
  for (const layout::Place& place : layout::kPlaces) {
    const FontLook look = m_fonts.lookOf(place.id);
    FontLook& shown = m_shownFonts[place.id];
    if (shown == look) continue;
    shown = look;
    m_view.setFont(place.id, look);
  }
}

void WindowController::layoutChanged() {
  for (auto& [control, shown] : m_shown) shown.source.reset();
  std::fill(m_rowSources.begin(), m_rowSources.end(), std::nullopt);
  refresh();
}

// ---- The player's actions

void WindowController::run(const std::function<void()>& handler) {
  ++m_handlersRunning;
  handler();
  --m_handlersRunning;
  refresh();
  if (const std::optional<ControlId> focus = m_model.takeFocusRequest()) m_view.setFocus(*focus);
  if (!m_closed) m_view.startTicks();
}

void WindowController::runFromList(const std::function<void()>& handler) {
  run(handler);
  if (!m_closed) m_view.setFocus(ControlId::CSFiles);
}

void WindowController::select(std::vector<int> rows, int current) {
  runFromList([&] { m_model.CSFilesSelect(std::move(rows), current); });
}

void WindowController::rowClicked(int row, SelectionKeys keys) {
  const ListBoxState& list = m_model.state().CSFiles;
  if (row < 0 || row >= static_cast<int>(list.Items.size())) return;
  if (!keys.control && !keys.shift) {
    m_anchorRow = row;
    runFromList([this, row] { m_model.CSFilesClick(row); });
    return;
  }
  // Ctrl adds the row to the selection or takes it out; Shift selects every
  // row from the last one clicked alone to this one, added to the selection with Ctrl.
  std::vector<int> rows = keys.control ? list.Selected : std::vector<int>{};
  if (keys.shift) {
    const int anchor = m_anchorRow >= 0 ? m_anchorRow : std::max(list.ItemIndex, 0);
    for (int each = std::min(anchor, row); each <= std::max(anchor, row); ++each) {
      rows.push_back(each);
    }
  } else if (const auto found = std::find(rows.begin(), rows.end(), row); found != rows.end()) {
    rows.erase(found);
  } else {
    rows.push_back(row);
    m_anchorRow = row;
  }
  select(std::move(rows), row);
}

void WindowController::listKey(ListKey key, SelectionKeys keys) {
  const ListBoxState& list = m_model.state().CSFiles;
  const int count = static_cast<int>(list.Items.size());
  if (count == 0) return;
  const int current = list.ItemIndex;
  if (key == ListKey::SelectAll) {
    std::vector<int> all(static_cast<std::size_t>(count));
    std::iota(all.begin(), all.end(), 0);
    select(std::move(all), std::max(current, 0));
    return;
  }
  const int page = std::max(1, m_view.visibleRowCount() - 1);
  int target = current;
  switch (key) {
    case ListKey::Up:
      target = current - 1;
      break;
    case ListKey::Down:
      target = current + 1;
      break;
    case ListKey::PageUp:
      target = current - page;
      break;
    case ListKey::PageDown:
      target = current + page;
      break;
    case ListKey::Home:
      target = 0;
      break;
    case ListKey::End:
      target = count - 1;
      break;
    case ListKey::SelectAll:
      break;
  }
  target = std::clamp(target, 0, count - 1);
  if (keys.shift) {
    const int anchor = m_anchorRow >= 0 ? m_anchorRow : std::max(current, 0);
    std::vector<int> rows;
    for (int row = std::min(anchor, target); row <= std::max(anchor, target); ++row) {
      rows.push_back(row);
    }
    select(std::move(rows), target);
  } else if (target != current || list.severalSelected()) {
    m_anchorRow = target;
    runFromList([this, target] { m_model.CSFilesClick(target); });
  }
}

void WindowController::typedAhead(int row) {
  if (row >= 0) m_anchorRow = row;
  runFromList([this, row] { m_model.CSFilesClick(row); });
}

void WindowController::switchFlipped(ControlId control, bool on) {
  EventToggles toggles = m_model.toggles();
  switch (control) {
    case ControlId::NoFire:
      toggles.NoFire = on;
      break;
    case ControlId::NoGod:
      toggles.NoGod = on;
      break;
    case ControlId::NoPain:
      toggles.NoPain = on;
      break;
    case ControlId::NoWeather:
      toggles.NoWeather = on;
      break;
    default:
      return;
  }
  run([this, toggles] { m_model.setToggles(toggles); });
}

void WindowController::buttonClicked(ControlId control) {
  switch (control) {
    case ControlId::Einstellen:
      run([this] { m_model.EinstellenClick(); });
      break;
    case ControlId::Original:
      run([this] { m_model.OriginalClick(); });
      break;
    case ControlId::Beenden:
      run([this] { m_model.BeendenClick(); });
      break;
    default:
      break;
  }
}

bool WindowController::tick() {
  if (m_handlersRunning > 0 || m_closed) return false;
  const bool more = m_model.inspectPendingRows(kRowsPerTick);
  refreshList();
  return more;
}

void WindowController::completeRows() {
  while (m_model.inspectPendingRows(kRowsPerTick)) {
  }
  refresh();
}

// ---- What each control shows

void WindowController::refresh() {
  if (m_closed) return;
  refreshList();
  refreshControls();
  refreshLabels();
  if (m_model.state().closeRequested) {
    m_closed = true;
    m_view.close();
  }
}

void WindowController::refreshList() {
  const ListBoxState& list = m_model.state().CSFiles;
  const auto count = list.Items.size();
  if (m_rows.size() != count) {
    m_rows.assign(count, RowView{});
    m_rowSources.assign(count, std::nullopt);
    m_view.setRowCount(static_cast<int>(count));
    m_shownSelection.clear();
    m_shownCurrent = -2;
  }
  for (std::size_t row = 0; row < count; ++row) {
    if (m_rowSources[row] != list.Rows[row]) refreshRow(static_cast<int>(row));
  }
  if (m_shownSelection != list.Selected || m_shownCurrent != list.ItemIndex) {
    m_shownSelection = list.Selected;
    m_shownCurrent = list.ItemIndex;
    m_view.setSelection(list.Selected, list.ItemIndex);
  }
}

// The name on the left, as much of it as fits; the state on the right.
void WindowController::refreshRow(int row) {
  const ListBoxState& list = m_model.state().CSFiles;
  const auto index = static_cast<std::size_t>(row);
  const ListRow& source = list.Rows[index];
  RowView view;
  view.name = list.Items[index];
  view.state = rowStateText(source);
  view.problem = !source.applicable() && source.state != RowState::Unknown;
  const auto measure = [this](std::string_view text) {
    return m_view.textWidth(ControlId::CSFiles, text);
  };
  int nameWidth = m_view.textArea(ControlId::CSFiles).width - 2 * scaled(layout::kRowTextMargin);
  if (!view.state.empty()) nameWidth -= measure(view.state) + scaled(layout::kRowGap);
  const FittedText fitted = fitText(view.name, nameWidth, 1, measure);
  view.shownName = fitted.lines.empty() ? std::string() : fitted.lines.front();
  view.toolTip = fitted.elided ? view.name : std::string(tr(texts::kListHint));

  m_rowSources[index] = source;
  if (m_rows[index] == view) return;
  m_rows[index] = std::move(view);
  m_view.setRow(row, m_rows[index]);
}

void WindowController::refreshControls() {
  const MainWindowState& state = m_model.state();
  setToolTip(ControlId::CSFiles, std::string(tr(texts::kListHint)));
  setVisible(ControlId::Panel, state.PanelVisible);
  setText(ControlId::Einstellen, state.Einstellen.Caption);
  setEnabled(ControlId::Einstellen, state.Einstellen.Enabled);
  setText(ControlId::Original, state.Original.Caption);
  setEnabled(ControlId::Original, state.Original.Enabled);
  setText(ControlId::Beenden, std::string(tr(layout::place(ControlId::Beenden).text)));
  const std::pair<ControlId, bool> switches[] = {{ControlId::NoFire, state.NoFire.On},
                                                 {ControlId::NoGod, state.NoGod.On},
                                                 {ControlId::NoPain, state.NoPain.On},
                                                 {ControlId::NoWeather, state.NoWeather.On}};
  for (const auto& [control, on] : switches) {
    setChecked(control, on);
    setText(control, std::string(texts::switchStateText(on)));
  }
  if (!m_pictureShown || m_shownPicture != state.Image2) {
    m_pictureShown = true;
    m_shownPicture = state.Image2;
    m_view.setPicture(ControlId::Image2, state.Image2);
  }
}

void WindowController::refreshLabels() {
  // With several scripts selected the summary of their states may run down
  // into the room the analysis's line leaves empty, up to the panel.
  const bool several = m_model.state().CSFiles.severalSelected();
  layout::Rect summary = layout::rectOf(ControlId::SCNStatus);
  if (several) summary.height = layout::rectOf(ControlId::Panel).top - summary.top;
  setVisible(ControlId::ChangeInfo, !several);
  setBounds(ControlId::SCNStatus, summary);
  for (const layout::Place& place : layout::kPlaces) {
    if (isLabel(place.id)) showFitted(place.id, labelText(place.id));
  }
}

std::string WindowController::labelText(ControlId control) const {
  const MainWindowState& state = m_model.state();
  switch (control) {
    case ControlId::Info:
      return state.Info.Caption;
    case ControlId::SCNStatus:
      return state.SCNStatus.Caption;
    case ControlId::ChangeInfo:
      return state.ChangeInfo.Caption;
    case ControlId::Marmorkreis:
      if (m_footerFailed) return std::string(tr(texts::kFontsNotInstalled));
      break;
    default:
      break;
  }
  return std::string(tr(layout::place(control).text));
}

void WindowController::showFitted(ControlId control, const std::string& text) {
  Shown& shown = m_shown[control];
  if (shown.source == text) return;
  shown.source = text;
  const TextArea area = m_view.textArea(control);
  const auto measure = [this, control](std::string_view part) {
    return m_view.textWidth(control, part);
  };
  const bool wraps = layout::place(control).wraps;
  if (!wraps && measure(text) <= area.width) {
    // A line that fits keeps its blanks: they place it as the text means.
    setText(control, text);
    setToolTip(control, std::string());
    return;
  }
  const int lines = wraps ? area.height / std::max(1, m_view.lineHeight(control)) : 1;
  const FittedText fitted = fitText(text, area.width, lines, measure);
  std::string joined;
  for (const std::string& line : fitted.lines) {
    if (!joined.empty()) joined += '\n';
    joined += line;
  }
  setText(control, joined);
  setToolTip(control, fitted.elided ? text : std::string());
}

// Tells the view `value` through `tell` unless the control shows it already.
template <typename Value, typename Tell>
void WindowController::told(std::optional<Value>& shown, const Value& value, Tell tell) {
  if (shown == value) return;
  shown = value;
  tell();
}

void WindowController::setText(ControlId control, const std::string& text) {
  told(m_shown[control].text, text, [&] { m_view.setText(control, text); });
}

void WindowController::setEnabled(ControlId control, bool enabled) {
  told(m_shown[control].enabled, enabled, [&] { m_view.setEnabled(control, enabled); });
}

void WindowController::setChecked(ControlId control, bool checked) {
  told(m_shown[control].checked, checked, [&] { m_view.setChecked(control, checked); });
}

void WindowController::setVisible(ControlId control, bool visible) {
  told(m_shown[control].visible, visible, [&] { m_view.setVisible(control, visible); });
}

void WindowController::setToolTip(ControlId control, const std::string& text) {
  told(m_shown[control].toolTip, text, [&] { m_view.setToolTip(control, text); });
}

void WindowController::setBounds(ControlId control, const layout::Rect& rect) {
  told(m_shown[control].bounds, rect, [&] {
    m_view.setBounds(control, rect);
    m_shown[control].source.reset();  // the text is fitted anew into the new room
  });
}

int WindowController::scaled(int length) const {
  // Rounded to the nearest pixel, as the system scales the layout.
  return (length * m_view.dpi() + 48) / 96;
}

}  // namespace glutwacht
