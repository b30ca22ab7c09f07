// A track bar (slider) from `min` to `max` that says when the user moved it.
// Setting the position from the program is not a move.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "winui/window.h"

namespace winui {

class TrackBar {
 public:
  TrackBar(Window& parent, const Rect& r, int min, int max);
  ~TrackBar();
  TrackBar(const TrackBar&) = delete;
  TrackBar& operator=(const TrackBar&) = delete;

  int Position() const;
  void SetPosition(int position);
  void Enable(bool enabled);
  void Show(bool visible);
  void SetName(const std::string& name);
  HWND Handle() const;

  // After the user moved the slider (mouse or keys), with the new position.
  std::function<void(int position)> onChange;

 private:
  class Host;
  class Slider;
  std::unique_ptr<Host> host_;
  std::unique_ptr<Slider> slider_;
};

}  // namespace winui
