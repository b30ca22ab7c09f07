// Pages 14-25: the game's reference lists. Rows are numbered 0..count-1; their texts come from the game's
// string tables and their numbers from the fixed tables. Pages 21 and 22 write straight into the fixed tables.
#include "tidewatch/model/fields.h"

namespace tidewatch::model {

namespace {

// A fixed table by its build-0 address.
int T(GameAddress build0) { return FixedTableIndex(build0); }

// Category (步兵, 骑兵, 弓兵) of each troop kind: its row in the counter matrices.
constexpr uint32_t kTroopCategory[14] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 0, 1, 0, 1, 0};
constexpr uint32_t kEquipmentRow = 3;

// Where a number of a reference page lies: a fixed table and the byte offset in it; table -1 for none.
struct FixedField {
  int table = -1;
  uint64_t offset = 0;
  bool writable = false;
};

FixedField Locate(int page, uint32_t key, int id) {
  auto dword = [](GameAddress table, uint64_t index, bool writable = false) {
    return FixedField{T(table), index * 4, writable};
  };
  switch (page) {
    case 15:
      if (id == 3) return dword(0x7B2620, key);
      break;
    case 19:
      if (id == 3) return dword(0x7B61EC, key);
      break;
    case 20:
      if (id == 3) return dword(0x7B3130, key);
      break;
    case 21: {
      const uint64_t row = 4 * uint64_t{key < 14 ? kTroopCategory[key] : 99};
      if (id == 3) return dword(0x7B5BD8, uint64_t{key} * 2 + 1, true);
      if (id == 4) return dword(0x7B5C48, uint64_t{key} * 2 + 1);
      if (id == 6) return dword(0x7DB940, key, true);
      if (id == 7) return dword(0x7DB994, key, true);
      if (id >= 8 && id <= 11) return dword(0x7DB8C0, row + (id - 8), true);
      if (id >= 12 && id <= 15) return dword(0x7DB900, row + (id - 12), true);
      break;
    }
    case 22:
      if (id == 3) return dword(0x7B5D38, key, true);
      if (id == 5) return dword(0x7DB978, key, true);
      if (id == 6) return dword(0x7DB9CC, key, true);
      if (id >= 7 && id <= 10) return dword(0x7DB8C0, 4 * kEquipmentRow + (id - 7), true);
      if (id >= 11 && id <= 14) return dword(0x7DB900, 4 * kEquipmentRow + (id - 11), true);
      break;
    case 23:
      if (id >= 2 && id <= 4) return dword(0x7B6020, uint64_t{key} * 3 + (id - 2));
      break;
    case 24:
      if (id == 3) return dword(0x7B80E0, key);
      break;
    case 25:
      if (id >= 3 && id <= 6) return dword(0x7B7FF8, uint64_t{key} * 5 + (id == 6 ? 4 : id - 3));
      break;
    default:
      break;
  }
  return {};
}

// The string table that names row `key` in column `id` (the key itself selects the entry).
GameAddress NameList(int page, int id) {
  struct Named {
    int page, id;
    GameAddress table;
  };
  static constexpr Named kNamed[] = {
      {14, 1, 0x8423E0}, {15, 1, 0x842410}, {16, 1, 0x843234}, {16, 2, 0x843258}, {17, 1, 0x84327C},
      {17, 2, 0x84328C}, {18, 1, 0x8432A0}, {18, 3, 0x8433F0}, {19, 1, 0x843498}, {19, 4, 0x8434D8},
      {20, 1, 0x8434F8}, {20, 4, 0x843618}, {21, 1, 0x843698}, {21, 5, 0x843708}, {22, 1, 0x843740},
      {22, 4, 0x843778}, {23, 1, 0x843794}, {24, 1, 0x8437C0}, {24, 4, 0x843910}, {25, 1, 0x8439D0},
      {25, 7, 0x8439F8},
  };
  for (const Named& n : kNamed)
    if (n.page == page && n.id == id) return n.table;
  return 0;
}

// Columns that show a string-table entry chosen by a fixed table's number: the list and its last entry.
struct Looked {
  GameAddress list;
  uint32_t last;
};
Looked LookupList(int page, int id) {
  if (page == 15 && id == 3) return {0x8423E0, 5};
  if (page == 20 && id == 3) return {0x8435F8, 6};
  if (page == 24 && id == 3) return {0x8439B8, 5};
  return {0, 0};
}

Cell Read(int page, FieldContext& ctx, uint32_t key, int id) {
  if (GameAddress list = NameList(page, id)) return {static_cast<int32_t>(key), ctx.Data().Strings(list).Text(key)};
  const FixedField field = Locate(page, key, id);
  if (field.table < 0) return {};
  const auto value = ctx.Data().Fixed().Dword(field.table, field.offset);
  if (!value) return {};
  if (const Looked looked = LookupList(page, id); looked.list) return ctx.List(looked.list, 0, looked.last, *value);
  if (page == 19 && id == 3) return ctx.Prefixed("+", *value);
  if (page == 25 && id == 6) return ctx.Flag(*value);
  return ctx.Number(*value);
}

SetterResult Write(int page, FieldContext& ctx, uint32_t key, int id, uint32_t value) {
  const FixedField field = Locate(page, key, id);
  if (!field.writable) return kRejected;
  FixedTables& fixed = ctx.Data().Fixed();
  const auto old = fixed.Dword(field.table, field.offset);
  if (!old || !fixed.SetDword(field.table, field.offset, value)) return kRejected;
  if (!fixed.Write(ctx.Data().Link(), field.table)) {
    // The game keeps its value; so does the local copy, so the page shows what the game holds.
    fixed.SetDword(field.table, field.offset, *old);
    return kRejected;
  }
  return kWrittenToGame;
}

}  // namespace

const FieldMap kReferenceFields = {Read, Write};

}  // namespace tidewatch::model
