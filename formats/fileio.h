// Whole-file reads and loss-free writes. Paths are UTF-8 on every platform.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace formats {

std::filesystem::path PathFromUtf8(const std::string& utf8);
std::string PathToUtf8(const std::filesystem::path& path);

struct IoResult {
  bool ok = true;
  std::string message;  // what went wrong, for the user (UTF-8); empty on success
  explicit operator bool() const { return ok; }
};

// Reads a whole file. On failure returns nothing and says why in `error`.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, std::string* error = nullptr);

// Replaces the contents of `path` without ever leaving a half-written file:
// the bytes go to a temporary file in the same folder, which then takes the
// original's place. When `mustExist` is set, the original has to exist and be
// writable (a read-only file is refused, not replaced).
IoResult WriteFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes, bool mustExist = true);

// Copies `from` to `to`, replacing an older `to`.
IoResult CopyFileReplacing(const std::string& from, const std::string& to);

std::optional<uint64_t> FileSizeOf(const std::string& path);

// Marked read-only (no write permission at all). Checked as a mark, not by
// trying to open the file: an administrator could open it anyway.
bool IsMarkedReadOnly(const std::string& path);

}  // namespace formats
