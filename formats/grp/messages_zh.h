// The portrait formats' refusals in simplified Chinese, worded once for the
// programs that show them (Limnery, Quillmere and Rosterkin). The formats
// themselves only return error values.
#pragma once

#include <string>

#include "formats/fileio.h"
#include "formats/grp/bmp.h"
#include "formats/grp/grpfile.h"

namespace formats::grp {

// How the program words a file error; GrpErrorText hands kIo to it.
using IoWording = std::string (*)(const IoResult&);

// "非追加头像文件!", "头像文件已损坏: 第 3 项的数据位置超出文件末尾", ...; empty for kNone.
std::string GrpErrorText(const GrpResult& result, IoWording ioText);

// "非256色位图！", "BMP位图已损坏！", ...; empty for kNone.
std::string BmpErrorText(BmpError error);

}  // namespace formats::grp
