// What the main window asks of each of its seven pages.
#pragma once

namespace bellwort::win {

class PageView {
 public:
  virtual ~PageView() = default;
  // After a load: the boxes' items, the lists, the selected records.
  virtual void Reload() = 0;
  // Another page changed what this one shows: the lists as the model holds
  // them, the selected record again.
  virtual void Refresh() = 0;
  // "寫入修改" while this page is shown.
  virtual void Store() = 0;
};

}  // namespace bellwort::win
