// Texts made fit for a terminal, and the words of the window's switches and labels.
#pragma once

#include <string>
#include <string_view>

#include "service/GameSession.h"
#include "text/Catalog.h"

namespace glutwacht::cli {

// A window text with plain line breaks: CR LF, lone CR and lone LF become one
// line break; the breaks that frame a message, empty lines and blanks at line
// ends go.
std::string consoleText(std::string_view windowText);

// A text that must stay on one line, such as a file name: control characters
// (a line break in a name, an escape sequence) are shown as \xNN.
std::string printable(std::string_view text);

// The columns a UTF-8 text takes on a terminal: one per character.
std::size_t textColumns(std::string_view text);

// A problem as the terminal shows it: its text, and the system's reason on a
// line of its own when the text leaves it out.
std::string problemText(const Problem& problem);

// The captions of a switch: on means the script switches that kind of event off.
std::string_view toggleCaption(bool on);

// The analysis's outcome in a word: "editierbar", "nicht editierbar", "ist editiert".
std::string_view editStateCaption(EditState state);

// Why apply and restore change nothing: the scenario folder takes no new files.
std::string scenarioFolderNotWritable(std::string_view folder, std::string_view reason);

// The labels of the four switches, in the window's order.
inline constexpr std::string_view kFireLabel = trLater("Feuergefahr");
inline constexpr std::string_view kGodLabel = trLater("Gotteffekte");
inline constexpr std::string_view kPlagueLabel = trLater("Seuchengefahr");
inline constexpr std::string_view kWeatherLabel = trLater("Wettereffekte");

}  // namespace glutwacht::cli
