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

template <typename T>
Box BoxOf(std::string control, T& (*at)(SaveDocument&)) {
  return {std::move(control),
          [at](const SaveDocument& d) { return static_cast<int64_t>(at(const_cast<SaveDocument&>(d))); },
          [at](SaveDocument& d, int64_t v) { at(d) = static_cast<T>(v); }};
}

const std::vector<Box>& Boxes() {
  static const std::vector<Box> boxes = [] {
    std::vector<Box> list;
    list.push_back(BoxOf<uint32_t>("Edit_Money", [](SaveDocument& d) -> uint32_t& { return d.PlayerMoney; }));
    list.push_back(BoxOf<uint8_t>("Edit_ChenQing", [](SaveDocument& d) -> uint8_t& { return d.PlayerChenQing; }));
    for (size_t i = 0; i < std::size(kExpControls); ++i)
      list.push_back({kExpControls[i], [i](const SaveDocument& d) -> int64_t { return d.PlayerExp[i]; },
                      [i](SaveDocument& d, int64_t v) { d.PlayerExp[i] = static_cast<uint16_t>(v); }});
    auto records = [&list](const char* const* controls, auto member) {
      for (size_t i = 0; i < 3; ++i)
        list.push_back({controls[i], [i, member](const SaveDocument& d) -> int64_t { return (d.*member)[i]; },
                        [i, member](SaveDocument& d, int64_t v) { (d.*member)[i] = static_cast<uint32_t>(v); }});
    };
    records(kBattleControls, &SaveDocument::PlayerBattle);
    records(kDuelControls, &SaveDocument::PlayerDuel);
    records(kDebateControls, &SaveDocument::PlayerDebate);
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

const std::vector<std::string>& PlayerPage::EditControls() {
  static const std::vector<std::string> controls = [] {
    std::vector<std::string> list(std::begin(kDateControls), std::end(kDateControls));
    for (const auto& box : Boxes()) list.push_back(box.control);
    return list;
  }();
  return controls;
}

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

  int parts[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    std::string text = form.Text(kDateControls[i]);
    if (text.empty()) continue;  // an empty box counts as 0
    auto value = ParseWholeNumber(text);
    if (!value) {
      result.error = NotAnInteger(text);
      return result;
    }
    parts[i] = static_cast<int>(*value);
  }
  if (auto elapsed = ElapsedUntil(StartOf(doc), {parts[0], parts[1], parts[2]}))
    doc.ElapsedTime = *elapsed;
  else
    result.messages.push_back(kInvalidDate);

  pages.SpyOption = form.Check("CheckBox_Spy") == Tri::Checked;
  for (const auto& box : Boxes()) {
    std::string text = form.Text(box.control);
    if (text.empty()) continue;
    auto value = ParseWholeNumber(text);
    if (!value) {
      result.error = NotAnInteger(text);
      return result;
    }
    box.set(doc, *value);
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
