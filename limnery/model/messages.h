// Limnery's own texts: captions, questions and refusals in simplified
// Chinese. The portrait formats' refusals come from formats/grp/messages_zh.h.
#pragma once

#include <string>
#include <vector>

#include "editor/session.h"
#include "formats/grp/face_exchange.h"
#include "formats/grp/grpfile.h"

namespace limnery::model {

inline constexpr const char* kProgram = "Limnery";
inline constexpr const char* kVersion = "1.1.1build31";
inline constexpr const char* kCaptionPrefix = "Limnery - [";
inline constexpr const char* kNewArchiveName = "未命名.s10";
inline constexpr const char* kNewHistoricalName = "未命名";

// The notice at start and in the about box, two lines.
inline constexpr const char* kNoticeTitle = "提醒";
inline constexpr const char* kNotice =
    "本程序修改游戏的头像文件，修改之前请先备份原来的文件。\n"
    "保存之后请在游戏中检查头像是否正确显示。";

inline constexpr const char* kTypeMismatch = "文件类型不符！";
inline constexpr const char* kPartialFace = "图像没有完全清空或者完全填充！";
inline constexpr const char* kApplyQuestion = "头像已经改变。\n应用修改吗？";
inline constexpr const char* kNoFaceSelected = "请先从左边点击需要编辑的头像，再应用修改。";
inline constexpr const char* kNothingToSave =
    "没有可保存的头像：所有头像都是空的，而“保存空白头像”没有选中。\n文件没有改变。";
inline constexpr const char* kCloseAppendedFirst = "追加头像文件还开着：请先关闭它，再切换到史实头像。";
inline constexpr const char* kCloseHistoricalFirst = "史实头像文件还开着：请先在史实面板中关闭它们，再切换到追加头像。";
inline constexpr const char* kNoArchiveToMerge = "请先新建或打开一个追加头像文件，再导入其他文件的头像。";
inline constexpr const char* kNoFaceToDelete = "请先从左边点击需要删除的头像。";

// The file dialogs' filters.
inline constexpr const char* kOpenArchiveFilter = "SanX 头像文件 (*.s10)|*.s10";
inline constexpr const char* kSaveArchiveFilter = "SanX 追加头像文件 (*.s10)|*.s10";
inline constexpr const char* kBitmapFilter = "256 色位图 (*.bmp)|*.bmp";
inline constexpr const char* kSfxFilter = "*.SFX (*.SFX)|*.SFX";
inline constexpr const char* kSxfFilter = "*.SXF (*.SXF)|*.SXF";
inline constexpr const char* kOpenTitle = "打开";
inline constexpr const char* kSaveTitle = "另存为";

// "<file part of path> 文件已经改变。\n想保存文件吗？"
std::string SaveQuestion(const std::string& path);
// Why an exchange file was refused, or an export could not be made.
std::string ExchangeErrorText(const formats::grp::ExchangeResult& result, bool sfx);
// The kinds an Apply changed but could not store, by their captions.
std::string KindsNotStored(const std::vector<int>& kinds);
// Faces of a merged archive that could not be read whole, by their numbers.
std::string FacesNotMerged(const std::vector<int>& numbers);
// A container's refusal, worded for Limnery's message boxes.
std::string ArchiveErrorText(const formats::grp::GrpResult& result);

// The document session's messages as Limnery words them: its files are
// portrait archives, not saves the game writes into.
class LimneryWording final : public editor::Wording {
 public:
  std::string NoFile() const override;
  std::string CannotRead(const formats::IoResult& io) const override;
  std::string ReadOnly(const std::string& path) const override;
  std::string ChangedOnDisk(const std::string& path) const override;
  std::string BackupFailed(const formats::IoResult& io) const override;
  std::string WriteFailed(const formats::IoResult& io) const override;
  std::string UnstoredChanges(const std::string& path) const override;
};

}  // namespace limnery::model
