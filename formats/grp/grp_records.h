// The GRP container's header and entry records as the file lays them out:
// the one reader of those bytes, used by the container itself and by the
// readers that go straight to one record of an archive.
#pragma once

#include <cstddef>
#include <span>

#include "formats/bytes.h"
#include "formats/grp/grpfile.h"

namespace formats::grp {

// Reads the 276-byte header at the reader's position (the error flag is
// latched when the bytes run out).
TGrpFileHeader ReadGrpHeader(ByteReader& r);
void WriteGrpHeader(ByteWriter& w, const TGrpFileHeader& h, int32_t count);

// Reads the 24-byte record at the reader's position.
TGrpInfo ReadGrpInfo(ByteReader& r);
void WriteGrpInfo(ByteWriter& w, const TGrpInfo& i, uint32_t offset);

// Where entry `index`'s record lies.
constexpr uint64_t GrpRecordOffset(uint64_t index) { return kGrpHeaderSize + kGrpInfoSize * index; }

}  // namespace formats::grp
