// The portrait picker ("武將頭像列表", TSoldierImage): 20 portraits a page,
// paging forwards and backwards round the 832 portraits, and the chosen one.
#pragma once

#include <optional>
#include <string>

namespace bellwort::model {

class SoldierImagePicker {
 public:
  static constexpr int kCells = 20;
  static constexpr int kPortraits = 832;

  // Opened for the number the target box holds (65535 for none): the page that holds it.
  explicit SoldierImagePicker(const std::string& target);

  void Previous();  // "前20圖像": from the first page to the last
  void Next();      // "後20圖像": past the last page to the first
  int First() const { return first_; }
  // The portrait cell `cell` shows; nothing for a hidden cell.
  std::optional<int> CellPortrait(int cell) const;
  // "顯示 20 至 40 號圖像"
  std::string Label() const;

  // Edit1: the chosen portrait (at first the target's number).
  const std::string& Chosen() const { return chosen_; }
  void Choose(int cell);

 private:
  void ShowPage();
  int first_ = 0;
  std::string chosen_;
};

}  // namespace bellwort::model
