// Bellwort's open save: reading it into SaveBuffer (whole, and only when it
// is a long save), reloading, and storing it back whole after the rotating
// backup, on the shared document session. Messages are Bellwort's own, in
// traditional Chinese.
//
// The backup copy ("000_Save003.s10" .. "009_Save003.s10", beside the save) is
// taken of the file as it is on disk before the store, and written only once
// the store succeeded: a store that fails leaves the file, every backup and
// the counter as they were.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bellwort/model/workspace.h"
#include "editor/session.h"

namespace bellwort::model {

using editor::Outcome;

// "找不到檔案" and the like, for the messages below.
std::string DescribeIoErrorTc(const formats::IoResult& io);

class TraditionalChineseWording final : public editor::Wording {
 public:
  std::string NoFile() const override;
  // "Cannot Open Save File\n<path>" and why.
  std::string CannotRead(const formats::IoResult& io) const override;
  std::string ReadOnly(const std::string& path) const override;
  std::string ChangedOnDisk(const std::string& path) const override;
  std::string BackupFailed(const formats::IoResult& io) const override;
  std::string WriteFailed(const formats::IoResult& io) const override;
  std::string UnstoredChanges(const std::string& path) const override;
};

// "%.3d_" and the save's name (its first 20 characters), in the save's own
// folder, the counter going round 0..9 (any other number counts as 0).
class RotatingBackupCopies final : public editor::BackupPolicy {
 public:
  void Configure(bool enabled, int counter);
  bool Enabled() const { return enabled_; }
  int Counter() const { return counter_; }
  // The name the next copy of `path` takes.
  std::string NextCopyPath(const std::string& path) const;

  // Before the store: reads the file as it is now (nothing is written yet).
  formats::IoResult Back(const std::string& path) override;
  // After a successful store: writes the copy and moves the counter on.
  formats::IoResult Commit();
  void Discard() { staged_.reset(); }

 private:
  struct Staged {
    std::string path;
    std::vector<uint8_t> bytes;
  };
  bool enabled_ = false;
  int counter_ = 0;
  std::optional<Staged> staged_;
};

inline constexpr const char* kStored = "儲存完成";

class Session {
 public:
  explicit Session(Workspace& ws);
  ~Session();

  // ReadSaveFile and the load model of ShowSaveFile: a file that cannot be
  // read or is not a long save is refused with a message, and the open
  // document (its path, its bytes, its pages) stays as it was.
  Outcome Open(const std::string& path);
  Outcome Reload();
  // WriteSaveFile: on success the outcome carries kStored as its message.
  Outcome Store(bool overwriteChanged = false);
  bool HasUnstoredChanges() const;
  std::string UnstoredChangesQuestion() const { return session_.UnstoredChangesQuestion(); }

  const std::string& Path() const { return session_.Path(); }
  RotatingBackupCopies& Backups() { return *backups_; }

 private:
  class File;
  std::unique_ptr<File> file_;
  TraditionalChineseWording wording_;
  RotatingBackupCopies* backups_;
  editor::DocumentSession session_;
};

}  // namespace bellwort::model
