// Tidewatch's commands as the window offers them: attaching and detaching, showing a page, storing the
// edited snapshot, loading and saving FixData.dat. Each returns the message to show (empty: none); the
// window shows it and follows the state (attached, modified, the page shown).
#pragma once

#include <cstdint>
#include <string>

#include "tidewatch/model/codepage_converter.h"
#include "tidewatch/model/fixed_tables.h"
#include "tidewatch/model/game_data.h"
#include "tidewatch/model/game_link.h"
#include "tidewatch/model/page_list.h"

namespace tidewatch::model {

namespace messages {
inline constexpr const char* kNoGame = "Can't find the San10 app!";
inline constexpr const char* kUnsupported = "Unsupported Version.";
inline constexpr const char* kNotAttached = "You haven't load San10 jet!";
inline constexpr const char* kDetachFailed = "Error while dettaching from San10 App!";
inline constexpr const char* kChangedOutside =
    "The data have been changed out of this editor!\nThe save option is disabled in such case.";
inline constexpr const char* kStoreFailed =
    "Error when write the data to San10!\nWhat could not be written stays modified; save again to retry.";
inline constexpr const char* kLoadFixData = "Error when load FixData.";
inline constexpr const char* kSaveFixData = "Error when write FixData.";
}  // namespace messages

class Session {
 public:
  // Tables and FixData.dat are looked up in `programDir`, the folder of Tidewatch's executable.
  Session(ProcessAccess& process, std::string programDir);

  std::string Attach();
  std::string Detach();
  bool Attached() const { return link_.Attached(); }
  int Build() const { return link_.Build(); }

  // Shows a page: what is read once per attach, then the snapshot when the game changed, then the list.
  void ShowPage(int page);
  int PageShown() const { return list_.Page(); }
  PageList& List() { return list_; }
  GameData& Data() { return data_; }
  GameLink& Link() { return link_; }

  // Writes a field of the page shown through its field map; sets the modified flag when the snapshot changed.
  SetterResult SetField(uint32_t key, int id, uint32_t value);
  bool Modified() const { return modified_; }

  // "保存修改": writes the edited snapshot back.
  std::string Store();
  std::string LoadFixData();
  std::string SaveFixData();
  std::string FixDataPath() const;

 private:
  CodePageConverter converter_;
  GameLink link_;
  GameData data_;
  PageList list_;
  std::string programDir_;
  bool modified_ = false;
};

}  // namespace tidewatch::model
