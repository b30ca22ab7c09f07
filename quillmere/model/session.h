// Quillmere's open document and the state of its pages: which file is open,
// as what kind, and the open / reload / store cycle. The window asks the user
// and shows messages; everything it decides lives here.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/save/layout.h"
#include "formats/save/save_document.h"

namespace quillmere {

using formats::save::FileKind;

inline constexpr const char* kProductCaption = "Quillmere V0.9.8f 三国志X存档修改器";
inline constexpr const char* kSaveCaptionSuffix = "  当前存档：";
inline constexpr const char* kScenarioCaptionSuffix = "  当前剧本：";
inline constexpr const char* kNoFileMessage = "请先打开一个存档文件或剧本文件！";
inline constexpr const char* kOpenFilter = "三国志X存档文件|Save???.s10|三国志X剧本文件|Sce???.s10";

// The record each page shows and the officer-list state, reset before every load.
struct PageState {
  static constexpr size_t kOfficers = formats::save::kOfficerCount;
  static constexpr int kNoArmyCity = 50;
  static constexpr int kNoOutCast = 832;

  int CurPrsn = 0, CurItem = 0, CurCity = 0, CurFort = 0, CurForce = 0, CurRelation = 0, CurGroup = 0;
  int CurArmyCity = kNoArmyCity;
  int CurOutCast = kNoOutCast;
  int CurArmy = -1;
  int PickMode = 0;
  bool SpyOption = false;
  std::bitset<kOfficers> PrsnListed;
  std::bitset<kOfficers> PrsnSelected;

  void Reset();
  // The officer page edits the officers of the search list's selected rows;
  // the lowest becomes the current officer (which stays when none is selected).
  void SelectOfficers(const std::vector<int>& officers);
};

// What the window must do after an open, reload or store.
struct Outcome {
  enum class Next {
    Done,        // nothing more to do
    AskForFile,  // show kNoFileMessage, then the open dialog again
    ShowError,   // show `message`; the document is as it was
  };
  Outcome() = default;
  explicit Outcome(Next n) : next(n) {}

  Next next = Next::Done;
  std::string message;                // for ShowError (UTF-8)
  std::vector<std::string> warnings;  // shown one by one after a successful step
  bool refreshPages = false;          // the document was (re)loaded: rebuild every page

  static Outcome AskForFile() { return Outcome{Next::AskForFile}; }
  static Outcome Error(std::string text) {
    Outcome o{Next::ShowError};
    o.message = std::move(text);
    return o;
  }
};

class Session {
 public:
  Session();

  formats::save::SaveDocument& Doc() { return doc_; }
  const formats::save::SaveDocument& Doc() const { return doc_; }
  FileKind Kind() const { return kind_; }
  const std::string& Path() const { return path_; }
  PageState& Pages() { return pages_; }
  const PageState& Pages() const { return pages_; }

  // The user chose `path` in the open dialog.
  Outcome Open(const std::string& path);
  // Read the same file again, dropping confirmed but unstored changes.
  Outcome Reload();
  // Write the document back after a ".bak" copy.
  Outcome Store();

  // The window caption after an open: the product caption and the file's name,
  // or `current` unchanged when no file of a known kind is open.
  std::string Caption(const std::string& current) const;

 private:
  Outcome Load();

  formats::save::SaveDocument doc_;
  FileKind kind_ = FileKind::None;
  std::string path_;
  PageState pages_;
};

// The part of a path after its last folder separator.
std::string FileNameOf(const std::string& path);

}  // namespace quillmere
