/*
 * Connects the registered-officer file to the shared document session. A private Document adapter
 * turns read bytes into a TPersonFile, renders the file for storing, and keeps the bytes last read
 * or stored as the baseline. Session owns the file, the adapter and the DocumentSession, and each
 * is built from the one before it. Open, Reload and Store pass through the DocumentSession, and
 * any load that refreshes the pages also resets the current record. Session also remembers the
 * folder of the last chosen file for the open dialog.
 */
#include "rosterkin/model/session.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace rosterkin::model {

namespace tperson = formats::tperson;

// Only kTooShort has a message; for kNone the text is empty.
std::string LoadRefusal(const tperson::LoadResult& result) {
  switch (result.error) {
    case tperson::LoadError::kTooShort:
      return "文件太短，不是新武将登录文件：应有 " + std::to_string(tperson::kFileSize) + " 字节，这个文件只有 " +
             std::to_string(result.size) + " 字节。没有读入，当前的内容不变。";
    case tperson::LoadError::kNone:
      break;
  }
  return {};
}

// The file as the shared session sees it. A read goes into a new file first
// and replaces the open one only when it was taken.
class Session::Document final : public editor::Document {
 public:
  explicit Document(TPersonFile& file) : file_(file) {}

  // The parsed file replaces the open one only after FromBytes succeeds. On failure, file_ and
  // baseline_ stay as they were and only the refusal text goes back.
  Loaded Load(std::vector<uint8_t> bytes, const std::string&) override {
    Loaded loaded;
    tperson::LoadResult result;
    auto read = TPersonFile::FromBytes(bytes, &result);
    if (!read) {
      loaded.error = LoadRefusal(result);
      return loaded;
    }
    file_ = std::move(*read);
    // The bytes as read become the baseline that HasUnstoredChanges compares the file against.
    baseline_ = std::move(bytes);
    loaded.ok = true;
    return loaded;
  }

  std::vector<uint8_t> Render(std::vector<std::string>&) const override { return file_.StoredBytes(); }
  // After a store, the written bytes are parsed back into the open file and become the new
  // baseline.
  void Stored(std::vector<uint8_t> bytes) override {
    file_ = *TPersonFile::FromBytes(bytes);
    baseline_ = std::move(bytes);
  }
  const std::vector<uint8_t>& Baseline() const override { return baseline_; }

 private:
  TPersonFile& file_;
  std::vector<uint8_t> baseline_;
};

// The order of construction matters. document_ keeps a reference to *file_, and session_ keeps
// references to *document_ and wording_, all of which are declared before session_.
Session::Session()
    : file_(std::make_unique<TPersonFile>()),
      document_(std::make_unique<Document>(*file_)),
      session_(*document_, std::make_unique<editor::BakCopy>(), wording_) {}

Session::~Session() = default;

void Session::SetCurrent(int record) {
  // Any value outside 0 to kRecordCount - 1 becomes -1, meaning no record is chosen.
  current_ = record >= 0 && record < static_cast<int>(tperson::kRecordCount) ? record : -1;
}

Outcome Session::Open(const std::string& path) {
  // Both kinds of separator count. A bare file name keeps the previously chosen folder.
  const auto slash = path.find_last_of("\\/");
  if (slash != std::string::npos) chosenFolder_ = path.substr(0, slash);
  return AfterLoad(session_.Open(path));
}

Outcome Session::Reload() { return AfterLoad(session_.Reload()); }

Outcome Session::AfterLoad(Outcome outcome) {
  // A load that refreshes the pages may bring a different file, so the chosen record is dropped.
  if (outcome.refreshPages) current_ = -1;
  return outcome;
}

Outcome Session::Store(bool overwriteChanged) {
  // Without a file, the outcome asks the window for one and carries kNoFileToSave as its message.
  if (!HasFile()) return Outcome::Make(Outcome::Next::AskForFile, kNoFileToSave);
  return session_.Store(overwriteChanged);
}

bool Session::HasUnstoredChanges() const { return HasFile() && file_->Bytes() != document_->Baseline(); }

std::string Session::Caption() const {
  if (!HasFile()) return kProductCaption;
  return std::string(kProductCaption) + kFileCaptionSuffix + Path();
}

std::string Session::OpenFolder(const std::string& documents) const {
  if (!chosenFolder_.empty()) return chosenFolder_;
  if (documents.empty()) return {};
  // Where the game keeps the file: My Documents\Koei\San10 TC\TPrsn.
  const auto folder = formats::PathFromUtf8(documents) / "Koei" / "San10 TC" / "TPrsn";
  std::error_code ec;
  // The error_code overload makes a missing or unreadable folder give an empty string instead of
  // throwing.
  return std::filesystem::is_directory(folder, ec) ? formats::PathToUtf8(folder) : std::string();
}

}  // namespace rosterkin::model
