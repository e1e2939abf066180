// Boxes written to standard error for a run without a player.
#include "app/StandardErrorDialogs.h"

#include <cstdio>

namespace glutwacht {

std::string boxAsLine(const std::string& caption, const std::string& text) {
  std::string line = caption + ": ";
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      line += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += text[i];
    }
  }
  return line;
}

void StandardErrorDialogs::show(const Message& message) {
  const std::string line = boxAsLine(message.caption, message.text) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

bool StandardErrorDialogs::confirm(const std::string& caption, const std::string& text) {
  show({MessageKind::Information, caption, text});
  return false;
}

}  // namespace glutwacht
