// The game folder the player chose, kept in the user's part of the registry.
#include "locate/RegistryTerms.h"
#include "locate/RememberedGameFolder.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/Language.h"
#include "platform/win32/SystemRegistry.h"
#include "platform/win32/WideText.h"
#include "text/Catalog.h"

namespace glutwacht::locate {
namespace {

constexpr std::string_view kKey = "Software\\Glutwacht";
constexpr std::string_view kValue = "GameFolder";
constexpr std::string_view kLanguageValue = "Language";

Error keyError(std::string_view what, LSTATUS status) {
  const std::string reason = platform::systemErrorText(static_cast<int>(status));
  return Error(
      format(tr("%1: Registry-Schlüssel HKEY_CURRENT_USER\\%2. %3"), {tr(what), kKey, reason}),
      reason);
}

}  // namespace

std::string rememberedGameFolder() {
  const RegistryText folder = readRegistryText(
      platform::SystemRegistry(), RegistryRoot::CurrentUser, RegistryView::Bits32, kKey, kValue);
  return folder.kind == RegistryText::Kind::Text ? folder.text : std::string();
}

RememberedFolder readRememberedGameFolder() {
  return {.folder = rememberedGameFolder(), .note = {}};
}

namespace {

void setText(std::string_view valueName, const std::string& value) {
  HKEY key = nullptr;
  LSTATUS status = ::RegCreateKeyExW(HKEY_CURRENT_USER, platform::wideFromUtf8(kKey).c_str(), 0,
                                     nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
  if (status != ERROR_SUCCESS)
    throw keyError(trLater("Der Spielordner kann nicht gespeichert werden"), status);
  const std::wstring text = platform::wideFromUtf8(value);
  // One call replaces the value whole.
  status = ::RegSetValueExW(key, platform::wideFromUtf8(valueName).c_str(), 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(text.c_str()),
                            static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  ::RegCloseKey(key);
  if (status != ERROR_SUCCESS)
    throw keyError(trLater("Der Spielordner kann nicht gespeichert werden"), status);
}

}  // namespace

void rememberGameFolder(const std::string& folder) {
  setText(kValue, folder);
}

std::optional<Language> rememberedLanguage() {
  const RegistryText code = readRegistryText(platform::SystemRegistry(), RegistryRoot::CurrentUser,
                                             RegistryView::Bits32, kKey, kLanguageValue);
  if (code.kind != RegistryText::Kind::Text) return std::nullopt;
  return platform::languageNamed(code.text);
}

void rememberLanguage(Language language) {
  setText(kLanguageValue, std::string(platform::languageCode(language)));
}

bool forgetGameFolder() {
  HKEY key = nullptr;
  LSTATUS status = ::RegOpenKeyExW(HKEY_CURRENT_USER, platform::wideFromUtf8(kKey).c_str(), 0,
                                   KEY_SET_VALUE, &key);
  if (status == ERROR_FILE_NOT_FOUND) return false;
  if (status != ERROR_SUCCESS) {
    throw keyError(trLater("Der gemerkte Spielordner kann nicht vergessen werden"), status);
  }
  status = ::RegDeleteValueW(key, platform::wideFromUtf8(kValue).c_str());
  ::RegCloseKey(key);
  if (status == ERROR_FILE_NOT_FOUND) return false;
  if (status != ERROR_SUCCESS) {
    throw keyError(trLater("Der gemerkte Spielordner kann nicht vergessen werden"), status);
  }
  return true;
}

}  // namespace glutwacht::locate
