// The preview command: decodes a scenario's map picture as the selection does and writes it out.
#include "cli/PreviewCommand.h"

#include <ostream>

#include "cli/ConsoleText.h"
#include "cli/ImageWriter.h"
#include "cli/OpenGame.h"

namespace glutwacht::cli {

int runPreview(const CommandLine& line, CliContext& context) {
  std::optional<GameSession> session = openGame(line.global, context);
  if (!session) return kGameNotFound;
  session->listScripts();
  // A name is a script of the list, never a path: nothing outside the
  // scenario folder is read.
  const ChosenScripts chosen = chooseScripts(*session, {{line.previewName}, false}, context);
  if (chosen.scripts.empty()) return kScriptFailed;
  const std::string& script = chosen.scripts.front();

  const MapPicture picture = session->loadMapPicture(script);
  if (picture.problem) {
    context.err << consoleText(picture.problem->text) << '\n';
    return kScriptFailed;
  }
  const RgbImage& image = *picture.image;
  // As in the window, a picture that is not DXT1 is shown all the same, with a warning.
  if (picture.faulty) {
    context.err << consoleText(
                       problems::mapPictureFaulty(session->folders().mapPicture(script)).text)
                << '\n';
  }
  const std::string scenario = printable(scenarioBaseName(script));
  if (image.width == 0 || image.height == 0) {
    context.err << "Die Kartengrafik von " << scenario << " hat keine Bildpunkte (" << image.width
                << " x " << image.height << "); es wurde kein Bild geschrieben.\n";
    return kScriptFailed;
  }
  writeImage(line.previewFile, image, line.previewFormat);
  context.out << "Die Kartengrafik von " << scenario << " (" << image.width << " x " << image.height
              << " Pixel) steht in " << printable(line.previewFile) << ".\n";
  return kSuccess;
}

}  // namespace glutwacht::cli
