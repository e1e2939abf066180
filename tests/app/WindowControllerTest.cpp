// The window's controller driven as a player drives the window, on a copy of the sample game,
// checked by what each control of a window without a toolkit was told.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "FakeWindowView.h"
#include "app/WindowController.h"
#include "support/RecordingDialogs.h"
#include "support/Sandbox.h"
#include "text/Catalog.h"

namespace glutwacht::testing {
namespace {

using layout::ControlId;

// The sample game's scripts in the list's order.
enum Row : int {
  kAlexandria,
  kCaesarea,  // its scenario file is missing
  kCarthago,
  kCorduba,  // edited: no gods
  kGallischeKueste,
  kLondinium,
  kMediolanum,  // its map is not DXT1
  kNarona,      // not editable
  kRoma,        // edited: no fire, no weather
  kSyracusae,
  kTarraco,
  kTingis,  // its map is missing
};

class window_controller : public Sandbox {
 protected:
  window_controller() {
    std::filesystem::copy(fromUtf8(GLUTWACHT_DEMO_DIR), root() / "game",
                          std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(root() / "documents");
  }

  ProgramEnvironment environment() const {
    ProgramEnvironment environment;
    environment.readInstallLocation = [this] { return path("game"); };
    environment.documentsFolder = [this] { return path("documents"); };
    environment.manualPdf = "%PDF-1.4 manual";
    return environment;
  }

  // The window as the program opens it: the start-up, the fonts (the two
  // install results), every row worked out.
  WindowController& open(std::int32_t displayFont = 1, std::int32_t footerFont = 2) {
    view = {};
    m_controller = std::make_unique<WindowController>(view, dialogs, environment());
    EXPECT_EQ(m_controller->start(), StartupResult::Completed);
    m_controller->applyFontStep(displayFont, footerFont);
    while (m_controller->tick()) {
    }
    return *m_controller;
  }

  std::string text(ControlId id) const { return view[id].text; }
  std::string stateOf(int row) const { return view.rows.at(static_cast<std::size_t>(row)).state; }
  std::string script(std::string_view name) const {
    return read("game/Data/Scenarios/" + std::string(name));
  }
  std::vector<std::string> switchesOn() const {
    std::vector<std::string> on;
    for (const ControlId id : layout::kSwitches) {
      if (view[id].checked) on.emplace_back(layout::place(id).name);
    }
    return on;
  }

  FakeWindowView view;
  RecordingDialogs dialogs;
  std::unique_ptr<WindowController> m_controller;
};

TEST_F(window_controller, opens_on_the_first_script_and_tells_every_control_its_state) {
  open();
  EXPECT_EQ(text(ControlId::Info), "Alexandria");
  EXPECT_EQ(text(ControlId::SCNStatus), "Imperium Kampagne");
  EXPECT_EQ(text(ControlId::ChangeInfo), "  editierbar");
  EXPECT_EQ(text(ControlId::Einstellen), "Einstellungen festlegen");
  EXPECT_TRUE(view[ControlId::Einstellen].enabled);
  EXPECT_EQ(text(ControlId::Original), "Original wieder herstellen");
  EXPECT_TRUE(view[ControlId::Original].enabled);
  EXPECT_EQ(text(ControlId::Beenden), "Beenden");
  EXPECT_EQ(text(ControlId::FeuergefahrLabel), "Feuergefahr");
  EXPECT_EQ(text(ControlId::WettereffekteLabel), "Wettereffekte");
  EXPECT_TRUE(view[ControlId::Panel].visible);
  EXPECT_TRUE(switchesOn().empty());
  EXPECT_EQ(text(ControlId::NoFire), "möglich");
  ASSERT_TRUE(view.picture);
  EXPECT_EQ(view[ControlId::CSFiles].toolTip,
            "Alle CS Dateien des Szenarioordners, ausser den Tutorialmissionen. Wählen Sie eine "
            "Datei aus um sie zu bearbeiten.");
  // The maker's notice, broken into the footer's lines at blanks.
  EXPECT_EQ(text(ControlId::Marmorkreis),
            "Glutwacht, von Spielern für Spieler\ngemacht. Benutzung ohne Gewähr.");

  ASSERT_EQ(view.rows.size(), 12u);
  EXPECT_EQ(view.rows[kAlexandria].name, "Alexandria.cs");
  EXPECT_EQ(view.selection, std::vector<int>{kAlexandria});
  EXPECT_EQ(view.currentRow, kAlexandria);
  const std::array<std::pair<Row, std::string_view>, 6> states{{{kAlexandria, "editierbar"},
                                                                {kCaesarea, "Datei fehlt"},
                                                                {kCorduba, "ohne Götter"},
                                                                {kNarona, "nicht editierbar"},
                                                                {kRoma, "ohne Feuer, Wetter"},
                                                                {kTingis, "Datei fehlt"}}};
  for (const auto& [row, state] : states) {
    EXPECT_EQ(stateOf(row), state) << row;
    EXPECT_EQ(view.rows[static_cast<std::size_t>(row)].problem,
              state == "Datei fehlt" || state == "nicht editierbar")
        << row;
  }
  EXPECT_TRUE(dialogs.shown.empty());
}

// The same road in English: every control, row and box speaks it, and no German is left.
class english_window_controller : public window_controller {
 protected:
  english_window_controller() { setLanguage(Language::English); }
  ~english_window_controller() override { setLanguage(Language::German); }

  // German letters, or a word only German has, in any text the window shows.
  static std::string germanIn(const std::string& text) {
    for (const char* german : {"ä", "ö", "ü", "ß", "Ä", "Ö", "Ü", "nicht", "Datei", "Skript",
                               "wurde", " und ", "Einstellungen", "Kampagne", "ohne "}) {
      if (text.find(german) != std::string::npos) return german;
    }
    return {};
  }
  void expectNoGermanShown() const {
    for (const layout::Place& place : layout::kPlaces) {
      EXPECT_EQ(germanIn(text(place.id)), "") << place.name << ": " << text(place.id);
      EXPECT_EQ(germanIn(view[place.id].toolTip), "") << place.name;
    }
    for (const RowView& row : view.rows) EXPECT_EQ(germanIn(row.state), "") << row.name;
    for (const Message& box : dialogs.shown) {
      EXPECT_EQ(germanIn(box.caption + box.text), "") << box.caption << ": " << box.text;
    }
  }
};

TEST_F(english_window_controller, the_main_road_speaks_english_throughout) {
  WindowController& window = open();
  EXPECT_EQ(text(ControlId::SCNStatus), "Empire campaign");
  EXPECT_EQ(text(ControlId::ChangeInfo), "  editable");
  EXPECT_EQ(text(ControlId::Einstellen), "Apply settings");
  EXPECT_EQ(text(ControlId::Original), "Restore original");
  EXPECT_EQ(text(ControlId::Beenden), "Exit");
  EXPECT_EQ(text(ControlId::FeuergefahrLabel), "Fire risk");
  EXPECT_EQ(text(ControlId::NoFire), "allowed");
  EXPECT_EQ(stateOf(kCaesarea), "file missing");
  EXPECT_EQ(stateOf(kCorduba), "no gods");
  EXPECT_EQ(stateOf(kRoma), "no fire, weather");
  EXPECT_EQ(stateOf(kNarona), "not editable");
  expectNoGermanShown();

  window.rowClicked(kLondinium, {});
  window.switchFlipped(ControlId::NoFire, true);
  EXPECT_EQ(text(ControlId::NoFire), "disabled");
  window.buttonClicked(ControlId::Einstellen);
  ASSERT_EQ(dialogs.texts(), std::vector<std::string>{"\r\nThe changed file was written.\r\n"});
  EXPECT_EQ(dialogs.shown[0].caption, "Information");
  EXPECT_EQ(text(ControlId::ChangeInfo), "is edited");
  EXPECT_EQ(text(ControlId::Einstellen), "  Change settings");
  EXPECT_EQ(stateOf(kLondinium), "no fire");

  dialogs.answers.push_back(true);
  window.buttonClicked(ControlId::Original);
  ASSERT_EQ(dialogs.shown.size(), 3u);
  EXPECT_EQ(dialogs.shown[1].text, "\r\nReally replace the selected file with its original?\r\n");
  EXPECT_EQ(dialogs.shown[2].text, "\r\nThe original file was restored.\r\n");

  window.rowClicked(kCaesarea, {});
  ASSERT_EQ(dialogs.shown.size(), 4u);
  EXPECT_NE(dialogs.shown[3].text.find("The scenario file (Caesarea.scn) was not found."),
            std::string::npos)
      << dialogs.shown[3].text;
  expectNoGermanShown();
}

TEST_F(window_controller, a_first_edit_and_a_rewrite_show_the_script_as_it_now_stands) {
  WindowController& window = open();
  window.rowClicked(kLondinium, {});
  EXPECT_EQ(text(ControlId::Info), "Londinium");
  EXPECT_EQ(text(ControlId::SCNStatus), "Republik Kampagne");
  const std::string original = script("Londinium.cs");

  window.switchFlipped(ControlId::NoFire, true);
  window.switchFlipped(ControlId::NoWeather, true);
  EXPECT_EQ(text(ControlId::NoFire), "deaktiviert");
  window.buttonClicked(ControlId::Einstellen);
  ASSERT_EQ(dialogs.texts(),
            std::vector<std::string>{"\r\nDie geänderte Datei wurde erfolgreich geschrieben!\r\n"});
  EXPECT_EQ(dialogs.shown[0].kind, MessageKind::Information);
  EXPECT_EQ(text(ControlId::ChangeInfo), "ist editiert");
  EXPECT_EQ(text(ControlId::Einstellen), "  Einstellungen ändern");
  EXPECT_EQ(switchesOn(), (std::vector<std::string>{"NoFire", "NoWeather"}));
  EXPECT_EQ(stateOf(kLondinium), "ohne Feuer, Wetter");
  EXPECT_EQ(read("game/Data/CSSavePfad/Londinium.cs"), original);
  // Space or Return right after must not reach the restore button.
  EXPECT_EQ(view.focus, ControlId::Einstellen);

  window.switchFlipped(ControlId::NoFire, false);
  window.switchFlipped(ControlId::NoPain, true);
  window.buttonClicked(ControlId::Einstellen);
  EXPECT_EQ(stateOf(kLondinium), "ohne Seuchen, Wetter");
  EXPECT_EQ(switchesOn(), (std::vector<std::string>{"NoPain", "NoWeather"}));
  EXPECT_NE(script("Londinium.cs").find("game.SetPlagueEvents(false);"), std::string::npos);
}

TEST_F(window_controller, a_restore_follows_the_answer) {
  struct Case {
    Row row;
    std::string_view name;
    bool yes;
    std::string_view changeInfo;
    std::string_view state;
    std::size_t boxes;
  };
  for (const Case& c : {Case{kCarthago, "Carthago.cs", false, "ist editiert", "ohne Wetter", 1},
                        Case{kLondinium, "Londinium.cs", true, "  editierbar", "editierbar", 2}}) {
    SCOPED_TRACE(c.yes);
    WindowController& window = open();
    const std::string original = script(c.name);
    window.rowClicked(c.row, {});
    window.switchFlipped(ControlId::NoWeather, true);
    window.buttonClicked(ControlId::Einstellen);
    const std::string edited = script(c.name);
    ASSERT_NE(edited, original);
    dialogs.shown.clear();
    dialogs.answers.push_back(c.yes);
    window.buttonClicked(ControlId::Original);
    ASSERT_EQ(dialogs.shown.size(), c.boxes);
    EXPECT_EQ(dialogs.shown[0].text,
              "\r\nSoll die ausgewählte Datei wirklich durch das Original ersetzt werden ?\r\n");
    EXPECT_EQ(text(ControlId::ChangeInfo), c.changeInfo);
    EXPECT_EQ(stateOf(c.row), c.state);
    EXPECT_EQ(script(c.name) == original, c.yes);
    EXPECT_EQ(switchesOn().empty(), c.yes);
    EXPECT_EQ(view.currentRow, c.row);
    if (c.yes) {
      EXPECT_EQ(dialogs.shown[1].text, "\r\nDie Originaldatei wurde wieder hergestellt.\r\n");
    }
  }
}

// A scenario the game cannot run says why, and the list keeps the keyboard's
// focus so that the arrow keys go on from it.
TEST_F(window_controller,
       missing_companions_and_a_faulty_map_warn_and_leave_the_focus_on_the_list) {
  struct Case {
    Row row;
    std::string_view warning;
    bool panel;
  };
  const std::string folder = path("game") + "Data/Scenarios/";
  const Case cases[] = {
      {kCaesarea,
       "Es konnte keine Szenariodatei (Caesarea.scn) gefunden werden. Ohne diese Datei ist das "
       "Szeanrio nicht lauffähig!",
       false},
      {kTingis,
       "Es konnte keine Kartengrafik (Tingis_Color.dds) gefunden werden. Ohne diese Grafik ist "
       "das Szenario nicht lauffähig!",
       false},
      {kMediolanum, "", true},
  };
  WindowController& window = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    dialogs.shown.clear();
    view.focus = ControlId::Einstellen;
    window.rowClicked(c.row, {});
    ASSERT_FALSE(dialogs.shown.empty());
    const Message& box = dialogs.shown.back();
    EXPECT_EQ(box.kind, MessageKind::FileError);
    EXPECT_EQ(box.caption, "Dateifehler");
    if (c.warning.empty()) {
      EXPECT_NE(box.text.find("Mediolanum_Color.dds ist fehlerhaft!"), std::string::npos);
    } else {
      EXPECT_EQ(box.text, c.warning);
    }
    EXPECT_EQ(view[ControlId::Panel].visible, c.panel);
    EXPECT_EQ(text(ControlId::ChangeInfo), "  editierbar");
    EXPECT_EQ(view.focus, ControlId::CSFiles);
  }
  window.listKey(ListKey::Down, {});
  EXPECT_EQ(text(ControlId::Info), "Narona");  // the row below Mediolanum
}

TEST_F(window_controller, the_arrow_keys_home_end_and_the_type_ahead_select_one_row) {
  WindowController& window = open();
  window.listKey(ListKey::End, {});
  EXPECT_EQ(view.currentRow, kTingis);
  window.listKey(ListKey::Down, {});  // stays on the last row
  EXPECT_EQ(view.currentRow, kTingis);
  window.listKey(ListKey::Home, {});
  EXPECT_EQ(text(ControlId::Info), "Alexandria");
  window.listKey(ListKey::PageDown, {});
  EXPECT_EQ(view.currentRow, 9);  // a page of ten rows, the last one kept in view
  window.typedAhead(kRoma);
  EXPECT_EQ(text(ControlId::Info), "Roma");
  EXPECT_EQ(view.selection, std::vector<int>{kRoma});
}

TEST_F(window_controller, ctrl_shift_and_ctrl_a_select_several_rows_and_one_panel_serves_them_all) {
  WindowController& window = open();
  window.rowClicked(kCarthago, {});
  window.rowClicked(kLondinium, {.control = true});
  EXPECT_EQ(view.selection, (std::vector<int>{kCarthago, kLondinium}));
  EXPECT_EQ(text(ControlId::Info), "2 Skripte ausgewählt");
  EXPECT_EQ(text(ControlId::SCNStatus), "2 editierbar");
  EXPECT_FALSE(view[ControlId::ChangeInfo].visible);
  EXPECT_EQ(view.focus, ControlId::CSFiles);

  // Shift from the last row clicked alone down to Gallische Küste.
  window.rowClicked(kCarthago, {});
  window.rowClicked(kGallischeKueste, {.shift = true});
  EXPECT_EQ(view.selection, (std::vector<int>{kCarthago, kCorduba, kGallischeKueste}));
  window.listKey(ListKey::Down, {.shift = true});
  EXPECT_EQ(view.selection, (std::vector<int>{kCarthago, kCorduba, kGallischeKueste, kLondinium}));
  // Ctrl with a click takes a row out again.
  window.rowClicked(kCorduba, {.control = true});
  EXPECT_EQ(view.selection, (std::vector<int>{kCarthago, kGallischeKueste, kLondinium}));

  window.listKey(ListKey::SelectAll, {});
  EXPECT_EQ(view.selection.size(), 12u);
  EXPECT_EQ(text(ControlId::Info), "12 Skripte ausgewählt");
  // The summary runs into the room below it instead of being cut after two lines.
  EXPECT_EQ(text(ControlId::SCNStatus),
            "5 editierbar, 2\neditiert, 3 nicht\neditierbar, 2 mit\nfehlender Datei");
  EXPECT_TRUE(view[ControlId::SCNStatus].toolTip.empty());
  EXPECT_TRUE(dialogs.shown.empty());  // warnings come only for a scenario selected alone

  window.rowClicked(kRoma, {});
  EXPECT_EQ(view.selection, std::vector<int>{kRoma});
  EXPECT_TRUE(view[ControlId::ChangeInfo].visible);
  EXPECT_EQ(view[ControlId::SCNStatus].bounds, layout::rectOf(ControlId::SCNStatus));
}

// Every row of a batch shows its new state at once, not only the row with the focus.
TEST_F(window_controller, after_a_batch_every_row_shows_its_new_state) {
  WindowController& window = open();
  window.rowClicked(kAlexandria, {});
  window.rowClicked(kCarthago, {.shift = true});
  window.rowClicked(kLondinium, {.control = true});
  window.switchFlipped(ControlId::NoWeather, true);
  // The summary opens over rows that show already what it tells.
  std::vector<std::string> statesUnderTheSummary;
  dialogs.whenShown = [&] {
    if (dialogs.shown.empty()) return;  // the question before the batch
    statesUnderTheSummary = {stateOf(kAlexandria), stateOf(kCarthago), stateOf(kLondinium)};
  };
  window.buttonClicked(ControlId::Einstellen);
  EXPECT_EQ(statesUnderTheSummary,
            (std::vector<std::string>{"ohne Wetter", "ohne Wetter", "ohne Wetter"}));
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[0].text, "\r\nEinstellungen für 4 Skripte festlegen?\r\n");
  EXPECT_NE(dialogs.shown[1].text.find("3 von 4 Skripten wurden geändert."), std::string::npos)
      << dialogs.shown[1].text;
  for (const Row row : {kAlexandria, kCarthago, kLondinium}) {
    EXPECT_EQ(stateOf(row), "ohne Wetter") << row;
  }
  EXPECT_EQ(stateOf(kCaesarea), "Datei fehlt");
  EXPECT_EQ(text(ControlId::SCNStatus), "3 editiert, 1 mit\nfehlender Datei");

  dialogs.answers.push_back(true);
  window.buttonClicked(ControlId::Original);
  for (const Row row : {kAlexandria, kCarthago, kLondinium}) {
    EXPECT_EQ(stateOf(row), "editierbar") << row;
  }
}

TEST_F(window_controller, the_font_step_gives_each_control_its_look) {
  struct Case {
    std::int32_t display;
    std::int32_t footer;
    std::optional<std::string> face;  // the window's and its followers'
    std::optional<std::string> footerFace;
    bool footerFollowsWindow;  // the footer has the window's size and colour
    bool failureText;
  };
  const std::string display(kDisplayFontFamily);
  const std::string footer(kFooterFontFamily);
  const Case cases[] = {
      {1, 2, display, footer, true, false},
      {1, 0, display, "Calibri", true, true},
      // The footer got its own face before the window fell back: it keeps the
      // window's font from before the step.
      {0, 2, "Calibri", footer, false, false},
      {0, 0, "Calibri", "Calibri", true, true},
      {-1, -1, std::nullopt, std::nullopt, false, false},
      {-1, 0, std::nullopt, "Calibri", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.display) + "/" + std::to_string(c.footer));
    open(c.display, c.footer);
    const bool changed = c.face.has_value();
    const FontLook window = changed ? FontLook{c.face, 11, 0x202020} : FontLook{};
    EXPECT_EQ(view[ControlId::Main].font, window);
    for (const ControlId follower :
         {ControlId::NoFire, ControlId::NoGod, ControlId::SCNStatus, ControlId::CSFiles,
          ControlId::Einstellen, ControlId::FeuergefahrLabel, ControlId::ChangeInfo}) {
      EXPECT_EQ(view[follower].font, window) << layout::place(follower).name;
    }
    const FontLook info = changed ? FontLook{c.face, 15, 0x202020} : FontLook{};
    EXPECT_EQ(view[ControlId::Info].font, info);
    const FontLook base = c.footerFollowsWindow ? window : FontLook{};
    const FontLook footerLook{c.footerFace, base.pointSize, base.colour};
    EXPECT_EQ(view[ControlId::Marmorkreis].font, footerLook);
    EXPECT_EQ(text(ControlId::Marmorkreis).starts_with("Die vorgesehenen Schriftarten"),
              c.failureText);
  }
}

// A name longer than its row and its label: whole lines, the rest elided, and
// the whole name as the tooltip.
TEST_F(window_controller, a_long_name_is_cut_with_an_ellipsis_and_shown_whole_as_its_tooltip) {
  const std::string name =
      "Die lange Reise des Kaisers von Alexandria nach Londinium und zurück über Rom";
  for (const char* suffix : {".cs", ".scn", "_Color.dds"}) {
    std::filesystem::copy_file(
        root() / "game/Data/Scenarios" / ("Alexandria" + std::string(suffix)),
        root() / "game/Data/Scenarios" / fromUtf8(name + suffix));
  }
  WindowController& window = open();
  const auto found = std::find_if(view.rows.begin(), view.rows.end(),
                                  [&](const RowView& row) { return row.name == name + ".cs"; });
  ASSERT_NE(found, view.rows.end());
  EXPECT_TRUE(found->shownName.ends_with("…")) << found->shownName;
  EXPECT_EQ(found->toolTip, name + ".cs");
  EXPECT_EQ(view.rows[0].toolTip.substr(0, 10), "Alle CS Da");  // a name that fits: the hint

  window.rowClicked(static_cast<int>(found - view.rows.begin()), {});
  // Info holds four lines of 21 letters.
  EXPECT_EQ(text(ControlId::Info),
            "Die lange Reise des\nKaisers von\nAlexandria nach\nLondinium und zurück…");
  EXPECT_EQ(view[ControlId::Info].toolTip, name);
}

TEST_F(window_controller, an_error_in_a_handler_shows_the_default_box_and_the_window_goes_on) {
  WindowController& window = open();
  std::filesystem::remove(root() / "game/Data/Scenarios/Narona.cs");
  window.rowClicked(kNarona, {});
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].kind, MessageKind::HandlerError);
  EXPECT_EQ(dialogs.shown[0].caption, "Glutwacht 2.3");
  EXPECT_NE(dialogs.shown[0].text.find("Narona.cs"), std::string::npos);
  EXPECT_FALSE(view[ControlId::Einstellen].enabled);
  EXPECT_FALSE(view.closed);
  window.rowClicked(kAlexandria, {});
  EXPECT_TRUE(view[ControlId::Einstellen].enabled);
}

TEST_F(window_controller, rows_are_worked_out_a_few_a_tick_and_never_while_a_box_is_open) {
  m_controller = std::make_unique<WindowController>(view, dialogs, environment());
  WindowController& window = *m_controller;
  ASSERT_EQ(window.start(), StartupResult::Completed);
  EXPECT_EQ(view.rows.size(), 12u);
  EXPECT_EQ(stateOf(kAlexandria), "editierbar");  // the selected script is known at once
  EXPECT_EQ(stateOf(kRoma), "");
  EXPECT_GT(view.ticksStarted, 0);
  EXPECT_TRUE(window.tick());
  EXPECT_EQ(stateOf(kCorduba), "ohne Götter");
  EXPECT_EQ(stateOf(kRoma), "");

  bool tickedInBox = true;
  dialogs.whenShown = [&] { tickedInBox = window.tick(); };
  window.rowClicked(kCaesarea, {});
  EXPECT_FALSE(tickedInBox);
  EXPECT_EQ(stateOf(kRoma), "");
  dialogs.whenShown = {};
  while (window.tick()) {
  }
  EXPECT_EQ(stateOf(kRoma), "ohne Feuer, Wetter");
}

TEST_F(window_controller, quit_closes_the_window_without_a_question) {
  WindowController& window = open();
  window.buttonClicked(ControlId::Beenden);
  EXPECT_TRUE(view.closed);
  EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace glutwacht::testing
