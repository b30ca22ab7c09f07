/*
 * Reads a Form's controls by name, giving fixed defaults for controls the Form lacks. It also
 * turns an edit box's text into a 32-bit whole number. Number joins Text and ParseWholeNumber, and
 * puts NotAnInteger's message into the ConfirmResult.
 */
#include "editor/form.h"

#include <cctype>
#include <limits>

namespace editor {

std::string Form::Text(std::string_view control) const {
  auto it = text.find(control);
  // A control missing from the map reads the same as an empty box.
  return it == text.end() ? std::string() : it->second;
}

int Form::Choice(std::string_view control) const {
  auto it = choice.find(control);
  return it == choice.end() ? -1 : it->second;
}

Tri Form::Check(std::string_view control) const {
  auto it = check.find(control);
  return it == check.end() ? Tri::Unchecked : it->second;
}

std::optional<int64_t> Form::Number(std::string_view control, ConfirmResult& result) const {
  std::string box = Text(control);
  // An empty box gives nothing and no error, so the caller stores nothing for it.
  if (box.empty()) return std::nullopt;
  auto value = ParseWholeNumber(box);
  if (!value) result.error = NotAnInteger(box);
  return value;
}

std::string NotAnInteger(const std::string& text) { return "'" + text + "' is not a valid integer value"; }

std::optional<int64_t> ParseWholeNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // A sign with no digits ends up empty here. The 10-digit cap also keeps the sum within int64,
  // since 9999999999 fits.
  if (text.empty() || text.size() > 10) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    // Inner spaces, a second sign and any other character all refuse the text.
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  // Example: "2147483648" parses to 2147483648 and is refused here, while "-2147483648" passes.
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return value;
}

}  // namespace editor
