// 8-bit Windows bitmaps: the files portraits are exported to and imported
// from. Only uncompressed 8-bit pictures with a colour table are taken; rows
// may run bottom-up or top-down and are padded to four bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "formats/grp/bitmap.h"

namespace formats::grp {

// Why a file is not taken as an 8-bit picture.
enum class BmpError : uint8_t {
  kNone,
  kNotABitmap,         // no "BM" signature, or shorter than the file header
  kUnsupportedHeader,  // an OS/2 core header, or the info header cut short
  kNot8Bit,            // another colour depth
  kCompressed,         // run-length or other packing
  kUnsupportedSize,    // no pixels, or larger than any picture we take
  kBadColourCount,     // more than 256 colours for 8 bits
  kColourTableCut,     // the colour table runs past the end of the file
  kPixelsCut,          // the pixels start or end past the end of the file
};

// The picture in `file`; nothing (and why, in `error`) for anything else.
std::optional<IndexedBitmap> ReadBmp8(std::span<const uint8_t> file, BmpError* error = nullptr);

// A bottom-up 8-bit bitmap with a full 256-entry colour table; empty when
// `bitmap` is not a picture (a size we do not take, or pixels that do not
// match it).
std::vector<uint8_t> WriteBmp8(const IndexedBitmap& bitmap);

}  // namespace formats::grp
