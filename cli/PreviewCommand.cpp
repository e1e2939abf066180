// The preview command: decodes a scenario's map picture as the selection does and writes it out.
#include "cli/PreviewCommand.h"

#include <string>

#include "cli/ConsoleText.h"
#include "cli/ImageWriter.h"
#include "cli/OpenGame.h"
#include "cli/Terminal.h"
#include "text/Catalog.h"

namespace glutwacht::cli {

int runPreview(const CommandLine& line, CliContext& context) {
  Terminal terminal(context);
  OpenedGame game = openGame(line.global, context);
  if (!game.session) return sayGameNotFound(game, terminal);
  GameSession& session = *game.session;
  session.listScripts();
  // A name is a script of the list, never a path: nothing outside the
  // scenario folder is read.
  const ChosenScripts chosen = chooseScripts(session, {{line.previewName}, false});
  for (const Problem& unknown : chosen.unknownNames) terminal.warn(printable(unknown.text));
  if (chosen.scripts.empty()) return kScriptFailed;
  const std::string& script = chosen.scripts.front();

  const MapPicture picture = session.loadMapPicture(script);
  if (picture.problem) {
    terminal.problem(*picture.problem);
    return kScriptFailed;
  }
  const RgbImage& image = *picture.image;
  // As in the window, a picture that is not DXT1 is shown all the same, with a warning.
  if (picture.faulty)
    terminal.problem(problems::mapPictureFaulty(session.folders().mapPicture(script)));
  const std::string scenario = printable(scenarioBaseName(script));
  const std::string size = std::to_string(image.width) + " x " + std::to_string(image.height);
  if (image.width == 0 || image.height == 0) {
    terminal.warn(format(tr("Die Kartengrafik von %1 hat keine Bildpunkte (%2); es wurde kein "
                            "Bild geschrieben."),
                         {scenario, size}));
    return kScriptFailed;
  }
  writeImage(line.previewFile, image, line.previewFormat);
  terminal.say(format(tr("Die Kartengrafik von %1 (%2 Pixel) steht in %3."),
                      {scenario, size, printable(line.previewFile)}));
  return kSuccess;
}

}  // namespace glutwacht::cli
