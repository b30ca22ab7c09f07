#include "editor/portraits.h"

#include <algorithm>
#include <charconv>
#include <new>
#include <span>

#include "formats/fileio.h"
#include "formats/grp/face_number.h"
#include "formats/grp/small_portraits.h"

namespace editor {

namespace grp = formats::grp;

namespace {

// The game's archives are a few megabytes; anything far larger is not one of
// them, and reading it whole could exhaust a 32-bit program's memory.
constexpr uint64_t kMaxArchiveBytes = 256u << 20;

// Pages the picker jumps to: where the player-made officers' faces start, and
// the last page of the historical faces, which runs on into the appended ones.
constexpr int kNewOfficersFace = 767;
constexpr int kAppendedPageFace = 1586;
constexpr int kNewOfficersMinLimit = 776;

std::optional<std::vector<uint8_t>> ReadArchive(const std::string& path) {
  try {
    auto bytes = formats::ReadFileBytes(path, kMaxArchiveBytes);
    if (!bytes || !grp::IsGrpContainer(*bytes)) return std::nullopt;
    return bytes;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

void SetColour(IndexedBitmap& picture, int index, uint8_t red, uint8_t green, uint8_t blue) {
  const auto at = static_cast<size_t>(index) * 4;
  picture.palette[at] = blue;
  picture.palette[at + 1] = green;
  picture.palette[at + 2] = red;
}

// Whether (x, y) lies inside the ellipse around (cx, cy) with radii rx, ry.
bool InEllipse(int x, int y, int cx, int cy, int rx, int ry) {
  const long dx = x - cx, dy = y - cy;
  return dx * dx * ry * ry + dy * dy * rx * rx <= static_cast<long>(rx) * rx * ry * ry;
}

template <typename Inside>
IndexedBitmap Paint(Inside inside) {
  IndexedBitmap picture(kFaceWidth, kFaceHeight);
  for (int y = 0; y < kFaceHeight; ++y)
    for (int x = 0; x < kFaceWidth; ++x) picture.At(x, y) = static_cast<uint8_t>(inside(x, y));
  return picture;
}

IndexedBitmap MakeNoFace() {
  IndexedBitmap picture = Paint([](int x, int y) {
    if (x == 0 || y == 0 || x == kFaceWidth - 1 || y == kFaceHeight - 1) return 2;  // frame
    const bool head = InEllipse(x, y, 32, 30, 13, 15);
    const bool neck = x >= 27 && x <= 37 && y >= 40 && y <= 58;
    const bool shoulders = InEllipse(x, y, 32, 84, 28, 28);
    return head || neck || shoulders ? 1 : 0;
  });
  SetColour(picture, 0, 0xD8, 0xD8, 0xD8);
  SetColour(picture, 1, 0x98, 0x98, 0x98);
  SetColour(picture, 2, 0x70, 0x70, 0x70);
  return picture;
}

IndexedBitmap MakeEgg() {
  // Rounder below the middle than above it, like an egg.
  auto inEgg = [](int x, int y, int grow) {
    return y < 44 ? InEllipse(x, y, 32, 44, 19 + grow, 28 + grow) : InEllipse(x, y, 32, 44, 19 + grow, 22 + grow);
  };
  IndexedBitmap picture = Paint([&](int x, int y) {
    if (inEgg(x, y, 0)) return (x - 24) * (x - 24) + (y - 30) * (y - 30) < 20 ? 3 : 1;  // shell with a shine
    return inEgg(x, y, 1) ? 2 : 0;
  });
  SetColour(picture, 0, 0xD8, 0xD8, 0xD8);
  SetColour(picture, 1, 0xF2, 0xE6, 0xC8);
  SetColour(picture, 2, 0x8C, 0x6E, 0x46);
  SetColour(picture, 3, 0xFF, 0xFF, 0xF8);
  return picture;
}

std::optional<int> ParseInt(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const auto last = text.find_last_not_of(" \t");
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  if (*begin == '+') ++begin;
  int value = 0;
  const auto [stop, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// The index to page to for `number`. Left-out numbers go to the next used
// face; 1594..1999 name no face at all, so they go to the first appended one.
int PagingIndex(int number) {
  if (number > grp::kLastHistoricalFaceNumber && number < grp::kFirstAppendedFaceNumber)
    number = grp::kFirstAppendedFaceNumber;
  return grp::FaceIndex(number);
}

int PageStart(int index) { return std::max(0, index) / FacePicker::kSlots * FacePicker::kSlots; }

}  // namespace

IndexedBitmap NoFacePicture() {
  static const IndexedBitmap picture = MakeNoFace();
  return picture;
}

IndexedBitmap EggPicture() {
  static const IndexedBitmap picture = MakeEgg();
  return picture;
}

void FaceArchives::Open(const ArchivePaths& paths) {
  Close();
  historical_ = ReadArchive(paths.faces);
  appended_ = ReadArchive(paths.appended);
  if (appended_) appendedFaces_ = grp::AppendedFaceCount(*appended_);
}

void FaceArchives::Close() {
  historical_.reset();
  appended_.reset();
  appendedFaces_ = 0;
}

std::optional<IndexedBitmap> FaceArchives::ReadFace(int face) const {
  return face < grp::kFirstAppendedFaceNumber ? ReadHistorical(face) : ReadAppended(face);
}

std::optional<IndexedBitmap> FaceArchives::ReadHistorical(int face) const {
  // Left-out numbers and 1594..1999 have no portrait of their own.
  const auto index = grp::ExactFaceIndex(face);
  if (!historical_ || !index) return std::nullopt;
  return grp::HistoricalSmallFace(*historical_, *index);
}

std::optional<IndexedBitmap> FaceArchives::ReadAppended(int face) const {
  if (!appended_) return std::nullopt;
  return grp::AppendedSmallFace(*appended_, face - grp::kFirstAppendedFaceNumber);
}

void FacePicker::Start(const FaceArchives& archives) {
  if (FaceLimit_ == 0) {
    // Appended faces are numbered from 2000 even when the historical archive
    // is missing, so its 1541 numbers are counted whenever either is there.
    const int appended = archives.AppendedFaceCount();
    const bool any = archives.HistoricalOpen() || appended > 0;
    FaceLimit_ = FaceReal_ = grp::FaceNumber((any ? grp::kHistoricalFaceCount : 0) + appended);
  }
  first_ = 0;
  chosen_ = -1;
}

PickerSlot FacePicker::Slot(int slot) const {
  if (slot < 0 || slot >= kSlots) return {};
  const int index = first_ + slot;
  const int face = grp::FaceNumber(index);
  if (face < FaceLimit_) return {face < FaceReal_ ? SlotShows::kPortrait : SlotShows::kEgg, face};
  // The marker goes right after the last offered face, even when the limit
  // itself is a number no index carries.
  if (index == 0 || grp::FaceNumber(index - 1) < FaceLimit_) return {SlotShows::kEndMarker, face};
  return {SlotShows::kHidden, face};
}

int FacePicker::Choose(int slot) {
  const SlotShows shows = Slot(slot).shows;
  if (shows != SlotShows::kPortrait && shows != SlotShows::kEgg) return -1;
  chosen_ = first_ + slot;
  return chosen_;
}

void FacePicker::PreviousPage() {
  if (first_ > 0) first_ = std::max(0, first_ - kSlots);
}

void FacePicker::NextPage() {
  if (grp::FaceNumber(first_ + kSlots) < FaceLimit_) first_ += kSlots;
}

void FacePicker::LastPage() { first_ = PageStart(PagingIndex(FaceLimit_ - 1)); }
void FacePicker::NewOfficersPage() { first_ = PageStart(grp::FaceIndex(kNewOfficersFace)); }
void FacePicker::AppendedPage() { first_ = PageStart(grp::FaceIndex(kAppendedPageFace)); }

TypedNumber FacePicker::GoTo(const std::string& text) {
  const int number = ParseInt(text).value_or(0);
  if (number < 0 || number >= FaceLimit_) return TypedNumber::kIgnored;
  first_ = PageStart(PagingIndex(number));
  return TypedNumber::kTaken;
}

TypedNumber FacePicker::ApplyLimit(const std::string& text) {
  const auto number = ParseInt(text);
  if (!number) return TypedNumber::kNotANumber;
  if (*number < 0 || *number >= kMaxTypedLimit) return TypedNumber::kIgnored;
  // No face is numbered 1594..1999: such a limit means "all historical faces".
  const bool inGap = *number >= grp::kLastHistoricalFaceNumber && *number < grp::kFirstAppendedFaceNumber;
  FaceLimit_ = (inGap ? grp::kFirstAppendedFaceNumber - 1 : *number) + 1;
  return TypedNumber::kTaken;
}

bool FacePicker::NewOfficersEnabled() const { return FaceLimit_ >= kNewOfficersMinLimit; }
bool FacePicker::AppendedEnabled() const { return FaceLimit_ > grp::kFirstAppendedFaceNumber; }

}  // namespace editor
