#include "quillmere/model/player_page.h"

#include <functional>

#include "quillmere/model/game_date.h"

namespace quillmere {

namespace {

using formats::save::SaveDocument;

constexpr const char* kExpControls[] = {"Edit_ExpNongye",   "Edit_ExpShangye",  "Edit_ExpXiugai", "Edit_ExpJimou",
                                        "Edit_ExpDiebao",   "Edit_ExpJishu",    "Edit_ExpZhian",  "Edit_ExpXianshu",
                                        "Edit_ExpJiusheng", "Edit_ExpGongbing", "Edit_ExpBubing", "Edit_ExpQibing",
                                        "Edit_ExpShuizhan"};
constexpr const char* kBattleControls[] = {"Edit_BatHuishu", "Edit_BatShengli", "Edit_BatLiansheng"};
constexpr const char* kDuelControls[] = {"Edit_FitHuishu", "Edit_FitShengli", "Edit_FitLiansheng"};
constexpr const char* kDebateControls[] = {"Edit_QurHuishu", "Edit_QurShengli", "Edit_QurLiansheng"};
constexpr const char* kDateControls[] = {"Edit_Year", "Edit_Month", "Edit_Day"};

// A number box and where it goes, in the order a confirmation stores them.
struct Box {
  std::string control;
  std::function<int64_t(const SaveDocument&)> get;
  std::function<void(SaveDocument&, int64_t)> set;
};

// A number of the player block, or element `i` of one of its arrays.
template <typename T>
Box BoxOf(std::string control, T SaveDocument::*member) {
  return {std::move(control), [member](const SaveDocument& d) -> int64_t { return d.*member; },
          [member](SaveDocument& d, int64_t v) { d.*member = static_cast<T>(v); }};
}

template <typename Array>
Box BoxOf(std::string control, Array SaveDocument::*member, size_t i) {
  using T = typename Array::value_type;
  return {std::move(control), [member, i](const SaveDocument& d) -> int64_t { return (d.*member)[i]; },
          [member, i](SaveDocument& d, int64_t v) { (d.*member)[i] = static_cast<T>(v); }};
}

const std::vector<Box>& Boxes() {
  static const std::vector<Box> boxes = [] {
    std::vector<Box> list{BoxOf("Edit_Money", &SaveDocument::PlayerMoney),
                          BoxOf("Edit_ChenQing", &SaveDocument::PlayerChenQing)};
    for (size_t i = 0; i < std::size(kExpControls); ++i)
      list.push_back(BoxOf(kExpControls[i], &SaveDocument::PlayerExp, i));
    for (size_t i = 0; i < 3; ++i) list.push_back(BoxOf(kBattleControls[i], &SaveDocument::PlayerBattle, i));
    for (size_t i = 0; i < 3; ++i) list.push_back(BoxOf(kDuelControls[i], &SaveDocument::PlayerDuel, i));
    for (size_t i = 0; i < 3; ++i) list.push_back(BoxOf(kDebateControls[i], &SaveDocument::PlayerDebate, i));
    return list;
  }();
  return boxes;
}

GameDate StartOf(const SaveDocument& doc) { return {doc.StartYear, doc.StartMonth, doc.StartDay}; }

void ShowDate(Form& form, const GameDate& date) {
  form.text[kDateControls[0]] = std::to_string(date.year);
  form.text[kDateControls[1]] = std::to_string(date.month);
  form.text[kDateControls[2]] = std::to_string(date.day);
}

}  // namespace

Form PlayerPage::Show(const SaveDocument& doc, const PageState& pages, const OfficerNames& names) {
  Form form;
  form.caption = "玩家控制武将" + names.Numbered(doc.PlayerPrsn);
  form.choice["ComboBox_Player"] = doc.PlayerPrsn < kOfficerCount ? doc.PlayerPrsn : -1;
  ShowDate(form, DateAfter(StartOf(doc), doc.ElapsedTime));
  form.check["CheckBox_Spy"] = pages.SpyOption ? Tri::Checked : Tri::Unchecked;
  for (const auto& box : Boxes()) form.text[box.control] = std::to_string(box.get(doc));
  return form;
}

ConfirmResult PlayerPage::Confirm(SaveDocument& doc, PageState& pages, const Form& form) {
  ConfirmResult result;
  if (int player = form.Choice("ComboBox_Player"); player >= 0) doc.PlayerPrsn = static_cast<uint16_t>(player);

  int parts[3] = {0, 0, 0};  // an empty box counts as 0
  for (int i = 0; i < 3; ++i) {
    auto value = form.Number(kDateControls[i], result);
    if (!result.ok()) return result;
    if (value) parts[i] = static_cast<int>(*value);
  }
  if (auto elapsed = ElapsedUntil(StartOf(doc), {parts[0], parts[1], parts[2]}))
    doc.ElapsedTime = *elapsed;
  else
    result.messages.push_back(kInvalidDate);

  pages.SpyOption = form.Check("CheckBox_Spy") == Tri::Checked;
  for (const auto& box : Boxes()) {
    auto value = form.Number(box.control, result);
    if (!result.ok()) return result;
    if (value) box.set(doc, *value);
  }
  return result;
}

void PlayerPage::FillUp(Form& form) {
  form.text["Edit_Money"] = "888888";
  for (const char* c : kExpControls) form.text[c] = "9999";
  for (const auto* group : {kBattleControls, kDuelControls, kDebateControls})
    for (int i = 0; i < 3; ++i) form.text[group[i]] = "99";
  form.text["Edit_ChenQing"] = "0";
  form.check["CheckBox_Spy"] = Tri::Checked;
}

void PlayerPage::BackToStart(const SaveDocument& doc, Form& form) { ShowDate(form, StartOf(doc)); }

}  // namespace quillmere
