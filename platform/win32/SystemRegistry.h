// The Windows registry, read with read access only.
#pragma once

#include "platform/Registry.h"

namespace glutwacht::platform {

// Reading needs no administrator rights, unlike full access.
class SystemRegistry : public Registry {
 public:
  std::optional<RegistryValue> value(RegistryRoot root, RegistryView view, std::string_view key,
                                     std::string_view name) const override;
  std::vector<std::string> subkeys(RegistryRoot root, RegistryView view,
                                   std::string_view key) const override;
};

}  // namespace glutwacht::platform
