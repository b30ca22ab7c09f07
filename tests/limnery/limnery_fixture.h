// What Limnery's model tests share: a user answering from a script, archives
// and exchange files made in a scratch folder, and pictures that say which
// face and kind they belong to.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "formats/fileio.h"
#include "formats/grp/face_exchange.h"
#include "formats/grp/facefile.h"
#include "limnery/model/portrait_editor.h"
#include "scratch_dir.h"

namespace limnery::test {

using namespace formats::grp;
using model::Answer;
using model::EditArea;
using Bytes = std::vector<uint8_t>;

// Answers every question, file dialog and confirmation from its queues, and
// records what it was told. An unexpected question fails the test.
class ScriptUi : public model::Ui {
 public:
  std::deque<Answer> answers;
  std::deque<bool> confirms;
  std::deque<std::optional<std::string>> files;
  std::vector<std::string> asked;
  std::vector<std::string> told;
  std::vector<model::FileDialog> dialogs;
  int progressSteps = 0;

  Answer Ask(const std::string& question) override {
    asked.push_back(question);
    if (answers.empty()) {
      ADD_FAILURE() << "unexpected question: " << question;
      return Answer::kCancel;
    }
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  bool Confirm(const std::string& question) override {
    asked.push_back(question);
    if (confirms.empty()) {
      ADD_FAILURE() << "unexpected confirmation: " << question;
      return false;
    }
    bool yes = confirms.front();
    confirms.pop_front();
    return yes;
  }
  void Tell(const std::string& message) override { told.push_back(message); }
  std::optional<std::string> ChooseFile(const model::FileDialog& dialog) override {
    dialogs.push_back(dialog);
    if (files.empty()) {
      ADD_FAILURE() << "unexpected file dialog: " << dialog.title << " " << dialog.filter;
      return std::nullopt;
    }
    auto f = files.front();
    files.pop_front();
    return f;
  }
  void Progress(int, int) override { ++progressSteps; }

  // Everything scripted was used, and nothing was told unless the test took it.
  void ExpectDone() {
    EXPECT_TRUE(answers.empty()) << answers.size() << " answers left";
    EXPECT_TRUE(confirms.empty());
    EXPECT_TRUE(files.empty()) << files.size() << " files left";
  }
  std::string TakeTold() {
    EXPECT_EQ(told.size(), 1u) << "messages: " << told.size();
    std::string last = told.empty() ? "" : told.back();
    told.clear();
    return last;
  }
};

// A picture of `kind`'s size (or w x h) whose pixels and palette depend on `seed`.
inline IndexedBitmap Picture(int kind, int seed, int w = 0, int h = 0) {
  IndexedBitmap b(w ? w : ImageWidth(kind), h ? h : ImageHeight(kind));
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) b.At(x, y) = static_cast<uint8_t>((x + 2 * y + seed * 5 + kind) % 7 + seed % 200);
  for (size_t i = 0; i < b.palette.size(); ++i) b.palette[i] = i % 4 == 3 ? 0 : static_cast<uint8_t>(i + static_cast<size_t>(seed));
  return b;
}

inline FaceImages Face(int seed, int frameX = 10, int frameY = 20) {
  FaceImages face;
  for (int kind = 0; kind < kImageKindCount; ++kind) face.images[static_cast<size_t>(kind)] = Picture(kind, seed);
  face.frameX = frameX;
  face.frameY = frameY;
  return face;
}

inline Bytes ReadAll(const std::string& path) { return formats::ReadFileBytes(path, 1u << 30).value_or(Bytes{}); }

class LimneryTest : public ::testing::Test {
 protected:
  test_support::ScratchDir dir{"limnery"};
  ScriptUi ui;
  model::PortraitEditor editor{ui};

  std::string Path(const std::string& name) const { return (dir.Path() / name).string(); }

  // An appended archive of `faces` faces; face i holds pictures of seed base + i and frame (i, 2i).
  std::string AppendedArchive(const std::string& name, int faces, int base = 0, bool packed = false) {
    TFaceFile archive;
    archive.SetUp(gtFace);
    for (int i = 0; i < faces; ++i) {
      archive.AppendFace();
      for (int kind = 0; kind < kImageKindCount; ++kind) {
        IndexedBitmap p = Picture(kind, base + i);
        archive.PutImage(kind, i, p);
      }
      archive.SetFrameX(i, static_cast<uint8_t>(i % 80));
      archive.SetFrameY(i, static_cast<uint8_t>(2 * i % 60));
    }
    if (packed) archive.PackAll();
    EXPECT_TRUE(archive.Save(Path(name), true));
    return Path(name);
  }

  // A historical archive of one kind with `faces` faces of seed base + i.
  std::string HistoricalArchive(const std::string& name, uint32_t type, int faces, int base = 0) {
    const int kind = type == gtLarge ? ikLarge : type == gtSmall ? ikSmall : ikTiny;
    TFaceFile archive;
    archive.SetUp(type);
    for (int i = 0; i < faces; ++i) {
      archive.AppendFace();
      IndexedBitmap p = Picture(kind, base + i);
      archive.PutImage(kind, i, p);
      if (kind == ikLarge) {
        archive.SetFrameX(i, 5);
        archive.SetFrameY(i, 6);
      }
    }
    EXPECT_TRUE(archive.Save(Path(name), true));
    return Path(name);
  }

  std::string SxfFile(const std::string& name, const FaceImages& face) {
    EXPECT_TRUE(formats::WriteFileReplacing(Path(name), *WriteSxf(face), false));
    return Path(name);
  }

  // The file's archive as written.
  TFaceFile Reload(const std::string& path) {
    TFaceFile archive;
    EXPECT_TRUE(archive.Load(path));
    return archive;
  }

  void OpenAppended(const std::string& path) {
    ui.files.push_back(path);
    editor.Open();
    ASSERT_TRUE(editor.Appended().IsOpen()) << (ui.told.empty() ? "" : ui.told.back());
  }

  // The editing area filled from an SXF file of `face`.
  void FillArea(const FaceImages& face) {
    ui.files.push_back(SxfFile("fill.SXF", face));
    editor.ImportSxf();
    ASSERT_TRUE(editor.Area().Pending());
  }
};

}  // namespace limnery::test
