// The text of new officers' names and biographies: Big5 in the file, shown
// through the three-way code table as the editor's GBK, and back.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quillmere {

// A Big5 field (up to its NUL) as the editor shows it, in UTF-8.
std::string ShowBig5Text(std::span<const uint8_t> field);

// Typed text for a field of `fieldSize` bytes (its NUL included), as Big5
// bytes padded with NULs to the field's size. Nothing, and a message in
// `error`, when a character has no code or the text does not fit.
std::optional<std::vector<uint8_t>> Big5FieldFromTyped(const std::string& utf8, size_t fieldSize, std::string* error);

}  // namespace quillmere
