// What the Tidewatch fuzz targets share: a folder holding the five code-page tables as they ship, made once
// per run, and the stand-in game's world behind the fake process.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "formats/fileio.h"
#include "tidewatch/model/embedded_tables.h"
#include "tidewatch/model/fake_process.h"
#include "tidewatch/model/game_link.h"
#include "tools/standin-game/world.h"

namespace tidewatch_fuzz {

inline std::filesystem::path NewFolder(const char* stem) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) __builtin_trap();
  return pattern;
}

inline void WriteFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  if (!formats::WriteFileReplacing(formats::PathToUtf8(path), bytes, /*mustExist=*/false)) __builtin_trap();
}

// A fresh folder with the shipped tables (UTF-8 path), removed when the run ends.
inline std::string TableFolder() {
  struct Removed {
    std::filesystem::path folder;
    ~Removed() {
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
    }
  };
  static const Removed removed{NewFolder("tidewatch-fuzz")};
  const std::filesystem::path& folder = removed.folder;
  for (const auto& table : tidewatch::model::EmbeddedTables()) WriteFile(folder / table.name, {table.bytes, table.size});
  return formats::PathToUtf8(folder);
}


// The stand-in game's world of one build (made once), and loaded into a fresh fake process.
inline const standin::World& WorldOf(int build) {
  static const standin::World* worlds[5] = {};
  if (!worlds[build]) worlds[build] = new standin::World(build);
  return *worlds[build];
}

inline void LoadWorld(const standin::World& world, tidewatch::model::FakeProcess& fake) {
  for (const auto& [address, page] : world.Pages()) {
    fake.Map(address, standin::kPageSize, page.protection);
    fake.Poke(address, page.bytes);
  }
  fake.SetWindow(tidewatch::model::kGameWindowClass);
}

}  // namespace tidewatch_fuzz
