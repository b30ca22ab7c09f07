#include "tools/standin-game/world.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "formats/bytes.h"

namespace standin {

namespace {

// The identifying dwords of builds 0-4 (header dword at 0x400080, stamp address, stamp).
struct BuildId {
  uint32_t header, stampAddress, stamp;
};
constexpr BuildId kBuildIds[kWorldBuilds] = {
    {0xB3EA6B4F, 0x400110, 0x40D5DFFF}, {0x6F984F4B, 0x400120, 0x40EB67EB}, {0x6E884F4B, 0x400120, 0x410E20ED},
    {0x6E884F4B, 0x400120, 0x413BFAAF}, {0x84BBF1BB, 0x400118, 0x41710A7A},
    {0x6E884F4B, 0x400120, 0x41000000},  // build 2's header, a stamp of no build
};
constexpr uint32_t kPointerCells[5] = {0x8EFCF4, 0x8F0CF4, 0x8F4E5C, 0x8F4E5C, 0x8F0AEC};
constexpr uint32_t kBlockOffsets[5] = {0x1D38, 0x1D3C, 0x1D40, 0x1D40, 0x1D40};

// The code the game's patches change, unpatched: addresses for builds 0-4 (0: not in that build), bytes.
struct CodeSite {
  uint32_t at[5];
  std::vector<uint8_t> bytes;
};
const std::vector<CodeSite>& CodeSites() {
  static const std::vector<CodeSite> sites = {
      {{0x4F98D3, 0x4F99E3, 0x4FBD13, 0x4FBF33, 0}, {0x33, 0xFF}},
      {{0x447620, 0x447890, 0x447D70, 0x447CC0, 0x447720}, {0x0F, 0x8F, 0x9C, 0x01, 0x00, 0x00}},
      {{0x4735F9, 0x473879, 0x474799, 0x474769, 0x474439}, {0x7C}},
      {{0x473E19, 0x4740A9, 0x474FB9, 0x474F89, 0x474C59}, {0x0F, 0x84, 0x95, 0x00, 0x00, 0x00}},
      {{0x469852, 0x469B42, 0x46AA52, 0x46A992, 0x46A6E2}, {0x0F, 0x84, 0x0B, 0x02, 0x00, 0x00}},
      {{0x4732EF, 0x47356F, 0x47448F, 0x47445F, 0x47412F}, {0x0F, 0x84, 0xEB, 0x00, 0x00, 0x00}},
      {{0x474ED2, 0x475162, 0x476072, 0x476042, 0x475D22}, {0x01}},
      {{0, 0, 0, 0, 0x47BF3B}, {0x8B, 0x06, 0x57, 0x83, 0xCF}},
      {{0x69E67B, 0x69F10B, 0x6A12CB, 0x6A141B, 0x6A0F6B}, {0x05}},
      // The window-mode jumps A and B, and build 0's window size constants.
      {{0x749489, 0x749A99, 0x74C449, 0x74C569, 0x74C2B9}, {0x75, 0x43}},
      {{0x7494CE, 0x749ADE, 0x74C48E, 0x74C5AE, 0x74C2FE}, {0x74, 0x2D}},
      {{0x74931F, 0, 0, 0, 0}, {0xB8, 0x00, 0x04, 0x00, 0x00, 0xB9, 0x00, 0x03, 0x00, 0x00, 0x90}},
  };
  return sites;
}
constexpr uint32_t kWindowStyle[5] = {0x86E6FC, 0x86F6FC, 0x87385C, 0x87385C, 0x86F4FC};
constexpr uint32_t kWindowStyleValue = 0x90CA0000;

// Builds 0-4 place tables at their own addresses; the unknown build uses build 4's.
int Slot(int build) { return std::min(build, 4); }

std::vector<uint8_t> Dwords(std::initializer_list<uint32_t> values) {
  std::vector<uint8_t> bytes;
  for (uint32_t v : values)
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  return bytes;
}

// Places the strings of the tables in the string area, each once, and keeps the pointers.
class StringPlacer {
 public:
  explicit StringPlacer(World& world) : world_(world) {}
  uint32_t Place(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> text = bytes;
    text.push_back(0);
    const uint32_t at = cursor_;
    world_.Put(at, text, kReadOnly);
    cursor_ += static_cast<uint32_t>(text.size());
    return at;
  }
  // A string whose terminator is the last byte before `page`, which cannot be read.
  uint32_t PlaceBefore(uint32_t page, const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> text = bytes;
    text.push_back(0);
    const uint32_t at = page - static_cast<uint32_t>(text.size());
    world_.Put(at, text, kReadOnly);
    return at;
  }
  uint32_t Cursor() const { return cursor_; }

 private:
  World& world_;
  uint32_t cursor_ = kStringsFirst;
};

}  // namespace

World::World(int build) : build_(std::clamp(build, 0, kWorldBuilds - 1)) {
  const BuildId& id = kBuildIds[build_];
  const int slot = Slot(build_);
  // The executable's header page: the build's dwords, the code cave's zeros.
  headerDwords_ = {{0x400080, id.header}, {id.stampAddress, id.stamp}};
  for (const auto& [address, value] : headerDwords_) PutDword(address, value, kReadOnly);
  Put(kCodeCave, std::vector<uint8_t>(99), kReadOnly);

  for (const CodeSite& site : CodeSites())
    if (site.at[slot]) Put(site.at[slot], site.bytes, kExecuteRead);
  PutDword(kWindowStyle[slot], kWindowStyleValue, kReadWrite);

  // The main object, its state block and the event arrays.
  PutDword(kPointerCells[slot], kMainObject, kReadWrite);
  Put(kMainObject, Dwords({0, 0, 0, 1024, 768}), kReadWrite);
  Put(kMainObject + kBlockOffsets[slot], MainStateBlock(build_), kReadWrite);
  constexpr uint32_t kArrayOffsets[] = {0, 0x100, 0x200, 0x400};
  for (int a = 0; a < 4; ++a) Put(kEventArrays + kArrayOffsets[a], EventArrayBytes(a), kReadWrite);

  for (const FixedTableAddresses& table : FixedTableAddressList())
    Put(table.builds[slot], FixedTableBytes(table.builds[0], table.entrySize, table.entries), kReadOnly);

  StringPlacer strings(*this);
  for (const TableAddresses& table : FieldNameTableAddresses()) {
    const auto names = FieldNameTexts(table.builds[0], table.entries, build_);
    std::vector<uint8_t> entries;
    for (uint32_t i = 0; i < table.entries; ++i) {
      const auto entry = Dwords({strings.Place(GameText(names[i], build_)), i});
      entries.insert(entries.end(), entry.begin(), entry.end());
    }
    Put(table.builds[slot], entries, kReadOnly);
  }
  for (const TableAddresses& table : StringTableAddresses()) {
    const uint32_t build0 = table.builds[0];
    const auto texts = StringTableTexts(build0, build_);
    std::vector<uint8_t> pointers;
    for (uint32_t i = 0; i < table.entries; ++i) {
      uint32_t pointer;
      if (build0 == traps_.outOfRangePointerTable && i == traps_.outOfRangePointerEntry) {
        pointer = 0x900010;
      } else if (build0 == traps_.longStringTable && i == traps_.longStringEntry) {
        std::vector<uint8_t> text;
        while (text.size() < 1100) {
          const auto ch = GameText("技", build_);
          text.insert(text.end(), ch.begin(), ch.end());
        }
        pointer = strings.Place(text);
      } else if (build0 == traps_.noAccessStringTable && i == traps_.noAccessStringEntry) {
        pointer = strings.PlaceBefore(kNoAccessPage, GameText(texts[i], build_));
      } else {
        pointer = i < texts.size() && !texts[i].empty() ? strings.Place(GameText(texts[i], build_)) : 0;
      }
      const auto cell = Dwords({pointer});
      pointers.insert(pointers.end(), cell.begin(), cell.end());
    }
    Put(table.builds[slot], pointers, kReadOnly);
  }
  pages_[kNoAccessPage].protection = kNoAccess;
}

uint32_t World::PointerCell() const { return kPointerCells[Slot(build_)]; }
uint32_t World::BlockAddress() const { return kMainObject + kBlockOffsets[Slot(build_)]; }

uint32_t World::TableAddress(uint32_t build0) const {
  for (auto list : {FieldNameTableAddresses(), StringTableAddresses()})
    for (const TableAddresses& t : list)
      if (t.builds[0] == build0) return t.builds[Slot(build_)];
  for (const FixedTableAddresses& t : FixedTableAddressList())
    if (t.builds[0] == build0) return t.builds[Slot(build_)];
  return 0;
}

void World::Put(uint32_t address, std::span<const uint8_t> bytes, uint32_t protection) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint32_t at = address + static_cast<uint32_t>(i);
    auto [page, added] = pages_.try_emplace(at / kPageSize * kPageSize);
    if (added) page->second.protection = protection;
    if (page->second.protection != protection) throw std::logic_error("world: one page, two protections");
    page->second.bytes[at % kPageSize] = bytes[i];
  }
}

void World::PutDword(uint32_t address, uint32_t value, uint32_t protection) { Put(address, Dwords({value}), protection); }

std::vector<uint8_t> World::Get(uint32_t address, uint32_t size) const {
  std::vector<uint8_t> out(size);
  for (uint32_t i = 0; i < size; ++i) {
    auto page = pages_.find((address + i) / kPageSize * kPageSize);
    if (page != pages_.end()) out[i] = page->second.bytes[(address + i) % kPageSize];
  }
  return out;
}

uint32_t World::GetDword(uint32_t address) const { return formats::LoadLE<uint32_t>(Get(address, 4).data()); }

std::vector<uint8_t> FixedTableBytes(uint32_t build0, uint32_t entrySize, uint32_t entries) {
  std::vector<uint8_t> bytes(size_t{entrySize} * entries);
  auto dword = [&](size_t index, uint32_t v) {
    if (index * 4 + 4 <= bytes.size()) formats::StoreLE<uint32_t>(&bytes[index * 4], v);
  };
  const size_t dwords = bytes.size() / 4;
  switch (build0) {
    case 0x7B2620:  // region of each state
      for (size_t i = 0; i < dwords; ++i) dword(i, static_cast<uint32_t>(i * 6 / 17));
      break;
    case 0x7B3130:  // kind of each facility; facility 31 has a kind no list names
      for (size_t i = 0; i < dwords; ++i) dword(i, i == 31 ? 40 : static_cast<uint32_t>(i % 7));
      break;
    case 0x7B3B98:  // three words per city
      for (size_t i = 0; i < bytes.size() / 2; ++i)
        formats::StoreLE<uint16_t>(&bytes[i * 2], static_cast<uint16_t>(100 + i * 3));
      break;
    case 0x7B5BD8:  // troop kinds: (id, movement)
    case 0x7B5C48:  // troop kinds: (id, cost)
      for (size_t i = 0; i < entries; ++i) {
        dword(2 * i, static_cast<uint32_t>(i));
        dword(2 * i + 1, static_cast<uint32_t>(build0 == 0x7B5BD8 ? 3 + i % 4 : 10 + 5 * i));
      }
      break;
    case 0x7B3878:  // city specialities (list of 6)
      for (size_t i = 0; i < dwords; ++i) dword(i, static_cast<uint32_t>(i % 6));
      break;
    case 0x7B3940:  // three special facilities per city
      for (size_t i = 0; i < dwords; ++i) dword(i, static_cast<uint32_t>(i % 20));
      break;
    case 0x7B3CC8:  // terrain of each city (list of 10)
      for (size_t i = 0; i < dwords; ++i) dword(i, static_cast<uint32_t>(i % 10));
      break;
    case 0x7B6A20:  // state of each city
      for (size_t i = 0; i < dwords; ++i) dword(i, static_cast<uint32_t>(i * 17 / 50));
      break;
    case 0x7B5DD8:  // item kinds: ability, effect, skill
      for (size_t i = 0; i < entries; ++i) {
        dword(3 * i, static_cast<uint32_t>(i % 5));
        dword(3 * i + 1, static_cast<uint32_t>(i % 6));
        dword(3 * i + 2, static_cast<uint32_t>(i % 42));
      }
      break;
    case 0x7B7FF8:  // fort kinds: durability, attack, defence, -, buildable
      for (size_t i = 0; i < entries; ++i) {
        for (size_t d = 0; d < 3; ++d) dword(5 * i + d, static_cast<uint32_t>(500 * (d + 1) + 100 * i));
        dword(5 * i + 4, static_cast<uint32_t>(i % 2));
      }
      break;
    case 0x7B80E0:  // kind of each skill
      for (size_t i = 0; i < dwords; ++i) dword(i, static_cast<uint32_t>(i % 5));
      break;
    case 0x7DB8C0:  // the counter matrices (row: 步兵, 骑兵, 弓兵, 装备)
    case 0x7DB900:
      for (size_t i = 0; i < dwords; ++i) dword(i, static_cast<uint32_t>((build0 == 0x7DB8C0 ? 100 : 90) + 5 * i));
      break;
    case 0x7DB940:  // attack and defence of troops and weapons
    case 0x7DB994:
    case 0x7DB978:
    case 0x7DB9CC:
      for (size_t i = 0; i < dwords; ++i) dword(i, static_cast<uint32_t>(40 + (build0 % 97) + 3 * i));
      break;
    default:
      for (size_t i = 0; i < dwords; ++i) dword(i, static_cast<uint32_t>((build0 / 16 + i * 7) % 1000));
      break;
  }
  return bytes;
}

std::vector<uint8_t> StandinFixData() {
  // The blocks of FixData.dat in order: the tables they hold.
  constexpr uint32_t kBlocks[] = {0x7B3B98, 0x7DB940, 0x7DB994, 0x7DB978, 0x7DB9CC, 0x7B3878,
                                  0x7B3940, 0x7DB8C0, 0x7DB900, 0x7B5BD8, 0x7B5D38};
  std::vector<uint8_t> file = Dwords({11});
  for (uint32_t build0 : kBlocks) {
    for (const FixedTableAddresses& t : FixedTableAddressList()) {
      if (t.builds[0] != build0) continue;
      const auto bytes = FixedTableBytes(build0, t.entrySize, t.entries);
      file.insert(file.end(), bytes.begin(), bytes.end());
    }
  }
  return file;
}

std::vector<std::string> CheckWorld(const World& world) {
  std::vector<std::string> problems;
  // Tables must not overlap one another.
  std::vector<std::pair<uint32_t, uint32_t>> ranges;
  for (const TableAddresses& t : FieldNameTableAddresses()) ranges.push_back({world.TableAddress(t.builds[0]), t.entries * 8});
  for (const TableAddresses& t : StringTableAddresses()) ranges.push_back({world.TableAddress(t.builds[0]), t.entries * 4});
  for (const FixedTableAddresses& t : FixedTableAddressList())
    ranges.push_back({world.TableAddress(t.builds[0]), t.entrySize * t.entries});
  std::sort(ranges.begin(), ranges.end());
  // The game's own string tables overlap once: the last entry of 0x8422AC is the first of 0x8422B4.
  const uint32_t sharedEntry = world.TableAddress(0x8422B4);
  for (size_t i = 1; i < ranges.size(); ++i)
    if (ranges[i - 1].first + ranges[i - 1].second > ranges[i].first && ranges[i].first != sharedEntry)
      problems.push_back("tables overlap at " + std::to_string(ranges[i].first));
  // Every text encoded: GameText marks a character it could not encode with '?'.
  for (const TableAddresses& t : StringTableAddresses())
    for (const std::string& text : StringTableTexts(t.builds[0], world.Build())) {
      const auto bytes = GameText(text, world.Build());
      if (std::find(bytes.begin(), bytes.end(), '?') != bytes.end()) problems.push_back("cannot encode " + text);
    }
  for (const TableAddresses& t : FieldNameTableAddresses())
    for (const std::string& text : FieldNameTexts(t.builds[0], t.entries, world.Build())) {
      const auto bytes = GameText(text, world.Build());
      if (std::find(bytes.begin(), bytes.end(), '?') != bytes.end()) problems.push_back("cannot encode " + text);
    }
  // The strings stay in the range the game's pointers use, before the unreadable page, which holds nothing.
  for (const auto& [address, page] : world.Pages()) {
    if (address >= kStringsFirst && address < kNoAccessPage && page.protection != kReadOnly)
      problems.push_back("a page among the strings is not read-only");
  }
  auto unreadable = world.Pages().find(kNoAccessPage);
  if (unreadable == world.Pages().end() || unreadable->second.protection != kNoAccess ||
      std::any_of(unreadable->second.bytes.begin(), unreadable->second.bytes.end(), [](uint8_t b) { return b != 0; }))
    problems.push_back("the unreadable page after the strings holds something, or is readable");
  return problems;
}

}  // namespace standin
