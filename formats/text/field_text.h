// Text in the game's fixed-size fields: typed text made into a field's bytes,
// and a field's bytes shown. A field holds the text and at least one NUL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/text/encoding.h"

namespace formats::text {

enum class FieldTextError : uint8_t {
  kNone,
  kUnencodable,        // a character has no code in the code page (`character` names it)
  kNoTraditionalForm,  // a character has no Big5 form in the code table
  kTooLong,            // the text needs more than `maxBytes` bytes
};

struct FieldText {
  std::vector<uint8_t> bytes;  // exactly the field's size: the text, then NULs
  FieldTextError error = FieldTextError::kNone;
  std::string character;  // kUnencodable: the character, in UTF-8
  size_t maxBytes = 0;    // kTooLong: what the field holds besides its NUL
  explicit operator bool() const { return error == FieldTextError::kNone; }
};

// UTF-8 text as a field of `fieldSize` bytes in `codepage`.
FieldText EncodeFieldText(Codepage codepage, const std::string& utf8, size_t fieldSize);

// Text typed in a simplified-Chinese (GBK) interface, for a Big5 field: each
// character goes through the three-way code table, so 张 is stored as 張.
FieldText EncodeGbkTypedAsBig5(const std::string& utf8, size_t fieldSize);

// A Big5 field (up to its NUL) as a simplified-Chinese interface shows it:
// through the code table to GBK, then to UTF-8.
std::string DecodeBig5AsGbk(std::span<const uint8_t> field);

}  // namespace formats::text
