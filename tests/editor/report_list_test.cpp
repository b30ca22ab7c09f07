// Report lists sorted on column clicks, and the conversions between a slot
// and its position among the slots in use.
#include "editor/report_list.h"

#include <gtest/gtest.h>
#include <map>

#include "editor/slots.h"
#include "formats/save/layout.h"

namespace editor {
namespace {

std::vector<int> Records(const std::vector<ReportRow>& rows) {
  std::vector<int> records;
  for (const auto& row : rows) records.push_back(row.record);
  return records;
}

constexpr std::string_view kCaptions[] = {"编号", "城市", "军团", "人口"};
constexpr int kWidths[] = {40, 60, 100, 60};

std::vector<ReportRow> Cities() {
  return {{0, {"0", "襄平", "b", "900"}},   {1, {"1", "北平", "A", "12300"}},
          {2, {"2", "蓟", "--", "900"}},     {3, {"3", "南皮", "a", "2000"}},
          {4, {"4", "新建", "", ""}, true}};
}

TEST(ReportList, ColumnsFollowTheCommonRule) {
  const auto columns = CommonColumns(kCaptions, kWidths, 1, 2);
  ASSERT_EQ(columns.size(), 4u);
  EXPECT_EQ(columns[0].sort, SortKind::kNumber);
  EXPECT_TRUE(columns[0].ascendingFirst);
  EXPECT_EQ(columns[1].sort, SortKind::kText);
  EXPECT_TRUE(columns[1].ascendingFirst);
  EXPECT_EQ(columns[2].sort, SortKind::kText);
  EXPECT_FALSE(columns[2].ascendingFirst);
  EXPECT_EQ(columns[3].sort, SortKind::kNumber);
  EXPECT_EQ(columns[3].width, 60);
}

TEST(ReportList, ClicksSortAndReverseWithTheNewRowLast) {
  ReportSort sort(CommonColumns(kCaptions, kWidths, 1, 2));
  struct Step {
    int click;
    std::vector<int> order;
  } steps[] = {
      {-1, {0, 1, 2, 3, 4}},  // no click: number order
      {3, {1, 3, 0, 2, 4}},   // 人口: descending first, by the numbers (12300 above 2000), equal rows in order
      {3, {0, 2, 3, 1, 4}},   // again: reversed
      {2, {0, 1, 3, 2, 4}},   // 军团: text, descending, case ignored ("b" > "A" = "a" > "--")
      {1, {1, 2, 3, 0, 4}},   // 城市: ascending in the GBK order (北 蓟 南 襄)
      {0, {0, 1, 2, 3, 4}},
      {0, {3, 2, 1, 0, 4}},
  };
  for (const auto& step : steps) {
    sort.ClickColumn(step.click);
    auto rows = Cities();
    sort.Sort(rows);
    EXPECT_EQ(Records(rows), step.order) << "after clicking " << step.click;
  }
}

TEST(ReportList, ANonNumberSortsBelowTheNumbers) {
  ReportSort sort(CommonColumns(kCaptions, kWidths, 1, 2));
  std::vector<ReportRow> rows = {{0, {"0", "", "", "x"}}, {1, {"1", "", "", "-5"}}, {2, {"2", "", "", "4294967295"}}};
  sort.ClickColumn(3);
  sort.Sort(rows);
  EXPECT_EQ(Records(rows), (std::vector<int>{2, 1, 0}));
}

// Records in a map: field ForceUsed of slot n.
class UsedSlots final : public RecordReader {
 public:
  std::map<int, int64_t> used;
  int64_t Get(const FieldDef&, int record, size_t) const override {
    auto it = used.find(record);
    return it == used.end() ? 0xFF : it->second;
  }
  bool Holds(const FieldDef&, int) const override { return true; }
};

TEST(SlotList, AFreeSlotHasNoPositionAndNoPositionAnySlot) {
  UsedSlots records;
  records.used = {{0, 0}, {2, 0}, {7, 3}};
  const auto slots = SlotList::InUse(records, formats::save::fields::ForceUsed, 50, 0xFF);
  EXPECT_EQ(slots.Slots(), (std::vector<int>{0, 2, 7}));
  struct Case {
    int64_t slot;
    int position;
  } cases[] = {{0, 0}, {1, -1}, {2, 1}, {7, 2}, {8, -1}, {60, -1}, {-1, -1}, {0xFF, -1}};
  for (const auto& c : cases) EXPECT_EQ(slots.PositionOf(c.slot), c.position) << c.slot;
  for (int position : {-1, 3, 50}) EXPECT_EQ(slots.SlotAt(position), -1) << position;
  EXPECT_EQ(slots.SlotAt(1), 2);
}

}  // namespace
}  // namespace editor
