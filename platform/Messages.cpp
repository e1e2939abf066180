// The error texts of file operations.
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

}  // namespace glutwacht::messages
