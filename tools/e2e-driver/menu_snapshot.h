// The request block that the driver writes into the target process for the in-process menu reader
// (e2e-hook.dll): another process's menus cannot be read, only the owner's own threads can.
#pragma once

#include <cstdint>

namespace e2e {

struct MenuSnapshotBlock {
  uint64_t hwnd;      // in: the window whose menu bar is read
  uint32_t capacity;  // in: room in text, in UTF-16 units
  uint32_t length;    // out: units written
  uint32_t timeoutMs;  // in: how long the program may take over each menu message (the command's budget)
  // out: one line per item, depth-first: "<depth>\t<id>\t<flags>\t<caption>\n", flags from kMenuFlag*.
  wchar_t text[1];
};

constexpr wchar_t kMenuFlagChecked = L'c';
constexpr wchar_t kMenuFlagGrayed = L'g';
constexpr wchar_t kMenuFlagPopup = L'p';
constexpr wchar_t kMenuFlagSeparator = L's';

// Thread exit codes of MenuSnapshot.
constexpr uint32_t kMenuSnapshotOk = 0;
constexpr uint32_t kMenuSnapshotNoMenu = 1;
constexpr uint32_t kMenuSnapshotTooLong = 2;

}  // namespace e2e
