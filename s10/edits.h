// What the commands that change a file share: the assignments they take
// ("Table[i].Field[j]=value"), bytes written as hex in both directions, and
// the store's messages in English.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "editor/session.h"

namespace s10cli {

// "Table[i].Field[j]=value" and "Table.Field=value"; throws CommandError for
// anything else.
struct Assignment {
  std::string table;
  std::optional<size_t> index;
  std::string field;
  std::optional<size_t> element;
  std::string value;
};
Assignment ParseAssignment(const std::string& text);

// Lowercase hex digits, two per byte, as the dumps show bytes.
std::string Hex(std::span<const uint8_t> bytes);
// "hex:c17c" as its bytes; throws CommandError for digits that are not pairs of hex digits.
std::vector<uint8_t> HexValue(const std::string& value);
inline bool IsHexValue(const std::string& value) { return value.rfind("hex:", 0) == 0; }

// The store's messages for the command line.
class EnglishWording final : public editor::Wording {
 public:
  std::string NoFile() const override { return "no file"; }
  std::string CannotRead(const formats::IoResult& io) const override { return formats::DescribeIoError(io); }
  std::string ReadOnly(const std::string& path) const override { return path + " is read-only; nothing was written"; }
  std::string ChangedOnDisk(const std::string& path) const override { return path + " changed while it was read"; }
  std::string BackupFailed(const formats::IoResult& io) const override {
    return "no backup: " + formats::DescribeIoError(io);
  }
  std::string WriteFailed(const formats::IoResult& io) const override {
    return "nothing was written: " + formats::DescribeIoError(io);
  }
  std::string UnstoredChanges(const std::string&) const override { return {}; }
};

}  // namespace s10cli
