// 8-bit Windows bitmaps: the files portraits are exported to and imported
// from. Only uncompressed 8-bit pictures with a colour table are taken; rows
// may run bottom-up or top-down and are padded to four bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/grp/bitmap.h"

namespace formats::grp {

inline constexpr char kNot256ColourMessage[] = "非256色位图！";

// The picture in `file`; nothing, with a message in `error`, for anything
// else ("非256色位图！" for a bitmap of another colour depth).
std::optional<IndexedBitmap> ReadBmp8(std::span<const uint8_t> file, std::string* error = nullptr);

// A bottom-up 8-bit bitmap with a full 256-entry colour table.
std::vector<uint8_t> WriteBmp8(const IndexedBitmap& bitmap);

}  // namespace formats::grp
