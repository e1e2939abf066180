// Reading Valve's KeyValues text files (.vdf, .acf).
#include "locate/Vdf.h"

#include <algorithm>
#include <optional>

#include "text/AsciiCase.h"
#include "text/Catalog.h"

namespace glutwacht::locate {
namespace {

// Steam's files nest four or five levels; anything far deeper is no file of Steam's.
constexpr int kDeepestBlock = 32;

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

struct Token {
  enum class Kind { Text, Open, Close } kind = Kind::Text;
  std::string text;
};

// Hands out one token at a time from a view that shrinks from the front, so the text must outlive
// the Reader. Each Token owns a copy of its characters.
class Reader {
 public:
  explicit Reader(std::string_view text) : m_rest(text) {}

  // The next token, or nullopt at the end or at damage (then damage() says which).
  std::optional<Token> next() {
    for (;;) {
      while (!m_rest.empty() && isSpace(m_rest.front())) m_rest.remove_prefix(1);
      if (m_rest.empty()) return std::nullopt;
      if (m_rest.substr(0, 2) == "//") {
        // On a last line without '\n' find gives npos, and the smaller size drops the rest.
        // Otherwise the '\n' stays and is skipped as space in the next round.
        m_rest.remove_prefix(std::min(m_rest.find('\n'), m_rest.size()));
        continue;
      }
      const char c = m_rest.front();
      if (c == '{' || c == '}') {
        m_rest.remove_prefix(1);
        return Token{.kind = c == '{' ? Token::Kind::Open : Token::Kind::Close, .text = {}};
      }
      if (c == '"') return quoted();
      // The character at the front is no space, brace or quote here, so the word gets at least one
      // character and word.front() below is valid.
      std::size_t length = 0;
      while (length < m_rest.size() && !isSpace(m_rest[length]) && m_rest[length] != '{' &&
             m_rest[length] != '}' && m_rest[length] != '"') {
        ++length;
      }
      std::string word(m_rest.substr(0, length));
      m_rest.remove_prefix(length);
      if (word.front() != '[') return Token{.kind = Token::Kind::Text, .text = std::move(word)};
    }
  }

  const std::string& damage() const { return m_damage; }
  // The first damage is kept. For "path" followed by an unclosed text, quoted() reports the
  // missing quote, and readBlock()'s later report of a key without a value changes nothing.
  void setDamage(std::string text) {
    if (m_damage.empty()) m_damage = std::move(text);
  }

 private:
  std::optional<Token> quoted() {
    std::string text;
    m_rest.remove_prefix(1);
    while (!m_rest.empty() && m_rest.front() != '"') {
      // A backslash takes the next character with it, so \" does not end the text and D:\\Games
      // becomes D:\Games. As the file's last character it is kept as it is, and the missing quote
      // is reported below.
      if (m_rest.front() == '\\' && m_rest.size() > 1) {
        m_rest.remove_prefix(1);
        const char e = m_rest.front();
        text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
      } else {
        text += m_rest.front();
      }
      m_rest.remove_prefix(1);
    }
    if (m_rest.empty()) {
      setDamage(std::string(tr("ein Text endet nicht (das schließende Anführungszeichen fehlt)")));
      return std::nullopt;
    }
    m_rest.remove_prefix(1);
    return Token{.kind = Token::Kind::Text, .text = std::move(text)};
  }

  std::string_view m_rest;
  std::string m_damage;
};

// Reads entries up to the closing brace of the block (depth > 0) or the end of
// the file (depth 0). False when the file is damaged.
bool readBlock(Reader& reader, std::vector<VdfEntry>& entries, int depth) {
  while (std::optional<Token> token = reader.next()) {
    if (token->kind == Token::Kind::Close) {
      if (depth > 0) return true;
      reader.setDamage(std::string(tr("eine schließende Klammer „}“ zu viel")));
      return false;
    }
    if (token->kind == Token::Kind::Open) {
      reader.setDamage(std::string(tr("eine Klammer „{“ ohne Schlüssel davor")));
      return false;
    }
    VdfEntry entry{.key = std::move(token->text), .text = {}, .children = {}, .isBlock = false};
    std::optional<Token> value = reader.next();
    if (!value || value->kind == Token::Kind::Close) {
      reader.setDamage(format(tr("der Schlüssel „%1“ hat keinen Wert"), {entry.key}));
      return false;
    }
    if (value->kind == Token::Kind::Text) {
      entry.text = std::move(value->text);
      entries.push_back(std::move(entry));
      continue;
    }
    // Bounds the recursion: blocks at depths 1 to 32 are read, one at depth 33 is refused before
    // its content is looked at.
    if (depth + 1 > kDeepestBlock) {
      reader.setDamage(std::string(tr("zu tief verschachtelt")));
      return false;
    }
    entry.isBlock = true;
    const bool whole = readBlock(reader, entry.children, depth + 1);
    // Added before `whole` is checked, so that what was read of a damaged block still reaches the
    // document, at every level.
    entries.push_back(std::move(entry));
    if (!whole) return false;
  }
  if (depth > 0)
    reader.setDamage(std::string(tr("die Datei endet vor der schließenden Klammer „}“")));
  // The tokens may have run out at the end or at damage, so at depth 0 the reader's damage
  // decides. Inside a block damage is set by now and this is false.
  return reader.damage().empty();
}

}  // namespace

VdfDocument parseVdf(std::string_view text) {
  Reader reader(text);
  VdfDocument document;
  // The result can be dropped, as each false return leaves a damage text in the reader.
  readBlock(reader, document.entries, 0);
  document.damage = reader.damage();
  return document;
}

// The pointer leads into `entries`: it must not be used after that vector changes or its document
// is gone.
const VdfEntry* findVdfEntry(const std::vector<VdfEntry>& entries, std::string_view key) {
  const auto match = std::find_if(entries.begin(), entries.end(), [key](const VdfEntry& entry) {
    return text::equalIgnoringAsciiCase(entry.key, key);
  });
  return match == entries.end() ? nullptr : &*match;
}

}  // namespace glutwacht::locate
