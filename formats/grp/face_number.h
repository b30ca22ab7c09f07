// Face numbers: the numbers under which the game and every tool name a
// portrait. Historical faces run from 0 with 53 numbers left out; the index
// after the last historical face (1541) and everything beyond it, the
// appended faces, are numbered from 2000.
#pragma once

#include <array>
#include <optional>

namespace formats::grp {

inline constexpr std::array<int, 53> kLeftOutFaceNumbers = {
    130, 133, 146, 148, 253, 451, 478, 490, 531, 533, 534, 537, 540, 571, 573, 574, 575, 576,
    577, 578, 580, 581, 584, 585, 586, 587, 589, 591, 592, 593, 599, 604, 610, 615, 623, 624,
    635, 638, 642, 650, 656, 659, 660, 661, 664, 668, 671, 672, 673, 674, 675, 676, 677};

constexpr int kHistoricalFaceCount = 1541;
constexpr int kLastHistoricalFaceNumber = 1593;
constexpr int kFirstAppendedFaceNumber = 2000;

// The face number of image index `index` (0 ->  0, 130 -> 131, 1540 -> 1593,
// 1541 -> 2000); -1 for a negative index.
int FaceNumber(int index);

// The inverse as the pickers use it to page: the index of `number`, counting
// only used numbers below it. A left-out number gives the index of the next
// used one; 1594..1999 give no meaningful index. -1 for a negative number.
int FaceIndex(int number);

// The index whose face number is exactly `number`; nothing for a left-out
// number, 1594..1999 or a negative number.
std::optional<int> ExactFaceIndex(int number);

}  // namespace formats::grp
