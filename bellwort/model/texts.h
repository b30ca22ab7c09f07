// Bellwort's words: the items of its boxes and the texts of its lists, in
// traditional Chinese (UTF-8 here; the window shows them as they are).
#pragma once

#include <array>
#include <string_view>

namespace bellwort::model {

using std::string_view;

inline constexpr string_view kNone = "無";
inline constexpr string_view kDashes = "------";

inline constexpr string_view kProgram = "Bellwort";
inline constexpr string_view kCaption = "BellwortV1.2.6";
inline constexpr string_view kEditionPanel = "普通版 1.00";

// Officers.
inline constexpr std::array<string_view, 9> kStatuses = {"君主", "都督", "太守", "一般", "在野",
                                                         "未登場", "未發現", "死亡", "無"};
inline constexpr std::array<string_view, 10> kRanks = {"一品官", "二品官", "三品官", "四品官", "五品官",
                                                       "六品官", "七品官", "八品官", "九品官", "無"};
inline constexpr std::array<string_view, 2> kGenders = {"男", "女"};
inline constexpr std::array<string_view, 15> kBuildings = {"宮城", "政廳", "農業", "市場", "城壁",
                                                           "工房", "屯所", "兵舍", "酒家", "自宅",
                                                           "特殊施設一", "特殊施設二", "特殊施設三", "未知",
                                                           "全城一覽"};
// The 42 skills in bit order: check box k is bit k mod 8 of byte k div 8.
inline constexpr std::array<string_view, 42> kSkills = {
    "農業", "商業", "技術", "修改", "治安", "征兵", "訓練", "突擊",  // +60
    "火矢", "一齊", "鎮靜", "鼓舞", "奇襲", "隱密", "同討", "足止",  // +61
    "誘引", "混亂", "天文", "地理", "可陣", "回復", "氣合", "氣炎",  // +62
    "受返", "彈返", "三段", "螺旋", "威裝", "抗弁", "反論", "揚足",  // +63
    "論破", "挑撥", "面罵", "軍師", "名士", "提督", "間諜", "酒豪",  // +64
    "醫者", "仙人"};                                                  // +65
// The personality group; each box's last item is none (0xFF).
inline constexpr std::array<string_view, 7> kAbilityKinds = {"平凡", "猛將", "識者", "策土", "將軍", "萬能", "無"};
inline constexpr std::array<string_view, 6> kBeliefs = {"大志", "忠義", "臨機", "功名", "我道", "無"};
inline constexpr std::array<string_view, 5> kTempers = {"小心", "冷靜", "剛", "突", "無"};
inline constexpr std::array<string_view, 4> kDrinking = {"苦手", "普通", "得意", "無"};
inline constexpr std::array<string_view, 4> kInterests = {"武芸", "收集", "讀書", "無"};
inline constexpr std::array<string_view, 4> kGreed = {"無欲", "普通", "強欲", "無"};

// Troops: 14 types, then none (0xFF); weapons are bits 0..6.
inline constexpr std::array<string_view, 15> kTroopTypes = {"步兵", "重步兵", "近衛兵", "騎兵", "重騎兵",
                                                            "虎豹兵", "弓兵", "弩兵", "元戎兵", "蠻兵",
                                                            "突騎兵", "藤甲兵", "象兵", "青州兵", "無"};
inline constexpr std::array<string_view, 7> kWeapons = {"沖車", "井蘭", "霹靂", "木獸", "木牛", "艨艟", "鬥艦"};

// Forces and corps.
inline constexpr std::array<string_view, 9> kForceTitles = {"皇帝", "王", "公", "丞相", "大將軍",
                                                            "中郎將", "州牧", "州刺史", "無"};
inline constexpr std::array<string_view, 42> kCountries = {
    "魏", "吳", "蜀", "晉", "成", "黃巾", "漢", "夏", "商", "周", "秦", "新", "燕", "趙",
    "齊", "紀", "魯", "曹", "薛", "徐", "宋", "陳", "蘇", "韓", "衛", "鄭", "許", "虞",
    "梁", "涼", "蔡", "唐", "鄧", "申", "隨", "楚", "越", "烏丸", "羌", "山越", "南蠻", "倭"};
inline constexpr int kCountryItems = 96;  // 42 names, 11 blanks, the 42 again, 無
inline constexpr std::array<string_view, 10> kPolicies = {"地方攻略", "洲攻略", "都市攻略", "勢力攻略", "領土守備",
                                                          "領土發展", "放浪待起", "待機", "委任", "無"};
inline constexpr std::array<string_view, 6> kRegions = {"河北", "中原", "西北", "巴蜀", "楚", "吳越"};
inline constexpr std::array<string_view, 17> kProvinces = {"幽州", "冀州", "青州", "併州", "徐州", "袞州",
                                                           "豫州", "司隸", "淮南", "雍州", "涼州", "益州",
                                                           "南中", "荊北", "荊南", "楊州", "交州"};
// Friendship 0..100 in words, by steps of 20 (80..100 the last).
inline constexpr std::array<string_view, 5> kRelationWords = {"險惡", "不和", "中立", "好意", "信賴"};

// Cities, areas and items.
inline constexpr std::array<string_view, 4> kCitySizes = {"小型", "中型", "大型", "巨型"};
inline constexpr std::array<string_view, 5> kCityPolicies = {"都市攻略", "內政向上", "待機", "委任", "無"};
inline constexpr std::array<string_view, 6> kFacilities = {"陣", "砦", "城塞", "關", "石兵", "無"};
inline constexpr std::array<string_view, 27> kItemKinds = {
    "名馬", "劍",   "刀",   "大刀", "矛",   "戟",   "斧", "鞭", "打擊", "暗器", "弓",   "兵書", "政書", "史書",
    "經書", "論文", "醫書", "奇書", "地圖", "裝飾", "酒", "藥", "寶物", "銅雀", "九錫", "玉璽", "無"};

}  // namespace bellwort::model
