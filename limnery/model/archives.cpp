#include "limnery/model/archives.h"

#include "editor/session.h"
#include "limnery/model/messages.h"

namespace limnery::model {

using namespace formats::grp;

void TFaceFileRec::Free() {
  File.reset();
  FileName.clear();
  IsNew = false;
  Modified = false;
}

LoadedArchive LoadArchive(const std::string& path, uint32_t type) {
  LoadedArchive loaded;
  auto file = std::make_unique<TFaceFile>();
  if (GrpResult r = file->Load(path); !r) {
    loaded.error = ArchiveErrorText(r);
    return loaded;
  }
  if (file->Type() != type) {
    loaded.error = kTypeMismatch;
    return loaded;
  }
  loaded.file = std::move(file);
  return loaded;
}

bool PacksEntry(uint32_t type, int index) {
  if (type == gtSmall) return false;
  return type != gtFace || index % kImagesPerFace != ikSmall;
}

namespace {

// Packs what a packed store should. An archive none of whose packable
// entries is packed gets a dictionary built from all of them (PackAll). One
// already packed keeps its dictionary and its packed entries' bytes: only
// the entries stored unpacked since (edited, inserted, merged) are packed,
// each verified, so saving a large packed archive does not pack it anew.
void PackForStore(TFaceFile& archive, Ui& ui) {
  const uint32_t type = archive.Type();
  auto packable = [type](int index) { return PacksEntry(type, index); };
  auto progress = [&ui](int done, int total) { ui.Progress(done, total); };
  bool packedBefore = false;
  for (int i = 0; i < archive.Count() && !packedBefore; ++i)
    packedBefore = packable(i) && archive.Entry(i).IsPacked();
  if (!packedBefore) {
    archive.PackAll(packable, progress);
    return;
  }
  for (int i = 0; i < archive.Count(); ++i) {
    if (packable(i)) {
      archive.PackEntry(i);
    } else {
      archive.UnpackEntry(i);  // read raw by the game: stored unpacked whatever the file had
    }
    progress(i + 1, archive.Count());
  }
}

// The session's store compares the file on disk with what was read, but
// reads it only up to its own limit; an archive may be larger (1541 unpacked
// large portraits are 90 MB), so a larger file is compared here.
bool LargeFileChanged(const std::string& path, const std::vector<uint8_t>& baseline) {
  const auto size = formats::FileSizeOf(path);
  if (!size || *size <= editor::kMaxDocumentBytes) return false;
  const auto onDisk = formats::ReadFileBytes(path, kMaxGrpFileBytes);
  return onDisk && *onDisk != baseline;
}

}  // namespace

bool StoreArchive(TFaceFileRec& rec, const std::string& path, bool ownFile, const StoreOptions& options, Ui& ui) {
  TFaceFile& archive = *rec.File;
  if (options.packed && archive.Type() != gtSmall) PackForStore(archive, ui);
  auto bytes = archive.Serialize(options.saveEmpty);
  if (!bytes) {
    bool anyData = false;
    for (int i = 0; i < archive.Count() && !anyData; ++i) anyData = archive.Entry(i).HasData();
    const bool nothing = options.saveEmpty ? archive.Count() == 0 : !anyData;
    GrpResult tooLarge;
    tooLarge.error = GrpError::kTooLargeToSave;
    ui.Tell(nothing ? std::string(kNothingToSave) : ArchiveErrorText(tooLarge));
    return false;
  }

  static const LimneryWording wording;
  editor::Outcome outcome;
  if (!formats::FileSizeOf(path)) {
    // A new file (or one gone since it was read): nothing on disk to guard.
    if (formats::IoResult written = formats::WriteFileReplacing(path, *bytes, /*mustExist=*/false); !written)
      outcome = editor::Outcome::Make(editor::Outcome::Next::ShowError, wording.WriteFailed(written));
  } else {
    editor::NoBackup noBackup;
    const auto& baseline = archive.FileBytes();
    bool overwrite = !ownFile || !baseline;
    if (!overwrite && LargeFileChanged(path, *baseline)) {
      if (!ui.Confirm(wording.ChangedOnDisk(path))) return false;
      overwrite = true;
    }
    static const std::vector<uint8_t> kNothingRead;
    outcome = editor::StoreFile(path, baseline ? *baseline : kNothingRead, *bytes, noBackup, wording, overwrite);
    if (outcome.next == editor::Outcome::Next::Confirm) {
      if (!ui.Confirm(outcome.message)) return false;
      outcome = editor::StoreFile(path, *baseline, *bytes, noBackup, wording, /*overwriteChanged=*/true);
    }
  }
  if (outcome.next != editor::Outcome::Next::Done) {
    ui.Tell(outcome.message);
    return false;
  }
  for (const std::string& warning : outcome.warnings) ui.Tell(warning);
  archive.Adopt(std::make_shared<const std::vector<uint8_t>>(std::move(*bytes)), options.saveEmpty);
  rec.FileName = path;
  rec.IsNew = false;
  rec.Modified = false;
  return true;
}

}  // namespace limnery::model
