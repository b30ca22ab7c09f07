// FixData.dat on any bytes, loaded into the stand-in game behind the fake process: the file is either taken
// whole (every block it promises lands in its table, and an 11-block file reads back as itself) or refused
// with nothing written into the game.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/tidewatch_fuzz.h"
#include "tidewatch/model/fixed_tables.h"
#include "tidewatch/model/session.h"

namespace {
using namespace tidewatch::model;

// The table folder is made once per run and reused by every input.
const std::string& Folder() {
  static const std::string folder = tidewatch_fuzz::TableFolder();
  return folder;
}

// Reads every fixed table from the game at the address its build0 entry resolves to, and
// concatenates them. A failed read traps.
std::vector<uint8_t> GameTables(GameLink& link) {
  std::vector<uint8_t> all;
  for (const FixedTableDef& def : kFixedTables) {
    std::vector<uint8_t> bytes(def.Size());
    if (!link.ReadGame(link.Resolve(Expanded(def.build0)), bytes)) __builtin_trap();
    all.insert(all.end(), bytes.begin(), bytes.end());
  }
  return all;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::span<const uint8_t> file(data + 1, size - 1);
  FixDataError error = FixDataError::kNone;
  const auto parsed = ParseFixData(file, &error);
  if (parsed.has_value() != (error == FixDataError::kNone)) __builtin_trap();
  if (parsed && (parsed->count < 1 || parsed->count > kFixDataBlocks)) __builtin_trap();
  // Only a file with all kFixDataBlocks blocks can be rebuilt by SerializeFixData, and it must
  // come back byte for byte.
  if (parsed && parsed->count == kFixDataBlocks) {
    std::array<std::vector<uint8_t>, kFixDataBlocks> blocks;
    for (int k = 0; k < kFixDataBlocks; ++k) blocks[k] = parsed->blocks[k];
    const auto again = SerializeFixData(blocks);
    if (again.size() != kFixDataSize || !std::equal(again.begin(), again.end(), file.begin())) __builtin_trap();
  }

  FakeProcess fake;
  tidewatch_fuzz::LoadWorld(tidewatch_fuzz::WorldOf(data[0] % 5), fake);
  Session session(fake, Folder());
  // Attach and LoadFixData report success with an empty result.
  if (!session.Attach().empty()) __builtin_trap();
  const std::string path = formats::PathToUtf8(formats::PathFromUtf8(Folder()) / "FixData.dat");
  tidewatch_fuzz::WriteFile(formats::PathFromUtf8(path), file);
  // A snapshot of every table, so a refused load can be shown to have written nothing.
  const auto before = GameTables(session.Link());
  const bool loaded = session.LoadFixData().empty();
  // The session must accept exactly the files the parser accepts.
  if (loaded != parsed.has_value()) __builtin_trap();
  const auto after = GameTables(session.Link());
  if (!loaded && after != before) __builtin_trap();
  if (loaded) {
    // Blocks are numbered from 1, and block k must appear in full in the table TableOfBlock gives
    // for it.
    for (int k = 1; k <= parsed->count; ++k) {
      const FixedTableDef& def = kFixedTables[TableOfBlock(k)];
      std::vector<uint8_t> bytes(def.Size());
      session.Link().ReadGame(session.Link().Resolve(Expanded(def.build0)), bytes);
      if (bytes != parsed->blocks[k - 1]) __builtin_trap();
    }
  }
  return 0;
}
