// The four switches of the settings panel: which kinds of events the script switches off.
#pragma once

namespace glutwacht {

// true is the switch's "on" state ("deaktiviert"): the script switches that
// kind of event off. false ("möglich"): the events may happen.
struct EventToggles {
  bool NoFire = false;     // fire and building collapse
  bool NoGod = false;      // god events
  bool NoPain = false;     // plague
  bool NoWeather = false;  // weather

  bool operator==(const EventToggles&) const = default;
};

}  // namespace glutwacht
