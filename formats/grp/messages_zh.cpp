/*
 * Turns the portrait formats' error values into user-facing text. GrpErrorText takes the offending
 * entry or header count from the GrpResult to fill in the message. It hands file errors to a
 * wording function that the calling program supplies. BmpErrorText maps each bitmap refusal to a
 * fixed message.
 */
#include "formats/grp/messages_zh.h"

namespace formats::grp {
namespace {

// Every damage case shares this prefix.
std::string Damaged(const std::string& what) { return "头像文件已损坏: " + what; }
// The entry number is shown exactly as the result holds it, with no shift.
std::string EntryText(int entry) { return "第 " + std::to_string(entry) + " 项"; }

}  // namespace

std::string GrpErrorText(const GrpResult& r, IoWording ioText) {
  switch (r.error) {
    case GrpError::kNone:
      return {};
    case GrpError::kIo:
      // File errors are worded by the calling program from r.io.
      return ioText(r.io);
    case GrpError::kNotAContainer:
      return "非追加头像文件!";
    case GrpError::kCountTooLarge:
      return Damaged("条目数 " + std::to_string(r.headerCount) + " 超出文件大小");
    case GrpError::kEntryOffsetPastEnd:
      return Damaged(EntryText(r.entry) + "的数据位置超出文件末尾");
    case GrpError::kEntryLengthPastEnd:
      return Damaged(EntryText(r.entry) + "的数据长度超出文件末尾");
    case GrpError::kTooMuchData:
      return Damaged("条目数据总量超出限制");
    case GrpError::kNoSuchEntry:
      return "头像文件中没有" + EntryText(r.entry);
    case GrpError::kEmptyEntry:
      return EntryText(r.entry) + "是空的, 没有图像";
    case GrpError::kNotAPicture:
      return Damaged(EntryText(r.entry) + "不是有效的图像");
    case GrpError::kPackedDataDamaged:
      return Damaged(EntryText(r.entry) + "的压缩数据不完整");
    case GrpError::kNothingToSave:
      return "没有可保存的头像, 文件未写入";
    case GrpError::kTooLargeToSave:
      return "头像文件超过 4GB, 无法保存";
  }
  // This is reached only for a value outside the enumerators, such as one cast from an integer,
  // and then gives empty text.
  return {};
}

std::string BmpErrorText(BmpError error) {
  switch (error) {
    case BmpError::kNone:
      return {};
    case BmpError::kNotABitmap:
      return "不是BMP位图文件！";
    case BmpError::kUnsupportedHeader:
      return "不支持的BMP位图格式！";
    case BmpError::kNot8Bit:
      return "非256色位图！";
    case BmpError::kCompressed:
      return "不支持压缩的BMP位图！";
    case BmpError::kUnsupportedSize:
      return "BMP位图尺寸不受支持！";
    case BmpError::kBadColourCount:
    // These three kinds of truncation or inconsistency all get the same message.
    case BmpError::kColourTableCut:
    case BmpError::kPixelsCut:
      return "BMP位图已损坏！";
  }
  // As above, this applies only to a value that is not an enumerator.
  return {};
}

}  // namespace formats::grp
