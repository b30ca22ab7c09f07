/*
 * Tests ByteReader and ByteWriter, cursors over a caller's byte span that read or write
 * little-endian integers and move with Seek, Skip and Take. Each test builds a fresh reader or
 * writer over a local vector, then checks returned values, Pos(), Remaining() and Ok(). In every
 * case shown, a read, write or move that does not fit returns false and leaves the target value or
 * buffer untouched. After a failed move the position sits at the end of the span, and Ok() stays
 * false even after a later valid Seek.
 */
#include "formats/bytes.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace formats {
namespace {

TEST(ByteReader, ReadsLittleEndianAndLatchesErrorAtTheEnd) {
  // Bytes 34 12 give 0x1234 little-endian, the next four give 0x12345678, and only 0xFF is left at
  // position 6.
  const std::vector<uint8_t> data = {0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xFF};
  ByteReader r(data);
  EXPECT_EQ(r.U16(), 0x1234);
  EXPECT_EQ(r.U32(), 0x12345678u);
  uint16_t kept = 0xBEEF;
  EXPECT_FALSE(r.Read(kept));  // one byte left: a u16 does not fit
  EXPECT_EQ(kept, 0xBEEF);     // a failed read leaves the value alone
  EXPECT_FALSE(r.Ok());
}

TEST(ByteReader, SeekPastTheEndFailsWithoutReading) {
  const std::vector<uint8_t> data(4, 0xAA);
  ByteReader r(data);
  // The Seek result is not checked here; what matters is that the Read after it fails and leaves v
  // at 7.
  r.Seek(100);
  uint8_t v = 7;
  EXPECT_FALSE(r.Read(v));
  EXPECT_EQ(v, 7);
}

TEST(ByteWriter, NeverWritesPastTheBuffer) {
  std::vector<uint8_t> data(3, 0);
  ByteWriter w(data);
  // Two bytes fit in three and are stored low byte first: CD, then AB.
  EXPECT_TRUE(w.Write<uint16_t>(0xABCD));
  EXPECT_FALSE(w.Write<uint16_t>(0x1111));  // would spill over by one byte
  // The failed second write stored nothing: the third byte is still 0, not 0x11.
  EXPECT_EQ(data, (std::vector<uint8_t>{0xCD, 0xAB, 0x00}));
  EXPECT_FALSE(w.Ok());
}

// Positions and lengths from files may be anything. Whatever is asked, the
// position never wraps back into the span: a move that does not fit fails,
// latches the error, and leaves every later read failing. The values near
// 2^32 are the ones a 32-bit size_t would cut to a small, valid position.
TEST(ByteReader, MovesThatDoNotFitFailWithoutWrapping) {
  constexpr uint64_t k2To32 = uint64_t{1} << 32;
  struct Case {
    const char* name;
    std::function<bool(ByteReader&)> move;
    bool fits;
    // Every case expects 8, the end of the data, because moves that fit and moves that fail both
    // end there.
    size_t pos;  // afterwards
  };
  // Each case starts at position 2, so 6 bytes remain: Skip(6) and Take(6) fit exactly, while
  // Seek(9) and Skip(7) miss by one.
  const Case cases[] = {
      {"seek to the end", [](ByteReader& r) { return r.Seek(8); }, true, 8},
      {"seek one past the end", [](ByteReader& r) { return r.Seek(9); }, false, 8},
      {"seek to 2^32 + 2", [&](ByteReader& r) { return r.Seek(k2To32 + 2); }, false, 8},
      {"seek to 2^64 - 1", [](ByteReader& r) { return r.Seek(UINT64_MAX); }, false, 8},
      {"skip to the end", [](ByteReader& r) { return r.Skip(6); }, true, 8},
      {"skip past the end", [](ByteReader& r) { return r.Skip(7); }, false, 8},
      {"skip 2^32 - 1", [&](ByteReader& r) { return r.Skip(k2To32 - 1); }, false, 8},
      {"skip 2^64 - 2", [](ByteReader& r) { return r.Skip(UINT64_MAX - 1); }, false, 8},
      {"skip SIZE_MAX", [](ByteReader& r) { return r.Skip(SIZE_MAX); }, false, 8},
      {"take 2^32 + 1", [&](ByteReader& r) { return !r.Take(k2To32 + 1).empty(); }, false, 8},
      {"take 2^64 - 1", [](ByteReader& r) { return !r.Take(UINT64_MAX).empty(); }, false, 8},
      {"take the rest", [](ByteReader& r) { return r.Take(6).size() == 6; }, true, 8},
      {"read past the end",
       [](ByteReader& r) {
         uint64_t v;
         // From 2, skipping 4 leaves 2 bytes, too few for an 8-byte read, so the Read fails and
         // latches the error.
         r.Skip(4);
         return r.Read(v);
       },
       false, 8},
  };
  const std::vector<uint8_t> data = {0, 1, 2, 3, 4, 5, 6, 7};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ByteReader r(data);
    r.Seek(2);
    // The move must report the same result as fits, and Ok() must agree, so a failure is both
    // returned and latched.
    EXPECT_EQ(c.move(r), c.fits);
    EXPECT_EQ(r.Ok(), c.fits);
    EXPECT_EQ(r.Pos(), c.pos);
    // Remaining() must agree with Pos(): 8 - 8 = 0 in every case here.
    EXPECT_EQ(r.Remaining(), data.size() - c.pos);
    if (!c.fits) {
      uint8_t v = 0xEE;
      EXPECT_FALSE(r.Read(v)) << "nothing is read after a failed move";
      EXPECT_EQ(v, 0xEE);
      EXPECT_TRUE(r.Seek(0)) << "a later valid seek works";
      EXPECT_FALSE(r.Ok()) << "but the error stays latched";
    }
  }
}

TEST(ByteReader, TakeHandsOutTheBytesThemselves) {
  const std::vector<uint8_t> data = {9, 8, 7, 6};
  ByteReader r(data);
  r.Skip(1);
  auto taken = r.Take(2);
  ASSERT_EQ(taken.size(), 2u);
  // Take gives a view into the caller's vector, not a copy: after the one-byte Skip it starts at
  // data.data() + 1.
  EXPECT_EQ(taken.data(), data.data() + 1);
  EXPECT_EQ(r.Pos(), 3u);
  // At position 3, Take(0) returns an empty view but still counts as a move that fits.
  EXPECT_TRUE(r.Take(0).empty());
  EXPECT_TRUE(r.Ok()) << "taking nothing fits anywhere";
}

TEST(ByteWriter, MovesThatDoNotFitFailWithoutWrapping) {
  std::vector<uint8_t> data(6, 0);
  // From position 1, each distance overshoots the 6-byte buffer; the last two would land inside it
  // only if the sum wrapped.
  for (uint64_t far : {uint64_t{7}, (uint64_t{1} << 32) + 1, UINT64_MAX}) {
    SCOPED_TRACE(far);
    ByteWriter w(data);
    // Seeking exactly to the end fits; Seek(1) then moves back, so the Skip starts from 1.
    EXPECT_TRUE(w.Seek(6));
    w.Seek(1);
    EXPECT_FALSE(w.Skip(far));
    EXPECT_EQ(w.Pos(), 6u);
    EXPECT_FALSE(w.Write<uint8_t>(0xAA));
    // A second, fresh writer checks a failed Seek on its own, without an earlier Skip.
    ByteWriter s(data);
    EXPECT_FALSE(s.Seek(far));
    EXPECT_FALSE(s.WriteBytes(std::vector<uint8_t>{0xBB}));
    EXPECT_FALSE(s.Ok());
  }
  // Every writer in every round shared this buffer, so all zeros shows that no failed call stored
  // a byte.
  EXPECT_EQ(data, std::vector<uint8_t>(6, 0)) << "nothing was written anywhere";
}

TEST(ByteReader, SignedValues) {
  const std::vector<uint8_t> data = {0xFF, 0xFF};
  ByteReader r(data);
  // 0xFF 0xFF read as a signed 16-bit value is -1 in two's complement.
  EXPECT_EQ(r.I16(), -1);
}

}  // namespace
}  // namespace formats
