// Where the game is installed, and so where its portrait archives are. Shared
// by Quillmere and Rosterkin, which keep the folder in "vellumry.ini".
#pragma once

#include <optional>
#include <string>

namespace editor {

inline constexpr const char* kConfigFileName = "vellumry.ini";
inline constexpr const char* kRegistryKey = "Software\\Koei\\San10 TC\\Install";
inline constexpr const char* kRegistryValue = "InstallInfo";
inline constexpr const char* kFolderDialogCaption = "选择三国志X的安装目录";
inline constexpr const char* kConfigNotWritten = "无法创建配置文件";
inline constexpr const char* kNoFolderChosen = "无法定位安装路径,可能无法显示头像!";

// The folder named by the configuration file's text: its first line, without
// the line end, at most 254 characters.
std::string FolderFromConfigText(const std::string& text);

// Where the folder comes from: the registry key when it exists (even without
// the value), else the configuration file. Nothing means: ask the user.
std::optional<std::string> ConfiguredFolder(const std::optional<std::optional<std::string>>& registryKey,
                                            const std::string& configText);

// The folder with a trailing separator, as the archive paths are built from it.
std::string FolderWithSeparator(const std::string& folder);

struct ArchivePaths {
  std::string faces;     // historical portraits
  std::string appended;  // portraits added after the game shipped
};
ArchivePaths ArchivesIn(const std::string& folder);

}  // namespace editor
