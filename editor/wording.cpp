/*
 * Turns file errors and session prompts into simplified Chinese text for the session's Wording
 * interface. The prompts that carry an IoResult build on DescribeIoErrorZh, which joins a reason,
 * the path and an optional detail.
 */
#include "editor/wording.h"

namespace editor {

std::string DescribeIoErrorZh(const formats::IoResult& io) {
  using formats::IoError;
  std::string what;
  switch (io.error) {
    case IoError::kNone:
      // kNone returns an empty string at once, without the path or detail.
      return {};
    case IoError::kNotFound:
      what = "找不到文件：";
      break;
    case IoError::kReadOnly:
      what = "文件是只读的：";
      break;
    case IoError::kInUse:
      what = "文件正被其他程序使用：";
      break;
    case IoError::kTooLarge:
      what = "文件太大，不是这个程序能打开的文件：";
      break;
    case IoError::kCannotRead:
      what = "无法读取文件：";
      break;
    case IoError::kCannotCreateTemp:
      what = "无法在文件旁边建立临时文件：";
      break;
    case IoError::kCannotWrite:
      what = "无法写入文件（磁盘已满？）：";
      break;
    case IoError::kCannotFlush:
      what = "无法把文件写到磁盘上：";
      break;
    case IoError::kCannotReplace:
      what = "无法替换文件：";
      break;
    case IoError::kCannotCopy:
      what = "无法复制文件：";
      break;
  }
  // An error value outside the listed cases leaves `what` empty, so only the path is shown.
  std::string text = what + io.path;
  // A detail goes in full-width parentheses: kNotFound with path a.sav and detail x gives
  // 找不到文件：a.sav（x）.
  if (!io.detail.empty()) text += "（" + io.detail + "）";
  return text;
}

std::string SimplifiedChineseWording::CannotRead(const formats::IoResult& io) const { return DescribeIoErrorZh(io); }

std::string SimplifiedChineseWording::ReadOnly(const std::string& path) const {
  return "文件是只读的，没有保存：" + path;
}

std::string SimplifiedChineseWording::ChangedOnDisk(const std::string& path) const {
  return "文件在读入之后被其他程序改过了（也许游戏又存进了这个存档）：\n" + path +
         "\n\n仍然用现在的内容覆盖它吗？选“否”则不保存。";
}

std::string SimplifiedChineseWording::BackupFailed(const formats::IoResult& io) const {
  return "备份失败：" + DescribeIoErrorZh(io);
}

std::string SimplifiedChineseWording::WriteFailed(const formats::IoResult& io) const {
  return "保存失败，文件没有改变：" + DescribeIoErrorZh(io);
}

std::string SimplifiedChineseWording::UnstoredChanges(const std::string& path) const {
  // Shows only what FileNameOf returns for the path, while the other prompts show the whole path.
  return "有已确认但还没有保存的修改。\n保存到 " + FileNameOf(path) + " 吗？";
}

}  // namespace editor
