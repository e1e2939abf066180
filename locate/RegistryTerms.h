// The registry's terms in locate's namespace: the search reads the system's
// registry and the ones Wine keeps in a prefix through platform's one interface.
#pragma once

#include "platform/Registry.h"

namespace glutwacht::locate {

using platform::isTextType;
using platform::readRegistryText;
using platform::Registry;
using platform::RegistryRoot;
using platform::RegistryText;
using platform::RegistryValue;
using platform::RegistryView;
using platform::textOf;
namespace registryType = platform::registryType;

}  // namespace glutwacht::locate
