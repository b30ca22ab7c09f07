#include "editor/install_dir.h"

#include <gtest/gtest.h>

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
