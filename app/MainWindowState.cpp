// The window's state as it stands before the start-up.
#include "app/MainWindowState.h"

namespace glutwacht {

MainWindowState::MainWindowState() {
  // The hidden text control starts with its design-time text as one line.
  ScriptLineBuffer.Insert(0, u"CSText");
}

}  // namespace glutwacht
