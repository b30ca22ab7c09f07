// Officer portraits for the save editors: reading a face from the game's two
// small-portrait archives, and the state of the paged face picker.
//
// Usage (Quillmere's window layer is quillmere/win/pic_window.h):
//
//   editor::Portraits portraits;                      // one per main window
//   portraits.Open(editor::ArchivesIn(folder));       // at start-up and on every folder change
//   formats::grp::IndexedBitmap face = portraits.Archives().FaceOrNoFace(PrsnFace);
//   int index = ShowFacePicker(owner, portraits);     // -1 when cancelled
//   if (index >= 0) newFace = formats::grp::FaceNumber(index);
//
// A missing, foreign or damaged archive is never an error here: the faces it
// should hold come back as "no face" and the picker counts none of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/grp/bitmap.h"
#include "formats/grp/face_number.h"
#include "formats/grp/small_portraits.h"
#include "editor/install_dir.h"

namespace editor {

using formats::grp::IndexedBitmap;

constexpr int kFaceWidth = formats::grp::kSmallFaceWidth;
constexpr int kFaceHeight = formats::grp::kSmallFaceHeight;

// A neutral head-and-shoulders silhouette, drawn for every face that cannot
// be read. Always the same picture.
IndexedBitmap NoFacePicture();
// The egg that marks the slot after the last face the picker offers, and
// stands in for offered numbers that have no portrait.
IndexedBitmap EggPicture();

// The two archives, read whole when opened: no file stays locked, so another
// program may rewrite an archive meanwhile; Open again to see its changes.
class FaceArchives {
 public:
  // Drops what was open and reads both archives. Either may be missing.
  void Open(const ArchivePaths& paths);
  void Close();

  bool HistoricalOpen() const { return historical_.has_value(); }
  bool AppendedOpen() const { return appended_.has_value(); }
  // Faces of the appended archive: its entry count / 5, counting only the
  // records the file holds before the entries' data; 0 when it is not open.
  int AppendedFaceCount() const { return appendedFaces_; }

  // The 64 x 80 portrait of face number `face`: historical below 2000,
  // appended face (face - 2000) from 2000 on. Nothing when the archive is not
  // open, the number names no portrait, or the data is cut short or damaged.
  std::optional<IndexedBitmap> ReadFace(int face) const;
  IndexedBitmap FaceOrNoFace(int face) const { return ReadFace(face).value_or(NoFacePicture()); }

 private:
  std::optional<IndexedBitmap> ReadHistorical(int face) const;
  std::optional<IndexedBitmap> ReadAppended(int face) const;

  std::optional<std::vector<uint8_t>> historical_;
  std::optional<std::vector<uint8_t>> appended_;
  int appendedFaces_ = 0;
};

// What one of the picker's 21 slots shows.
enum class SlotShows {
  kHidden,
  kPortrait,  // the portrait of `face`, with its number; clicking picks it
  kEgg,       // an offered number without a real portrait: the egg picture, with its number; clicking picks it
  kEndMarker  // the egg control placed here, without a number: there is nothing more to pick
};

struct PickerSlot {
  SlotShows shows = SlotShows::kHidden;
  int face = -1;  // the face number of the slot's image index
};

// How a typed number was taken.
enum class TypedNumber { kTaken, kIgnored, kNotANumber };

// The picker's pages over image indices (see formats/grp/face_number.h):
// FaceLimit is the face number one past the last that the picker offers,
// FaceReal one past the last real portrait. Both are counted from the
// archives the first time a picker opens and then kept, so that a limit the
// user set with "应用" lasts for the run.
class FacePicker {
 public:
  static constexpr int kSlots = 21;
  static constexpr int kMaxTypedLimit = 2200;  // "应用" takes 0..2199

  // A picker window opens: counts the limits if not yet counted, shows the
  // first page and clears the choice.
  void Start(const FaceArchives& archives);
  // The archives changed (another folder): the next Start counts again.
  void ForgetLimits() { FaceLimit_ = FaceReal_ = 0; }

  int FaceLimit() const { return FaceLimit_; }
  int FaceReal() const { return FaceReal_; }
  int FirstIndex() const { return first_; }
  int Chosen() const { return chosen_; }

  PickerSlot Slot(int slot) const;
  // Clicking slot `slot`: its image index when it shows something to pick,
  // which also becomes the choice; -1 otherwise.
  int Choose(int slot);

  // Navigation ("首页", "上一页", "下一页", "尾页", "新武将", "追加武将", "Go").
  void FirstPage() { first_ = 0; }
  void PreviousPage();
  void NextPage();
  void LastPage();
  void NewOfficersPage();
  void AppendedPage();
  // "Go" with the text of the "转到" box: text that is no number counts as 0.
  TypedNumber GoTo(const std::string& text);
  // "应用" with the text of the "头像最大编号" box.
  TypedNumber ApplyLimit(const std::string& text);

  bool NewOfficersEnabled() const;
  bool AppendedEnabled() const;

 private:
  int FaceLimit_ = 0;
  int FaceReal_ = 0;
  int first_ = 0;
  int chosen_ = -1;
};

// The state that lives as long as the main window: the archives and the
// picker. Opening another folder also makes the picker count again.
class Portraits {
 public:
  void Open(const ArchivePaths& paths) {
    archives_.Open(paths);
    picker_.ForgetLimits();
  }
  const FaceArchives& Archives() const { return archives_; }
  FacePicker& Picker() { return picker_; }

 private:
  FaceArchives archives_;
  FacePicker picker_;
};

}  // namespace editor
