// An 8-bit indexed picture: what a portrait entry holds and what the editors
// draw, import and export.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace formats::grp {

// Larger pictures are refused wherever a size comes from a file: the game's
// largest is 240 x 240, and this keeps every allocation sane.
constexpr int kMaxImageDimension = 4096;
constexpr size_t kPaletteBytes = 1024;  // 256 entries of blue, green, red, fourth byte

struct IndexedBitmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // palette indices, top row first, no padding
  std::array<uint8_t, kPaletteBytes> palette{};

  IndexedBitmap() = default;
  IndexedBitmap(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h)) {}

  uint8_t& At(int x, int y) {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
  uint8_t At(int x, int y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }

  // Changes the size, keeping the top-left part; new pixels are index 0.
  void Resize(int w, int h) {
    IndexedBitmap resized(w, h);
    for (int y = 0; y < std::min(h, height); ++y)
      for (int x = 0; x < std::min(w, width); ++x) resized.At(x, y) = At(x, y);
    resized.palette = palette;
    *this = std::move(resized);
  }

  bool operator==(const IndexedBitmap&) const = default;
};

// A picture from unpacked entry bytes: width x height pixels, top row first,
// then the palette. Nothing when `bytes` is too short or the size is not one
// we accept.
inline std::optional<IndexedBitmap> PictureFromUnpacked(std::span<const uint8_t> bytes, int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxImageDimension || height > kMaxImageDimension) return std::nullopt;
  IndexedBitmap picture(width, height);
  if (bytes.size() < picture.pixels.size() + kPaletteBytes) return std::nullopt;
  std::copy_n(bytes.begin(), picture.pixels.size(), picture.pixels.begin());
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(picture.pixels.size()), kPaletteBytes,
              picture.palette.begin());
  return picture;
}

}  // namespace formats::grp
