// The error texts of file operations.
#include "platform/Messages.h"

namespace glutwacht::messages {

Problem fileOpenError(std::string_view path, std::string_view reason) {
  std::string text = "Datei ";
  text.append(path).append(" kann nicht geöffnet werden. ").append(reason);
  return {.code = ProblemCode::Unspecified,
          .text = std::move(text),
          .systemReason = std::string(reason)};
}

Problem fileCreateError(std::string_view path, std::string_view reason) {
  std::string text = "Datei \"";
  text.append(path).append("\" kann nicht erstellt werden. ").append(reason);
  return {.code = ProblemCode::Unspecified,
          .text = std::move(text),
          .systemReason = std::string(reason)};
}

}  // namespace glutwacht::messages
