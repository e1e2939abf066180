// The one error type that ends a handler: it carries the German text the player sees.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace glutwacht {

// Raised by file, stream and list operations. The window model catches it in one
// place and shows it in the default error box; the command-line program prints it.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& userText, std::string systemReason = {})
      : std::runtime_error(userText), m_systemReason(std::move(systemReason)) {}

  // What the system said, where the player's text leaves it out (the window's
  // "Stream-Schreibfehler"); empty when the text says it already or none is known.
  const std::string& systemReason() const { return m_systemReason; }

 private:
  std::string m_systemReason;
};

}  // namespace glutwacht
