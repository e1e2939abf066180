// The one error type that ends a handler: it carries the German text the player sees.
#pragma once

#include <stdexcept>
#include <string>

namespace glutwacht {

// Raised by file, stream and list operations. The window model catches it in one
// place and shows it in the default error box; the command-line program prints it.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& userText) : std::runtime_error(userText) {}
};

}  // namespace glutwacht
