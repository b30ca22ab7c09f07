// The demo portrait archives: the historical small portraits as the other
// tools read them (1541 unpacked 64 x 80 entries straight after the table),
// the appended faces packed where it pays, and historical large and tiny
// archives. Every picture comes from our own generator, so the same folder is
// written byte for byte on every run.
#include <string>

#include "formats/fileio.h"
#include "formats/grp/facefile.h"
#include "s10/cli.h"
#include "s10/demo.h"
#include "s10/portrait_art.h"

namespace s10cli::demo {
namespace {

using namespace formats::grp;

constexpr int kAppendedFaces = 24;
constexpr int kHistoricalLargeFaces = 16;
constexpr uint32_t kAppendedSeedBase = 100000;  // officers of their own, not historical ones

// The frame's corner around the drawn head, a little different per officer.
void SetFrame(TFaceFile& archive, int face, uint32_t seed) {
  archive.SetFrameX(face, static_cast<uint8_t>(38 + seed % 5));
  archive.SetFrameY(face, static_cast<uint8_t>(16 + seed / 5 % 5));
}

art::Pose PoseOf(int kind) {
  return kind == ikSmallLeft ? art::Pose::kLeft : kind == ikSmallRight ? art::Pose::kRight : art::Pose::kFront;
}

void PutDrawn(TFaceFile& archive, int kind, int face, uint32_t seed) {
  IndexedBitmap picture = art::DrawPortrait(seed, ImageWidth(kind), ImageHeight(kind), PoseOf(kind));
  archive.PutImage(kind, face, picture);
}

// One image kind per face; face i is the officer with face number FaceNumber(i).
TFaceFile Historical(uint32_t type, int kind, int faces) {
  TFaceFile archive;
  archive.SetUp(type);
  for (int face = 0; face < faces; ++face) {
    const auto seed = static_cast<uint32_t>(FaceNumber(face));
    archive.AppendFace();
    PutDrawn(archive, kind, face, seed);
    if (kind == ikLarge) SetFrame(archive, face, seed);
  }
  return archive;
}

// The tiny portraits as the editor derives them from the small ones: every
// second pixel of every second row.
TFaceFile TinyFrom(const TFaceFile& small) {
  TFaceFile archive;
  archive.SetUp(gtTiny);
  for (int face = 0; face < small.FaceCount(); ++face) {
    IndexedBitmap from, tiny(ImageWidth(ikTiny), ImageHeight(ikTiny));
    small.GetImage(ikSmall, face, from);
    for (int y = 0; y < tiny.height; ++y)
      for (int x = 0; x < tiny.width; ++x) tiny.At(x, y) = from.At(2 * x, 2 * y);
    tiny.palette = from.palette;
    archive.AppendFace();
    archive.PutImage(ikTiny, face, tiny);
  }
  return archive;
}

TFaceFile Appended() {
  TFaceFile archive;
  archive.SetUp(gtFace);
  for (int face = 0; face < kAppendedFaces; ++face) {
    const uint32_t seed = kAppendedSeedBase + static_cast<uint32_t>(face);
    archive.AppendFace();
    for (int kind = 0; kind < kImageKindCount; ++kind) PutDrawn(archive, kind, face, seed);
    SetFrame(archive, face, seed);
  }
  return archive;
}

void Write(TFaceFile archive, const std::filesystem::path& path, bool packed) {
  if (packed) archive.PackAll();
  GrpResult saved = archive.Save(formats::PathToUtf8(path), /*saveEmpty=*/true);
  if (!saved)
    throw CommandError(saved.error == GrpError::kIo ? formats::DescribeIoError(saved.io)
                                                    : "cannot write " + formats::PathToUtf8(path));
}

}  // namespace

void WriteDemoPortraits(const std::filesystem::path& dir) {
  // One folder for every archive, named as the traditional edition names it;
  // the programs find "grp\\grpfaces.s10" there too, whatever the disk's case rules.
  const std::filesystem::path grp = dir / "GRP";
  std::error_code ec;
  std::filesystem::create_directories(grp, ec);
  if (ec) throw CommandError("cannot create " + formats::PathToUtf8(grp));
  const TFaceFile small = Historical(gtSmall, ikSmall, kHistoricalFaceCount);
  Write(small, grp / "GrpFaceS.s10", false);
  Write(Appended(), grp / "GrpAFace.s10", true);
  Write(Historical(gtLarge, ikLarge, kHistoricalLargeFaces), grp / "GrpFaceL.s10", true);
  Write(TinyFrom(small), grp / "GrpFaceT.s10", false);
}

}  // namespace s10cli::demo
