// The messages of the document session in simplified Chinese, as Quillmere
// and Rosterkin show them (they share these units).
#pragma once

#include <string>

#include "editor/session.h"
#include "formats/fileio.h"

namespace editor {

// What went wrong with a file, in simplified Chinese: "找不到文件：X" and the like.
std::string DescribeIoErrorZh(const formats::IoResult& io);

class SimplifiedChineseWording final : public Wording {
 public:
  // `noFile`: the program's own request for a file ("请先打开一个存档文件或剧本文件！").
  explicit SimplifiedChineseWording(std::string noFile) : noFile_(std::move(noFile)) {}
  std::string NoFile() const override { return noFile_; }
  std::string CannotRead(const formats::IoResult& io) const override;
  std::string ReadOnly(const std::string& path) const override;
  std::string ChangedOnDisk(const std::string& path) const override;
  std::string BackupFailed(const formats::IoResult& io) const override;
  std::string WriteFailed(const formats::IoResult& io) const override;
  std::string UnstoredChanges(const std::string& path) const override;

 private:
  std::string noFile_;
};

}  // namespace editor
