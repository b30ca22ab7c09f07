// Single-face exchange files: one face's five images with their palettes and
// the large portrait's frame corner, outside any archive.
//
// SXF (read and written, 79,500 bytes): laid out like a small GRP container
// without a dictionary: "SXF\0", 1, three zero words, five 24-byte entry
// records in kind order, then the five unpacked image blocks in kind order.
// The frame corner sits in the large record, at file offsets 42 and 43.
//
// SFX (read, 73,224 bytes; written only for the demo): frame left and top at
// offsets 4 and 5, then the tiny, small, small-right and large blocks. It has
// no small-left image.
//
// An image block is the unpacked entry data of a portrait: the rows of
// palette indices, top row first, then 256 palette entries of blue, green,
// red and a fourth byte (written as 0).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "formats/grp/bitmap.h"
#include "formats/grp/facefile.h"

namespace formats::grp {

constexpr size_t kSxfFileSize = 79500;
constexpr size_t kSfxFileSize = 73224;
constexpr size_t kSxfFrameXAt = 42;
constexpr size_t kSxfFrameYAt = 43;

// The unpacked bytes of one image of `kind`: width x height + 1024.
inline size_t ImageBlockBytes(int kind) {
  return static_cast<size_t>(ImageWidth(kind)) * static_cast<size_t>(ImageHeight(kind)) + kPaletteBytes;
}

// One face as the exchange files carry it: a picture per kind (none where a
// file has no such image) and the frame corner, always within 0..79, 0..59.
struct FaceImages {
  std::array<std::optional<IndexedBitmap>, kImageKindCount> images;  // indexed by kind
  int frameX = 0;
  int frameY = 0;
};

enum class ExchangeError : uint8_t {
  kNone,
  kNotSxf,         // the first four bytes are not "SXF" and a zero byte
  kTooShort,       // shorter than the file's fixed layout: see `size` and `expected`
  kMissingImage,   // writing: the face has no picture of `kind`
  kImageTooSmall,  // writing: the picture of `kind` is narrower or lower than the kind
};

struct ExchangeResult {
  ExchangeError error = ExchangeError::kNone;
  int kind = -1;          // kMissingImage, kImageTooSmall
  size_t size = 0;        // kTooShort: the file's length
  size_t expected = 0;    // kTooShort: the layout's length
  explicit operator bool() const { return error == ExchangeError::kNone; }
};

// The frame corner as the editors keep it: a byte read from any file is
// clamped to 0..79 and 0..59.
int ClampFrameX(int x);
int ClampFrameY(int y);

// All five images and the frame. A wrong signature is kNotSxf, a file
// shorter than 79,500 bytes kTooShort; longer files are read from their
// fixed positions (the records are not consulted).
std::optional<FaceImages> ReadSxf(std::span<const uint8_t> file, ExchangeResult* result = nullptr);

// The large, small, small-right and tiny images and the frame; the
// small-left image is none. A file shorter than 73,224 bytes is kTooShort.
std::optional<FaceImages> ReadSfx(std::span<const uint8_t> file, ExchangeResult* result = nullptr);

// The SXF file of `face`: each kind's picture must be present and at least
// the kind's size; its top-left part of that size is written, with the fourth
// byte of every palette entry 0. Nothing (and why) otherwise.
std::optional<std::vector<uint8_t>> WriteSxf(const FaceImages& face, ExchangeResult* result = nullptr);

// The SFX file of `face` (the small-left picture is not needed), under the
// same rules as WriteSxf.
std::optional<std::vector<uint8_t>> WriteSfx(const FaceImages& face, ExchangeResult* result = nullptr);

}  // namespace formats::grp
