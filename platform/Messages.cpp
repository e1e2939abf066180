// The error texts of file operations.
#include "platform/Messages.h"

#include "text/Catalog.h"

namespace glutwacht::messages {

Problem fileOpenError(std::string_view path, std::string_view reason) {
  std::string text = format(tr("Datei %1 kann nicht geöffnet werden. %2"), {path, reason});
  return {.code = ProblemCode::Unspecified,
          .text = std::move(text),
          .systemReason = std::string(reason)};
}

Problem fileCreateError(std::string_view path, std::string_view reason) {
  std::string text = format(tr("Datei \"%1\" kann nicht erstellt werden. %2"), {path, reason});
  return {.code = ProblemCode::Unspecified,
          .text = std::move(text),
          .systemReason = std::string(reason)};
}

}  // namespace glutwacht::messages
