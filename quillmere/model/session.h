// Quillmere's open document and the state of its pages: which file is open,
// as what kind, and the open / reload / store cycle on the shared session
// (".bak" backups). The window asks the user and shows messages; everything
// it decides lives here.
#pragma once

#include <memory>
#include <string>

#include "editor/session.h"
#include "editor/wording.h"
#include "formats/save/save_document.h"
#include "quillmere/model/page_state.h"

namespace quillmere::model {

using editor::Outcome;
using formats::save::FileKind;

inline constexpr const char* kProductCaption = "Quillmere V0.9.8f 三国志X存档修改器";
inline constexpr const char* kSaveCaptionSuffix = "  当前存档：";
inline constexpr const char* kScenarioCaptionSuffix = "  当前剧本：";
inline constexpr const char* kNoFileMessage = "请先打开一个存档文件或剧本文件！";
inline constexpr const char* kOpenFilter = "三国志X存档文件|Save???.s10|三国志X剧本文件|Sce???.s10";

class Session {
 public:
  Session();
  ~Session();

  formats::save::SaveDocument& Doc() { return *doc_; }
  const formats::save::SaveDocument& Doc() const { return *doc_; }
  // Save or scenario; none until a file of a known kind is open.
  FileKind Kind() const;
  const std::string& Path() const { return session_.Path(); }
  PageState& Pages() { return pages_; }
  const PageState& Pages() const { return pages_; }

  // The user chose `path` in the open dialog.
  Outcome Open(const std::string& path);
  // Read the same file again, dropping confirmed but unstored changes.
  Outcome Reload();
  // Write the document back after a ".bak" copy. A file changed on disk since
  // it was read is overwritten only with `overwriteChanged`.
  Outcome Store(bool overwriteChanged = false);

  // Confirmed changes that a store would write (the window asks before closing).
  bool HasUnstoredChanges();
  std::string UnstoredChangesQuestion() const { return session_.UnstoredChangesQuestion(); }

  // The window caption after an open: the product caption and the file's name,
  // or `current` unchanged when no file of a known kind is open.
  std::string Caption(const std::string& current) const;

 private:
  class File;
  Outcome AfterLoad(Outcome outcome);

  std::unique_ptr<formats::save::SaveDocument> doc_;
  std::unique_ptr<File> file_;
  editor::SimplifiedChineseWording wording_{kNoFileMessage};
  editor::DocumentSession session_;
  PageState pages_;
};

}  // namespace quillmere::model
