// Rosterkin's open file and the record the form shows: open, reload and
// store on the shared document session (".bak" copies), and the messages a
// player sees when there is no file yet.
#pragma once

#include <memory>
#include <string>

#include "editor/session.h"
#include "editor/wording.h"
#include "formats/tperson/tperson.h"

namespace rosterkin::model {

using editor::Outcome;
using formats::tperson::TPersonFile;

inline constexpr const char* kProductCaption = "Rosterkin1.7 三国志X新武将修改器";
inline constexpr const char* kFileCaptionSuffix = "  当前文件：";
inline constexpr const char* kNoFileToRead = "请先打开一个存档文件！";
inline constexpr const char* kNoFileToSave = "请先打开新武将登陆文件！";
inline constexpr const char* kNoRecordChosen = "请先在列表中选择一个武将！";
inline constexpr const char* kNoPortraits = "找不到头像文件（grp\\grpfaces.s10），无法选择头像。请在“设置路径”中选择三国志X的安装目录。";
inline constexpr const char* kOpenFilter = "三国志X自登陆武将文件|TPERSON.S10";
inline constexpr const char* kHint = "提示：\"确认修改\"之后再选择\"保存存档\"，方可使修改生效";

// Why a file was not read, in the program's words.
std::string LoadRefusal(const formats::tperson::LoadResult& result);

class Session {
 public:
  Session();
  ~Session();

  TPersonFile& File() { return *file_; }
  const TPersonFile& File() const { return *file_; }
  const std::string& Path() const { return session_.Path(); }
  bool HasFile() const { return session_.HasFile(); }

  // The record the form shows, -1 before one is chosen in the list.
  int Current() const { return current_; }
  void SetCurrent(int record);

  // The user chose `path` in the open dialog. A file that cannot be read, or
  // is too short for 110 records, leaves the open file as it was.
  Outcome Open(const std::string& path);
  // Reads the same file again, dropping confirmed but unstored changes.
  Outcome Reload();
  // Writes the file back after a ".bak" copy; a file changed on disk since it
  // was read is overwritten only with `overwriteChanged`.
  Outcome Store(bool overwriteChanged = false);

  // Changes confirmed since the file was read or stored (setting the
  // registration marks, which every store does, is not one).
  bool HasUnstoredChanges() const;
  std::string UnstoredChangesQuestion() const { return session_.UnstoredChangesQuestion(); }

  // The window caption: the product, and the open file.
  std::string Caption() const;
  // Where the open dialog starts: the folder of the file chosen last, else the
  // game's own folder for this file under `documents` when it exists, else
  // nothing (the system's choice).
  std::string OpenFolder(const std::string& documents) const;

 private:
  class Document;
  Outcome AfterLoad(Outcome outcome);

  std::unique_ptr<TPersonFile> file_;
  std::unique_ptr<Document> document_;
  editor::SimplifiedChineseWording wording_{kNoFileToRead};
  editor::DocumentSession session_;
  int current_ = -1;
  std::string chosenFolder_;
};

}  // namespace rosterkin::model
