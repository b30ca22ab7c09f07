// Whole-file reads and stores that never lose the original. Paths are UTF-8 on
// every platform.
//
// Failures come back as values (IoError plus the path and the system's own
// words); each program words its own message from them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace formats {

std::filesystem::path PathFromUtf8(const std::string& utf8);
std::string PathToUtf8(const std::filesystem::path& path);

enum class IoError : uint8_t {
  kNone,
  kNotFound,          // the file (or, when copying, the source) does not exist
  kReadOnly,          // marked read-only, or on a read-only volume: refused before anything is written
  kInUse,             // another program holds the file
  kTooLarge,          // larger than the caller's limit: refused before anything is allocated
  kCannotRead,        // opening or reading failed for another reason
  kCannotCreateTemp,  // no temporary file could be created beside the target
  kCannotWrite,       // writing the temporary file (or opening the target) failed
  kCannotFlush,       // the written bytes could not be flushed to disk
  kCannotReplace,     // the temporary file could not take the original's place
  kCannotCopy,        // a backup copy failed
};

struct IoResult {
  IoError error = IoError::kNone;
  std::string path;    // the file the error concerns (UTF-8)
  std::string detail;  // the system's own words, may be empty
  explicit operator bool() const { return error == IoError::kNone; }

};

// Plain English, for the command line and tests: "cannot read X (detail)".
std::string DescribeIoError(const IoResult& result);

// What a caller with no better bound of its own reads at most.
inline constexpr uint64_t kMaxFileBytes = uint64_t{256} << 20;

// Reads a whole file. A file larger than `maxBytes` is refused (kTooLarge)
// before anything is allocated for it. On failure returns nothing and, when
// `error` is given, says why there; on success `error` is reset.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, uint64_t maxBytes,
                                                  IoResult* error = nullptr);

// Replaces the contents of `path` so that the original is never lost: the bytes
// go to a temporary file created exclusively in the same folder and flushed to
// disk, which then takes the original's place in one step (keeping its
// attributes). Any failure removes the temporary file and leaves the original
// exactly as it was. When `mustExist` is set a missing file is refused
// (kNotFound); a file marked read-only is always refused (kReadOnly).
IoResult WriteFileReplacing(const std::string& path, std::span<const uint8_t> bytes, bool mustExist = true);

// Copies `from` over `to`, replacing an older `to` (backups are refreshed at
// every store). A failure leaves an older `to` as it was.
IoResult CopyFileReplacing(const std::string& from, const std::string& to);

std::optional<uint64_t> FileSizeOf(const std::string& path);

// A file of the game's folder by the name the game gives it ("GRP\\GrpFaceS.s10",
// "grp\\grpfaces.s10"): "\\" or "/" separate its parts. The game's names differ
// only in case from one program to the next and Windows does not care; on a
// disk that does, each part is matched against the folder's entries without
// regard to ASCII case. The exact name is taken when it exists; a part that
// matches nothing is kept as given, so a message names the file that was
// looked for. Parts are joined with the folder's own separator.
std::string ResolveGamePath(const std::string& folder, const std::string& relative);

// Marked read-only (no write permission at all; the read-only attribute on
// Windows). Checked as a mark, not by trying to open the file: an
// administrator could open it anyway.
bool IsMarkedReadOnly(const std::string& path);

// Test seams, off by default and per thread. A test makes one step of the
// reads, stores and copies above fail as the system would (the step is taken
// as far as it would be, then reported failed), to show that a failure anywhere
// leaves the original whole and is reported. Copies fail only at kCopy; their
// inner steps are not affected.
enum class IoStep : uint8_t { kRead, kCopy, kCreateTemp, kWrite, kFlush, kReplace };
void FailIoStepForTesting(std::optional<IoStep> step);
// Temporary files are normally named at random; with a number set they are
// TempFileNameForTesting(path, n), TempFileNameForTesting(path, n + 1), ... so
// a test can occupy the names beforehand.
void NumberTempFilesForTesting(std::optional<uint64_t> first);
std::string TempFileNameForTesting(const std::string& path, uint64_t number);


}  // namespace formats
