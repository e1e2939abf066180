// The window's state as it stands before the start-up.
#include "app/MainWindowState.h"

namespace glutwacht {

MainWindowState::MainWindowState() {
  // The hidden text control starts with its design-time text as one line.
  auto designText = std::make_shared<glutwacht::ScriptLineBuffer>();
  designText->Insert(0, u"CSText");
  ScriptLineBuffer = std::move(designText);
}

}  // namespace glutwacht
