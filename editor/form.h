// A page's controls as plain values, by the controls' names: what an edit box
// holds, which entry a combo box shows, how a check box stands. Page models
// fill a Form to show a record and read one to confirm it; the window only
// copies between a Form and its controls.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

enum class Tri { Unchecked, Checked, Grayed };

// Confirming a page: the first box whose text was not a number stops it.
struct ConfirmResult {
  std::optional<std::string> error;   // the conversion error, shown in a message box
  std::vector<std::string> messages;  // other messages to show ("无效时间", refused names)
  bool ok() const { return !error; }
};

struct Form {
  std::map<std::string, std::string, std::less<>> text;  // edit boxes
  std::map<std::string, int, std::less<>> choice;        // combo boxes: the entry shown, -1 for none
  std::map<std::string, Tri, std::less<>> check;         // check boxes
  std::string caption;                                   // the page's group caption

  std::string Text(std::string_view control) const;
  int Choice(std::string_view control) const;  // -1 when absent
  Tri Check(std::string_view control) const;   // Unchecked when absent
  // A number box as a confirmation reads it: nothing when the box is empty;
  // text that is not a number sets the conversion error in `result`.
  std::optional<int64_t> Number(std::string_view control, ConfirmResult& result) const;
};

// "'abc' is not a valid integer value": what an edit box says when its text is
// not a whole number; a confirmation stops at that box.
std::string NotAnInteger(const std::string& text);

// The number in an edit box: a whole decimal number that fits 32 bits, spaces
// around it allowed. Nothing for any other text.
std::optional<int64_t> ParseWholeNumber(std::string_view text);

}  // namespace editor

