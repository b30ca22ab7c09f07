/*
 * Builds Limnery's message-box texts in simplified Chinese from exchange results, kind lists, face
 * numbers and container results. LimneryWording gives the document session its texts, describing
 * I/O failures through editor::DescribeIoErrorZh and reusing SaveQuestion for unstored changes.
 */
#include "limnery/model/messages.h"

#include "editor/wording.h"
#include "formats/grp/facefile.h"
#include "formats/grp/messages_zh.h"

namespace limnery::model {

using formats::grp::ExchangeError;

std::string SaveQuestion(const std::string& path) {
  return editor::FileNameOf(path) + " 文件已经改变。\n想保存文件吗？";
}

std::string ExchangeErrorText(const formats::grp::ExchangeResult& r, bool sfx) {
  // The quoted caption is built for every result but appears only in the missing-image and
  // too-small texts.
  const std::string kind = "“" + std::string(formats::grp::ImageKindCaption(r.kind)) + "”";
  switch (r.error) {
    case ExchangeError::kNone:
      return {};
    case ExchangeError::kNotSxf:
      return "非SXF格式文件!";
    case ExchangeError::kTooShort:
      // Only this text depends on sfx, which picks the file-type name; size and expected are the
      // byte counts the result carries.
      return std::string(sfx ? "SFX" : "SXF") + "文件不完整：只有 " + std::to_string(r.size) + " 字节，应为 " +
             std::to_string(r.expected) + " 字节。";
    case ExchangeError::kMissingImage:
      return "导出SXF需要全部五个图像，" + kind + "还是空的。";
    case ExchangeError::kImageTooSmall:
      return kind + "的图像小于 " + std::to_string(formats::grp::ImageWidth(r.kind)) + " x " +
             std::to_string(formats::grp::ImageHeight(r.kind)) + "，无法导出SXF。";
  }
  // Reached only for an error value outside the enumerators.
  return {};
}

std::string KindsNotStored(const std::vector<int>& kinds) {
  std::string names;
  // Captions joined by the enumeration comma with none before the first; kinds {0, 4} give two
  // captions separated once, and an empty list leaves only the lead-in.
  for (int kind : kinds) names += (names.empty() ? "" : "、") + std::string(formats::grp::ImageKindCaption(kind));
  return "下列图像没有存入头像文件（对应的头像文件没有打开，或者没有这个头像）：" + names;
}

std::string FacesNotMerged(const std::vector<int>& numbers) {
  std::string list;
  // Face numbers joined the same way, e.g. {3, 15} gives "3、15".
  for (int n : numbers) list += (list.empty() ? "" : "、") + std::to_string(n);
  return "下列头像的图像无法完整读出，导入后是空的：" + list;
}

std::string ArchiveErrorText(const formats::grp::GrpResult& result) {
  return formats::grp::GrpErrorText(result, editor::DescribeIoErrorZh);
}

std::string LimneryWording::NoFile() const { return "请先新建或打开一个头像文件。"; }

std::string LimneryWording::CannotRead(const formats::IoResult& io) const { return editor::DescribeIoErrorZh(io); }

std::string LimneryWording::ReadOnly(const std::string& path) const { return "文件是只读的，没有保存：" + path; }

std::string LimneryWording::ChangedOnDisk(const std::string& path) const {
  return "文件在读入之后被其他程序改过了：\n" + path + "\n\n仍然用现在的内容覆盖它吗？选“否”则不保存。";
}

std::string LimneryWording::BackupFailed(const formats::IoResult& io) const {
  return "备份失败：" + editor::DescribeIoErrorZh(io);
}

std::string LimneryWording::WriteFailed(const formats::IoResult& io) const {
  return "保存失败，文件没有改变：" + editor::DescribeIoErrorZh(io);
}

std::string LimneryWording::UnstoredChanges(const std::string& path) const { return SaveQuestion(path); }

}  // namespace limnery::model
