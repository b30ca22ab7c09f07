// Message boxes and the common dialogs (open, save, folder, font).
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace winui {

int ShowMessage(HWND owner, const std::string& text, const std::string& caption, UINT flags = MB_OK);

struct FileDialogOptions {
  std::string title;            // empty: the system's own
  std::string filter;           // "Name|Pattern|Name|Pattern" (patterns may hold ';')
  std::string initialDir;       // empty: the current folder
  std::string defaultExt;       // without the dot
  std::string fileName;         // preset file name
  bool changeDirectory = true;  // leave the current folder where the user went
  bool overwritePrompt = true;  // save dialogs only
};

std::optional<std::string> OpenFileDialog(HWND owner, const FileDialogOptions& options);
std::optional<std::string> SaveFileDialog(HWND owner, const FileDialogOptions& options);

// The shell's folder browser; `initial` is preselected when it exists.
std::optional<std::string> FolderDialog(HWND owner, const std::string& title, const std::string& initial = "");

// A modal prompt with one edit box; nothing when cancelled.
std::optional<std::string> InputBox(HWND owner, const std::string& caption, const std::string& prompt,
                                    const std::string& initial = "");

}  // namespace winui
