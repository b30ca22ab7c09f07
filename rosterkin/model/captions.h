// Rosterkin's own words for the coded traits and the skills of a registered
// officer. They are the registration screen's words, not Quillmere's (小心
// where Quillmere says 慎重, 足止 for its 止行 ...).
#pragma once

#include <array>
#include <string_view>

#include "formats/save/layout.h"

namespace rosterkin::model::captions {

using List = std::string_view;

inline constexpr std::array<List, 2> kGenders = {"男", "女"};
inline constexpr std::array<List, 4> kCharacters = {"小心", "冷静", "刚胆", "猪突"};
inline constexpr std::array<List, 3> kDrink = {"苦手", "普通", "得意"};
inline constexpr std::array<List, 3> kCare = {"武艺", "收集", "读书"};
inline constexpr std::array<List, 3> kDesire = {"无欲", "普通", "强欲"};
inline constexpr std::array<List, 5> kQiyong = {"能力", "实绩", "名声", "义理", "随意"};
inline constexpr std::array<List, 5> kYili = {"很低", "低", "中", "高", "很高"};
inline constexpr std::array<List, 3> kHan = {"无视", "普通", "重视"};
inline constexpr std::array<List, 4> kStratagems = {"全国", "地方", "州", "现状"};
inline constexpr std::array<List, 4> kTasks = {"认真", "普通", "适当", "无视"};
inline constexpr std::array<List, 5> kBeliefs = {"大志", "忠义", "临机", "功名", "我道"};
inline constexpr std::array<List, 6> kTypes = {"平凡", "猛将", "识者", "策士", "将军", "万能"};

// Skill names by byte and bit (0x80 first); empty where the bit has no box.
inline constexpr std::array<std::array<List, 8>, formats::save::kSkillBytes> kSkills = {{
    {"突击", "训练", "征兵", "治安", "修改", "技术", "商业", "农业"},
    {"足止", "同讨", "隐密", "奇袭", "鼓舞", "镇静", "一齐", "火矢"},
    {"气炎", "气合", "回复", "石阵", "地理", "天文", "混乱", "引诱"},
    {"扬足", "反论", "抗弁", "威压", "螺旋", "三段", "弹返", "受返"},
    {"酒豪", "间谍", "提督", "名士", "军师", "面骂", "挑拨", "论破"},
    {"", "", "", "", "", "", "仙人", "医者"},
}};
inline constexpr size_t kSkillBoxes = 42;

}  // namespace rosterkin::model::captions
