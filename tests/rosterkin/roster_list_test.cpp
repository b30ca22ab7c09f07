/*
 * Checks how registered records are named and listed. ListName and OfficerListName build display
 * names, with a numbered new-officer name for a blank record. RefreshOfficerNames and
 * RefreshOfficerName write these names into the shared officer lists at numbers 650 onward.
 * RosterList keeps a search filter on the five abilities and a column sort. Rows applies both to a
 * file, and Cells formats one row.
 */
#include "rosterkin/model/roster_list.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "rosterkin/fixture.h"

namespace rosterkin::model {
namespace {

using test::Image;

// Puts the five arguments into the five ability search boxes, in argument order. An empty string
// leaves that ability unfiltered.
editor::Form Boxes(const char* t, const char* w, const char* z, const char* zz, const char* m) {
  editor::Form form;
  form.text = {{"Edit_STongshuai", t}, {"Edit_SWuli", w}, {"Edit_SZhili", z}, {"Edit_SZhengzhi", zz},
               {"Edit_SMeili", m}};
  return form;
}

// ListName joins surname and given name, a space, then the courtesy name. OfficerListName uses
// surname and given name only. When its parts are all empty, each falls back to "新武将" plus record
// + 1.
TEST(RosterNamesTest, RecordsWithoutNamesAreNewOfficersCountedFromOne) {
  Image image;
  image.Xing(0, test::kLi).Ming(0, test::kJing).Zi(0, test::kJu);
  image.Zi(1, test::kJing);  // a courtesy name alone
  image.Ming(2, test::kJu);  // a given name alone
  const TPersonFile file = image.File();
  EXPECT_EQ(ListName(file, 0), "李靖 举");
  EXPECT_EQ(ListName(file, 1), " 靖");
  EXPECT_EQ(ListName(file, 2), "举 ");
  EXPECT_EQ(ListName(file, 3), "新武将4");
  EXPECT_EQ(ListName(file, 109), "新武将110");
  EXPECT_EQ(OfficerListName(file, 0), "李靖");
  EXPECT_EQ(OfficerListName(file, 1), "新武将2");  // surname and given name both empty
  EXPECT_EQ(OfficerListName(file, 2), "举");
}

// Record r is officer 650 + r. Before any refresh the default names run from "650.新1" to
// "759.新110". Officers below 650 are untouched by a refresh.
TEST(RosterNamesTest, OfficerListsNameTheRegisteredOfficersAfterEveryReadAndConfirm) {
  editor::OfficerNames names;
  EXPECT_EQ(names.Numbered(650), "650.新1");
  EXPECT_EQ(names.Numbered(759), "759.新110");
  Image image;
  image.Xing(0, test::kLi).Ming(0, test::kJing);
  TPersonFile file = image.File();
  RefreshOfficerNames(names, file);
  EXPECT_EQ(names.NumberedListWithNone()[650], "650.李靖");
  EXPECT_EQ(names.NumberedListWithNone()[651], "651.新武将2");
  EXPECT_EQ(names.NumberedListWithNone()[649], "649.庐植");
  // One record renamed: its entry in every list follows, by the same rule.
  file.Set(formats::tperson::fields::PrsnXing, 0, 0, 0);
  file.Set(formats::tperson::fields::PrsnMing, 0, 0, 0);
  RefreshOfficerName(names, file, 0);
  EXPECT_EQ(names.NumberedListWithNone()[650], "650.新武将1");
  EXPECT_EQ(names.NumberedList()[650], "650.新武将1");
}

// The search keeps records whose abilities equal every positive number typed. The fixture leaves
// other records' abilities at 0, so "99" in the second box matches records 3, 7 and 20. Record 8
// has 98 and is not matched.
TEST(RosterListTest, SearchShowsExactlyTheRecordsWithTheGivenAbilities) {
  Image image;
  image.Abilities(3, 80, 99, 50, 50, 50).Abilities(7, 90, 99, 60, 60, 60).Abilities(8, 90, 98, 60, 60, 60);
  image.Abilities(20, 90, 99, 70, 60, 60);
  const TPersonFile file = image.File();
  RosterList list;
  EXPECT_EQ(list.Rows(file).size(), 110u);
  ASSERT_TRUE(list.Search(file, Boxes("", "99", "", "", "")).ok());
  EXPECT_EQ(list.Rows(file), (std::vector<int>{3, 7, 20}));
  // 0 and -5 filter nothing, so only the first two boxes narrow the list, to records 7 and 20.
  ASSERT_TRUE(list.Search(file, Boxes("90", "99", "0", "-5", "")).ok());  // 0 and below impose nothing
  EXPECT_EQ(list.Rows(file), (std::vector<int>{7, 20}));
  ASSERT_TRUE(list.Search(file, Boxes("", "", "", "", "")).ok());
  EXPECT_EQ(list.Rows(file).size(), 110u);
}

// A box that is not an integer is reported, and the previous search result stays in place.
TEST(RosterListTest, ASearchBoxWithoutANumberIsReportedAndTheListStays) {
  Image image;
  image.Abilities(3, 80, 99, 50, 50, 50);
  const TPersonFile file = image.File();
  RosterList list;
  ASSERT_TRUE(list.Search(file, Boxes("", "99", "", "", "")).ok());
  const auto result = list.Search(file, Boxes("", "", "x1", "", ""));
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(*result.error, "'x1' is not a valid integer value");
  EXPECT_EQ(list.Rows(file), (std::vector<int>{3}));
}

// An ability column first sorts from the highest down. A second click reverses it, and ties stay
// in record order both ways. The name and number columns first sort upward. A column number with
// no column is ignored.
TEST(RosterListTest, ColumnsSortInTheirOwnFirstDirectionAndReverseOnASecondClick) {
  Image image;
  image.Abilities(0, 10, 50, 0, 0, 0).Abilities(1, 10, 70, 0, 0, 0).Abilities(2, 10, 70, 0, 0, 0);
  image.Xing(0, {'b'}).Xing(1, {'A'}).Xing(2, {'c'});
  const TPersonFile file = image.File();
  RosterList list;
  ASSERT_TRUE(list.Search(file, Boxes("10", "", "", "", "")).ok());
  EXPECT_EQ(list.Rows(file), (std::vector<int>{0, 1, 2}));  // record order
  list.ClickColumn(3);                                        // 武力: the best first, equals in record order
  EXPECT_EQ(list.Rows(file), (std::vector<int>{1, 2, 0}));
  list.ClickColumn(3);
  EXPECT_EQ(list.Rows(file), (std::vector<int>{0, 1, 2}));
  list.ClickColumn(1);  // 姓名: up, without regard to case
  EXPECT_EQ(list.Rows(file), (std::vector<int>{1, 0, 2}));
  list.ClickColumn(0);  // 编号: up
  EXPECT_EQ(list.Rows(file), (std::vector<int>{0, 1, 2}));
  list.ClickColumn(0);
  EXPECT_EQ(list.Rows(file), (std::vector<int>{2, 1, 0}));
  list.ClickColumn(7);  // no such column: nothing changes
  EXPECT_EQ(list.Rows(file), (std::vector<int>{2, 1, 0}));
}

// The number is 650 + 9. The name is ListName's "李 " from a surname alone. Abilities print as
// unsigned 16-bit values, so 65535 stays 65535.
TEST(RosterListTest, ARowShowsTheOfficerNumberNameAndAbilities) {
  Image image;
  image.Abilities(9, 1, 2, 300, 4, 65535).Xing(9, test::kLi);
  EXPECT_EQ(RosterList::Cells(image.File(), 9),
            (std::vector<std::string>{"659", "李 ", "1", "2", "300", "4", "65535"}));
  EXPECT_EQ(RosterList::Cells(image.File(), 0)[1], "新武将1");
}

}  // namespace
}  // namespace rosterkin::model
