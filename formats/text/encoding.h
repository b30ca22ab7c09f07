// The game's 8-bit text (GBK, Big5, Shift-JIS) to and from Unicode, through
// tables generated from the published mappings: the same on every platform,
// never through the host's locale.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace formats::text {

enum class Codepage { Gbk, Big5, ShiftJis };

// Decodes a fixed-size text field to UTF-8: stops at the first NUL or the
// field's end; a lone lead byte at the end and bytes that map to nothing
// come out as U+FFFD.
std::string DecodeField(Codepage codepage, std::span<const uint8_t> field);

// Encodes UTF-8 text (no terminator added). Returns nothing when a character
// has no code in `codepage`; `badChar`, if given, then receives that character
// (UTF-8) so the caller can name it in its message.
std::optional<std::vector<uint8_t>> Encode(Codepage codepage, const std::string& utf8, std::string* badChar = nullptr);

}  // namespace formats::text
