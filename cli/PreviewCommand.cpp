// The preview command: decodes a scenario's map picture as the selection does and writes it out.
#include "cli/PreviewCommand.h"

#include <ostream>

#include "app/Texts.h"
#include "cli/ConsoleText.h"
#include "cli/GameSession.h"
#include "cli/ImageWriter.h"
#include "platform/FileSystem.h"

namespace glutwacht::cli {
namespace {

std::string baseName(const std::string& name) {
  constexpr std::string_view kExtension = ".cs";
  if (name.size() > kExtension.size() && name.ends_with(kExtension)) {
    return name.substr(0, name.size() - kExtension.size());
  }
  return name;
}

}  // namespace

int runPreview(const CommandLine& line, CliContext& context) {
  GameSession session(context);
  if (!session.open(line.global)) return kSuccess;
  const std::string scenario = baseName(line.previewName);
  const std::string mapPicture = session.state().ScenarioFolder + scenario + "_Color.dds";
  if (!platform::fileExists(mapPicture)) {
    context.err << consoleText(texts::mapPictureMissing(scenario)) << '\n';
    return kScriptFailed;
  }

  bool MapImageFaulty = false;
  const RgbImage image = LoadDxt1Image(mapPicture, MapImageFaulty);
  // As in the window, a picture that is not DXT1 is shown all the same, with a warning.
  if (MapImageFaulty) context.err << consoleText(texts::mapPictureFaulty(mapPicture)) << '\n';
  writeImage(line.previewFile, image, line.previewFormat);
  context.out << "Die Kartengrafik von " << scenario << " (" << image.width << " x " << image.height
              << " Pixel) steht in " << line.previewFile << ".\n";
  return kSuccess;
}

}  // namespace glutwacht::cli
