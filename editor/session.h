// The cycle every save editor runs on one file: open, reload and store, with
// the backup the program chooses, and the guards a player counts on:
//
// - a store never silently overwrites a file that changed on disk since it
//   was read (the game may have saved into the same slot meanwhile): it asks;
// - a file marked read-only is refused before anything is written;
// - the new bytes replace the file only once they are complete, and a failure
//   leaves the file as it was;
// - the window can ask whether there are changes a store would write, so
//   closing with unstored changes asks first.
//
// The document (what the program holds in memory) and the wording of the
// messages are the program's; the session decides what happens and when.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formats/fileio.h"

namespace editor {

// What becomes of the file on disk before a store replaces it.
class BackupPolicy {
 public:
  virtual ~BackupPolicy() = default;
  // Copies the file at `path`, as it is before this store, to its backup.
  virtual formats::IoResult Back(const std::string& path) = 0;
};

// The file copied to its own name with ".bak" appended, replaced at every
// store, so it always holds the file as it was before the last store.
class BakCopy final : public BackupPolicy {
 public:
  formats::IoResult Back(const std::string& path) override;
};

// Copies named by a counter going round 000..009: "%.3d_" and the file's name
// (at most its first 20 characters), in a folder the program names at the time
// of the store. The counter is the program's to keep between runs.
class RotatingBackups final : public BackupPolicy {
 public:
  static constexpr int kCopies = 10;
  static constexpr size_t kMaxBaseName = 20;

  RotatingBackups(std::function<std::string()> folder, int counter)
      : folder_(std::move(folder)), counter_(counter) {}
  formats::IoResult Back(const std::string& path) override;
  // The number the next copy takes (after 9 comes 0 again).
  int Counter() const { return counter_; }
  // The backup's name for `path` under copy number `counter`.
  static std::string CopyName(const std::string& path, int counter);

 private:
  std::function<std::string()> folder_;
  int counter_;
};

class NoBackup final : public BackupPolicy {
 public:
  formats::IoResult Back(const std::string&) override { return {}; }
};

// The program's in-memory form of one file.
class Document {
 public:
  virtual ~Document() = default;

  struct Loaded {
    bool ok = false;
    std::string error;                  // why nothing was taken (worded by the program)
    std::vector<std::string> warnings;  // taken, but the user should know
  };
  // Whether a file of this name can be this document at all (Quillmere takes
  // saves and scenarios by their names); a refused name is not even read.
  virtual bool AcceptsName(const std::string& /*path*/) const { return true; }
  // Takes a file's bytes. When `ok` is false the document stays as it was.
  virtual Loaded Load(std::vector<uint8_t> bytes, const std::string& path) = 0;
  // The bytes a store writes. `notes` receives what the user should hear
  // about them (worded by the program).
  virtual std::vector<uint8_t> Render(std::vector<std::string>& notes) const = 0;
  // A store wrote `bytes`: from now on they are what the file holds.
  virtual void Stored(std::vector<uint8_t> bytes) = 0;
  // The bytes the document was loaded from or last stored.
  virtual const std::vector<uint8_t>& Baseline() const = 0;
};

// The session's own messages, worded by each program.
class Wording {
 public:
  virtual ~Wording() = default;
  virtual std::string NoFile() const = 0;                                      // then the open dialog
  virtual std::string CannotRead(const formats::IoResult& io) const = 0;       // open, reload
  virtual std::string ReadOnly(const std::string& path) const = 0;             // store refused
  virtual std::string ChangedOnDisk(const std::string& path) const = 0;        // a yes/no question
  virtual std::string BackupFailed(const formats::IoResult& io) const = 0;     // the store goes on
  virtual std::string WriteFailed(const formats::IoResult& io) const = 0;      // the file is as it was
  virtual std::string UnstoredChanges(const std::string& path) const = 0;      // closing: store, discard, cancel
};

// What the window must do after an open, reload or store.
struct Outcome {
  enum class Next {
    Done,        // nothing more to do (show `warnings`, if any)
    AskForFile,  // show `message`, then the open dialog again
    ShowError,   // show `message`; the document and the file are as they were
    Confirm,     // ask `message` as a yes/no question; on yes, store again with overwrite allowed
  };
  Next next = Next::Done;
  std::string message;
  std::vector<std::string> warnings;  // shown one by one after a successful step
  bool refreshPages = false;          // the document was (re)loaded: rebuild every page

  static Outcome Make(Next next, std::string message = {}) {
    Outcome o;
    o.next = next;
    o.message = std::move(message);
    return o;
  }
};

class DocumentSession {
 public:
  DocumentSession(Document& document, std::unique_ptr<BackupPolicy> backup, const Wording& wording)
      : document_(document), backup_(std::move(backup)), wording_(wording) {}

  // The file the document came from; empty when none is open.
  const std::string& Path() const { return path_; }
  bool HasFile() const { return !path_.empty(); }

  // The user chose `path`. A name the document refuses leaves no file open (the
  // document itself is kept) and asks for another; a file that cannot be read
  // or taken keeps the open document, its file and its caption.
  Outcome Open(const std::string& path);
  // Reads the same file again, dropping confirmed but unstored changes.
  Outcome Reload();
  // Writes the document back. When the file changed on disk since it was read
  // or stored, nothing is written and the outcome asks; with `overwriteChanged`
  // the store goes on.
  Outcome Store(bool overwriteChanged = false);

  // Whether a store would write anything (confirmed but unstored changes).
  bool HasUnstoredChanges() const;
  std::string UnstoredChangesQuestion() const { return wording_.UnstoredChanges(path_); }

  BackupPolicy& Backup() { return *backup_; }

 private:
  Outcome Load(const std::string& path);

  Document& document_;
  std::unique_ptr<BackupPolicy> backup_;
  const Wording& wording_;
  std::string path_;
};

// The store's steps for any program, with or without a session: refuse a
// file marked read-only; unless `overwriteChanged`, ask when the file on disk
// is no longer `baseline`; back it up (a failed backup is a warning); then
// replace it with `bytes`. Done means `bytes` are on disk.
Outcome StoreFile(const std::string& path, const std::vector<uint8_t>& baseline, const std::vector<uint8_t>& bytes,
                  BackupPolicy& backup, const Wording& wording, bool overwriteChanged);

// The part of a path after its last folder separator ("\" or "/").
std::string FileNameOf(const std::string& path);

// The largest file a session reads: far beyond any of the game's files, and
// small enough for a 32-bit program.
inline constexpr uint64_t kMaxDocumentBytes = 64u << 20;

}  // namespace editor
