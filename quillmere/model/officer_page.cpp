/*
 * Builds the officer page's single table of rows and works one form against one or many officers.
 * Table builds its rows once: the fixed leading rows, a check box for each named skill bit, the
 * private troop, one check box per weapon bit, and then the page's own controls. Show reads the
 * selected officers, or the current one, into a form through ShowRecords. Confirm writes the form
 * into the selected officers only, through ConfirmRecords. The shortcuts edit the form, and
 * LongLife and BestFriends also edit the document. JisToBig5 converts the name and story text
 * fields of new officers in place.
 */
#include "quillmere/model/officer_page.h"

#include <algorithm>
#include <array>

#include "editor/save_access.h"
#include "formats/save/names.h"
#include "formats/text/jislib.h"

namespace quillmere::model {

namespace {

namespace save = formats::save;
namespace sn = formats::save::names;
namespace f = formats::save::fields;
using editor::ComboRow;
using editor::EditRow;
using editor::Map;
using editor::Placed;
using editor::Row;
using editor::Source;
using editor::Widget;
using editor::WithPickLabel;
using save::SaveDocument;

// The rows before the skills, in the order a confirmation stores them. The
// places of the number boxes follow the page's grid, six to a row.
constexpr Row kLeadingRows[] = {
    EditRow("Edit_Xing", f::PrsnXing, "姓"),
    EditRow("Edit_Ming", f::PrsnMing, "名"),
    EditRow("Edit_Zi", f::PrsnZi, "字"),
    ComboRow("ComboBox_MGroup", f::PrsnGroup, Map::kCorps, Source::kCorps, {}, {}, "军团"),
    ComboRow("ComboBox_CurCity", f::PrsnCurCity, Map::kLocation, Source::kLocations, {}, {}, "所在"),
    ComboRow("ComboBox_HomeCity", f::PrsnHomeCity, Map::kLastIsNone, Source::kCities, {}, sn::kUnknownText, "自宅"),
    ComboRow("ComboBox_MDegree", f::PrsnDegree, Map::kLastIsNone, Source::kFixed, sn::kOfficerDegrees, sn::kOtherText,
             "身份"),
    ComboRow("ComboBox_MLive", f::PrsnLive, Map::kLastIsNone, Source::kFixed, sn::kLiveStates, sn::kLiveOther, "生死"),
    ComboRow("ComboBox_Gender", f::PrsnGender, Map::kValue, Source::kFixed, sn::kGenders, {}, "性别"),
    WithPickLabel(ComboRow("ComboBox_Family", f::PrsnFamily, Map::kOfficer, Source::kOfficers, {}, {}, "家族"),
                  "Label_Family"),
    WithPickLabel(ComboRow("ComboBox_Father", f::PrsnFather, Map::kOfficer, Source::kOfficers, {}, {}, "父亲"),
                  "Label_Father"),
    WithPickLabel(ComboRow("ComboBox_Mother", f::PrsnMother, Map::kOfficer, Source::kOfficers, {}, {}, "母亲"),
                  "Label_Mother"),
    WithPickLabel(ComboRow("ComboBox_Another", f::PrsnAnother, Map::kOfficer, Source::kOfficers, {}, {}, "配偶"),
                  "Label_Another"),
    WithPickLabel(ComboRow("ComboBox_Brother", f::PrsnBrother, Map::kOfficer, Source::kOfficers, {}, {}, "兄弟"),
                  "Label_Brother"),
    WithPickLabel(ComboRow("ComboBox_Enemy", f::PrsnEnemy, Map::kOfficer, Source::kOfficers, {}, {}, "仇人"),
                  "Label_Enemy"),
    ComboRow("ComboBox_MYili", f::PrsnYili, Map::kClamp, Source::kFixed, sn::kYili, {}, "义理"),
    ComboRow("ComboBox_MDengyong", f::PrsnDengyong, Map::kNonZero, Source::kFixed, sn::kDengyong, {}, "登用"),
    ComboRow("ComboBox_MQiyong", f::PrsnQiyong, Map::kClamp, Source::kFixed, sn::kQiyong, {}, "起用"),
    ComboRow("ComboBox_MHan", f::PrsnHan, Map::kClamp, Source::kFixed, sn::kHan, {}, "拥汉"),
    ComboRow("ComboBox_MDrink", f::PrsnDrink, Map::kClamp, Source::kFixed, sn::kDrink, {}, "饮酒"),
    ComboRow("ComboBox_MCare", f::PrsnCare, Map::kClamp, Source::kFixed, sn::kCare, {}, "关心"),
    ComboRow("ComboBox_MDesire", f::PrsnDesire, Map::kClamp, Source::kFixed, sn::kDesire, {}, "物欲"),
    ComboRow("ComboBox_MCharacter", f::PrsnCharacter, Map::kClamp, Source::kFixed, sn::kCharacters, {}, "性格"),
    ComboRow("ComboBox_MStratagem", f::PrsnStratagem, Map::kClamp, Source::kFixed, sn::kStratagems, {}, "战略"),
    ComboRow("ComboBox_MTask", f::PrsnTask, Map::kClamp, Source::kFixed, sn::kTasks, {}, "任务"),
    ComboRow("ComboBox_MBuilding", f::PrsnBuilding, Map::kLastIsNone, Source::kFixed, sn::kBuildings, sn::kOtherText,
             "设施"),
    ComboRow("ComboBox_MHealth", f::PrsnHealth, Map::kLastIsNone, Source::kFixed, sn::kHealth, sn::kHealthOther,
             "健康"),
    ComboRow("ComboBox_MDead", f::PrsnDead, Map::kNonZero, Source::kFixed, sn::kDeadFlag, {}, "寿尽"),
    Placed(EditRow("Edit_MFlag", f::PrsnFlag, "旗帜"), 11),
    Placed(EditRow("Edit_MStory", f::PrsnStory, "列传"), 12),
    Placed(EditRow("Edit_MFace", f::PrsnFace, "头像"), 13),
    Placed(EditRow("Edit_MEnterYear", f::PrsnEnterYear, "登场"), 14),
    Placed(EditRow("Edit_MBornYear", f::PrsnBornYear, "生年"), 15),
    Placed(EditRow("Edit_MDeadYear", f::PrsnDeadYear, "卒年"), 16),
    Placed(EditRow("Edit_MFriend", f::PrsnFriend, "亲密度"), 10),
    Placed(EditRow("Edit_MTongshuai", f::PrsnTongshuai, "统率"), 0),
    Placed(EditRow("Edit_MWuli", f::PrsnWuli, "武力"), 1),
    Placed(EditRow("Edit_MZhili", f::PrsnZhili, "智力"), 2),
    Placed(EditRow("Edit_MZhengzhi", f::PrsnZhengzhi, "政治"), 3),
    Placed(EditRow("Edit_MMeili", f::PrsnMeili, "魅力"), 4),
    Placed(EditRow("Edit_MXiangxing", f::PrsnXiangxing, "相性"), 5),
    Placed(EditRow("Edit_MTouyuan", f::PrsnTouyuan, "投缘"), 6),
    Placed(EditRow("Edit_MZhongcheng", f::PrsnZhongcheng, "忠诚"), 7),
    Placed(EditRow("Edit_MGongji", f::PrsnGongji, "功绩"), 8),
    Placed(EditRow("Edit_MShengwang", f::PrsnShengwang, "声望"), 9),
    Placed(EditRow("Edit_MShiguan", f::PrsnShiguan, "仕官起始"), 17),
};

// After the skills: the private troop. Its boxes are placed 0..3 in its group.
constexpr Row kTroopRows[] = {
    Placed(ComboRow("ComboBox_Bingzhong", f::PrsnArmyKind, Map::kTroopType, Source::kNoneThenFixed, sn::kTroopTypes,
                    {}, "兵种"),
           0),
    Placed(EditRow("Edit_Bingshu", f::PrsnArmyCount, "数量"), 1),
    Placed(EditRow("Edit_Jingyan", f::PrsnArmyExp, "经验"), 2),
    Placed(EditRow("Edit_Shiqi", f::PrsnArmyMorale, "士气"), 3),
};

// These are controls of the page itself, not bound to a field: the current-officer box, which
// lists officers without 无, and the 全选 check box.
constexpr Row kOwnRows[] = {
    editor::OwnRow("ComboBox_CurPrsn", Widget::kCombo, {}, Source::kOfficersNoNone),
    editor::OwnRow("CB_SBAll", Widget::kCheck, "全选"),
};

// BestAbilities writes 99 into these five boxes. The document changes only when the form is
// confirmed.
constexpr const char* kAbilityControls[] = {"Edit_MTongshuai", "Edit_MWuli", "Edit_MZhili", "Edit_MZhengzhi",
                                            "Edit_MMeili"};
constexpr int kWeaponBits = save::kWeaponBitCount;

// The control names of the skill and weapon boxes: "CB_S" + byte + bit
// position (0 = 0x80), and "CB_SB1".."CB_SB7".
struct CheckNames {
  // Indexed by [byte][bit position]: skills[2][3] is "CB_S23".
  std::array<std::array<std::string, 8>, save::kSkillBytes> skills;
  std::array<std::string, kWeaponBits> weapons;
  CheckNames() {
    for (size_t b = 0; b < save::kSkillBytes; ++b)
      for (size_t j = 0; j < 8; ++j) skills[b][j] = "CB_S" + std::to_string(b) + std::to_string(j);
    // Weapon boxes count from 1, so bit 0 is "CB_SB1".
    for (int w = 0; w < kWeaponBits; ++w) weapons[static_cast<size_t>(w)] = "CB_SB" + std::to_string(w + 1);
  }
};

std::vector<Row> BuildRows() {
  // This is static, so the names live for the program's whole run, just like the table built from
  // these rows.
  static const CheckNames names;
  std::vector<Row> rows(std::begin(kLeadingRows), std::end(kLeadingRows));
  for (size_t b = 0; b < save::kSkillBytes; ++b)
    for (size_t j = 0; j < 8; ++j) {
      // Bits with an empty skill name get no row, so no box shows or stores them.
      if (sn::kSkills[b][j].empty()) continue;
      rows.push_back(editor::BitRow(names.skills[b][j], f::PrsnSkills, static_cast<uint8_t>(b),
                                    save::SkillMask(j), sn::kSkills[b][j]));
    }
  // The order built here is the order a confirmation stores the boxes: leading fields, skills,
  // troop, weapons, then the page's own controls.
  rows.insert(rows.end(), std::begin(kTroopRows), std::end(kTroopRows));
  for (int w = 0; w < kWeaponBits; ++w)
    rows.push_back(Placed(editor::BitRow(names.weapons[static_cast<size_t>(w)], f::PrsnArmyWeapons, 0,
                                         save::WeaponMask(static_cast<size_t>(w)), sn::kWeapons[static_cast<size_t>(w)]),
                          static_cast<uint8_t>(w)));
  rows.insert(rows.end(), std::begin(kOwnRows), std::end(kOwnRows));
  return rows;
}

std::vector<int> ShownOfficers(const PageState& pages) {
  auto officers = SelectedOfficers(pages);
  // With nothing selected, the page still shows the current officer. Confirm uses SelectedOfficers
  // instead, so in that case nothing is stored.
  if (officers.empty()) officers.push_back(pages.CurPrsn);
  return officers;
}

bool IsWeaponRow(const Row& row) { return row.field == &f::PrsnArmyWeapons; }

}  // namespace

const editor::PageTable& OfficerPage::Table() {
  // The table is built on the first call, after the rows vector it is given.
  static const std::vector<Row> rows = BuildRows();
  static const editor::PageTable table{rows};
  return table;
}

std::vector<int> SelectedOfficers(const PageState& pages) {
  std::vector<int> officers;
  // The selection is scanned across all 832 officers, so the result is always in number order.
  for (int n = 0; n < editor::kOfficerCount; ++n)
    if (pages.PrsnSelected[static_cast<size_t>(n)]) officers.push_back(n);
  return officers;
}

Form OfficerPage::Show(const SaveDocument& doc, const PageState& pages, const OfficerContext& context) {
  Form form;
  const auto officers = ShownOfficers(pages);
  // The first officer in number order names the form, and ComboBox_CurPrsn is set to it as well.
  const int cur = officers.front();
  form.caption = "当前武将：" + context.names.Numbered(cur);
  // With three officers selected, the caption gets 等共3人 after the first officer's numbered name.
  if (officers.size() > 1) form.caption += "等共" + std::to_string(officers.size()) + "人";
  form.choice["ComboBox_CurPrsn"] = cur;
  editor::ShowRecords(Table(), editor::SaveDocumentReader(doc), officers, context, editor::SimplifiedNameCodec(),
                      form);
  return form;
}

ConfirmResult OfficerPage::Confirm(SaveDocument& doc, const PageState& pages, const Form& form, const Form& shown,
                                   const OfficerContext& context, std::vector<int>* renamed) {
  editor::SaveDocumentAccess access(doc);
  // Only the selected officers are written. With an empty selection, the current officer shown is
  // left as it is.
  return editor::ConfirmRecords(Table(), access, SelectedOfficers(pages), form, shown, context,
                                editor::SimplifiedNameCodec(), {}, renamed);
}

void OfficerPage::AllSkills(Form& form) {
  // This only checks skill boxes; boxes already checked stay checked and none is cleared.
  for (const auto& row : Table().Rows())
    if (row.field == &f::PrsnSkills) form.check[std::string(row.control)] = Tri::Checked;
}

void OfficerPage::BestAbilities(Form& form) {
  for (const char* control : kAbilityControls) form.text[control] = "99";
}

void OfficerPage::SetAllWeapons(Form& form, Tri state) {
  // IsWeaponRow picks rows by their field, so every weapon box gets the same state.
  for (const auto& row : Table().Rows())
    if (IsWeaponRow(row)) form.check[std::string(row.control)] = state;
}

void OfficerPage::LongLife(SaveDocument& doc, Form& form) {
  // Every officer's death year in the document changes at once, not only the selected officers'.
  // The box is set too, so a later confirmation stores 9999 and not the year shown before.
  doc.PrsnDeadYear.fill(9999);
  form.text["Edit_MDeadYear"] = "9999";
}

void OfficerPage::BestFriends(SaveDocument& doc, Form& form) {
  // Same pattern as LongLife: every officer's 亲密度 becomes 255 at once, and the box follows.
  doc.PrsnFriend.fill(255);
  form.text["Edit_MFriend"] = "255";
}

std::vector<int> OfficerPage::JisToBig5(SaveDocument& doc, const PageState& pages, bool all) {
  std::vector<int> converted;
  // Only the new officers 650..759 have these text fields, which are indexed from the first new
  // officer.
  for (int n = editor::kFirstNewOfficer; n < editor::kFirstSpecialPerson; ++n) {
    if (!all && !pages.PrsnSelected[static_cast<size_t>(n)]) continue;
    const size_t i = static_cast<size_t>(n - editor::kFirstNewOfficer);
    formats::text::JisToBig5Text(doc.PrsnXing[i]);
    formats::text::JisToBig5Text(doc.PrsnMing[i]);
    formats::text::JisToBig5Text(doc.PrsnZi[i]);
    // The story text is converted along with the names, each field in place.
    formats::text::JisToBig5Text(doc.PrsnStoryText[i]);
    // Every officer visited is reported, whether or not its bytes changed, so the caller can
    // refresh all of their names.
    converted.push_back(n);
  }
  return converted;
}

}  // namespace quillmere::model
