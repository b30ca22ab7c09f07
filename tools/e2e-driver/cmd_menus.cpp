// Menu bars. Another process's menu handles are not readable from outside (Wine refuses them), so the
// driver loads e2e-hook.dll into the program and lets a thread there describe the menu.
#include <cstddef>
#include <sstream>

#include "driver.h"
#include "menu_snapshot.h"

namespace e2e {
namespace {

constexpr wchar_t kHookName[] = L"e2e-hook.dll";
constexpr char kHookEntry[] = "MenuSnapshot";
constexpr uint32_t kSnapshotChars = 64 * 1024;

struct MenuItem {
  int depth;
  UINT id;
  std::wstring flags;
  std::wstring caption;
  bool Has(wchar_t flag) const { return flags.find(flag) != std::wstring::npos; }
};

std::wstring HookPath() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring dir(path);
  return dir.substr(0, dir.find_last_of(L"\\/") + 1) + kHookName;
}

// Runs `start(param)` on a new thread in the target and returns its exit code.
DWORD RunRemote(HANDLE process, const void* start, void* param) {
  HANDLE thread = CreateRemoteThread(
      process, nullptr, 0, reinterpret_cast<LPTHREAD_START_ROUTINE>(const_cast<void*>(start)), param, 0, nullptr);
  if (!thread) throw CommandError("cannot start a thread in the target process");
  DWORD code = 0;
  bool finished = WaitForSingleObject(thread, RemainingMs()) == WAIT_OBJECT_0 && GetExitCodeThread(thread, &code);
  CloseHandle(thread);
  if (!finished) throw CommandError("the thread in the target process did not finish");
  return code;
}

HMODULE RemoteModule(HANDLE process, const wchar_t* name) {
  HMODULE modules[1024];
  DWORD needed = 0;
  if (!EnumProcessModules(process, modules, sizeof modules, &needed)) return nullptr;
  for (DWORD i = 0; i < std::min<DWORD>(needed / sizeof(HMODULE), 1024); ++i) {
    wchar_t base[MAX_PATH] = {};
    if (GetModuleBaseNameW(process, modules[i], base, MAX_PATH) && _wcsicmp(base, name) == 0) return modules[i];
  }
  return nullptr;
}

// The hook's entry point as the target sees it: loaded there once, at whatever base the loader chose.
const void* RemoteEntry(HANDLE process) {
  std::wstring path = HookPath();
  HMODULE local = LoadLibraryW(path.c_str());
  if (!local) throw CommandError("cannot load " + Utf8(path));
  auto offset = reinterpret_cast<const char*>(GetProcAddress(local, kHookEntry)) - reinterpret_cast<const char*>(local);
  HMODULE remote = RemoteModule(process, kHookName);
  if (!remote) {
    RemoteBuffer name(process, (path.size() + 1) * sizeof(wchar_t));
    name.Write(path.c_str(), (path.size() + 1) * sizeof(wchar_t));
    // System DLLs sit at the same address in every process, so our LoadLibraryW is the target's.
    auto loadLibrary = reinterpret_cast<const void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "LoadLibraryW"));
    RunRemote(process, loadLibrary, name.address());
    remote = RemoteModule(process, kHookName);
    if (!remote) throw CommandError("cannot load the menu reader into the target process");
  }
  return reinterpret_cast<const char*>(remote) + offset;
}

std::vector<MenuItem> ReadMenu(HWND hwnd) {
  ProcessHandle process(ProcessOf(hwnd));
  const void* entry = RemoteEntry(process.get());
  size_t size = offsetof(MenuSnapshotBlock, text) + kSnapshotChars * sizeof(wchar_t);
  RemoteBuffer buffer(process.get(), size);
  MenuSnapshotBlock block{reinterpret_cast<uintptr_t>(hwnd), kSnapshotChars, 0, RemainingMs(), {0}};
  buffer.Write(&block, offsetof(MenuSnapshotBlock, text));
  DWORD code = 0;
  try {
    code = RunRemote(process.get(), entry, buffer.address());
  } catch (const CommandError&) {
    buffer.Abandon();  // the reader may still be writing into it
    throw;
  }
  if (code == kMenuSnapshotNoMenu) throw CommandError("the window has no menu bar");
  if (code != kMenuSnapshotOk) throw CommandError("cannot read the menu (code " + std::to_string(code) + ")");
  buffer.Read(&block, offsetof(MenuSnapshotBlock, text));
  std::wstring text(std::min(block.length, kSnapshotChars), L'\0');
  buffer.Read(text.data(), text.size() * sizeof(wchar_t), offsetof(MenuSnapshotBlock, text));

  std::vector<MenuItem> items;
  std::wistringstream lines(text);
  std::wstring line;
  while (std::getline(lines, line)) {
    size_t a = line.find(L'\t'), b = line.find(L'\t', a + 1), c = line.find(L'\t', b + 1);
    if (c == std::wstring::npos) continue;
    items.push_back({std::stoi(line.substr(0, a)), static_cast<UINT>(std::stoul(line.substr(a + 1, b - a - 1))),
                     line.substr(b + 1, c - b - 1), line.substr(c + 1)});
  }
  return items;
}

// Items from `pos` at `depth` up to the end of their popup, as a nested list.
Json::Array Tree(const std::vector<MenuItem>& items, size_t& pos, int depth) {
  Json::Array out;
  while (pos < items.size() && items[pos].depth == depth) {
    const MenuItem& item = items[pos++];
    Json::Object node{
        {"text", Utf8(item.caption)}, {"checked", item.Has(kMenuFlagChecked)}, {"grayed", item.Has(kMenuFlagGrayed)}};
    if (item.Has(kMenuFlagSeparator)) node["separator"] = true;
    if (item.Has(kMenuFlagPopup)) {
      node["items"] = Tree(items, pos, depth + 1);
    } else {
      node["id"] = item.id;
    }
    out.push_back(node);
  }
  return out;
}

Json MenuItems(const Args& args) {
  std::vector<MenuItem> items = ReadMenu(args.Hwnd());
  size_t pos = 0;
  return Json::Object{{"items", Tree(items, pos, 0)}};
}

// Walks "path" (captions, matched without "&" and shortcut text) down the flattened menu.
const MenuItem& FindItem(const std::vector<MenuItem>& items, const Json::Array& path) {
  if (path.empty()) throw CommandError("empty menu path");
  size_t pos = 0;
  for (size_t level = 0; level < path.size(); ++level) {
    std::wstring wanted = Wide(path[level].AsString());
    for (; pos < items.size() && items[pos].depth >= static_cast<int>(level); ++pos) {
      if (items[pos].depth == static_cast<int>(level) && CaptionMatches(items[pos].caption, wanted)) break;
    }
    if (pos >= items.size() || items[pos].depth != static_cast<int>(level)) {
      throw CommandError("no menu item \"" + path[level].AsString() + "\"");
    }
    if (level + 1 < path.size()) ++pos;  // into the popup's items
  }
  return items[pos];
}

Json InvokeMenu(const Args& args) {
  HWND hwnd = args.Hwnd();
  const std::vector<MenuItem> items = ReadMenu(hwnd);
  const MenuItem& item = FindItem(items, args.Raw("path").AsArray());
  if (item.Has(kMenuFlagPopup)) throw CommandError("\"" + Utf8(item.caption) + "\" opens a submenu");
  if (item.Has(kMenuFlagGrayed) && !args.Bool("force", false)) {
    throw CommandError("menu item \"" + Utf8(item.caption) + "\" is greyed");
  }
  bool returned = ActMessage(hwnd, WM_COMMAND, MAKEWPARAM(item.id, 0), 0, RemainingMs());
  return Json::Object{{"returned", returned}, {"id", item.id}};
}

}  // namespace

std::vector<MenuEntry> ReadMenuEntries(HWND hwnd) {
  std::vector<MenuEntry> entries;
  for (const MenuItem& item : ReadMenu(hwnd))
    entries.push_back({item.depth, item.id, item.Has(kMenuFlagChecked), item.Has(kMenuFlagGrayed),
                       item.Has(kMenuFlagPopup), item.Has(kMenuFlagSeparator), item.caption});
  return entries;
}

std::vector<CommandEntry> MenuCommands() { return {{"menu_items", MenuItems}, {"menu", InvokeMenu}}; }

}  // namespace e2e
