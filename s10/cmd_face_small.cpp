// s10 face small GAMEDIR INDEX OUT.bmp: one small portrait as the
// traditional-edition editors show it, read straight from the game folder's
// small-portrait archive.
#include <string>

#include "formats/fileio.h"
#include "formats/grp/load_portrait.h"
#include "s10/commands.h"

namespace s10cli {

int FaceSmall(Args& args) {
  const auto words = args.Positionals(3, "s10 face small GAMEDIR INDEX OUT.bmp");
  const long long index = ParseInteger(words[1], "INDEX");
  if (index < 0 || index >= formats::grp::kPortraitCount)
    throw CommandError("INDEX " + words[1] + " is not a portrait index (0.." +
                       std::to_string(formats::grp::kPortraitCount - 1) + ")");
  std::vector<uint8_t> bitmap;
  if (!formats::grp::LoadPortrait(bitmap, static_cast<int>(index), words[0]))
    throw CommandError(formats::ResolveGamePath(words[0], formats::grp::kSmallPortraitArchive) +
                       ": missing, or not the small-portrait archive of 1541 faces holding portrait " + words[1]);
  if (const auto written = formats::WriteFileReplacing(words[2], bitmap, /*mustExist=*/false); !written)
    throw CommandError(formats::DescribeIoError(written));
  return kExitOk;
}

}  // namespace s10cli
