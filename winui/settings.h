// Where the programs keep their settings: ini files and the registry.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace winui {

// The folder of the running program (no trailing separator) and a path beside it.
std::string ProgramDirectory();
std::string BesideProgram(const std::string& fileName);

std::string ReadIniString(const std::string& iniPath, const std::string& section, const std::string& key,
                          const std::string& fallback = "");
int ReadIniInt(const std::string& iniPath, const std::string& section, const std::string& key, int fallback);
bool WriteIniString(const std::string& iniPath, const std::string& section, const std::string& key,
                    const std::string& value);

bool RegistryKeyExists(HKEY root, const std::string& subKey);
std::optional<std::string> ReadRegistryString(HKEY root, const std::string& subKey, const std::string& valueName);
bool WriteRegistryString(HKEY root, const std::string& subKey, const std::string& valueName, const std::string& value);

// A small text file (a configuration line) as UTF-8: UTF-8 as it is, anything
// else taken to be in the system's 8-bit code page, as older tools wrote it.
std::optional<std::string> ReadTextFile(const std::string& path);
bool WriteTextFile(const std::string& path, const std::string& utf8);

bool DirectoryExists(const std::string& path);
bool FileExists(const std::string& path);

}  // namespace winui
