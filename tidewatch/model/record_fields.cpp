// Pages 0-13: the records of the main state block. For now only the columns that the row's key itself
// decides are read (the record's number and the names it selects); the fields stored in the records come
// with their field maps.
#include "tidewatch/model/fields.h"

namespace tidewatch::model {

namespace {

constexpr GameAddress kHistoricalThirdNames = 0x8402F8, kSpecialThirdNames = 0x841A68;
constexpr GameAddress kFortNames = 0x842680, kItemNames = 0x842930;

// The OfficerId of a row of the officer pages.
uint32_t OfficerIdOf(int page, uint32_t key) {
  switch (page) {
    case 8:
      return key + kFirstNew;
    case 9:
      return key + kFirstSpecial;
    case 10:
      return key + kFirstTemporary;
    default:
      return key;
  }
}

Cell Read(int page, FieldContext& ctx, uint32_t key, int id) {
  const bool officers = page >= 7 && page <= 10;
  if (id == 0 && page != 0 && page != 13) return ctx.Number(officers ? OfficerIdOf(page, key) : key);
  switch (page) {
    case 1:
      if (id == 11) return ctx.Force(key);
      break;
    case 3:
      if (id == 1) return ctx.Officer(key);
      break;
    case 4:
      if (id == 8) return key < 1000 ? ctx.City(key / 20) : Cell{};
      break;
    case 5:
      if (id == 29) return ctx.City(key);
      break;
    case 6:
      if (id == 26) return ctx.List(kFortNames, 0, 68, key);
      break;
    case 12:
      if (id == 10) return ctx.List(kItemNames, 0, 199, key);
      break;
    default:
      break;
  }
  if (!officers) return {};
  const uint32_t officer = OfficerIdOf(page, key);
  if (id == 57) return ctx.Officer(officer);
  if (id == 61) {
    if (page == 7) return ctx.List(kHistoricalThirdNames, 0, 649, key);
    if (page == 9) return ctx.List(kSpecialThirdNames, 0, 99, key);
    return {static_cast<int32_t>(officer), ctx.Data().ThirdNamePart(officer)};
  }
  if (id == 63 && (page == 8 || page == 9)) return ctx.Flag(page == 8 ? 1 : 0);
  return {};
}

}  // namespace

const FieldMap kRecordFields = {Read, nullptr};

}  // namespace tidewatch::model
