// The demo's tidewatch/ folder: what Tidewatch keeps beside itself, its five code-page tables and a
// FixData.dat, which differs from the stand-in game's tables in the troop kinds' attack (block 2, shown on
// the page 部队特性), so that loading it shows.
#include <filesystem>

#include "formats/bytes.h"
#include "formats/fileio.h"
#include "s10/cli.h"
#include "s10/demo.h"
#include "tidewatch/model/embedded_tables.h"
#include "tidewatch/model/fixed_tables.h"
#include "tools/standin-game/world.h"

namespace s10cli::demo {

namespace {

void Write(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  const formats::IoResult stored = formats::WriteFileReplacing(formats::PathToUtf8(path), bytes, /*mustExist=*/false);
  if (!stored) throw CommandError(formats::DescribeIoError(stored));
}

std::vector<uint8_t> DemoFixData() {
  std::vector<uint8_t> file = standin::StandinFixData();
  const uint32_t block2 = tidewatch::model::BlockOffset(2);
  for (uint32_t i = 0; i < 14; ++i) formats::StoreLE<uint32_t>(&file[block2 + 4 * i], 150 + 10 * i);
  return file;
}

}  // namespace

void WriteDemoTidewatch(const std::filesystem::path& dir) {
  const std::filesystem::path folder = dir / "tidewatch";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) throw CommandError("cannot create " + formats::PathToUtf8(folder));
  for (const auto& table : tidewatch::model::EmbeddedTables()) Write(folder / table.name, {table.bytes, table.size});
  Write(folder / tidewatch::model::kFixDataFile, DemoFixData());
}

}  // namespace s10cli::demo
