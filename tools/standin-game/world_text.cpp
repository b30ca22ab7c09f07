// The stand-in's texts: its string tables and the names of its record fields, in the edition's code page.
// Names come from our own name lists where we have them and are made up where we do not.
#include <map>
#include <string_view>

#include "formats/save/names.h"
#include "formats/text/encoding.h"
#include "formats/text/jislib.h"
#include "formats/text/names.h"
#include "tools/standin-game/world.h"

namespace standin {

namespace {

using formats::text::Codepage;

// The UTF-8 characters of a text.
std::vector<std::string> Characters(const std::string& utf8) {
  // Splits by the lead byte alone: below 0x80 one byte, below 0xE0 two, below 0xF0 three,
  // otherwise four. A CJK ideograph such as 种 starts with 0xE7 and so takes three bytes, and each
  // piece stays a UTF-8 string that can be encoded on its own.
  std::vector<std::string> chars;
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<uint8_t>(utf8[i]);
    const size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    chars.push_back(utf8.substr(i, n));
    i += n;
  }
  return chars;
}

// A character in Big5: as it is, or its traditional form through the code table.
std::optional<uint16_t> Big5Of(const std::string& ch) {
  // A two-byte Big5 result is packed with its first byte low, the order AppendCode writes back.
  // Single-byte results fall through, so ASCII gets nothing from here.
  if (auto b = formats::text::Encode(Codepage::Big5, ch); b && b->size() == 2) return uint16_t((*b)[0] | (*b)[1] << 8);
  auto g = formats::text::Encode(Codepage::Gbk, ch);
  if (!g || g->size() != 2) return std::nullopt;
  // Without a Big5 code of its own, the packed GBK code is mapped to Big5. Both 0 and kNoCode mean
  // there is no traditional form.
  const uint16_t big5 = formats::text::GbkToBig5(static_cast<uint16_t>((*g)[0] | (*g)[1] << 8));
  if (big5 == 0 || big5 == formats::text::kNoCode) return std::nullopt;
  return big5;
}

// Big5 -> Shift-JIS by the code table's rows (the first row that has both).
const std::map<uint16_t, uint16_t>& Big5ToJis() {
  // Built once on first use. emplace does not overwrite, so when rows share a Big5 code the
  // earliest row's Shift-JIS code wins; rows lacking either side are skipped.
  static const std::map<uint16_t, uint16_t> table = [] {
    std::map<uint16_t, uint16_t> t;
    const auto& rows = formats::text::CodeTable::BuiltIn();
    for (size_t r = 0; r < rows.Rows(); ++r) {
      if (rows.B(r) != formats::text::kNoCode && rows.J(r) != formats::text::kNoCode) t.emplace(rows.B(r), rows.J(r));
    }
    return t;
  }();
  return table;
}

// A character in Shift-JIS through its traditional form, as a code (low byte first), or nothing.
std::optional<uint16_t> JisOf(const std::string& ch) {
  // A character that Shift-JIS has as a two-byte code is returned directly, packed low byte first
  // like Big5Of.
  if (auto own = formats::text::Encode(Codepage::ShiftJis, ch); own && own->size() == 2)
    return uint16_t((*own)[0] | (*own)[1] << 8);
  // A simplified character by its traditional form first (种 as 種), then as Big5 has it.
  std::vector<uint16_t> big5;
  // The GBK-converted code is pushed before Big5Of's result, so it is looked up first. Big5Of can
  // give a different code when Big5 encodes the character itself.
  if (auto g = formats::text::Encode(Codepage::Gbk, ch); g && g->size() == 2)
    big5.push_back(formats::text::GbkToBig5(static_cast<uint16_t>((*g)[0] | (*g)[1] << 8)));
  if (auto b = Big5Of(ch)) big5.push_back(*b);
  // The first candidate found in the Big5-to-Shift-JIS map wins. With none found, GameText falls
  // back to the drawn characters or '?'.
  for (uint16_t b : big5) {
    auto j = Big5ToJis().find(b);
    if (j != Big5ToJis().end()) return j->second;
  }
  return std::nullopt;
}

// The Japanese edition draws the characters of its texts that Shift-JIS lacks itself, and writes them in the
// user-defined rows from F040 on, in the order of their code points.
const std::map<std::string, uint16_t>& OwnCharacters() {
  // Built once from the string and field-name tables of build 0, taking the multi-byte characters
  // that Shift-JIS neither encodes nor reaches through JisOf. The keys are UTF-8 byte strings,
  // whose byte order matches code-point order, and that order fixes the rows.
  static const std::map<std::string, uint16_t> own = [] {
    std::map<std::string, uint16_t> chars;
    auto collect = [&](const std::vector<std::string>& texts) {
      for (const auto& text : texts)
        for (const auto& ch : Characters(text))
          if (ch.size() > 1 && !formats::text::Encode(Codepage::ShiftJis, ch) && !JisOf(ch)) chars.emplace(ch, 0);
    };
    constexpr int kJapaneseBuild = 0;
    for (const TableAddresses& t : StringTableAddresses()) collect(StringTableTexts(t.builds[0], kJapaneseBuild));
    for (const TableAddresses& t : FieldNameTableAddresses())
      collect(FieldNameTexts(t.builds[0], t.entries, kJapaneseBuild));
    // Each lead byte takes trails 0x40 to 0x7E and then 0x80 to 0xFC, skipping 0x7F, which is 188
    // per lead. The first character gets F0 40 (stored as 0x40F0), the 63rd F0 7E, the 64th F0 80
    // and the 189th F1 40.
    uint8_t lead = 0xF0, trail = 0x40;
    for (auto& [ch, code] : chars) {
      code = static_cast<uint16_t>(lead | trail << 8);
      trail = trail == 0x7E ? 0x80 : trail == 0xFC ? 0x40 : trail + 1;
      if (trail == 0x40) ++lead;
    }
    return chars;
  }();
  return own;
}

// Writes the low byte first, so 0x40F0 comes out as F0 40, matching how Big5Of, JisOf and
// OwnCharacters pack codes.
void AppendCode(std::vector<uint8_t>& out, uint16_t code) {
  out.push_back(static_cast<uint8_t>(code & 0xFF));
  out.push_back(static_cast<uint8_t>(code >> 8));
}

// Numbered("项目", 3) gives 项目3; an empty prefix gives the bare digits.
std::string Numbered(std::string_view prefix, size_t n) { return std::string(prefix) + std::to_string(n); }

// Always yields exactly count texts. A longer list is cut short, and slots past its end take their
// zero-based index, so 4 names and count 6 with more "设施" end in 设施4 and 设施5, or just 4 and 5 with
// an empty `more`.
std::vector<std::string> FromList(std::span<const std::string_view> list, size_t count, std::string_view more) {
  std::vector<std::string> texts;
  for (size_t i = 0; i < count; ++i) texts.push_back(i < list.size() ? std::string(list[i]) : Numbered(more, i));
  return texts;
}

template <size_t N>
std::vector<std::string> FromArray(const std::array<std::string_view, N>& list, size_t count, std::string_view more) {
  return FromList(std::span<const std::string_view>(list.data(), N), count, more);
}

// Numbers from 1, where FromList's fallback numbers from 0: Generic("等级", 5) gives 等级1 to 等级5.
std::vector<std::string> Generic(std::string_view prefix, size_t count) {
  std::vector<std::string> texts;
  for (size_t i = 0; i < count; ++i) texts.push_back(Numbered(prefix, i + 1));
  return texts;
}

// Region names: the Japanese edition writes them in half-width katakana (with voiced marks).
constexpr std::string_view kRegionsKana[] = {"ｶﾎｸ", "ﾁｭｳｹﾞﾝ", "ｾｲﾎｸ", "ﾊｼｮｸ", "ｿ", "ｺﾞｴﾂ"};

// Flattens the nested skill lists in order and drops empty names, so the count is however many
// names the lists hold.
std::vector<std::string> Skills() {
  std::vector<std::string> skills;
  for (const auto& byte : formats::save::names::kSkills)
    for (std::string_view s : byte)
      if (!s.empty()) skills.emplace_back(s);
  return skills;
}

// Special persons: the first 60 have names, the rest none (so they are not listed).
constexpr std::string_view kSpecialFamily[] = {"华", "左", "于", "管", "许", "司马", "庞", "乔", "蔡", "貂"};
constexpr std::string_view kSpecialGiven[] = {"佗", "慈", "吉", "辂", "劭", "徽", "德公", "玄", "琰", "蝉", "平", "安"};
constexpr uint32_t kNamedSpecialPersons = 60;
constexpr size_t kHistoricalOfficers = 650;

// Reads the first 650 officer entries, so the table must hold at least that many. `part` 0 gives
// the family name, 1 the given name, 2 字 before the given name and 3 both names together; any
// other value gives an empty list.
std::vector<std::string> OfficerNames(int part) {
  std::vector<std::string> texts;
  const auto officers = formats::text::OfficerNameTable();
  for (size_t i = 0; i < kHistoricalOfficers; ++i) {
    const auto& o = officers[i];
    std::string family(o.surname), given(o.given);
    // An entry without a surname becomes 新 plus 人 with its index: entry 600 gives 新 and 人600, so
    // its full name is 新人600.
    if (family.empty()) family = "新", given = Numbered("人", i);  // the player-made range has no names
    if (part == 0) texts.push_back(family);
    if (part == 1) texts.push_back(given);
    if (part == 2) texts.push_back("字" + given);
    if (part == 3) texts.push_back(family + given);
  }
  return texts;
}

// Always 100 entries. The 60 named ones pair the lists by index modulo their sizes, 10 and 12, so
// entry 11 is 左 and 安; entries 60 to 99 are empty strings that still hold their slots. Unlike
// OfficerNames, any `part` other than 0, 1 and 2 gives the full name.
std::vector<std::string> SpecialNames(int part) {
  std::vector<std::string> texts;
  for (uint32_t i = 0; i < 100; ++i) {
    if (i >= kNamedSpecialPersons) {
      texts.emplace_back();
      continue;
    }
    const std::string family(kSpecialFamily[i % std::size(kSpecialFamily)]);
    const std::string given(kSpecialGiven[i % std::size(kSpecialGiven)]);
    texts.push_back(part == 0 ? family : part == 1 ? given : part == 2 ? "字" + given : family + given);
  }
  return texts;
}

// Keeps order and count, so description i belongs to name i.
std::vector<std::string> Descriptions(const std::vector<std::string>& names, std::string_view suffix) {
  std::vector<std::string> texts;
  for (const auto& name : names) texts.push_back(name + std::string(suffix));
  return texts;
}

}  // namespace

// Builds 0 to 3 write Shift-JIS and builds from 4 on write Big5.
bool WorldIsBig5(int build) { return build >= 4; }

// The whole text is encoded at once when the code page takes it, otherwise character by character.
// Each character tries its own bytes first, then for Big5 Big5Of, and for Shift-JIS JisOf and then
// OwnCharacters; anything left becomes one '?'. Big5 builds never use the drawn characters.
std::vector<uint8_t> GameText(const std::string& utf8, int build) {
  const bool big5 = WorldIsBig5(build);
  if (auto whole = formats::text::Encode(big5 ? Codepage::Big5 : Codepage::ShiftJis, utf8)) return *whole;
  std::vector<uint8_t> out;
  for (const std::string& ch : Characters(utf8)) {
    if (auto own = formats::text::Encode(big5 ? Codepage::Big5 : Codepage::ShiftJis, ch)) {
      out.insert(out.end(), own->begin(), own->end());
      continue;
    }
    if (big5) {
      if (auto b = Big5Of(ch)) {
        AppendCode(out, *b);
        continue;
      }
    } else if (auto j = JisOf(ch)) {
      AppendCode(out, *j);
      continue;
    } else if (auto own = OwnCharacters().find(ch); own != OwnCharacters().end()) {
      AppendCode(out, own->second);
      continue;
    }
    out.push_back('?');  // CheckWorld reports it
  }
  return out;
}

// `build0` is a table's address in build 0 and chooses its texts, while `build` changes only the
// region names. A listed address not in the switch gets 项目1 and onward up to its entry count, and
// an address not listed at all gets an empty list.
std::vector<std::string> StringTableTexts(uint32_t build0, int build) {
  namespace n = formats::save::names;
  namespace t = formats::text;
  const bool japanese = !WorldIsBig5(build);
  switch (build0) {
    case 0x83C704: return FromArray(n::kCharacters, 4, "");
    case 0x83C714: return FromArray(n::kDrink, 3, "");
    case 0x83C720: return FromArray(n::kCare, 3, "");
    case 0x83C72C: return FromArray(n::kDesire, 3, "");
    case 0x83C6D8: return {"甲", "乙", "丙", "丁", "戊", "己"};
    case 0x83C6F0: return Generic("等级", 5);
    case 0x83CBB8: return Generic("称号", 88);
    case 0x83CD18: return Generic("技能", 22);
    case 0x83ECD4: return {"否", "是"};
    case 0x83EEA8: return OfficerNames(0);
    case 0x83F8D0: return OfficerNames(1);
    case 0x8402F8: return OfficerNames(2);
    case 0x840D20: return OfficerNames(3);
    case 0x841748: return SpecialNames(0);
    case 0x8418D8: return SpecialNames(1);
    case 0x841A68: return SpecialNames(2);
    case 0x841BF8: return SpecialNames(3);
    case 0x841E38: return {"黄巾之乱", "反董卓联合", "群雄割据", "官渡之战", "赤壁之战", "三国鼎立", "出师表", "英杰集结"};
    case 0x842038: return Generic("剧本说明", 8);
    case 0x842234: return {"关", "开"};
    case 0x84223C: return {"无", "有"};
    case 0x842244: return {"待机", "地方攻略", "州攻略", "都市攻略", "势力攻略", "守备", "发展", "放浪", "委任", "其它"};
    case 0x842278: return {"友好", "普通", "警戒", "敌对", "交战"};
    case 0x8422B4: return FromArray(n::kGroupGuides, 9, "");
    case 0x8422D8: return FromArray(n::kGenders, 2, "");
    case 0x8422E0: return FromArray(n::kLiveStates, 4, "");
    case 0x8422F0: return FromArray(n::kOfficerDegrees, 5, "");
    case 0x842304: return {"统率", "武力", "智力", "政治", "魅力"};
    case 0x842318: return FromArray(n::kHealth, 8, "");
    case 0x842338: return Generic("官职", 42);
    case 0x8423E0:
      if (japanese) return FromList(kRegionsKana, 6, "");
      return FromList(t::Regions(), 6, "");
    case 0x842410: return FromList(t::Provinces(), 17, "");
    case 0x8424A0: return FromList(t::CityNames(), 50, "");
    case 0x842630: return {"无", "名马", "武器", "书物", "酒", "药"};
    case 0x842648: return FromArray(n::kCitySizes, 4, "");
    case 0x842658: return {"平原", "山地", "森林", "河川", "湿地", "沙漠", "海岸", "盆地", "高原", "岛屿"};
    case 0x842680: return FromList(t::FortNames(), 69, "");
    case 0x842930: return FromList(t::ItemNames(), 200, "");
    case 0x842F70: return FromArray(n::kItemSorts, 26, "");
    case 0x843020: return Generic("命令", 68);
    case 0x843234: return FromArray(n::kGroupGuides, 9, "");
    case 0x843258: return Descriptions(FromArray(n::kGroupGuides, 9, ""), "的说明");
    case 0x84327C: return {"都市攻略", "内政向上", "待机", "委任"};
    case 0x84328C: return {"攻略说明", "内政说明", "待机说明", "委任说明"};
    case 0x8432A0: return FromArray(n::kCountryNames, 42, "");
    case 0x8433F0: return Descriptions(FromArray(n::kCountryNames, 42, ""), "国");
    case 0x843498: return FromArray(n::kForceDegrees, 8, "");
    case 0x8434D8: return Descriptions(FromArray(n::kForceDegrees, 8, ""), "之位");
    case 0x8434F8: return FromArray(n::kBuildings, 32, "设施");
    case 0x8435F8: return {"宫殿", "内政", "军事", "商业", "住居", "特殊", "其它"};
    case 0x843618: return Descriptions(FromArray(n::kBuildings, 32, "设施"), "的说明");
    case 0x843698: return FromArray(n::kTroopTypes, 14, "");
    case 0x843708: return Descriptions(FromArray(n::kTroopTypes, 14, ""), "部队");
    case 0x843740: return FromArray(n::kWeapons, 7, "");
    case 0x843778: return Descriptions(FromArray(n::kWeapons, 7, ""), "兵器");
    case 0x843794: return {"一品", "二品", "三品", "四品", "五品", "六品", "七品", "八品", "九品", "将军", "无官"};
    case 0x8437C0: return Skills();
    case 0x843910: return Descriptions(Skills(), "之术");
    case 0x8439B8: return {"战斗", "内政", "计略", "特殊", "其它", "无"};
    case 0x8439D0: return FromArray(n::kFortSorts, 5, "");
    case 0x8439F8: return Descriptions(FromArray(n::kFortSorts, 5, ""), "的说明");
    // Only the family names of the first 203 officers: resize cuts the 650 that OfficerNames
    // returns.
    case 0x843A18: {
      auto family = OfficerNames(0);
      family.resize(203);
      return family;
    }
    default:
      break;
  }
  for (const TableAddresses& table : StringTableAddresses())
    if (table.builds[0] == build0) return Generic("项目", table.entries);
  return {};
}

// The build is ignored, so every edition gets the same field names. Ids without a name, and every
// id of a table not in kNames, become 项目 with the zero-based id, so field 2 of 0x833E10 is 项目2;
// exactly `entries` texts come back.
std::vector<std::string> FieldNameTexts(uint32_t build0, uint32_t entries, int /*build*/) {
  static const std::map<uint32_t, std::map<int, std::string_view>> kNames = {
      {0x833E10, {{0, "状态"}, {5, "剧本编号"}, {6, "开始年"}, {7, "开始月"}, {8, "开始日"}, {9, "玩家"},
                  {10, "模式"}, {11, "日期"}, {14, "难易度"}, {15, "战斗"}, {16, "势力"}, {17, "地方"},
                  {18, "武将"}, {19, "目标势力"}, {20, "期限"}, {21, "标志"}, {22, "剧本名"}, {23, "剧本说明"},
                  {24, "年"}, {25, "月"}, {26, "日"}}},
      {0x833A80, {{1, "编号"}, {2, "爵位"}, {3, "国号"}, {4, "同盟"}, {5, "玩家"}, {6, "方针"}, {7, "目标"},
                  {8, "状态"}, {11, "君主"}, {41, "性格"}}},
      {0x833D38, {{1, "势力"}, {2, "类型"}, {3, "军团长"}, {4, "方针"}, {5, "目标"}, {6, "期限"}}},
      {0x8337C0, {{1, "武将"}, {2, "兵种"}, {3, "兵数"}, {4, "训练"}, {5, "士气"}, {6, "状态"}, {8, "城市"}}},
      {0x834548, {{1, "规模"}, {2, "种类"}, {3, "军团"}, {4, "太守"}, {5, "人口"}, {6, "金"}, {7, "粮"},
                  {8, "农业"}, {9, "商业"}, {10, "技术"}, {11, "兵"}, {12, "城防"}, {13, "治安"}, {26, "据点"},
                  {28, "州"}, {29, "城市"}, {30, "特产"}, {34, "地形"}, {49, "方针"}, {50, "税率"}}},
      {0x834178, {{1, "军团"}, {2, "所在"}, {3, "城市"}, {4, "相性"}, {5, "义理"}, {6, "性别"}, {7, "生年"},
                  {8, "登场"}, {9, "寿命"}, {10, "死因"}, {11, "状态"}, {12, "身份"}, {13, "亲族"}, {14, "义兄"},
                  {15, "义弟"}, {16, "配偶"}, {17, "功绩"}, {18, "恩人"}, {19, "忠诚"}, {20, "经验"},
                  {21, "金"}, {22, "统率"}, {23, "武力"}, {24, "智力"}, {25, "政治"}, {26, "魅力"}, {27, "健康"},
                  {28, "年龄"}, {29, "仇敌"}, {30, "宿敌"}, {31, "性格"}, {32, "标志"}, {33, "起用"},
                  {34, "汉室"}, {35, "酒"}, {36, "喜好"}, {37, "欲望"}, {38, "个性"}, {39, "战略"}, {40, "任务"},
                  {41, "旗帜"}, {42, "设施"}, {43, "病状"}, {44, "主君"}, {45, "俸禄"}, {46, "兵"}, {47, "等级"},
                  {50, "师父"}, {56, "隐居"}, {57, "姓名"}, {61, "字"}, {63, "新武将"}, {67, "熟练"},
                  {68, "登场"}, {69, "标记"}}},
      {0x834FC0, {{1, "主将"}, {2, "城市"}, {3, "兵数"}, {4, "兵粮"}, {5, "状态"}, {6, "命令"}}},
      {0x833F40, {{1, "种类"}, {4, "持有者"}, {5, "城市"}, {6, "状态"}, {9, "价格"}, {10, "名称"},
                  {12, "能力"}, {13, "效果"}, {14, "特技"}}},
      {0x8351A8, {{0, "编号"}, {1, "地方名"}}},
      {0x833650, {{1, "州名"}, {3, "所属地方"}}},
      {0x833DF8, {{1, "方针"}, {2, "说明"}}},
      {0x833990, {{1, "方针"}, {2, "说明"}}},
      {0x834020, {{1, "国号"}, {2, "备考"}, {3, "说明"}}},
      {0x833FF0, {{1, "爵位"}, {3, "加成"}, {4, "说明"}}},
      {0x833828, {{1, "设施"}, {3, "种类"}, {4, "说明"}}},
      {0x833EE8, {{1, "兵种"}, {3, "移动力"}, {4, "消费"}, {5, "说明"}}},
      {0x833F18, {{1, "兵装"}, {3, "价格"}, {4, "说明"}}},
      {0x833FC8, {{1, "官阶"}, {2, "俸禄"}, {3, "兵数"}, {4, "人数"}}},
      {0x834E48, {{1, "特技"}, {3, "种类"}, {4, "说明"}}},
      {0x834E08, {{1, "据点"}, {3, "耐久"}, {4, "攻击"}, {5, "防御"}, {6, "可建"}, {7, "说明"}}},
  };
  std::vector<std::string> texts;
  auto named = kNames.find(build0);
  for (uint32_t id = 0; id < entries; ++id) {
    std::string_view name;
    if (named != kNames.end()) {
      auto it = named->second.find(static_cast<int>(id));
      if (it != named->second.end()) name = it->second;
    }
    texts.push_back(name.empty() ? Numbered("项目", id) : std::string(name));
  }
  return texts;
}

}  // namespace standin
