// A report list showing one of the model's lists: its columns, its rows and
// its selection. Sync shows what the model holds now, touching only rows that
// changed; the user's clicks reach the model through the handlers.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bellwort/model/lists.h"
#include "winui/controls.h"

namespace bellwort::win {

class ListMirror {
 public:
  // `list` is the model's list this view shows, `columns` its columns.
  ListMirror(winui::Window& parent, const winui::Rect& r, const std::string& name, model::ListModel& list,
             std::span<const std::string_view> titles, std::span<const int> widths);

  winui::ListView& View() { return *view_; }
  void Sync();
  // The user selected another row (mouse or keys): the model's selection follows, then `onSelect`.
  std::function<void()> onSelect;
  // Column clicks sort, when the list sorts.
  std::function<void(int column)> onColumnClick;
  std::function<void()> onDoubleClick;

 private:
  void Selected();
  model::ListModel& list_;
  std::unique_ptr<winui::ListView> view_;
  std::vector<model::ListRow> shown_;
  size_t columns_ = 0;
};

}  // namespace bellwort::win
