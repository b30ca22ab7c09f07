// The folder list of the folder window (TSelectDirectory): the current
// folder's path from its drive down, each level indented one step, then its
// subfolders one step further.
#pragma once

#include <string>
#include <vector>

namespace bellwort::model {

struct FolderEntry {
  std::string text;  // as the list shows it
  std::string path;  // the folder it opens
};

// `current` is a Windows path ("C:\Games\San10"); `subfolders` are the names
// of its subfolders, in the order to show them.
std::vector<FolderEntry> FolderEntries(const std::string& current, const std::vector<std::string>& subfolders);
// The entry of the current folder itself.
int CurrentEntry(const std::string& current);
// "C:" of "C:\Games"; empty for a path without a drive.
std::string DriveOf(const std::string& path);

}  // namespace bellwort::model
