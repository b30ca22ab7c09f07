// The demo portrait archives: the historical small portraits as the other
// tools read them (1541 unpacked 64 x 80 entries straight after the table),
// the appended faces packed where it pays, and historical large and tiny
// archives of all 1541 faces. Every picture comes from our own generator, so
// the same folder is written byte for byte on every run.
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

// The historical small portraits; face i is the officer with face number FaceNumber(i).
TFaceFile HistoricalSmall() {
  TFaceFile archive;
  archive.SetUp(gtSmall);
  for (int face = 0; face < kHistoricalFaceCount; ++face) {
    archive.AppendFace();
    PutDrawn(archive, ikSmall, face, static_cast<uint32_t>(FaceNumber(face)));
  }
  return archive;
}

// The large portraits drawn from the small ones, each pixel three times as
// wide and high (192 x 240), in the middle of a 240 x 240 picture whose sides
// take the colour of the small portrait's corner. Drawing and packing 1541
// full-size portraits would take the demo many seconds; these pack about
// four times faster, and each officer's large portrait is his small one.
TFaceFile LargeFrom(const TFaceFile& small) {
  constexpr int kScale = 3;
  TFaceFile archive;
  archive.SetUp(gtLarge);
  for (int face = 0; face < small.FaceCount(); ++face) {
    IndexedBitmap from, large(ImageWidth(ikLarge), ImageHeight(ikLarge));
    small.GetImage(ikSmall, face, from);
    const int margin = (large.width - from.width * kScale) / 2;
    for (int y = 0; y < large.height; ++y)
      for (int x = 0; x < large.width; ++x) {
        const int fromX = (x - margin) / kScale;
        large.At(x, y) = x < margin || fromX >= from.width ? from.At(0, 0) : from.At(fromX, y / kScale);
      }
    large.palette = from.palette;
    archive.AppendFace();
    archive.PutImage(ikLarge, face, large);
    SetFrame(archive, face, static_cast<uint32_t>(FaceNumber(face)));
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
  const TFaceFile small = HistoricalSmall();
  Write(small, grp / "GrpFaceS.s10", false);
  Write(Appended(), grp / "GrpAFace.s10", true);
  Write(LargeFrom(small), grp / "GrpFaceL.s10", true);
  Write(TinyFrom(small), grp / "GrpFaceT.s10", false);
}

}  // namespace s10cli::demo
