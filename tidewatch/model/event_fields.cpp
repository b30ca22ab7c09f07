// Pages 26, 28 and 29: the event arrays the block points to. A row's key is its index in the array; column 0
// names it, column 1 is its value.
#include "tidewatch/model/fields.h"

namespace tidewatch::model {

namespace {

constexpr std::string_view kEventStates[] = {"未发生", "进行中", "已完成"};

int ArrayOf(int page) { return static_cast<int>(kPageCatalogue[page].offset); }
EventKind KindOf(int page) { return kEventArrays[ArrayOf(page)].kind; }

Cell OwnName(FieldContext& ctx, std::span<const std::string_view> names, uint32_t key) {
  if (key >= kOwnEventNamesFirst && key - kOwnEventNamesFirst < names.size())
    return {static_cast<int32_t>(key), names[key - kOwnEventNamesFirst]};
  return ctx.Number(key);
}

Cell Read(int page, FieldContext& ctx, uint32_t key, int id) {
  if (id == 0) {
    if (page == 26) return OwnName(ctx, StoryEventNames(), key);
    if (page == 28) return OwnName(ctx, EventNames(), key);
    return ctx.Number(key);
  }
  if (id != 1) return {};
  const int64_t value = ctx.Data().Events(ArrayOf(page)).Get(KindOf(page), key);
  if (value < 0) return {};
  const auto v = static_cast<uint32_t>(value);
  if (page == 26) return ctx.Flag(v);
  if (page == 28) return ctx.OwnList(kEventStates, v);
  return ctx.DayCount(v);
}

SetterResult Write(int page, FieldContext& ctx, uint32_t key, int id, uint32_t value) {
  if (id != 1) return kRejected;
  EventArray& events = ctx.Data().Events(ArrayOf(page));
  const int64_t old = events.Get(KindOf(page), key);
  if (old < 0 || !events.Set(KindOf(page), key, value)) return kRejected;
  return old == value ? kRejected : kSnapshotChanged;
}

}  // namespace

const FieldMap kEventFields = {Read, Write};

}  // namespace tidewatch::model
