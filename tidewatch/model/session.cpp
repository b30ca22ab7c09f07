/*
 * Runs the window's commands against one attached game: GameLink opens the process, GameData reads
 * and stores its data, PageList holds the page shown. Members are built in declaration order, so
 * the converter exists before the link and the link before the data. Attach and Detach drop the
 * list and all read data, ShowPage reads before filling, and the modified flag tracks unsaved
 * edits from SetField until Store.
 */
#include "tidewatch/model/session.h"

#include "formats/fileio.h"

namespace tidewatch::model {

Session::Session(ProcessAccess& process, std::string programDir)
    : converter_(programDir), link_(process, converter_), data_(link_), programDir_(std::move(programDir)) {}

std::string Session::Attach() {
  modified_ = false;
  list_.Clear();
  // Whatever was read belongs to the game attached before, which may be another build.
  data_.Release();
  switch (link_.Attach()) {
    case GameLink::AttachOutcome::kAttached:
      return {};
    case GameLink::AttachOutcome::kNoGame:
      return messages::kNoGame;
    case GameLink::AttachOutcome::kUnsupported:
      break;
  }
  return messages::kUnsupported;
}

std::string Session::Detach() {
  modified_ = false;
  const int closed = link_.Detach();
  list_.Clear();
  data_.Release();
  // Close reports 0 when nothing was open and -1 when closing failed; the list and data are
  // dropped in both cases.
  if (closed == 0) return messages::kNotAttached;
  if (closed < 0) return messages::kDetachFailed;
  return {};
}

void Session::ShowPage(int page) {
  if (!link_.Attached()) {
    list_.Clear();
    return;
  }
  data_.ReadOnce();
  // The snapshot must be current before Fill runs the row tests, which reject record pages without
  // a valid snapshot.
  data_.RefreshSnapshot();
  list_.Fill(page, data_);
}

SetterResult Session::SetField(uint32_t key, int id, uint32_t value) {
  TextArena scratch;
  FieldContext ctx(data_, scratch);
  const SetterResult result = model::SetField(list_.Page(), ctx, key, id, value);
  // Other results leave the flag as it was, so one earlier edit still counts.
  if (result == kSnapshotChanged || result >= kRowChangedBase) modified_ = true;
  return result;
}

std::string Session::Store() {
  if (!modified_) return {};
  switch (data_.Store()) {
    case StoreOutcome::kNothingToStore:
    case StoreOutcome::kStored:
      modified_ = false;
      return {};
    case StoreOutcome::kChangedOutside:
      // The next page shown reads the game afresh, so these edits cannot be stored any more.
      modified_ = false;
      return messages::kChangedOutside;
    case StoreOutcome::kWriteFailed:
      // A failed write keeps modified_ set, so the store command stays enabled for a retry.
      break;
  }
  return messages::kStoreFailed;
}

std::string Session::FixDataPath() const {
  // Without a folder the bare file name is used, relative to the current directory.
  if (programDir_.empty()) return kFixDataFile;
  return formats::PathToUtf8(formats::PathFromUtf8(programDir_) / kFixDataFile);
}

std::string Session::LoadFixData() {
  if (model::LoadFixData(link_, data_.Fixed(), FixDataPath()) != FixDataOutcome::kDone) return messages::kLoadFixData;
  const int page = list_.Page();
  // These pages are read again so they show the tables just loaded.
  if (page == 5 || page == 21 || page == 22) ShowPage(page);
  return {};
}

std::string Session::SaveFixData() {
  if (model::SaveFixData(link_, data_.Fixed(), FixDataPath()) != FixDataOutcome::kDone) return messages::kSaveFixData;
  return {};
}

}  // namespace tidewatch::model
