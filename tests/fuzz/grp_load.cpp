// The GRP loader on any bytes, then every entry decoded and the whole
// container written and read back. A packed entry is either whole for every
// reader or damaged for every reader.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "formats/grp/facefile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using formats::grp::GrpError;
  formats::grp::TFaceFile archive;
  const formats::grp::GrpResult loaded = archive.LoadFromBytes({data, size});
  if (!loaded) {
    if (loaded.error == GrpError::kNone || archive.Count() != 0) __builtin_trap();
    return 0;
  }
  for (int i = 0; i < archive.Count(); ++i) {
    formats::grp::IndexedBitmap picture;
    const formats::grp::GrpResult decoded = archive.DecodeEntry(i, picture);
    if (decoded.error == GrpError::kPackedDataDamaged && decoded.entry != i) __builtin_trap();
    formats::grp::GrpResult why;
    const auto unpacked = archive.UnpackedData(i, &why);
    if (unpacked.has_value() != (why.error == GrpError::kNone)) __builtin_trap();
    if (decoded.error == GrpError::kPackedDataDamaged && why.error != GrpError::kPackedDataDamaged) __builtin_trap();
    if (decoded) {
      // The picture is the entry's unpacked bytes, never zeros filled in for
      // a stream that stopped early.
      if (!unpacked || unpacked->size() < picture.pixels.size() + picture.palette.size()) __builtin_trap();
      if (!std::equal(picture.pixels.begin(), picture.pixels.end(), unpacked->begin())) __builtin_trap();
    }
  }
  auto bytes = archive.Serialize(/*saveEmpty=*/true);
  if (!bytes) return 0;
  formats::grp::TFaceFile again;
  if (!again.LoadFromBytes(*bytes)) __builtin_trap();
  if (again.Serialize(true) != bytes) __builtin_trap();
  return 0;
}
