/*
 * Turns a path split at backslashes or slashes into the indented entries of a folder box. Each
 * part of the path becomes one entry with its path so far, and the subfolders follow one level
 * deeper. `CurrentEntry` gives the index of the last part's entry.
 */
#include "bellwort/model/folder_list.h"

namespace bellwort::model {

namespace {

// "C:\", "Games", "San10".
std::vector<std::string> Parts(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      // Only the first part keeps a backslash, so a drive reads "C:\" and joins cleanly; empty
      // parts from doubled separators are dropped.
      if (parts.empty() && !part.empty()) part += '\\';
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (parts.empty() && !part.empty()) part += '\\';
  if (!part.empty()) parts.push_back(part);
  return parts;
}

std::string Indent(size_t level) { return std::string(2 * level, ' '); }

}  // namespace

std::vector<FolderEntry> FolderEntries(const std::string& current, const std::vector<std::string>& subfolders) {
  std::vector<FolderEntry> entries;
  std::string path;
  const auto parts = Parts(current);
  for (size_t level = 0; level < parts.size(); ++level) {
    path += parts[level];
    entries.push_back({Indent(level) + parts[level], path});
    // Every part after the first is followed by a backslash; the first already ends in one.
    if (level > 0) path += '\\';
  }
  // Subfolder paths then join with exactly one backslash.
  if (!path.empty() && path.back() != '\\') path += '\\';
  for (const auto& name : subfolders) entries.push_back({Indent(parts.size()) + name, path + name});
  return entries;
}

// -1 for an empty path.
int CurrentEntry(const std::string& current) { return static_cast<int>(Parts(current).size()) - 1; }

std::string DriveOf(const std::string& path) {
  // "D:\x" gives "D:"; a path without a drive gives an empty string.
  return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : std::string();
}

}  // namespace bellwort::model
