/*
 * Ties the workspace's save buffer to the generic editor session. It supplies Traditional Chinese
 * message texts, a document that takes only long saves, and a backup policy. Before a store, Back
 * reads the file on disk into memory; Session::Store then writes that copy into a rotating slot,
 * only when the store finished. Any other outcome discards the staged copy. The backup pointer
 * kept by Session lets it call Commit and Discard on the policy the editor session owns.
 */
#include "bellwort/model/session.h"

#include "formats/fileio.h"

namespace bellwort::model {

namespace {

// Keeps the trailing separator, so the copy name can be appended; with no separator the result is
// empty and the copy path is the bare name.
std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Inserts from the right every three digits: 1234567 gets commas at 4 and then at 1, giving
// "1,234,567".
std::string WithCommas(uint64_t n) {
  std::string digits = std::to_string(n);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
  return digits;
}

}  // namespace

// kNone gives an empty string; every other error gives its reason, a colon and the path, plus the
// detail on its own line when it has one.
std::string DescribeIoErrorTc(const formats::IoResult& io) {
  using formats::IoError;
  std::string what;
  switch (io.error) {
    case IoError::kNone:
      return {};
    case IoError::kNotFound:
      what = "找不到檔案";
      break;
    case IoError::kReadOnly:
      what = "檔案是唯讀的";
      break;
    case IoError::kInUse:
      what = "檔案正被其他程式使用";
      break;
    case IoError::kTooLarge:
      what = "檔案太大，不是三國志X的儲存檔";
      break;
    case IoError::kCannotRead:
      what = "無法讀取檔案";
      break;
    case IoError::kCannotCreateTemp:
      what = "無法在檔案旁建立暫存檔";
      break;
    case IoError::kCannotWrite:
      what = "無法寫入檔案（磁碟已滿？）";
      break;
    case IoError::kCannotFlush:
      what = "無法將檔案寫到磁碟上";
      break;
    case IoError::kCannotReplace:
      what = "無法取代檔案";
      break;
    case IoError::kCannotCopy:
      what = "無法複製檔案";
      break;
  }
  std::string text = what + "：" + io.path;
  if (!io.detail.empty()) text += "\n（" + io.detail + "）";
  return text;
}

std::string TraditionalChineseWording::NoFile() const { return "請先開啟一個三國志X儲存檔！"; }

std::string TraditionalChineseWording::CannotRead(const formats::IoResult& io) const {
  return "Cannot Open Save File\n<" + io.path + ">\n" + DescribeIoErrorTc(io);
}

std::string TraditionalChineseWording::ReadOnly(const std::string& path) const {
  return "無法儲存：檔案是唯讀的。\n<" + path + ">\n檔案與備份都沒有改變。";
}

std::string TraditionalChineseWording::ChangedOnDisk(const std::string& path) const {
  return "<" + path + ">\n在開啟之後已被其他程式（例如遊戲）改寫。\n要用編輯器中的資料覆蓋它嗎？";
}

std::string TraditionalChineseWording::BackupFailed(const formats::IoResult& io) const {
  return "無法建立備份檔案，存檔已照常儲存。\n" + DescribeIoErrorTc(io);
}

std::string TraditionalChineseWording::WriteFailed(const formats::IoResult& io) const {
  return "儲存失敗，檔案與備份都沒有改變。\n" + DescribeIoErrorTc(io);
}

std::string TraditionalChineseWording::UnstoredChanges(const std::string& path) const {
  return "已寫入的修改尚未儲存到檔案：\n<" + path + ">\n要先儲存嗎？";
}

void RotatingBackupCopies::Configure(bool enabled, int counter) {
  enabled_ = enabled;
  counter_ = counter;
  staged_.reset();
}

std::string RotatingBackupCopies::NextCopyPath(const std::string& path) const {
  // A counter outside 0..kCopies-1 names slot 0.
  const int counter = counter_ < 0 || counter_ >= editor::RotatingBackups::kCopies ? 0 : counter_;
  return FolderOf(path) + editor::RotatingBackups::CopyName(path, counter);
}

// Staging is cleared first, so a copy from an earlier store is never committed by this one. When
// disabled, nothing is staged and success is returned.
formats::IoResult RotatingBackupCopies::Back(const std::string& path) {
  staged_.reset();
  if (!enabled_) return {};
  formats::IoResult io;
  auto bytes = formats::ReadFileBytes(path, editor::kMaxDocumentBytes, &io);
  if (!bytes) {
    // A read failure is reported as a failed copy, with the path the copy would have had.
    io.error = formats::IoError::kCannotCopy;
    io.path = NextCopyPath(path);
    return io;
  }
  staged_ = Staged{path, std::move(*bytes)};
  return {};
}

// The staged copy is taken out before writing, so it is written at most once. The counter moves on
// only after a successful write, so a failed copy retries the same slot next time.
formats::IoResult RotatingBackupCopies::Commit() {
  if (!staged_) return {};
  const Staged staged = std::move(*staged_);
  staged_.reset();
  if (counter_ < 0 || counter_ >= editor::RotatingBackups::kCopies) counter_ = 0;
  auto written = formats::WriteFileReplacing(NextCopyPath(staged.path), staged.bytes, /*mustExist=*/false);
  if (written) ++counter_;
  return written;
}

class Session::File final : public editor::Document {
 public:
  explicit File(Workspace& ws) : ws_(ws) {}

  // The bytes go to SaveBuffer only once they are known to be a long save.
  Loaded Load(std::vector<uint8_t> bytes, const std::string& path) override {
    Loaded loaded;
    // On refusal, loaded.ok stays false and the baseline and workspace are not touched.
    if (ws_.buffer.Take(bytes) != formats::save::TakeError::kNone) {
      loaded.error = "Cannot Open Save File\n<" + path + ">\n這個檔案有 " + WithCommas(bytes.size()) +
                     " 位元組，不是繁體中文版的儲存檔（" + WithCommas(formats::save::kLongSaveSize) +
                     " 位元組）。\n目前開啟的檔案保持不變。";
      return loaded;
    }
    // The baseline is the bytes as read. Rebuild runs only after the buffer has taken the new
    // save.
    baseline_ = std::move(bytes);
    ws_.Rebuild();
    loaded.ok = true;
    return loaded;
  }
  // The file is the whole buffer; no warnings are added.
  std::vector<uint8_t> Render(std::vector<std::string>&) const override { return ws_.buffer.FileBytes(); }
  // After a store, the written bytes become the baseline the session compares against.
  void Stored(std::vector<uint8_t> bytes) override { baseline_ = std::move(bytes); }
  const std::vector<uint8_t>& Baseline() const override { return baseline_; }

 private:
  Workspace& ws_;
  std::vector<uint8_t> baseline_;
};

namespace {

// Ownership goes to the editor session, while keep holds the raw pointer Session::Store uses.
std::unique_ptr<editor::BackupPolicy> MakeBackups(RotatingBackupCopies*& keep) {
  auto backups = std::make_unique<RotatingBackupCopies>();
  keep = backups.get();
  return backups;
}

}  // namespace

Session::Session(Workspace& ws)
    : file_(std::make_unique<File>(ws)), session_(*file_, MakeBackups(backups_), wording_) {}

Session::~Session() = default;

Outcome Session::Open(const std::string& path) { return session_.Open(path); }

Outcome Session::Reload() { return session_.Reload(); }

Outcome Session::Store(bool overwriteChanged) {
  Outcome outcome = session_.Store(overwriteChanged);
  // Any outcome short of Done drops the staged copy, so a later store starts fresh.
  if (outcome.next != Outcome::Next::Done) {
    backups_->Discard();
    return outcome;
  }
  // A failed backup copy is only a warning; the save itself has already been stored.
  if (auto copied = backups_->Commit(); !copied) outcome.warnings.push_back(wording_.BackupFailed(copied));
  outcome.message = kStored;
  return outcome;
}

bool Session::HasUnstoredChanges() const { return session_.HasUnstoredChanges(); }

}  // namespace bellwort::model
