/*
 * Reads and writes program settings through Win32: ini files through the private-profile calls,
 * registry strings, small text files and existence checks. Strings cross the API as UTF-16,
 * converted by Widen and Narrow, so callers pass and get narrow strings.
 */
#include "winui/settings.h"

#include <vector>

#include "formats/fileio.h"
#include "winui/text.h"

namespace winui {

std::string ProgramDirectory() {
  // 32768 wide characters hold the longest extended-length path, so the module path is not cut
  // short.
  std::vector<wchar_t> buffer(32768);
  DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  std::wstring path(buffer.data(), n);
  auto slash = path.find_last_of(L"\\/");
  // Without a separator the result is ".". Example: C:\Apps\tool.exe gives C:\Apps.
  return Narrow(slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash));
}

std::string BesideProgram(const std::string& fileName) { return ProgramDirectory() + "\\" + fileName; }

std::string ReadIniString(const std::string& iniPath, const std::string& section, const std::string& key,
                          const std::string& fallback) {
  std::vector<wchar_t> buffer(4096);
  DWORD n = GetPrivateProfileStringW(Widen(section).c_str(), Widen(key).c_str(), Widen(fallback).c_str(), buffer.data(),
                                     static_cast<DWORD>(buffer.size()), Widen(iniPath).c_str());
  // n counts the characters copied without the terminator, so the result is the stored value or
  // the fallback.
  return Narrow(std::wstring(buffer.data(), n));
}

int ReadIniInt(const std::string& iniPath, const std::string& section, const std::string& key, int fallback) {
  // A missing key gives the fallback.
  return static_cast<int>(
      GetPrivateProfileIntW(Widen(section).c_str(), Widen(key).c_str(), fallback, Widen(iniPath).c_str()));
}

bool WriteIniString(const std::string& iniPath, const std::string& section, const std::string& key,
                    const std::string& value) {
  return WritePrivateProfileStringW(Widen(section).c_str(), Widen(key).c_str(), Widen(value).c_str(),
                                    Widen(iniPath).c_str());
}

bool RegistryKeyExists(HKEY root, const std::string& subKey) {
  HKEY key;
  // The key is opened for reading only and closed at once; it exists when the open succeeds.
  if (RegOpenKeyExW(root, Widen(subKey).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

std::optional<std::string> ReadRegistryString(HKEY root, const std::string& subKey, const std::string& valueName) {
  HKEY key;
  if (RegOpenKeyExW(root, Widen(subKey).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  DWORD type = 0, size = 0;
  std::wstring name = Widen(valueName);
  std::optional<std::string> result;
  if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ)) {
    // The buffer has one character more than the reported size and starts zeroed, so a stored
    // string without a terminator still ends.
    std::vector<wchar_t> data(size / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()), &size) ==
        ERROR_SUCCESS)
      result = Narrow(data.data());
  }
  RegCloseKey(key);
  return result;
}

bool WriteRegistryString(HKEY root, const std::string& subKey, const std::string& valueName, const std::string& value) {
  HKEY key;
  if (RegCreateKeyExW(root, Widen(subKey).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  std::wstring data = Widen(value);
  bool ok = RegSetValueExW(key, Widen(valueName).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                           static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
  RegCloseKey(key);
  return ok;
}

namespace {
constexpr uint64_t kMaxSettingsBytes = 1u << 20;
}  // namespace

std::optional<std::string> ReadTextFile(const std::string& path) {
  // Settings files are a few lines; anything far larger is not one.
  auto bytes = formats::ReadFileBytes(path, kMaxSettingsBytes);
  if (!bytes) return std::nullopt;
  std::string text(bytes->begin(), bytes->end());
  if (text.empty()) return text;
  // With MB_ERR_INVALID_CHARS any invalid UTF-8 sequence makes the count 0. A valid UTF-8 file,
  // plain ASCII included, is returned unchanged.
  if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0) > 0)
    return text;
  // Otherwise the bytes are decoded from the ANSI code page and encoded again by Narrow.
  int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return Narrow(wide);
}

bool WriteTextFile(const std::string& path, const std::string& utf8) {
  return static_cast<bool>(formats::WriteFileReplacing(path, std::vector<uint8_t>(utf8.begin(), utf8.end()), false));
}

bool DirectoryExists(const std::string& path) {
  DWORD a = GetFileAttributesW(Widen(path).c_str());
  // A path that cannot be queried, because it is missing or not accessible, counts as absent in
  // both checks.
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool FileExists(const std::string& path) {
  DWORD a = GetFileAttributesW(Widen(path).c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace winui
