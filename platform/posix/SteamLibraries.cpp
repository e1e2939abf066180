// The Steam library folders that Steam's libraryfolders.vdf lists.
#include "platform/posix/SteamLibraries.h"

#include <algorithm>
#include <optional>

namespace glutwacht::platform {
namespace {

struct Token {
  enum class Kind { Text, Open, Close } kind = Kind::Text;
  std::string text;
};

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string readQuoted(std::string_view& vdf) {
  std::string text;
  vdf.remove_prefix(1);
  while (!vdf.empty() && vdf.front() != '"') {
    if (vdf.front() == '\\' && vdf.size() > 1) {
      vdf.remove_prefix(1);
      text += vdf.front() == 'n' ? '\n' : vdf.front() == 't' ? '\t' : vdf.front();
    } else {
      text += vdf.front();
    }
    vdf.remove_prefix(1);
  }
  if (!vdf.empty()) vdf.remove_prefix(1);
  return text;
}

// The next token, or nullopt at the end. Conditions such as [$WIN32] are skipped.
std::optional<Token> nextToken(std::string_view& vdf) {
  for (;;) {
    while (!vdf.empty() && isSpace(vdf.front())) vdf.remove_prefix(1);
    if (vdf.empty()) return std::nullopt;
    if (vdf.substr(0, 2) == "//") {
      const std::size_t end = vdf.find('\n');
      vdf.remove_prefix(end == std::string_view::npos ? vdf.size() : end);
      continue;
    }
    const char c = vdf.front();
    if (c == '{' || c == '}') {
      vdf.remove_prefix(1);
      return Token{.kind = c == '{' ? Token::Kind::Open : Token::Kind::Close, .text = {}};
    }
    if (c == '"') return Token{.kind = Token::Kind::Text, .text = readQuoted(vdf)};
    std::size_t length = 0;
    while (length < vdf.size() && !isSpace(vdf[length]) && vdf[length] != '{' &&
           vdf[length] != '}' && vdf[length] != '"') {
      ++length;
    }
    const std::string word(vdf.substr(0, length));
    vdf.remove_prefix(length);
    if (word.front() != '[') return Token{.kind = Token::Kind::Text, .text = word};
  }
}

bool isNumber(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isPathKey(std::string_view key) {
  return key.size() == 4 && std::equal(key.begin(), key.end(), "path", [](char a, char b) {
           return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
         });
}

}  // namespace

std::vector<std::string> steamLibraryFolders(std::string_view libraryFoldersVdf) {
  std::vector<std::string> folders;
  std::optional<std::string> key;
  int depth = 0;
  while (std::optional<Token> token = nextToken(libraryFoldersVdf)) {
    if (token->kind != Token::Kind::Text) {
      depth += token->kind == Token::Kind::Open ? 1 : -1;
      key.reset();
    } else if (!key) {
      key = std::move(token->text);
    } else {
      const bool library = (depth == 2 && isPathKey(*key)) || (depth == 1 && isNumber(*key));
      if (library && !token->text.empty()) folders.push_back(std::move(token->text));
      key.reset();
    }
  }
  return folders;
}

}  // namespace glutwacht::platform
