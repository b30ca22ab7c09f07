#include "bellwort/model/soldier_image.h"

#include "editor/form.h"

namespace bellwort::model {

SoldierImagePicker::SoldierImagePicker(const std::string& target) : chosen_(target) {
  const auto n = editor::ParseWholeNumber(target).value_or(0);
  first_ = static_cast<int>(n - n % kCells);
  ShowPage();
}

void SoldierImagePicker::ShowPage() {
  if (first_ < 0 || first_ >= kPortraits) first_ = 0;
}

void SoldierImagePicker::Previous() {
  first_ = first_ == 0 ? kPortraits - kPortraits % kCells : first_ - kCells;
  ShowPage();
}

void SoldierImagePicker::Next() {
  first_ += kCells;
  ShowPage();
}

std::optional<int> SoldierImagePicker::CellPortrait(int cell) const {
  const int p = first_ + cell;
  if (cell < 0 || cell >= kCells || p >= kPortraits) return std::nullopt;
  return p;
}

std::string SoldierImagePicker::Label() const {
  const int last = first_ + kCells > kPortraits ? kPortraits : first_ + kCells;
  return "顯示 " + std::to_string(first_) + " 至 " + std::to_string(last) + " 號圖像";
}

void SoldierImagePicker::Choose(int cell) {
  if (const auto p = CellPortrait(cell)) chosen_ = std::to_string(*p);
}

}  // namespace bellwort::model
