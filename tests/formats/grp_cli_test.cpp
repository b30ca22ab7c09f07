// The demo portrait archives and `s10 grp`, `s10 face`, `s10 ls11`, run as
// the real program.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "formats/bytes.h"
#include "formats/fileio.h"
#include "formats/grp/bmp.h"
#include "formats/grp/facefile.h"
#include "s10/demo.h"
#include "s10/portrait_art.h"

namespace formats::grp {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Runs s10 with `arguments` from `dir`; its exit status. Output goes to `out`.
int RunS10(const fs::path& dir, const std::string& arguments, const std::string& out = "/dev/null") {
  // Standard output goes to out and standard error to a file named stderr in dir, overwritten on
  // each run.
  const std::string command =
      std::string(VELLUMRY_S10) + " " + arguments + " > '" + out + "' 2> '" + (dir / "stderr").string() + "'";
  const int status = std::system(command.c_str());
  // -1 when the program did not exit normally, for example when it was ended by a signal, so a
  // crash never passes as any exit status.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Any read failure becomes an empty vector, so a missing output file compares unequal to real
// contents.
Bytes Read(const std::string& path) { return ReadFileBytes(path, kMaxFileBytes).value_or(Bytes{}); }

TFaceFile Load(const std::string& path) {
  TFaceFile f;
  GrpResult r = f.Load(path);
  // A failed load is recorded as a test failure, but the object is returned anyway so the test can
  // go on.
  EXPECT_TRUE(r) << path << ": " << static_cast<int>(r.error) << " " << DescribeIoError(r.io);
  return f;
}

fs::path FreshDir(const std::string& name) {
  // The process id keeps concurrent runs of the test binary apart; leftovers from an earlier run
  // are removed first.
  const fs::path dir = fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The demo archives take a while to draw: once for the suite, in few tests.
class DemoPortraits : public ::testing::Test {
 protected:
  // Built once for the whole suite and shared by every DemoPortraits test; the pointer is freed in
  // TearDownTestSuite.
  static void SetUpTestSuite() {
    root_ = new fs::path(FreshDir("demo_portraits"));
    s10cli::demo::WriteDemoPortraits(*root_);
  }
  static void TearDownTestSuite() {
    fs::remove_all(*root_);
    delete root_;
  }
  // The demo archives are looked up in a GRP subfolder of the suite root.
  static std::string Demo(const char* name) { return (*root_ / "GRP" / name).string(); }
  static fs::path* root_;
};
fs::path* DemoPortraits::root_ = nullptr;

// Small archives of our own for the commands: three appended faces (packed)
// and 140 historical small portraits.
class PortraitCli : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test, named after the test, removed again in TearDown.
    work_ = FreshDir(std::string("portrait_cli_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TFaceFile appended;
    appended.SetUp(gtFace);
    for (int face = 0; face < 3; ++face) {
      appended.AppendFace();
      // Every image kind of each face is drawn at that kind's own width and height.
      for (int kind = 0; kind < kImageKindCount; ++kind) {
        IndexedBitmap b = s10cli::art::DrawPortrait(static_cast<uint32_t>(face), ImageWidth(kind), ImageHeight(kind));
        appended.PutImage(kind, face, b);
      }
      // Frame X bytes 40, 41 and 42 let later tests check that frames survive imports.
      appended.SetFrameX(face, static_cast<uint8_t>(40 + face));
    }
    // Packs every entry before saving, so a.s10 holds packed entries for the unpack and copy
    // tests.
    appended.PackAll();
    ASSERT_TRUE(appended.Save(Work("a.s10"), true));
    TFaceFile small;
    small.SetUp(gtSmall);
    for (int face = 0; face < 140; ++face) {
      IndexedBitmap b(64, 80);
      // Every pixel of small face n is index n, so faces 0 to 139 are told apart by their pixels.
      b.pixels.assign(b.pixels.size(), static_cast<uint8_t>(face));
      small.AppendFace();
      small.PutImage(ikSmall, face, b);
    }
    // Saved with empty entries kept, so the file holds exactly what was built.
    ASSERT_TRUE(small.Save(Work("s.s10"), true));
  }
  void TearDown() override { fs::remove_all(work_); }

  std::string Work(const char* name) const { return (work_ / name).string(); }
  // Each run overwrites work_/stderr, so StdErr reports only the latest command.
  int S10(const std::string& arguments, const std::string& out = "/dev/null") const {
    return RunS10(work_, arguments, out);
  }
  std::string StdErr() const {
    const Bytes bytes = Read((work_ / "stderr").string());
    return std::string(bytes.begin(), bytes.end());
  }
  fs::path work_;
};

TEST_F(DemoPortraits, SmallArchiveLiesAtTheFixedPositionsOtherToolsRead) {
  const std::string path = Demo("GrpFaceS.s10");
  const Bytes file = Read(path);
  // 1541 pictures of 6144 bytes after 37260 leading bytes: 37260 + 9467904 = 9505164, with nothing
  // after the last picture.
  ASSERT_EQ(file.size(), 37260u + 1541u * 6144u);
  TFaceFile archive = Load(path);
  EXPECT_EQ(archive.Type(), gtSmall);
  ASSERT_EQ(archive.FaceCount(), 1541);
  for (int p : {0, 1, 130, 831, 1540}) {
    SCOPED_TRACE(p);
    IndexedBitmap picture;
    ASSERT_TRUE(archive.GetImage(ikSmall, p, picture));
    // Picture p starts at 37260 + 6144p; for p = 1540 that is 9499020, the start of the file's
    // final 6144 bytes.
    const size_t at = HistoricalSmallImageAt(p);
    EXPECT_EQ(at, 37260 + 6144 * static_cast<size_t>(p));
    const auto direct = PictureFromUnpacked(std::span(file).subspan(at, 6144), 64, 80);
    ASSERT_TRUE(direct.has_value());
    EXPECT_EQ(*direct, picture);
    // The 64 x 80 = 5120 pixel bytes come first, then the palette at offset 5120, filling the 6144
    // bytes.
    EXPECT_TRUE(std::equal(picture.pixels.begin(), picture.pixels.end(), file.begin() + static_cast<long>(at)));
    EXPECT_TRUE(
        std::equal(picture.palette.begin(), picture.palette.end(), file.begin() + static_cast<long>(at + 5120)));
  }
  IndexedBitmap a, b;
  archive.GetImage(ikSmall, 0, a);
  archive.GetImage(ikSmall, 1, b);
  EXPECT_NE(a.pixels, b.pixels) << "every officer is drawn differently";
}

TEST_F(DemoPortraits, AppendedLargeAndTinyArchivesHoldCompleteFaces) {
  TFaceFile archive = Load(Demo("GrpAFace.s10"));
  EXPECT_EQ(archive.Type(), gtFace);
  // Appended archives hold whole faces, so the entry count is a multiple of 5.
  EXPECT_EQ(archive.Count() % 5, 0);
  EXPECT_GE(archive.FaceCount(), 20);
  EXPECT_NE(archive.Header().Dictionary, Ls11Dictionary{});
  int packed = 0;
  for (int face = 0; face < archive.FaceCount(); ++face) {
    for (int kind = 0; kind < kImageKindCount; ++kind) {
      IndexedBitmap picture;
      ASSERT_TRUE(archive.GetImage(kind, face, picture)) << face << " " << kind;
      EXPECT_EQ(picture.width, ImageWidth(kind));
      packed += archive.Entry(archive.EntryIndex(face, kind)).IsPacked();
    }
    EXPECT_LE(archive.GetFrameX(face), kMaxFrameX);
    EXPECT_LE(archive.GetFrameY(face), kMaxFrameY);
  }
  // More than half of the appended archive's entries are expected to be stored packed.
  EXPECT_GT(packed, archive.Count() / 2);

  TFaceFile large = Load(Demo("GrpFaceL.s10")), tiny = Load(Demo("GrpFaceT.s10"));
  EXPECT_EQ(large.Type(), gtLarge);
  EXPECT_EQ(tiny.Type(), gtTiny);
  EXPECT_EQ(tiny.FaceCount(), 1541);
  IndexedBitmap picture;
  ASSERT_TRUE(large.GetImage(ikLarge, 0, picture));
  EXPECT_EQ(picture.width, 240);
  EXPECT_GT(large.GetFrameX(0), 0);
  ASSERT_TRUE(tiny.GetImage(ikTiny, 1540, picture));
  EXPECT_EQ(picture.height, 40);
}

TEST_F(DemoPortraits, CopyOfEveryDemoArchiveIsByteIdentical) {
  for (const char* name : {"GrpFaceS.s10", "GrpAFace.s10", "GrpFaceL.s10", "GrpFaceT.s10"}) {
    SCOPED_TRACE(name);
    // Each round overwrites the same copy in the suite folder; the copy must equal its source byte
    // for byte.
    const std::string copy = (*root_ / "copy.s10").string();
    ASSERT_EQ(RunS10(*root_, "grp copy '" + Demo(name) + "' '" + copy + "'"), 0);
    EXPECT_EQ(Read(copy), Read(Demo(name)));
  }
}

TEST_F(PortraitCli, UnpackThenPackKeepsEveryPicture) {
  // The options may stand before or after the two paths.
  ASSERT_EQ(S10("grp copy --unpack '" + Work("a.s10") + "' '" + Work("plain.s10") + "'"), 0);
  ASSERT_EQ(S10("grp copy '" + Work("plain.s10") + "' '" + Work("packed.s10") + "' --pack"), 0);
  TFaceFile original = Load(Work("a.s10")), plain = Load(Work("plain.s10")), packed = Load(Work("packed.s10"));
  // The unpacked file is more than twice the size of the repacked one.
  EXPECT_GT(Read(Work("plain.s10")).size(), 2 * Read(Work("packed.s10")).size());
  for (int i = 0; i < original.Count(); ++i) {
    EXPECT_FALSE(plain.Entry(i).IsPacked());
    IndexedBitmap a, b, c;
    ASSERT_TRUE(original.DecodeImage(i, a));
    ASSERT_TRUE(plain.DecodeImage(i, b));
    ASSERT_TRUE(packed.DecodeImage(i, c));
    EXPECT_EQ(a, b) << i;
    EXPECT_EQ(a, c) << i;
  }
  // Asking for both packing and unpacking is a usage error, exit status 2, rather than a file
  // error.
  EXPECT_EQ(S10("grp copy --pack --unpack '" + Work("a.s10") + "' '" + Work("x.s10") + "'"), 2);
}

TEST_F(PortraitCli, CopyDropsEmptyEntriesUnlessAskedToKeepThem) {
  TFaceFile archive = Load(Work("a.s10"));
  // Empties face 1's entries; saving with empty entries kept leaves their records in the file.
  archive.ClearFace(1);
  ASSERT_TRUE(archive.Save(Work("holey.s10"), true));
  ASSERT_EQ(S10("grp copy '" + Work("holey.s10") + "' '" + Work("dropped.s10") + "'"), 0);
  ASSERT_EQ(S10("grp copy --save-empty '" + Work("holey.s10") + "' '" + Work("kept.s10") + "'"), 0);
  // Without the option the copy drops exactly one face's worth of entries.
  EXPECT_EQ(Load(Work("dropped.s10")).Count(), archive.Count() - kImagesPerFace);
  EXPECT_EQ(Read(Work("kept.s10")), Read(Work("holey.s10")));
}

TEST_F(PortraitCli, AppendedSmallImagesAreFoundThroughTheirRecordsOffsetField) {
  const Bytes file = Read(Work("a.s10"));
  TFaceFile archive = Load(Work("a.s10"));
  // 436 = 276 + 24 x 6 + 16, the offset field of record 6, the entry the test expects for face 1's
  // small image.
  EXPECT_EQ(AppendedSmallOffsetFieldAt(1), 316u + 120u);
  for (int face = 0; face < archive.FaceCount(); ++face)
    EXPECT_EQ(LoadLE<uint32_t>(&file[AppendedSmallOffsetFieldAt(face)]),
              archive.Entry(archive.EntryIndex(face, ikSmall)).Info.Offset);
}

TEST_F(PortraitCli, ListDescribesHeaderAndEveryEntry) {
  ASSERT_EQ(S10("grp list '" + Work("a.s10") + "'", Work("list.json")), 0);
  const Bytes raw = Read(Work("list.json"));
  const std::string json(raw.begin(), raw.end());
  for (const char* field :
       {"\"Magic\": \"SAN10GRP\"", "\"TypeName\": \"gtFace\"", "\"Reserved\": 2", "\"Dictionary\": \"", "\"StorSize\"",
        "\"FrameX\"", "\"Packed\": true", "\"TailLength\": 0"})
    EXPECT_NE(json.find(field), std::string::npos) << field;
  size_t entries = 0;
  // Counts every "Index" key, expected once per entry.
  for (size_t at = json.find("\"Index\""); at != std::string::npos; at = json.find("\"Index\"", at + 1)) ++entries;
  EXPECT_EQ(entries, static_cast<size_t>(Load(Work("a.s10")).Count()));
  // The listing itself is fed back in: not a container, so exit status 1 and an explanation on
  // standard error.
  EXPECT_EQ(S10("grp list '" + Work("list.json") + "'"), 1) << "not a container";
  EXPECT_NE(StdErr().find("not a portrait container"), std::string::npos) << StdErr();
}

// The command line words the formats' errors in English, saying where.
TEST_F(PortraitCli, ErrorsAreWordedInEnglishWithThePlace) {
  EXPECT_EQ(S10("grp list '" + Work("absent.s10") + "'"), 1);
  EXPECT_NE(StdErr().find("cannot find " + Work("absent.s10")), std::string::npos) << StdErr();

  Bytes damaged = Read(Work("a.s10"));
  // 276 + 24 x 2 + 16 = 340 is entry 2's offset field; all ones points far past the end of the
  // file.
  StoreLE<uint32_t>(&damaged[276 + 24 * 2 + 16], 0xFFFFFFFFu);  // entry 2's offset
  ASSERT_TRUE(WriteFileReplacing(Work("damaged.s10"), damaged, false));
  EXPECT_EQ(S10("grp list '" + Work("damaged.s10") + "'"), 1);
  EXPECT_NE(StdErr().find("entry 2 starts beyond the end of the file"), std::string::npos) << StdErr();

  // A packed entry whose stream lost its second half: export refuses it.
  TFaceFile archive = Load(Work("a.s10"));
  // Face 1 is the one the command line calls 2001 below, so this is the entry the export reads.
  const TGrp& small = archive.Entry(archive.EntryIndex(1, ikSmall));
  ASSERT_TRUE(small.IsPacked());
  Bytes cut = Read(Work("a.s10"));
  // Fills from the middle of the entry's stored stream onwards with 0xFF bytes.
  std::fill_n(cut.begin() + small.Info.Offset + small.Info.StorSize / 2, small.Info.StorSize / 2 + 1, uint8_t{0xFF});
  ASSERT_TRUE(WriteFileReplacing(Work("cut.s10"), cut, false));
  EXPECT_EQ(S10("face export '" + Work("cut.s10") + "' 2001 small '" + Work("x.bmp") + "'"), 1);
  EXPECT_NE(StdErr().find("damaged"), std::string::npos) << StdErr();
  // A refused export leaves no output file.
  EXPECT_FALSE(fs::exists(Work("x.bmp")));

  // Just the two-byte BMP signature, too short to be a bitmap.
  const Bytes notEight = {'B', 'M'};
  ASSERT_TRUE(WriteFileReplacing(Work("two.bmp"), notEight, false));
  EXPECT_EQ(S10("face import '" + Work("a.s10") + "' 2001 small '" + Work("two.bmp") + "'"), 1);
  EXPECT_NE(StdErr().find("not a BMP file"), std::string::npos) << StdErr();
}

TEST_F(PortraitCli, ExportedFaceImportsBackIntoItsOwnEntryOnly) {
  // Appended face 2002 on the command line is face index 2 in the archive.
  ASSERT_EQ(S10("face export '" + Work("a.s10") + "' 2002 left '" + Work("left.bmp") + "'"), 0);
  TFaceFile before = Load(Work("a.s10"));
  IndexedBitmap expected;
  ASSERT_TRUE(before.GetImage(ikSmallLeft, 2, expected));
  auto exported = ReadBmp8(Read(Work("left.bmp")));
  ASSERT_TRUE(exported.has_value());
  EXPECT_EQ(*exported, expected);

  // Import the left picture as face 2001's large one: resized, frame kept.
  ASSERT_EQ(S10("face import '" + Work("a.s10") + "' 2001 0 '" + Work("left.bmp") + "'"), 0);
  TFaceFile after = Load(Work("a.s10"));
  ASSERT_EQ(after.Count(), before.Count());
  for (int i = 0; i < after.Count(); ++i) {
    // Only face 1's large entry may change; every other entry's stored bytes stay identical.
    if (i == after.EntryIndex(1, ikLarge)) continue;
    EXPECT_EQ(after.Entry(i).Data, before.Entry(i).Data) << i;
  }
  IndexedBitmap large;
  ASSERT_TRUE(after.GetImage(ikLarge, 1, large));
  EXPECT_EQ(large.width, 240);
  // The 64 x 80 picture keeps its top-left placement when resized to 240 wide, so its last pixel
  // is unchanged.
  EXPECT_EQ(large.At(63, 79), expected.At(63, 79));
  EXPECT_EQ(after.GetFrameX(1), before.GetFrameX(1));
}

TEST_F(PortraitCli, FaceCommandsRefuseWhatIsNotThere) {
  EXPECT_EQ(S10("face export '" + Work("s.s10") + "' 131 small '" + Work("ok.bmp") + "'"), 0);
  // In the 140-face small archive, number 131 exists and number 130 is expected to be absent.
  EXPECT_EQ(S10("face export '" + Work("s.s10") + "' 130 small '" + Work("x.bmp") + "'"), 1) << "a left-out number";
  EXPECT_EQ(S10("face export '" + Work("s.s10") + "' 2000 small '" + Work("x.bmp") + "'"), 1);
  EXPECT_EQ(S10("face export '" + Work("s.s10") + "' 5 left '" + Work("x.bmp") + "'"), 1) << "no such kind here";
  // An unknown kind word is a usage error, exit status 2, while a known kind this archive lacks is
  // exit status 1.
  EXPECT_EQ(S10("face export '" + Work("s.s10") + "' 5 sideways '" + Work("x.bmp") + "'"), 2);
  const Bytes before = Read(Work("s.s10"));
  // The archive itself is offered as the bitmap and refused, and the archive is not modified.
  EXPECT_EQ(S10("face import '" + Work("s.s10") + "' 5 small '" + Work("s.s10") + "'"), 1) << "not a bitmap";
  EXPECT_EQ(Read(Work("s.s10")), before);
}

TEST_F(PortraitCli, Ls11PackUnpackAndDictionary) {
  TFaceFile archive = Load(Work("a.s10"));
  // Entry 0 of a.s10 was packed by PackAll, so this is its unpacked picture.
  const Bytes picture = *archive.UnpackedData(0);
  ASSERT_TRUE(WriteFileReplacing(Work("picture.raw"), picture, false));
  ASSERT_EQ(S10("ls11 dict '" + Work("dict.bin") + "' '" + Work("picture.raw") + "'"), 0);
  // A dictionary built from the sample is 256 bytes.
  EXPECT_EQ(Read(Work("dict.bin")).size(), 256u);
  ASSERT_EQ(S10("ls11 pack --dict '" + Work("dict.bin") + "' '" + Work("picture.raw") + "' '" + Work("p.ls11") + "'"),
            0);
  EXPECT_LT(Read(Work("p.ls11")).size(), picture.size() / 2);
  // Unpacking needs the expected output size, since the stream alone does not give it here.
  ASSERT_EQ(S10("ls11 unpack --dict '" + Work("dict.bin") + "' --size " + std::to_string(picture.size()) + " '" +
                Work("p.ls11") + "' '" + Work("back.raw") + "'"),
            0);
  EXPECT_EQ(Read(Work("back.raw")), picture);
  // A container's own dictionary unpacks its stored bytes.
  ASSERT_TRUE(WriteFileReplacing(Work("stored.ls11"), archive.Entry(0).Data, false));
  // A container given as the dictionary source supplies its header's dictionary, which its own
  // packed entries need.
  ASSERT_EQ(S10("ls11 unpack --dict '" + Work("a.s10") + "' --size " + std::to_string(picture.size()) + " '" +
                Work("stored.ls11") + "' '" + Work("back2.raw") + "'"),
            0);
  EXPECT_EQ(Read(Work("back2.raw")), picture);
  // Unpacking without any dictionary is a usage error, exit status 2.
  EXPECT_EQ(S10("ls11 unpack --size 10 '" + Work("p.ls11") + "' '" + Work("x") + "'"), 2) << "no dictionary";
}

}  // namespace
}  // namespace formats::grp
