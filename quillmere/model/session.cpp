#include "quillmere/model/session.h"

#include <algorithm>
#include <utility>

namespace quillmere {

namespace save = formats::save;

void PageState::Reset() {
  SpyOption = false;
  CurPrsn = CurItem = CurCity = CurForce = CurRelation = CurFort = CurGroup = 0;
  CurArmyCity = kNoArmyCity;
  CurOutCast = kNoOutCast;
  CurArmy = -1;
  PickMode = 0;
  PrsnListed.set();
  PrsnSelected.reset();
}

void PageState::SelectOfficers(const std::vector<int>& officers) {
  PrsnSelected.reset();
  int lowest = kOfficers;
  for (int n : officers) {
    if (n < 0 || n >= static_cast<int>(kOfficers)) continue;
    PrsnSelected.set(static_cast<size_t>(n));
    lowest = std::min(lowest, n);
  }
  if (lowest < static_cast<int>(kOfficers)) CurPrsn = lowest;
}

Session::Session() { pages_.Reset(); }

std::string FileNameOf(const std::string& path) {
  auto slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

Outcome Session::Open(const std::string& path) {
  // A failed load must not leave the window pointing at a file it could not read.
  auto previousPath = std::exchange(path_, path);
  auto previousKind = std::exchange(kind_, save::FileKindFromName(path));
  Outcome outcome = Load();
  if (outcome.next == Outcome::Next::ShowError) {
    path_ = std::move(previousPath);
    kind_ = previousKind;
  }
  return outcome;
}

Outcome Session::Reload() { return Load(); }

Outcome Session::Load() {
  if (path_.empty() || kind_ == FileKind::None) return Outcome::AskForFile();
  // A failed load leaves the document as it was.
  save::LoadResult result = save::LoadDocument(doc_, path_, kind_);
  if (!result) return Outcome::Error(result.error);
  pages_.Reset();
  pages_.CurPrsn = doc_.PlayerPrsn < PageState::kOfficers ? doc_.PlayerPrsn : 0;
  Outcome outcome;
  outcome.warnings = std::move(result.warnings);
  outcome.refreshPages = true;
  return outcome;
}

Outcome Session::Store() {
  if (path_.empty() || kind_ == FileKind::None) return Outcome::AskForFile();
  doc_.SpyOption = pages_.SpyOption;
  save::StoreResult result = save::StoreDocument(doc_, save::Backup::MakeBak);
  if (!result) return Outcome::Error(result.error);
  Outcome outcome;
  outcome.warnings = std::move(result.warnings);
  for (auto& word : result.guardWords) outcome.warnings.push_back(std::move(word));
  return outcome;
}

std::string Session::Caption(const std::string& current) const {
  switch (kind_) {
    case FileKind::Save:
      return std::string(kProductCaption) + kSaveCaptionSuffix + FileNameOf(path_);
    case FileKind::Scenario:
      return std::string(kProductCaption) + kScenarioCaptionSuffix + FileNameOf(path_);
    case FileKind::None:
      break;
  }
  return current;
}

}  // namespace quillmere
