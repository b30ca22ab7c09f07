// Display texts (UTF-8, simplified Chinese) of the small enumerations that the
// save layout itself names: troop types, weapons, skills, titles, policies and
// the coded officer traits. The long name lists (officers, cities, items) live
// with the text tables.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "formats/save/layout.h"

namespace formats::save::names {

// The text for `value`, or `otherwise` when the list has no entry for it.
template <size_t N>
constexpr std::string_view NameOr(const std::array<std::string_view, N>& list, size_t value,
                                  std::string_view otherwise) {
  return value < N ? list[value] : otherwise;
}

inline constexpr std::string_view kNoneText = "无";
inline constexpr std::string_view kUnknownText = "未知";

inline constexpr std::array<std::string_view, kTroopTypeCount> kTroopTypes = {
    "步兵", "重步兵",   "禁卫兵", "骑兵",   "重骑兵", "虎豹骑", "弓兵",
    "弩兵", "元戎弩兵", "蛮族兵", "突骑兵", "藤甲兵", "象兵",   "青州兵"};
inline constexpr std::array<std::string_view, kWeaponBitCount> kWeapons = {"冲车", "井阑", "霹雳车", "木兽",
                                                                           "木牛", "艨艟", "斗舰"};

// Skill names by byte and by bit (0x80 first); empty where the bit is unused.
inline constexpr std::array<std::array<std::string_view, 8>, kSkillBytes> kSkills = {{
    {"突击", "训练", "征兵", "治安", "修筑", "技术", "商业", "农业"},
    {"止行", "内讧", "隐密", "奇袭", "鼓舞", "镇静", "齐攻", "火矢"},
    {"气焰", "集气", "恢复", "石阵", "地理", "天文", "混乱", "引诱"},
    {"曲义", "反论", "抗辩", "威压", "螺旋", "三段", "反斩", "反击"},
    {"酒豪", "间谍", "提督", "名士", "军师", "怒骂", "挑衅", "道破"},
    {"", "", "", "", "", "", "仙人", "医师"},
}};
inline constexpr size_t kSkillsInUse = 42;

// Forces and corps.
inline constexpr std::array<std::string_view, 8> kForceDegrees = {"皇帝",   "王",     "公",   "丞相",
                                                                  "大将军", "中郎将", "州牧", "州刺史"};
inline constexpr std::array<std::string_view, 42> kCountryNames = {
    "魏", "吴", "蜀", "晋", "成", "黄巾", "汉", "夏", "商", "周",   "秦", "新",   "燕",   "赵",
    "齐", "纪", "鲁", "曹", "薛", "徐",   "宋", "陈", "苏", "韩",   "卫", "郑",   "许",   "虞",
    "梁", "凉", "蔡", "唐", "邓", "申",   "随", "楚", "越", "乌丸", "羌", "山越", "南蛮", "倭"};
inline constexpr std::array<std::string_view, 9> kGroupGuides = {
    "地方攻略", "州攻略", "都市功略", "势力攻略", "领土守备", "领土发展", "放浪再起", "待机", "委任"};

// Cities and forts.
inline constexpr std::array<std::string_view, 4> kCitySizes = {"小", "中", "大", "巨"};
inline constexpr std::array<std::string_view, 3> kCityGuides = {"都市攻略", "内政向上", "待机"};
inline constexpr std::string_view kCityGuideDelegated = "委任";  // 0xFF and anything above 2
inline constexpr std::array<std::string_view, 5> kFortSorts = {"阵", "砦", "城塞", "关", "石兵"};

// Items.
inline constexpr std::array<std::string_view, 26> kItemSorts = {
    "名马", "剑",   "刀",   "大刀", "矛",   "戟",   "斧",   "鞭", "打击", "暗器", "弓",   "兵书", "政书",
    "史书", "经书", "论文", "医术", "奇书", "地图", "装饰", "酒", "药",   "宝物", "铜雀", "九锡", "玉玺"};

// Officers.
inline constexpr std::array<std::string_view, 2> kGenders = {"男", "女"};
inline constexpr std::array<std::string_view, 4> kLiveStates = {"未成年", "未发现", "正常", "死亡"};
inline constexpr std::string_view kLiveOther = "不登场";
inline constexpr std::array<std::string_view, 5> kOfficerDegrees = {"君主", "都督", "太守", "一般", "在野"};
inline constexpr std::string_view kOtherText = "其它";
inline constexpr std::array<std::string_view, 5> kYili = {"很低", "低", "中", "高", "很高"};  // above 4: the last
inline constexpr std::array<std::string_view, 2> kDengyong = {"可", "不可"};                  // any non-zero: 不可
inline constexpr std::array<std::string_view, 5> kQiyong = {"能力", "实绩", "名声", "义理",
                                                            "任意"};               // above 4: the last
inline constexpr std::array<std::string_view, 3> kHan = {"无视", "普通", "重视"};  // above 2: the last
inline constexpr std::array<std::string_view, 3> kDrink = {"不擅", "普通", "擅长"};
inline constexpr std::array<std::string_view, 3> kCare = {"武艺", "收集", "读书"};
inline constexpr std::array<std::string_view, 3> kDesire = {"无欲", "普通", "强欲"};
inline constexpr std::array<std::string_view, 4> kCharacters = {"慎重", "冷静", "刚胆", "莽撞"};
inline constexpr std::array<std::string_view, 4> kStratagems = {"全国", "地方", "州", "现状"};
inline constexpr std::array<std::string_view, 4> kTasks = {"认真", "普通", "适当", "无视"};
inline constexpr std::array<std::string_view, 15> kBuildings = {"宫殿", "政厅", "农地", "市场", "城墙",
                                                                "工房", "驻所", "兵营", "酒家", "自宅",
                                                                "特1",  "特2",  "特3",  "军中", "野外"};
inline constexpr std::array<std::string_view, 8> kHealth = {"健康",  "微恙1", "微恙2", "微恙3",
                                                            "重症1", "重症2", "重症3", "濒死"};
inline constexpr std::string_view kHealthOther = "死亡";
inline constexpr std::array<std::string_view, 2> kDeadFlag = {"否", "是"};  // any non-zero: 是

// Lists whose last entry also names every larger value.
template <size_t N>
constexpr std::string_view NameOrLast(const std::array<std::string_view, N>& list, size_t value) {
  return list[value < N ? value : N - 1];
}

// The player's experience kinds, in `PlayerExp` order.
inline constexpr std::array<std::string_view, kPlayerExpCount> kPlayerExp = {
    "农业", "商业", "修筑", "计谋", "谍报", "技术", "治安", "仙术", "交杯", "弓兵", "骑兵", "步兵", "水战"};
// What each of the three records counts: battles fought, won, and the longest winning streak.
inline constexpr std::array<std::string_view, kPlayerRecordCount> kPlayerTallies = {"回数", "胜利", "连胜"};

}  // namespace formats::save::names
