// Registered-officer files for Rosterkin's tests, built byte by byte at the
// offsets written out here (record r starts at 4 + 260 r), independent of the
// field table the program reads them with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/tperson/tperson.h"

namespace rosterkin::test {

struct Image {
  std::vector<uint8_t> bytes;

  // Every record empty as the game leaves one (no relatives, no type), with
  // the header and the kept bytes holding values of their own.
  explicit Image(size_t size = 28604) : bytes(size, 0) {
    for (size_t i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(0xA0 + i);
    for (size_t r = 0; r < 110; ++r) {
      for (size_t at : {2, 4, 6, 8, 10, 12, 64}) U16(r, at, 0xFFFF);
      U8(r, 71, 0xFF);
      for (size_t at : {32, 33, 34, 53, 57, 61, 63, 66, 69, 72, 80}) U8(r, at, static_cast<uint8_t>(at + r));
    }
  }
  static size_t At(size_t record, size_t offset) { return 4 + 260 * record + offset; }
  Image& U8(size_t record, size_t offset, uint8_t v) {
    bytes.at(At(record, offset)) = v;
    return *this;
  }
  Image& U16(size_t record, size_t offset, uint16_t v) {
    return U8(record, offset, v & 0xFF).U8(record, offset + 1, static_cast<uint8_t>(v >> 8));
  }
  // Raw text bytes (Big5, Shift-JIS ...) at `offset`, the rest of the field up to `size` cleared.
  Image& Text(size_t record, size_t offset, size_t size, const std::vector<uint8_t>& text) {
    for (size_t i = 0; i < size; ++i) U8(record, offset + i, i < text.size() ? text[i] : 0);
    return *this;
  }
  Image& Xing(size_t r, const std::vector<uint8_t>& t) { return Text(r, 81, 5, t); }
  Image& Ming(size_t r, const std::vector<uint8_t>& t) { return Text(r, 86, 5, t); }
  Image& Zi(size_t r, const std::vector<uint8_t>& t) { return Text(r, 91, 5, t); }
  Image& Yin(size_t r, const std::vector<uint8_t>& t) { return Text(r, 96, 11, t); }
  Image& Story(size_t r, const std::vector<uint8_t>& t) { return Text(r, 107, 153, t); }
  // The five abilities at 22..30.
  Image& Abilities(size_t r, uint16_t t, uint16_t w, uint16_t z, uint16_t zz, uint16_t m) {
    return U16(r, 22, t).U16(r, 24, w).U16(r, 26, z).U16(r, 28, zz).U16(r, 30, m);
  }
  uint8_t Byte(size_t record, size_t offset) const { return bytes.at(At(record, offset)); }

  formats::tperson::TPersonFile File() const { return *formats::tperson::TPersonFile::FromBytes(bytes); }
};

// Big5 and Shift-JIS bytes the tests use.
inline const std::vector<uint8_t> kLi = {0xA7, 0xF5};        // 李 (Big5)
inline const std::vector<uint8_t> kJing = {0xB9, 0x74};      // 靖
inline const std::vector<uint8_t> kJu = {0xC1, 0x7C};        // 舉: shown as 举
inline const std::vector<uint8_t> kGan = {0xB0, 0xAE};       // 乾: shown as 干, which would go back as B7 46
inline const std::vector<uint8_t> kJuSjis = {0x9D, 0xA8};    // 舉 in Shift-JIS

}  // namespace rosterkin::test
