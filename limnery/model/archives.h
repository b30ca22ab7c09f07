// One open portrait archive of Limnery (TFaceFileRec) and the two ways it
// meets the disk: loading a file of the type a place expects, and storing it
// under the guards every program keeps (a file changed on disk since it was
// read is not overwritten without asking; a failed store keeps the old file
// and says why; nothing is written when no entry is left to write).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "formats/grp/facefile.h"
#include "limnery/model/ui.h"

namespace limnery::model {

struct TFaceFileRec {
  std::string FileName;
  std::unique_ptr<formats::grp::TFaceFile> File;
  bool IsNew = false;     // made by New and not yet saved under a name
  bool Modified = false;  // changed since it was opened or saved

  bool IsOpen() const { return File != nullptr; }
  // No archive any more: File none, both flags false, no name.
  void Free();
};

struct LoadedArchive {
  std::unique_ptr<formats::grp::TFaceFile> file;  // none when refused
  std::string error;                              // why, worded for a message box
};

// Reads `path` as an archive of container type `type`; another type is
// refused with "文件类型不符！", a foreign or damaged file with its own text.
LoadedArchive LoadArchive(const std::string& path, uint32_t type);

struct StoreOptions {
  bool saveEmpty = false;  // "保存空白头像(&I)": empty entries are written too
  bool packed = false;     // pack the entries where it pays (see StoreArchive)
};

// Whether a packed store packs entry `index` of an archive of `type`: never
// in a historical small archive (its readers take the pictures from fixed
// positions), nor a face's small image in an appended one (read raw too).
bool PacksEntry(uint32_t type, int index);

// Writes `rec`'s archive to `path`. With `ownFile` the file is the one the
// archive was read from or last stored to, and a file changed on disk since
// is overwritten only when the user confirms; otherwise (Save As) the dialog
// has asked. Packing shows its progress. On success the record takes the
// name, is neither new nor modified, and its archive reads from the written
// bytes; on failure (told to the user) or when the user declines, the record
// is as it was and the file on disk untouched.
bool StoreArchive(TFaceFileRec& rec, const std::string& path, bool ownFile, const StoreOptions& options, Ui& ui);

}  // namespace limnery::model
