// Matching typed names against the list's entries: exactly, then canonically, then without case.
#include "service/ScriptLookup.h"

#include <algorithm>
#include <functional>

#include "text/Catalog.h"
#include "text/NameMatching.h"

namespace glutwacht {
namespace {

constexpr std::string_view kExtension = ".cs";

// Whether `entry` is the script `name` names, with or without its extension,
// once both are brought into the same form.
template <typename Key>
bool names(std::string_view entry, std::string_view name, const Key& key) {
  const auto entryKey = key(entry);
  return entryKey == key(name) || entryKey == key(std::string(name) + std::string(kExtension));
}

std::string exactly(std::string_view text) {
  return std::string(text);
}

// The entries `name` names when both are brought into one form.
template <typename Key>
std::vector<std::size_t> matches(std::string_view name, const std::vector<std::string>& listed,
                                 const Key& key) {
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < listed.size(); ++i) {
    if (names(listed[i], name, key)) found.push_back(i);
  }
  return found;
}

Problem notListed(std::string_view name) {
  return {
      ProblemCode::ScriptNotListed,
      format(tr("Das Skript \"%1\" steht nicht in der Liste der editierbaren Skripte."), {name})};
}

}  // namespace

ScriptLookup findListedScript(std::string_view name, const std::vector<std::string>& listed,
                              const std::vector<std::string>& folderEntries) {
  // The entry of exactly that name comes before one that adds the extension to it.
  if (const auto same = std::find(listed.begin(), listed.end(), name); same != listed.end()) {
    return {static_cast<std::size_t>(same - listed.begin()), std::nullopt};
  }
  if (const auto exact = matches(name, listed, exactly); !exact.empty()) {
    return {exact.front(), std::nullopt};
  }
  if (std::any_of(folderEntries.begin(), folderEntries.end(),
                  [&](const std::string& entry) { return names(entry, name, exactly); })) {
    return {std::nullopt, notListed(name)};
  }
  for (const auto& key : {std::function<std::u32string(std::string_view)>(text::canonicalKey),
                          std::function<std::u32string(std::string_view)>(text::caselessKey)}) {
    const std::vector<std::size_t> found = matches(name, listed, key);
    if (found.size() == 1) return {found.front(), std::nullopt};
    if (found.size() > 1) {
      std::string scripts;
      for (const std::size_t index : found) scripts += " " + listed[index];
      return {std::nullopt,
              Problem{ProblemCode::ScriptNameAmbiguous,
                      format(tr("Der Name \"%1\" passt auf mehrere Skripte:%2. Bitte den Namen "
                                "genau so schreiben, wie er in der Liste steht."),
                             {name, scripts})}};
    }
  }
  return {std::nullopt, notListed(name)};
}

}  // namespace glutwacht
