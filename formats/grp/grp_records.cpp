/*
 * Reads and writes the header and the entry records field by field in file order, so reordering
 * any line here changes the layout.
 */
#include "formats/grp/grp_records.h"

namespace formats::grp {

// Magic at 0, Type at 8, Count at 12, Reserved at 16, Dictionary at 20.
static_assert(8 + 4 + 4 + 4 + sizeof(Ls11Dictionary) == kGrpHeaderSize);
// Five four-byte fields come first, then Tag1, Tag2, FrameX and FrameY as single bytes at 20..23.
static_assert(5 * 4 + 4 == kGrpInfoSize);

TGrpFileHeader ReadGrpHeader(ByteReader& r) {
  TGrpFileHeader h;
  r.ReadBytes(std::span(reinterpret_cast<uint8_t*>(h.Magic.data()), h.Magic.size()));
  r.Read(h.Type);
  r.Read(h.Count);
  r.Read(h.Reserved);
  r.ReadBytes(h.Dictionary);
  return h;
}

// The count is passed apart from the header because Serialize writes only the entries it keeps.
void WriteGrpHeader(ByteWriter& w, const TGrpFileHeader& h, int32_t count) {
  w.WriteBytes(std::span(reinterpret_cast<const uint8_t*>(h.Magic.data()), h.Magic.size()));
  w.Write(h.Type);
  w.Write(count);
  w.Write(h.Reserved);
  w.WriteBytes(h.Dictionary);
}

TGrpInfo ReadGrpInfo(ByteReader& r) {
  TGrpInfo i;
  r.Read(i.Width);
  r.Read(i.Height);
  r.Read(i.Size);
  r.Read(i.StorSize);
  r.Read(i.Offset);
  r.Read(i.Tag1);
  r.Read(i.Tag2);
  r.Read(i.FrameX);
  r.Read(i.FrameY);
  return i;
}

// The offset replaces the record's own because Serialize lays the entries' bytes out anew.
void WriteGrpInfo(ByteWriter& w, const TGrpInfo& i, uint32_t offset) {
  w.Write(i.Width);
  w.Write(i.Height);
  w.Write(i.Size);
  w.Write(i.StorSize);
  w.Write(offset);
  w.Write(i.Tag1);
  w.Write(i.Tag2);
  w.Write(i.FrameX);
  w.Write(i.FrameY);
}

}  // namespace formats::grp
