// The error texts of file and list operations.
#include "platform/Messages.h"

namespace glutwacht::messages {

std::string fileOpenError(std::string_view path, std::string_view reason) {
  std::string text = "Datei ";
  text.append(path).append(" kann nicht geöffnet werden. ").append(reason);
  return text;
}

std::string fileCreateError(std::string_view path, std::string_view reason) {
  std::string text = "Datei \"";
  text.append(path).append("\" kann nicht erstellt werden. ").append(reason);
  return text;
}

std::string listIndexError(int index) {
  return "Listenindex außerhalb des gültigen Bereichs (" + std::to_string(index) + ")";
}

std::string withClosingFullStop(std::string_view text) {
  std::string result(text);
  // Compared as the toolkit compares characters: by code unit, so every letter,
  // digit and umlaut sorts after "." while "!" and ")" do not.
  if (!result.empty() && static_cast<unsigned char>(result.back()) > '.') result += '.';
  return result;
}

}  // namespace glutwacht::messages
