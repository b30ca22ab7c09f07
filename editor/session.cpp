/*
 * Runs a session's open, reload and store, and supplies the backup policies a store calls. Load
 * reads at most kMaxDocumentBytes and hands them to the Document. Store renders the document and
 * passes the bytes through StoreFile: read-only refusal, a disk-versus-baseline check, a backup,
 * then the replacing write. It tells the document its new baseline only when that succeeds.
 */
#include "editor/session.h"

#include <cstdio>

namespace editor {

namespace {

// The first `count` characters of UTF-8 text (continuation bytes never start one).
std::string FirstCharacters(const std::string& text, size_t count) {
  size_t characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // The cut falls before the lead byte of character count + 1, so "ab" with count 1 gives "a".
    if (characters++ == count) return text.substr(0, i);
  }
  return text;
}

std::string InFolder(const std::string& folder, const std::string& name) {
  // No folder leaves the bare name.
  if (folder.empty()) return name;
  const char last = folder.back();
  return last == '\\' || last == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

std::string FileNameOf(const std::string& path) {
  const auto slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

formats::IoResult BakCopy::Back(const std::string& path) { return formats::CopyFileReplacing(path, path + ".bak"); }

std::string RotatingBackups::CopyName(const std::string& path, int counter) {
  char number[8];
  // Pads to three digits: 7 becomes "007".
  std::snprintf(number, sizeof number, "%.3d", counter);
  return std::string(number) + "_" + FirstCharacters(FileNameOf(path), kMaxBaseName);
}

formats::IoResult RotatingBackups::Back(const std::string& path) {
  // A stored counter outside 0..9 starts again at 0.
  if (counter_ < 0 || counter_ >= kCopies) counter_ = 0;
  const auto copied = formats::CopyFileReplacing(path, InFolder(folder_ ? folder_() : "", CopyName(path, counter_)));
  // The counter moves on even when the copy failed.
  ++counter_;
  return copied;
}

Outcome DocumentSession::Open(const std::string& path) {
  if (!document_.AcceptsName(path)) {
    // No file is open afterwards, but the document keeps what it held.
    path_.clear();
    return Outcome::Make(Outcome::Next::AskForFile, wording_.NoFile());
  }
  return Load(path);
}

Outcome DocumentSession::Reload() {
  if (!HasFile()) return Outcome::Make(Outcome::Next::AskForFile, wording_.NoFile());
  return Load(path_);
}

Outcome DocumentSession::Load(const std::string& path) {
  formats::IoResult io;
  auto bytes = formats::ReadFileBytes(path, kMaxDocumentBytes, &io);
  if (!bytes) return Outcome::Make(Outcome::Next::ShowError, wording_.CannotRead(io));
  auto loaded = document_.Load(std::move(*bytes), path);
  if (!loaded.ok) return Outcome::Make(Outcome::Next::ShowError, loaded.error);
  // The path changes only once the document took the bytes, so a failed open keeps the previous
  // file.
  path_ = path;
  Outcome outcome;
  outcome.warnings = std::move(loaded.warnings);
  outcome.refreshPages = true;
  return outcome;
}

Outcome StoreFile(const std::string& path, const std::vector<uint8_t>& baseline, const std::vector<uint8_t>& bytes,
                  BackupPolicy& backup, const Wording& wording, bool overwriteChanged) {
  if (formats::IsMarkedReadOnly(path)) return Outcome::Make(Outcome::Next::ShowError, wording.ReadOnly(path));
  if (!overwriteChanged) {
    // A file that cannot be read now is left to the write, which reports it.
    auto onDisk = formats::ReadFileBytes(path, kMaxDocumentBytes);
    // Any difference from the bytes last loaded or stored asks first, before the backup or the
    // write.
    if (onDisk && *onDisk != baseline) return Outcome::Make(Outcome::Next::Confirm, wording.ChangedOnDisk(path));
  }
  Outcome outcome;
  // A failed backup does not stop the store: the file itself is still replaced safely.
  if (auto backedUp = backup.Back(path); !backedUp) outcome.warnings.push_back(wording.BackupFailed(backedUp));
  if (auto written = formats::WriteFileReplacing(path, bytes); !written)
    return Outcome::Make(Outcome::Next::ShowError, wording.WriteFailed(written));
  return outcome;
}

Outcome DocumentSession::Store(bool overwriteChanged) {
  if (!HasFile()) return Outcome::Make(Outcome::Next::AskForFile, wording_.NoFile());
  std::vector<std::string> notes;
  auto bytes = document_.Render(notes);
  Outcome outcome = StoreFile(path_, document_.Baseline(), bytes, *backup_, wording_, overwriteChanged);
  if (outcome.next != Outcome::Next::Done) return outcome;
  // Runs only on Done, so after Confirm the baseline stays and the retry compares again.
  document_.Stored(std::move(bytes));
  for (auto& note : notes) outcome.warnings.push_back(std::move(note));
  return outcome;
}

bool DocumentSession::HasUnstoredChanges() const {
  if (!HasFile()) return false;
  std::vector<std::string> notes;
  // Notes are discarded; only the rendered bytes matter here.
  return document_.Render(notes) != document_.Baseline();
}

}  // namespace editor
