// The demo's exchange folder for the portrait editor: one face as an SXF
// file, another as an SFX file, a small portrait as an 8-bit BMP, and an
// appended-portrait archive of a few faces to merge. Drawn by our own
// generator, the same bytes on every run.
#include <string>

#include "formats/fileio.h"
#include "formats/grp/bmp.h"
#include "formats/grp/face_exchange.h"
#include "formats/grp/facefile.h"
#include "s10/cli.h"
#include "s10/demo.h"
#include "s10/portrait_art.h"

namespace s10cli::demo {
namespace {

using namespace formats::grp;

// Officers of their own, apart from the historical ones and the appended archive's.
constexpr uint32_t kSxfSeed = 200000;
constexpr uint32_t kSfxSeed = 200001;
constexpr uint32_t kBmpSeed = 200002;
constexpr uint32_t kMergeSeedBase = 200100;
constexpr int kMergeFaces = 3;

IndexedBitmap Drawn(uint32_t seed, int kind) {
  const art::Pose pose = kind == ikSmallLeft    ? art::Pose::kLeft
                         : kind == ikSmallRight ? art::Pose::kRight
                                                : art::Pose::kFront;
  return art::DrawPortrait(seed, ImageWidth(kind), ImageHeight(kind), pose);
}

FaceImages DrawnFace(uint32_t seed) {
  FaceImages face;
  for (int kind = 0; kind < kImageKindCount; ++kind) face.images[static_cast<size_t>(kind)] = Drawn(seed, kind);
  face.frameX = static_cast<int>(30 + seed % 40);
  face.frameY = static_cast<int>(10 + seed % 30);
  return face;
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  if (formats::IoResult r = formats::WriteFileReplacing(formats::PathToUtf8(path), bytes, /*mustExist=*/false); !r)
    throw CommandError(formats::DescribeIoError(r));
}

TFaceFile MergeArchive() {
  TFaceFile archive;
  archive.SetUp(gtFace);
  for (int i = 0; i < kMergeFaces; ++i) {
    FaceImages face = DrawnFace(kMergeSeedBase + static_cast<uint32_t>(i));
    archive.AppendFace();
    for (int kind = 0; kind < kImageKindCount; ++kind) archive.PutImage(kind, i, *face.images[static_cast<size_t>(kind)]);
    archive.SetFrameX(i, static_cast<uint8_t>(face.frameX));
    archive.SetFrameY(i, static_cast<uint8_t>(face.frameY));
  }
  archive.PackAll();
  return archive;
}

}  // namespace

void WriteDemoExchange(const std::filesystem::path& dir) {
  const std::filesystem::path folder = dir / "exchange";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) throw CommandError("cannot create " + formats::PathToUtf8(folder));
  WriteFile(folder / "Face.SXF", *WriteSxf(DrawnFace(kSxfSeed)));
  WriteFile(folder / "Face.SFX", *WriteSfx(DrawnFace(kSfxSeed)));
  WriteFile(folder / "Face-small.bmp", WriteBmp8(Drawn(kBmpSeed, ikSmall)));
  TFaceFile merge = MergeArchive();
  if (GrpResult r = merge.Save(formats::PathToUtf8(folder / "MoreFaces.s10"), /*saveEmpty=*/true); !r)
    throw CommandError("cannot write " + formats::PathToUtf8(folder / "MoreFaces.s10"));
}

}  // namespace s10cli::demo
