// What Limnery's decisions need from the window: questions, messages, file
// dialogs and a progress display. The window answers with message boxes and
// the common dialogs; the tests answer from a script.
#pragma once

#include <optional>
#include <string>

namespace limnery::model {

enum class Answer { kYes, kNo, kCancel };

// A file dialog as the window shows it.
struct FileDialog {
  bool save = false;       // a save dialog (with an overwrite prompt), else an open dialog
  std::string title;       // "打开", "另存为"
  std::string filter;      // "Name|Pattern" pairs
  std::string defaultExt;  // without the dot; save dialogs
};

class Ui {
 public:
  virtual ~Ui() = default;
  // Yes, No and Cancel; the box is titled "Limnery".
  virtual Answer Ask(const std::string& question) = 0;
  // Yes and No.
  virtual bool Confirm(const std::string& question) = 0;
  virtual void Tell(const std::string& message) = 0;
  // The chosen path, or nothing when the dialog was cancelled.
  virtual std::optional<std::string> ChooseFile(const FileDialog& dialog) = 0;
  // Long work (packing an archive) has done `done` of `total` steps.
  virtual void Progress(int done, int total) = 0;
};

}  // namespace limnery::model
