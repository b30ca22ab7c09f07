// `s10 sxf` run as the real program, and the demo's exchange folder.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "formats/fileio.h"
#include "formats/grp/bmp.h"
#include "formats/grp/face_exchange.h"
#include "formats/grp/facefile.h"
#include "s10/demo.h"
#include "scratch_dir.h"

namespace formats::grp {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A missing or unreadable file yields an empty vector instead of an error, so comparisons against
// it simply fail.
Bytes Read(const fs::path& path) { return ReadFileBytes(path.string(), kMaxFileBytes).value_or(Bytes{}); }

// Fills a picture of the kind's full size from seed, so faces made with different seeds differ;
// every fourth palette byte is 0, the value the exchange formats keep there.
IndexedBitmap Picture(int kind, int seed) {
  IndexedBitmap b(ImageWidth(kind), ImageHeight(kind));
  // The uint8_t cast wraps modulo 256: with seed 2, pixel 100 holds 302 mod 256 = 46.
  for (size_t i = 0; i < b.pixels.size(); ++i) b.pixels[i] = static_cast<uint8_t>(i * 3 + static_cast<size_t>(seed));
  for (size_t i = 0; i < b.palette.size(); ++i) b.palette[i] = i % 4 == 3 ? 0 : static_cast<uint8_t>(i ^ static_cast<size_t>(seed));
  return b;
}

// Face fills every kind, so each optional in images holds a value.
FaceImages Face(int seed, int frameX, int frameY) {
  FaceImages face;
  for (int kind = 0; kind < kImageKindCount; ++kind) face.images[static_cast<size_t>(kind)] = Picture(kind, seed);
  face.frameX = frameX;
  face.frameY = frameY;
  return face;
}

class SxfCommand : public ::testing::Test {
 protected:
  // Each test gets its own scratch folder named from sxf_cli; the captured program output lives
  // there too.
  test_support::ScratchDir dir{"sxf_cli"};

  fs::path At(const std::string& name) const { return dir.Path() / name; }

  // Runs s10 with `arguments`; its exit status. What it printed is in out and err.
  int Run(const std::string& arguments) {
    // Runs the program whose path VELLUMRY_S10 names, with the shell sending stdout and stderr to
    // the files out and err, which are read back below.
    const std::string command = std::string(VELLUMRY_S10) + " " + arguments + " > '" + At("out").string() +
                                "' 2> '" + At("err").string() + "'";
    const int status = std::system(command.c_str());
    // Each file is read twice, once for its data and once for its size; both reads see the same
    // contents because the program has already finished.
    out = std::string(reinterpret_cast<const char*>(Read(At("out")).data()), Read(At("out")).size());
    err = std::string(reinterpret_cast<const char*>(Read(At("err")).data()), Read(At("err")).size());
    // std::system returns a wait status: the exit code is taken only if the program exited
    // normally, and -1 stands for any other end.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // An appended archive of two faces (seeds 1 and 2, frames (11, 12) and (21, 22)).
  fs::path Archive() {
    // AppendFace must come before PutImage and the frame setters, because those refuse a face the
    // archive does not yet have.
    TFaceFile archive;
    archive.SetUp(gtFace);
    for (int face = 0; face < 2; ++face) {
      const FaceImages images = Face(face + 1, 11 + 10 * face, 12 + 10 * face);
      archive.AppendFace();
      for (int kind = 0; kind < kImageKindCount; ++kind) {
        IndexedBitmap p = *images.images[static_cast<size_t>(kind)];
        archive.PutImage(kind, face, p);
      }
      archive.SetFrameX(face, static_cast<uint8_t>(images.frameX));
      archive.SetFrameY(face, static_cast<uint8_t>(images.frameY));
    }
    EXPECT_TRUE(archive.Save(At("a.s10").string(), true));
    return At("a.s10");
  }

  void Write(const std::string& name, const Bytes& bytes) {
    // A failing ASSERT in a helper returns only from the helper, not from the test that called it.
    ASSERT_TRUE(WriteFileReplacing(At(name).string(), bytes, false));
  }

  std::string out, err;
};

TEST_F(SxfCommand, ExportWritesTheFaceAsTheEditorWould) {
  const fs::path archive = Archive();
  // Appended archives number faces from 2000, so 2001 is face 1, built from seed 2 with frame (21,
  // 22); the export must equal WriteSxf of that face byte for byte.
  ASSERT_EQ(Run("sxf export " + archive.string() + " 2001 " + At("f.SXF").string()), 0) << err;
  EXPECT_EQ(Read(At("f.SXF")), *WriteSxf(Face(2, 21, 22)));
  // Only 2000 and 2001 exist, so 2002 fails with a message and no output file is created.
  EXPECT_NE(Run("sxf export " + archive.string() + " 2002 " + At("g.SXF").string()), 0);
  EXPECT_NE(err.find("no face numbered 2002"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(At("g.SXF")));
}

TEST_F(SxfCommand, DumpShowsTheFrameAndEachImage) {
  // 79 and 59 are the largest frame values the formats keep, so the dump shows them unchanged.
  Write("f.SXF", *WriteSxf(Face(5, 79, 59)));
  ASSERT_EQ(Run("sxf dump " + At("f.SXF").string()), 0) << err;
  EXPECT_NE(out.find("\"FrameX\": 79"), std::string::npos) << out;
  EXPECT_NE(out.find("\"FrameY\": 59"), std::string::npos);
  EXPECT_NE(out.find("\"Kind\": \"left\""), std::string::npos);
  // 240 is the large image's width; the left image is 64 wide.
  EXPECT_NE(out.find("\"Width\": 240"), std::string::npos);

  Write("f.SFX", *WriteSfx(Face(5, 1, 2)));
  ASSERT_EQ(Run("sxf dump " + At("f.SFX").string()), 0) << err;
  EXPECT_NE(out.find("\"Format\": \"SFX\""), std::string::npos) << out;
  // Face(5, 1, 2) has all five kinds, but the SFX layout stores only four, so the dump lists no
  // left image.
  EXPECT_EQ(out.find("\"left\""), std::string::npos) << "an SFX file has no small-left image";

  const Bytes whole = Read(At("f.SXF"));
  // 100 bytes end inside the 140-byte SXF head, so dump exits with 1 and reports the file as cut
  // short.
  Write("short.SXF", Bytes(whole.begin(), whole.begin() + 100));
  EXPECT_EQ(Run("sxf dump " + At("short.SXF").string()), 1);
  EXPECT_NE(err.find("cut short"), std::string::npos) << err;
}

TEST_F(SxfCommand, ImportReplacesAFaceOrAppendsAtTheNextPosition) {
  const fs::path archive = Archive();
  Write("f.SXF", *WriteSxf(Face(7, 40, 50)));
  // 2000 replaces face 0; 2002 is the number right after the last face, so the import appends a
  // third face.
  ASSERT_EQ(Run("sxf import " + archive.string() + " 2000 " + At("f.SXF").string()), 0) << err;
  ASSERT_EQ(Run("sxf import " + archive.string() + " 2002 " + At("f.SXF").string()), 0) << err;
  TFaceFile after;
  ASSERT_TRUE(after.Load(archive.string()));
  ASSERT_EQ(after.FaceCount(), 3);
  for (int face : {0, 2}) {
    for (int kind = 0; kind < kImageKindCount; ++kind) {
      IndexedBitmap p;
      ASSERT_TRUE(after.GetImage(kind, face, p));
      EXPECT_EQ(p.pixels, Picture(kind, 7).pixels) << face << " " << kind;
    }
    EXPECT_EQ(after.GetFrameX(face), 40);
    EXPECT_EQ(after.GetFrameY(face), 50);
  }
  // Face 1 was not touched and still holds seed 2's pictures.
  IndexedBitmap kept;
  ASSERT_TRUE(after.GetImage(ikLarge, 1, kept));
  EXPECT_EQ(kept.pixels, Picture(ikLarge, 2).pixels);

  const Bytes before = Read(archive);
  // With three faces the next free number is 2003, so 2004 is refused and the archive stays byte
  // for byte the same.
  EXPECT_EQ(Run("sxf import " + archive.string() + " 2004 " + At("f.SXF").string()), 1);
  EXPECT_EQ(Read(archive), before) << "a face beyond the append position is refused";
}

TEST_F(SxfCommand, AnSfxFilesMissingSmallLeftIsCopiedFromItsSmallImageWithANotice) {
  const fs::path archive = Archive();
  Write("f.SFX", *WriteSfx(Face(9, 3, 4)));
  // An SFX file has no small-left image, so the import fills it from the small image and says so
  // on stderr.
  ASSERT_EQ(Run("sxf import " + archive.string() + " 2001 " + At("f.SFX").string()), 0) << err;
  EXPECT_NE(err.find("small image was copied"), std::string::npos) << err;
  TFaceFile after;
  ASSERT_TRUE(after.Load(archive.string()));
  IndexedBitmap left;
  ASSERT_TRUE(after.GetImage(ikSmallLeft, 1, left));
  EXPECT_EQ(left.pixels, Picture(ikSmall, 9).pixels);
}

TEST_F(SxfCommand, ImportOnlyGoesIntoAppendedArchives) {
  TFaceFile small;
  // A gtSmall archive stores one image per entry; import refuses it even though face 0 exists.
  small.SetUp(gtSmall);
  small.AppendFace();
  IndexedBitmap p = Picture(ikSmall, 1);
  small.PutImage(ikSmall, 0, p);
  ASSERT_TRUE(small.Save(At("s.s10").string(), true));
  Write("f.SXF", *WriteSxf(Face(7, 40, 50)));
  const Bytes before = Read(At("s.s10"));
  EXPECT_EQ(Run("sxf import " + At("s.s10").string() + " 0 " + At("f.SXF").string()), 1);
  EXPECT_NE(err.find("not an appended-portrait archive"), std::string::npos) << err;
  EXPECT_EQ(Read(At("s.s10")), before);
}

TEST(DemoExchange, FilesAreWholeAndTheSameOnEveryRun) {
  test_support::ScratchDir first("demo_exchange_a"), second("demo_exchange_b");
  // Two separate folders get the same demo; matching bytes show the output does not change from
  // run to run.
  s10cli::demo::WriteDemoExchange(first.Path());
  s10cli::demo::WriteDemoExchange(second.Path());
  for (const char* name : {"Face.SXF", "Face.SFX", "Face-small.bmp", "MoreFaces.s10"})
    EXPECT_EQ(Read(first.Path() / "exchange" / name), Read(second.Path() / "exchange" / name)) << name;
  const fs::path folder = first.Path() / "exchange";
  ASSERT_TRUE(ReadSxf(Read(folder / "Face.SXF")));
  ASSERT_TRUE(ReadSfx(Read(folder / "Face.SFX")));
  const auto bmp = ReadBmp8(Read(folder / "Face-small.bmp"));
  ASSERT_TRUE(bmp);
  // The BMP has the small kind's size, 64 x 80.
  EXPECT_EQ(bmp->width, 64);
  EXPECT_EQ(bmp->height, 80);
  TFaceFile more;
  ASSERT_TRUE(more.Load((folder / "MoreFaces.s10").string()));
  EXPECT_EQ(more.Type(), gtFace);
  ASSERT_GE(more.FaceCount(), 2);
  for (int face = 0; face < more.FaceCount(); ++face) {
    for (int kind = 0; kind < kImageKindCount; ++kind) {
      IndexedBitmap p;
      EXPECT_TRUE(more.GetImage(kind, face, p)) << face << " " << kind;
    }
    // A sum above 0 shows that at least one of each face's two frame values was set.
    EXPECT_GT(more.GetFrameX(face) + more.GetFrameY(face), 0) << "frames set";
  }
}

}  // namespace
}  // namespace formats::grp
