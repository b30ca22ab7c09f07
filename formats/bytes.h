// Checked little-endian access to a span of bytes, shared by every format.
//
// Everything read from a file is outside input: a reader never reads past its
// span, and a failed read leaves the caller's value as it was and latches the
// error flag, so a parser can read a whole record and check once.
//
// Positions and lengths are taken as 64-bit numbers, whatever size_t is: an
// offset read from a file and added up in 64 bits reaches the reader whole,
// not cut to 32 bits (where it could land back inside the span). A seek, skip,
// read or write that does not fit fails, latches the error and leaves the
// position at the end, so the position never wraps and every later access
// fails too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace formats {

template <typename T>
inline T LoadLE(const uint8_t* p) {
  static_assert(std::is_integral_v<T>);
  std::make_unsigned_t<T> v = 0;
  for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<std::make_unsigned_t<T>>(p[i]) << (8 * i);
  return static_cast<T>(v);
}

template <typename T>
inline void StoreLE(uint8_t* p, T value) {
  static_assert(std::is_integral_v<T>);
  auto v = static_cast<std::make_unsigned_t<T>>(value);
  for (size_t i = 0; i < sizeof(T); ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}

  size_t Pos() const { return pos_; }
  size_t Size() const { return data_.size(); }
  size_t Remaining() const { return data_.size() - pos_; }
  bool Ok() const { return ok_; }
  // To `pos`, which may be the end itself.
  bool Seek(uint64_t pos) {
    if (pos > data_.size()) return Fail();
    pos_ = static_cast<size_t>(pos);
    return true;
  }
  bool Skip(uint64_t n) {
    if (n > Remaining()) return Fail();
    pos_ += static_cast<size_t>(n);
    return true;
  }

  // Reads at the current position and advances; on failure `out` keeps its value.
  template <typename T>
  bool Read(T& out) {
    if (sizeof(T) > Remaining()) return Fail();
    out = LoadLE<T>(data_.data() + pos_);
    pos_ += sizeof(T);
    return true;
  }
  bool ReadBytes(std::span<uint8_t> out) {
    if (out.size() > Remaining()) return Fail();
    if (!out.empty()) std::memcpy(out.data(), data_.data() + pos_, out.size());
    pos_ += out.size();
    return true;
  }
  // The next `n` bytes themselves, and advances; empty on failure.
  std::span<const uint8_t> Take(uint64_t n) {
    if (n > Remaining()) {
      Fail();
      return {};
    }
    const auto taken = data_.subspan(pos_, static_cast<size_t>(n));
    pos_ += taken.size();
    return taken;
  }

  // Value-returning forms: 0 on failure (the error is latched).
  uint8_t U8() {
    uint8_t v = 0;
    Read(v);
    return v;
  }
  uint16_t U16() {
    uint16_t v = 0;
    Read(v);
    return v;
  }
  int16_t I16() {
    int16_t v = 0;
    Read(v);
    return v;
  }
  uint32_t U32() {
    uint32_t v = 0;
    Read(v);
    return v;
  }

 private:
  bool Fail() {
    ok_ = false;
    pos_ = data_.size();
    return false;
  }

  std::span<const uint8_t> data_;
  size_t pos_ = 0;  // never beyond data_.size()
  bool ok_ = true;
};

// Writes in place over an existing buffer. A write that does not fit is
// dropped whole and latches the error flag: the buffer never grows.
class ByteWriter {
 public:
  explicit ByteWriter(std::span<uint8_t> data) : data_(data) {}

  size_t Pos() const { return pos_; }
  size_t Remaining() const { return data_.size() - pos_; }
  bool Ok() const { return ok_; }
  bool Seek(uint64_t pos) {
    if (pos > data_.size()) return Fail();
    pos_ = static_cast<size_t>(pos);
    return true;
  }
  bool Skip(uint64_t n) {
    if (n > Remaining()) return Fail();
    pos_ += static_cast<size_t>(n);
    return true;
  }

  template <typename T>
  bool Write(T value) {
    if (sizeof(T) > Remaining()) return Fail();
    StoreLE<T>(data_.data() + pos_, value);
    pos_ += sizeof(T);
    return true;
  }
  bool WriteBytes(std::span<const uint8_t> in) {
    if (in.size() > Remaining()) return Fail();
    if (!in.empty()) std::memcpy(data_.data() + pos_, in.data(), in.size());
    pos_ += in.size();
    return true;
  }

 private:
  bool Fail() {
    ok_ = false;
    pos_ = data_.size();
    return false;
  }

  std::span<uint8_t> data_;
  size_t pos_ = 0;  // never beyond data_.size()
  bool ok_ = true;
};

}  // namespace formats
