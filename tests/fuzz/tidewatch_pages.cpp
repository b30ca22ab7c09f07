// Every page of Tidewatch filled from a game whose memory is partly random: the stand-in game's world behind
// the fake process, with the input written over its main state block, its event arrays, its string tables'
// pointers and its strings. Whatever the game holds, attaching and showing each page must stay within bounds
// (the sanitizers watch), list no more rows than the page has, and leave no NUL inside a shown text.
#include <cstddef>
#include <cstdint>

#include "formats/bytes.h"
#include "tests/fuzz/tidewatch_fuzz.h"
#include "tidewatch/model/session.h"

namespace {
using namespace tidewatch::model;

const std::string& Folder() {
  static const std::string folder = tidewatch_fuzz::TableFolder();
  return folder;
}

// Where a piece of the input goes: the block, the event arrays, a string table, the strings.
uint32_t Target(const standin::World& world, uint8_t selector, uint32_t offset) {
  switch (selector % 4) {
    case 0:
      return world.BlockAddress() + offset % standin::kBlockSize;
    case 1:
      return standin::kEventArrays + offset % 0x10000;
    case 2: {
      const auto tables = standin::StringTableAddresses();
      const auto& table = tables[offset % tables.size()];
      return world.TableAddress(table.builds[0]) + 4 * ((offset >> 8) % table.entries);
    }
    default:
      return standin::kStringsFirst + offset % 0x20000;
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const standin::World& world = tidewatch_fuzz::WorldOf(data[0] % 5);
  FakeProcess fake;
  tidewatch_fuzz::LoadWorld(world, fake);
  // Pieces: a selector byte, a 3-byte offset, a length byte, then that many bytes.
  size_t at = 1;
  while (at + 5 <= size) {
    const uint32_t offset = data[at + 1] | data[at + 2] << 8 | data[at + 3] << 16;
    const size_t length = std::min<size_t>(data[at + 4], size - at - 5);
    const uint32_t target = Target(world, data[at], offset);
    // Only pages the world has; the bytes may run over into the next page when it exists.
    for (size_t i = 0; i < length; ++i) {
      const uint32_t address = target + static_cast<uint32_t>(i);
      if (fake.ProtectionAt(address)) fake.Poke(address, std::span(data + at + 5 + i, 1));
    }
    at += 5 + length;
  }

  Session session(fake, Folder());
  if (!session.Attach().empty()) __builtin_trap();
  for (int page = 0; page < kPageCount; ++page) {
    session.ShowPage(page);
    PageList& list = session.List();
    if (kPageCatalogue[page].source == PageSource::kRecords && list.RowCount() > kPageCatalogue[page].rows)
      __builtin_trap();
    for (size_t r = 0; r < list.RowCount(); ++r)
      for (size_t c = 0; c < list.ColumnCount(); ++c)
        if (list.Text(r, c).find('\0') != std::string_view::npos) __builtin_trap();
  }
  return 0;
}
