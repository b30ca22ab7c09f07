#include "editor/install_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "formats/fileio.h"
#include "scratch_dir.h"

namespace editor {
namespace {

TEST(InstallDir, ArchivesWithAndWithoutTrailingSeparator) {
  for (const char* folder : {"D:\\Game", "D:\\Game\\"}) {
    auto paths = ArchivesIn(folder);
    EXPECT_EQ(paths.faces, "D:\\Game\\grp\\grpfaces.s10") << folder;
    EXPECT_EQ(paths.appended, "D:\\Game\\grp\\GrpAFace.s10") << folder;
  }
  // No folder at all still names the archives (at the root of the drive).
  EXPECT_EQ(ArchivesIn("").faces, "\\grp\\grpfaces.s10");
}

// The demo folder names the archives as the traditional edition does; the
// simplified edition's names find them on a disk that tells case apart.
TEST(InstallDir, ArchivesAreFoundWhateverTheCaseOfTheirNames) {
  test_support::ScratchDir scratch{"install_dir_case"};
  const auto dir = scratch.Path();
  std::filesystem::create_directories(dir / "GRP");
  std::ofstream(dir / "GRP" / "GrpFaceS.s10") << "x";
  std::ofstream(dir / "GRP" / "GrpAFace.s10") << "x";
  const auto paths = ArchivesIn(dir.string());
  EXPECT_EQ(paths.faces, (dir / "GRP" / "GrpFaceS.s10").string());
  EXPECT_EQ(paths.appended, (dir / "GRP" / "GrpAFace.s10").string());
  // A part that matches nothing stays as asked for, so a message names it.
  EXPECT_EQ(formats::ResolveGamePath(dir.string(), "grp\\nothere.s10"), (dir / "GRP" / "nothere.s10").string());
  EXPECT_EQ(formats::ResolveGamePath(dir.string(), "nodir/x.s10"), (dir / "nodir" / "x.s10").string());
}

TEST(InstallDir, ConfigurationFileGivesItsFirstLine) {
  EXPECT_EQ(FolderFromConfigText("C:\\San10"), "C:\\San10");
  EXPECT_EQ(FolderFromConfigText("C:\\San10\r\n"), "C:\\San10");
  EXPECT_EQ(FolderFromConfigText("C:\\San10\nother"), "C:\\San10");
  EXPECT_EQ(FolderFromConfigText(std::string(300, 'x')).size(), 254u);
}

TEST(InstallDir, RegistryKeyWinsEvenWithoutItsValue) {
  using Registry = std::optional<std::optional<std::string>>;
  EXPECT_EQ(ConfiguredFolder(Registry{std::optional<std::string>{"E:\\Koei"}}, "C:\\ini"), "E:\\Koei");
  EXPECT_EQ(ConfiguredFolder(Registry{std::optional<std::string>{}}, "C:\\ini"), "");
  EXPECT_EQ(ConfiguredFolder(std::nullopt, "C:\\ini\r\n"), "C:\\ini");
  EXPECT_EQ(ConfiguredFolder(std::nullopt, ""), std::nullopt);  // ask the user
}

}  // namespace
}  // namespace editor
