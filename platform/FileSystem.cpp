// The file-system operations that every system runs alike, over the system's own.
#include "platform/FileSystem.h"

#include "platform/Error.h"
#include "text/Catalog.h"

namespace glutwacht::platform {

SmallFile readSmallFile(const std::string& path) {
  // Registry files of large Wine prefixes run to a few megabytes; a file far
  // larger is none of the files read this way.
  constexpr std::uint64_t kLargestFile = 256 * 1024 * 1024;
  const PathKind found = pathKind(path);
  switch (found.kind) {
    case PathKind::Kind::Missing:
      return {};
    case PathKind::Kind::Unknown:
      return {.present = true, .text = {}, .problem = systemProblem(found.error)};
    case PathKind::Kind::Folder:
    case PathKind::Kind::Other:
      return {
          .present = true, .text = {}, .problem = Problem{.text = std::string(tr("keine Datei"))}};
    case PathKind::Kind::File:
      break;
  }
  if (found.size > kLargestFile) {
    return {.present = true,
            .text = {},
            .problem = Problem{.text = std::string(tr("zu groß für eine Datei dieser Art"))}};
  }
  try {
    return {.present = true, .text = readWholeFile(path), .problem = {}};
  } catch (const Error& error) {
    return {.present = true, .text = {}, .problem = error.problem()};
  }
}

Problem systemProblem(int code) {
  std::string reason = systemErrorText(code);
  return {.code = ProblemCode::Unspecified, .text = reason, .systemReason = reason};
}

}  // namespace glutwacht::platform
