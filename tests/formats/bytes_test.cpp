#include "formats/bytes.h"

#include <gtest/gtest.h>
#include <vector>

namespace formats {
namespace {

TEST(ByteReader, ReadsLittleEndianAndLatchesErrorAtTheEnd) {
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
  r.Seek(100);
  uint8_t v = 7;
  EXPECT_FALSE(r.Read(v));
  EXPECT_EQ(v, 7);
}

TEST(ByteWriter, NeverWritesPastTheBuffer) {
  std::vector<uint8_t> data(3, 0);
  ByteWriter w(data);
  EXPECT_TRUE(w.Write<uint16_t>(0xABCD));
  EXPECT_FALSE(w.Write<uint16_t>(0x1111));  // would spill over by one byte
  EXPECT_EQ(data, (std::vector<uint8_t>{0xCD, 0xAB, 0x00}));
  EXPECT_FALSE(w.Ok());
}

TEST(ByteReader, SignedValues) {
  const std::vector<uint8_t> data = {0xFF, 0xFF};
  ByteReader r(data);
  EXPECT_EQ(r.I16(), -1);
}

}  // namespace
}  // namespace formats
