#include "quillmere/model/session.h"

#include <optional>
#include <utility>
#include <vector>

#include "editor/officer_names.h"

namespace quillmere::model {

namespace save = formats::save;

namespace {

// A scenario keeps five field armies, the first five by officer number: the
// others are named, so the player knows what the store left out.
std::optional<std::string> FieldArmiesLeftOut(const save::SaveDocument& doc) {
  if (doc.layout != save::Layout::Scenario) return std::nullopt;
  std::vector<int> leaders;
  for (int k = 0; k < static_cast<int>(save::kOfficerCount); ++k)
    if (doc.OutCastLeader[static_cast<size_t>(k)] != -1) leaders.push_back(k);
  if (leaders.size() <= save::kScenarioFieldArmies) return std::nullopt;
  editor::OfficerNames names;
  names.Refresh(doc);
  std::string text = "剧本只能保存五个军势，以下军势没有保存：";
  for (size_t i = save::kScenarioFieldArmies; i < leaders.size(); ++i) {
    if (i > save::kScenarioFieldArmies) text += "、";
    text += std::to_string(leaders[i]) + "." + names.Name(leaders[i]) + "队";
  }
  return text;
}

std::string ShortFileWarning(const save::LoadWarning& w) {
  return std::string("文件太短：") + (w.fileKind == FileKind::Scenario ? "剧本" : "存档") + "文件应至少有 " +
         std::to_string(w.needed) + " 字节，这个文件只有 " + std::to_string(w.size) +
         " 字节。缺少的部分按空值显示，保存时不会写入，文件长度不变。";
}

}  // namespace

// The save or scenario as the shared session sees it: the kind comes from
// the file's name, the layout from its size.
class Session::File final : public editor::Document {
 public:
  explicit File(save::SaveDocument& doc) : doc_(doc) {}

  bool AcceptsName(const std::string& path) const override {
    return save::FileKindFromName(path) != FileKind::None;
  }

  Loaded Load(std::vector<uint8_t> bytes, const std::string& path) override {
    Loaded loaded;
    auto result = save::LoadDocumentFromBytes(doc_, std::move(bytes), save::FileKindFromName(path));
    if (!result) {
      loaded.error = kNoFileMessage;
      return loaded;
    }
    doc_.path = path;
    for (const auto& w : result.warnings) loaded.warnings.push_back(ShortFileWarning(w));
    loaded.ok = true;
    return loaded;
  }

  std::vector<uint8_t> Render(std::vector<std::string>& notes) const override {
    auto bytes = save::RenderDocument(doc_, &notes);
    if (auto leftOut = FieldArmiesLeftOut(doc_)) notes.push_back(*leftOut);
    return bytes;
  }
  void Stored(std::vector<uint8_t> bytes) override { doc_.image = std::move(bytes); }
  const std::vector<uint8_t>& Baseline() const override { return doc_.image; }

 private:
  save::SaveDocument& doc_;
};

Session::Session()
    : doc_(std::make_unique<save::SaveDocument>()),
      file_(std::make_unique<File>(*doc_)),
      session_(*file_, std::make_unique<editor::BakCopy>(), wording_) {
  pages_.Reset();
}

Session::~Session() = default;

FileKind Session::Kind() const { return session_.HasFile() ? doc_->kind : FileKind::None; }

Outcome Session::Open(const std::string& path) { return AfterLoad(session_.Open(path)); }

Outcome Session::Reload() { return AfterLoad(session_.Reload()); }

Outcome Session::AfterLoad(Outcome outcome) {
  if (outcome.refreshPages) {
    pages_.Reset();
    pages_.CurPrsn = doc_->PlayerPrsn < save::kOfficerCount ? doc_->PlayerPrsn : 0;
  }
  return outcome;
}

Outcome Session::Store(bool overwriteChanged) {
  doc_->SpyOption = pages_.SpyOption;
  return session_.Store(overwriteChanged);
}

bool Session::HasUnstoredChanges() {
  doc_->SpyOption = pages_.SpyOption;
  return session_.HasUnstoredChanges();
}

std::string Session::Caption(const std::string& current) const {
  switch (Kind()) {
    case FileKind::Save:
      return std::string(kProductCaption) + kSaveCaptionSuffix + editor::FileNameOf(Path());
    case FileKind::Scenario:
      return std::string(kProductCaption) + kScenarioCaptionSuffix + editor::FileNameOf(Path());
    case FileKind::None:
      break;
  }
  return current;
}

}  // namespace quillmere::model
