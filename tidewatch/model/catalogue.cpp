/*
 * Holds the page-indexed data behind the catalogue: for each of the 30 pages, where the game keeps
 * its field-name table and which of Tidewatch's own names follow it, plus which column ids the
 * page shows. It also holds the game's string tables and Tidewatch's own event names. A column id
 * indexes a page's names with the game's entries first and the extras after them. The exported
 * functions are plain lookups over these fixed arrays, by page or by menu command, and none of
 * them keeps state.
 */
#include "tidewatch/model/catalogue.h"

#include <algorithm>
#include <numeric>

namespace tidewatch::model {

namespace {

// Tidewatch's own field names are appended after a page's game-table entries, so their column ids
// continue from the table's entry count. The combat list serves pages 21 and 22, whose tables have
// 6 and 5 entries, so its first name is column 6 on page 21 and column 5 on page 22.
constexpr std::string_view kWoundedExtras[] = {"负伤兵"};
constexpr std::string_view kCityExtras[] = {"特殊设施1", "特殊设施2", "特殊设施3"};
constexpr std::string_view kCombatExtras[] = {"攻击力", "防御力", "步兵", "骑兵", "弓兵",
                                              "装备",   "步兵",   "骑兵", "弓兵", "装备"};
constexpr std::string_view kStoryExtras[] = {"剧情", "剧情发生"};
constexpr std::string_view kEventExtras[] = {"事件", "事件状态"};
constexpr std::string_view kTimeExtras[] = {"Index", "发生时间"};

// Indexed by page, with addresses for build 0. Pages 3 and 4 share a table, as do pages 5 and 6
// and pages 7 to 10; of the pair 5 and 6, only page 5 adds the city extras. Pages 26 to 29 have no
// game table (0) and are named only by their extras, and page 27 has no names at all.
const std::array<ColumnNameDef, kPageCount> kColumnNames = {{
    {0x833E10, 27, {}},
    {0x833A80, 47, {}},
    {0x833D38, 24, {}},
    {0x8337C0, 13, kWoundedExtras},
    {0x8337C0, 13, kWoundedExtras},
    {0x834548, 60, kCityExtras},
    {0x834548, 60, {}},
    {0x834178, 102, {}},
    {0x834178, 102, {}},
    {0x834178, 102, {}},
    {0x834178, 102, {}},
    {0x834FC0, 44, {}},
    {0x833F40, 17, {}},
    {0x834728, 60, {}},
    {0x8351A8, 5, {}},
    {0x833650, 5, {}},
    {0x833DF8, 3, {}},
    {0x833990, 3, {}},
    {0x834020, 4, {}},
    {0x833FF0, 6, {}},
    {0x833828, 5, {}},
    {0x833EE8, 6, kCombatExtras},
    {0x833F18, 5, kCombatExtras},
    {0x833FC8, 5, {}},
    {0x834E48, 5, {}},
    {0x834E08, 8, {}},
    {0, 0, kStoryExtras},
    {0, 0, {}},
    {0, 0, kEventExtras},
    {0, 0, kTimeExtras},
}};

// Each list holds column ids in display order. For example, the city page's table has 60 entries,
// so ids 0-59 name game fields and ids 60, 61 and 62 in kColumns5 pick the three city extras.
// Likewise id 13 in kColumns3 is the wounded extra after that page's 13 entries.
constexpr int kColumns0[] = {5, 22, 6, 7, 8, 11, 14, 15, 9, 10, 21, 16, 17, 18, 19, 20};
constexpr int kColumns1[] = {11, 3, 2, 4, 5, 6, 7, 8, 41};
constexpr int kColumns2[] = {3, 1, 2, 4, 5, 6};
constexpr int kColumns3[] = {1, 2, 3, 13, 4, 5, 6};
constexpr int kColumns4[] = {8, 1, 2, 3, 13, 4, 5, 6};
constexpr int kColumns5[] = {29, 3,  4,  1,  5,  6,  7,  8,  9,  10, 11, 31, 32, 33, 12, 13, 49, 50,
                             17, 18, 19, 20, 21, 22, 23, 14, 15, 24, 25, 28, 30, 60, 61, 62, 34};
constexpr int kColumns6[] = {26, 3, 2, 11, 12, 16, 14, 15};
// Shared by the three officer pages 7, 8 and 10, whose names all come from the same 102-entry
// table; page 9 uses kColumns9 instead.
constexpr int kColumnsOfficers[] = {57, 41, 1,  3,  2,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 29, 30,
                                    17, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 31, 33, 34, 35, 36, 37, 38,
                                    39, 40, 42, 43, 32, 18, 44, 45, 46, 47, 48, 49, 50, 56, 67, 68, 69};
constexpr int kColumns9[] = {57, 3, 2, 6, 7, 8, 11, 13, 14, 15, 16, 27, 28, 35, 38, 42, 43, 67, 68};
constexpr int kColumns11[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                              17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 31, 32, 29, 30};
constexpr int kColumns12[] = {10, 1, 3, 4, 5, 6, 7, 8, 12, 2, 13, 14};
constexpr int kColumns13[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  23, 24, 25, 26, 27, 10, 11, 12, 13, 14,
                              15, 16, 17, 18, 19, 20, 21, 22, 41, 42, 28, 29, 30, 31, 32, 33, 44, 45, 46, 47,
                              48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59};
constexpr int kColumns14[] = {1};
constexpr int kColumnsOneThree[] = {1, 3};
constexpr int kColumnsOneTwo[] = {1, 2};
constexpr int kColumnsOneThreeFour[] = {1, 3, 4};
constexpr int kColumns21[] = {1, 6, 7, 3, 4, 5};
constexpr int kColumns22[] = {1, 5, 6, 3, 4};
constexpr int kColumns23[] = {1, 2, 3, 4};
constexpr int kColumns25[] = {1, 3, 4, 5, 6, 7};
constexpr int kColumnsEvents[] = {0, 1};

// One span per page, in page order, so index N here must stay page N of kPageCatalogue. The
// reserved page 27 gets an empty span.
const std::array<std::span<const int>, kPageCount> kColumnLists = {{
    kColumns0,           kColumns1,        kColumns2,        kColumns3,        kColumns4,
    kColumns5,           kColumns6,        kColumnsOfficers, kColumnsOfficers, kColumns9,
    kColumnsOfficers,    kColumns11,       kColumns12,       kColumns13,       kColumns14,
    kColumnsOneThree,    kColumnsOneTwo,   kColumnsOneTwo,   kColumnsOneThree, kColumnsOneThreeFour,
    kColumnsOneThreeFour, kColumns21,      kColumns22,       kColumns23,       kColumnsOneThreeFour,
    kColumns25,          kColumnsEvents,   {},               kColumnsEvents,   kColumnsEvents,
}};

// Each entry is a build-0 address and an entry count. The static_assert pins the list at 81
// tables, so adding or removing one has to update the assertion as well.
constexpr StringTableDef kStringTables[] = {
    {0x83C6D8, 6},   {0x83C6F0, 5},   {0x83C704, 4},   {0x83C714, 3},   {0x83C720, 3},   {0x83C72C, 3},
    {0x83CBB8, 88},  {0x83CD18, 22},  {0x83ECD4, 2},   {0x83EEA8, 650}, {0x83F8D0, 650}, {0x8402F8, 650},
    {0x840D20, 650}, {0x841748, 100}, {0x8418D8, 100}, {0x841A68, 100}, {0x841BF8, 100}, {0x841E38, 8},
    {0x842038, 8},   {0x842234, 2},   {0x84223C, 2},   {0x842244, 10},  {0x84226C, 3},   {0x842278, 5},
    {0x84228C, 5},   {0x8422A0, 3},   {0x8422AC, 3},   {0x8422B4, 9},   {0x8422D8, 2},   {0x8422E0, 4},
    {0x8422F0, 5},   {0x842304, 5},   {0x842318, 8},   {0x842338, 42},  {0x8423E0, 6},   {0x842410, 17},
    {0x8424A0, 50},  {0x842630, 6},   {0x842648, 4},   {0x842658, 10},  {0x842680, 69},  {0x8428AC, 2},
    {0x8428B4, 10},  {0x8428DC, 3},   {0x8428E8, 3},   {0x8428F4, 3},   {0x842900, 12},  {0x842930, 200},
    {0x842F70, 26},  {0x842FD8, 3},   {0x842FE4, 6},   {0x842FFC, 4},   {0x84300C, 5},   {0x843020, 68},
    {0x843134, 5},   {0x843148, 9},   {0x84316C, 4},   {0x843180, 45},  {0x843234, 9},   {0x843258, 9},
    {0x84327C, 4},   {0x84328C, 4},   {0x8432A0, 42},  {0x8433F0, 42},  {0x843498, 8},   {0x8434D8, 8},
    {0x8434F8, 32},  {0x8435F8, 7},   {0x843618, 32},  {0x843698, 14},  {0x843708, 14},  {0x843740, 7},
    {0x843778, 7},   {0x843794, 11},  {0x8437C0, 42},  {0x843910, 42},  {0x8439B8, 6},   {0x8439D0, 5},
    {0x8439F8, 5},   {0x843A0C, 2},   {0x843A18, 203},
};
static_assert(std::size(kStringTables) == 81);

// Page 26's keys 100 to 166 map to entries 0 to 66 by subtracting kOwnEventNamesFirst. That is why
// the assertion requires exactly 67 names: 166 - 100 + 1.
constexpr std::string_view kStoryEventNames[] = {
    "3-3 何进被暗杀",     "4-1 废帝之谜",       "4-2 丁原被杀",     "5-1 暗杀董卓计划", "5-2 七星宝刀",
    "5-3 曹操与陈宫",     "5-4 吕伯奢",         "5-5 曹操举兵",     "20-1 献帝脱出",    "12-1 刘虞势力之灭亡",
    "9-1 青州黄巾贼",     "20-2 曹操拥立献帝",  "20-3 许昌迁都",    "20-4 许昌迁都2",   "16-1 吕布出阵",
    "16-2 陈宫之选择",    "15-1 亲孝行",        "9-2 曹操与黄巾",   "9-3 魏武之强",     "6-1 曹操之文",
    "6-2 联军集结",       "6-3 温酒斩华雄",     "6-4 长安迁都",     "6-5 长安迁都",     "6-6 荥阳之战",
    "6-7 群雄不满",       "6-8 玉玺发现",       "6-10 孙坚与刘表",  "7-1 袁绍之阴谋",   "7-2 韩馥之误算",
    "7-3 占领邺",         "10-1 貂蝉之泪",      "10-2 貂蝉与吕布",  "8-1 开战",         "8-2 界桥之战",
    "8-3 讲和",           "10-3 貂蝉与董卓",    "10-4 凤仪亭动画",  "10-5 王允之谋动画", "10-6 董卓暗杀动画",
    "11-1 孙坚之复仇",    "11-2 江夏之战",      "11-3 襄阳之战",    "11-4 孙坚之死",    "6-9 玉玺发现2",
    "13-1 袁术出阵",      "13-2 匡亭之战",      "13-3 袁术逃往寿春", "14-1 孙策之行方",  "15-3 刘备之决断",
    "15-2 报仇雪恨",      "15-4 刘备入小沛",    "17-1 陶谦之死",    "25-1 袁术称帝",    "18-1 曹操与吕布",
    "18-2 吕布败走",      "18-3 吕布入小沛",    "19-1 孙策与玉玺",  "21-1 袁术讨伐令",  "21-2 淮阴之战",
    "21-3 吕布之动向",    "22-1 纪灵出阵",      "22-2 辕门射戟动画", "19-2 神亭山单挑",  "19-3 孙策与刘繇",
    "19-4 孙策军扬旗",    "19-5 太史慈之约",
};
static_assert(std::size(kStoryEventNames) == 67);

// Page 28's keys run from 100 to 167, so there are 68 names, and the entry for key k is k - 100.
constexpr std::string_view kEventNames[] = {
    "剧情3-宦官与外戚",    "剧情4-董卓君临",    "剧情5-曹操举兵1",   "剧情20-许昌迁都",   "剧情12-刘虞之死",
    "剧情9-曹操之抬头",    "剧情16-飞将入中原", "剧情15-徐州变迁",   "剧情6-反董卓联军",  "剧情7-袁绍之阴谋",
    "剧情10-连环计",       "剧情8-界桥之战",    "剧情11-孙坚之死",   "剧情13-匡亭之战",   "剧情14-孙策放浪",
    "剧情17-徐州牧刘备",   "剧情25-袁术称帝",   "剧情18-曹操与吕布", "剧情19-孙策出阵",   "剧情21-刘备与吕布",
    "剧情22-辕门射戟",     "剧情23-刘备与吕布2", "剧情33-汝南再崛起", "剧情34-刘备赴荆州", "剧情24-宛城之战",
    "剧情30-白马延津之战", "剧情31-关羽千里行", "剧情28-刘备独立",   "剧情27-曹操暗杀计划", "剧情29-刘备军离散",
    "剧情35-仓亭之战",     "剧情36-河北制压战", "剧情26-下邳之战",   "剧情38-三顾茅庐",   "剧情39-刘表之死",
    "剧情37-荆州之刘备",   "剧情43-孙尚香",     "剧情44-周瑜之死",   "剧情40-荆州逃亡",   "剧情47-刘备入蜀",
    "剧情32-官渡之战",     "剧情48-刘备蜀攻击", "剧情49-荆州归还交涉", "剧情50-汉中平定  ", "剧情51-鲁肃之死",
    "剧情52-汉中争夺战",   "剧情42-江陵攻防战", "剧情41-赤壁之战",   "剧情54-曹操之死",   "剧情55-孟达造反",
    "剧情53-荆州攻防战",   "剧情45-马腾被杀",   "桃园结义",          "剧情56-夷陵之战",   "剧情57-刘备之死",
    "剧情46-马超反乱",     "剧情58-蜀吴同盟",   "剧情59-南蛮造反",   "剧情60-南蛮征伐",   "剧情61-曹丕之死",
    "剧情66-蜀灭亡",       "剧情64-孙权即位",   "剧情62-出师表",     "剧情63-街亭之战",   "剧情65-五丈原之战",
    "剧情1-黄巾之乱",      "剧情2-黄巾平定",    "剧情5-曹操举兵2",
};
static_assert(std::size(kEventNames) == 68);

}  // namespace

// Scans the pages in order and returns the first whose command matches. Command 0 is refused
// outright because the reserved page 27 carries command 0 and would otherwise be returned. For
// example, command 8 yields page 7, and an unknown command yields -1.
int PageOfCommand(int command) {
  for (int page = 0; page < kPageCount; ++page)
    if (kPageCatalogue[page].command == command && command != 0) return page;
  return -1;
}

// Indexes the array directly, so the caller must pass a page from 0 to 29.
const ColumnNameDef& ColumnNamesOf(int page) { return kColumnNames[page]; }

// Pages without a table (address 0) are skipped. A shared table is kept only at its first page,
// with that page's entry count. Of the 30 rows, 26 have a table and 5 repeat an earlier one, so
// the result holds 21 pairs.
std::vector<std::pair<GameAddress, uint32_t>> FieldNameTables() {
  std::vector<std::pair<GameAddress, uint32_t>> tables;
  for (const ColumnNameDef& def : kColumnNames) {
    if (def.table == 0) continue;
    if (std::none_of(tables.begin(), tables.end(), [&](const auto& t) { return t.first == def.table; }))
      tables.emplace_back(def.table, def.entries);
  }
  return tables;
}

// Unlike ColumnNamesOf, this checks the range and returns an empty span for any page outside 0 to
// 29.
std::span<const int> ColumnList(int page) {
  if (page < 0 || page >= kPageCount) return {};
  return kColumnLists[page];
}

// These spans view the static arrays above, so they remain valid for the whole run of the program.
std::span<const StringTableDef> StringTableList() { return kStringTables; }
std::span<const std::string_view> StoryEventNames() { return kStoryEventNames; }
std::span<const std::string_view> EventNames() { return kEventNames; }

}  // namespace tidewatch::model
