/*
 * Finds the game folder from the registry key or the configuration file's text, then builds the
 * two portrait archive paths inside it through formats::ResolveGamePath.
 */
#include "editor/install_dir.h"

#include "formats/fileio.h"

namespace editor {

namespace {
constexpr size_t kMaxConfigLine = 254;
}

std::string FolderFromConfigText(const std::string& text) {
  // Keeps everything before the first CR or LF; text without a line end is taken whole.
  std::string line = text.substr(0, text.find_first_of("\r\n"));
  if (line.size() > kMaxConfigLine) line.resize(kMaxConfigLine);
  return line;
}

std::optional<std::string> ConfiguredFolder(const std::optional<std::optional<std::string>>& registryKey,
                                            const std::string& configText) {
  // A key present without its value gives an empty folder rather than nothing, so the user is not
  // asked.
  if (registryKey) return registryKey->value_or("");
  std::string folder = FolderFromConfigText(configText);
  if (folder.empty()) return std::nullopt;
  return folder;
}

std::string FolderWithSeparator(const std::string& folder) {
  if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) return folder;
  return folder + "\\";
}

ArchivePaths ArchivesIn(const std::string& folder) {
  return {formats::ResolveGamePath(folder, "grp\\grpfaces.s10"), formats::ResolveGamePath(folder, "grp\\GrpAFace.s10")};
}

}  // namespace editor
