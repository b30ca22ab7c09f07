// The stand-in game: a 64-bit Windows program that serves the memory of a running game of one build at the
// game's own addresses, so that Tidewatch can attach to it under Wine and find what it would find in the
// game. It holds the game's window class and an executable name like the game's.
//
//   San10Standin.exe [--build N]   N: 0-4 the known builds, 5 an unknown one (default 4)
//
// Its image starts at 0x400000 like the game's; one array of its own, placed right after the header page,
// covers every address the world uses up to 0x8F5000 (Wine keeps that part of a 64-bit process's address
// space for the image, so nothing else could be put there). The program's code lies above it.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "formats/bytes.h"
#include "tools/standin-game/world.h"

// The world's array: uninitialised ("b"), so it takes no room in the file.
extern "C" unsigned char standinWorld[];
asm(".section .world,\"bw\"\n.globl standinWorld\nstandinWorld:\n.space 0x4F4000\n.text\n");

namespace {

constexpr uintptr_t kImageBase = 0x400000;
constexpr uintptr_t kArrayFirst = 0x401000;
constexpr uintptr_t kArrayEnd = 0x8F5000;
constexpr wchar_t kWindowClass[] = L"Koei Sangokushi10 Application";
constexpr int kAdvanceClock = 1, kExit = 2;
constexpr uint32_t kTicksPerMonth = 8 * 30;

int gBuild = 4;
uintptr_t gBlock = 0;

[[noreturn]] void Fail(const std::wstring& why) {
  MessageBoxW(nullptr, why.c_str(), L"San10 stand-in", MB_OK | MB_ICONERROR);
  ExitProcess(3);
}

int BuildFromCommandLine() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  int build = 4;
  for (int i = 1; argv && i + 1 < argc; ++i)
    if (std::wcscmp(argv[i], L"--build") == 0) build = _wtoi(argv[i + 1]);
  if (argv) LocalFree(argv);
  if (build < 0 || build >= standin::kWorldBuilds) Fail(L"--build takes 0-5");
  return build;
}

// Writes bytes into the image wherever they are, opening the page for it.
void Patch(uintptr_t address, const void* bytes, size_t size) {
  DWORD old = 0;
  if (!VirtualProtect(reinterpret_cast<void*>(address), size, PAGE_READWRITE, &old)) Fail(L"cannot open the header");
  std::memcpy(reinterpret_cast<void*>(address), bytes, size);
  VirtualProtect(reinterpret_cast<void*>(address), size, old, &old);
}

void LoadWorld(const standin::World& world) {
  const auto array = reinterpret_cast<uintptr_t>(standinWorld);
  const auto code = reinterpret_cast<uintptr_t>(&LoadWorld);
  if (array != kArrayFirst || reinterpret_cast<uintptr_t>(GetModuleHandleW(nullptr)) != kImageBase)
    Fail(L"the image was not loaded at 0x400000 with its world at 0x401000");
  if (code >= kArrayFirst && code < kArrayEnd) Fail(L"the program's code lies inside the world");
  const auto problems = standin::CheckWorld(world);
  if (!problems.empty()) Fail(L"the world is not sound: " + std::wstring(problems[0].begin(), problems[0].end()));
  for (const auto& [address, page] : world.Pages()) {
    if (address == kImageBase) continue;  // the header page is the image's own
    if (address < kArrayFirst || address + standin::kPageSize > kArrayEnd) Fail(L"the world lies outside its array");
    std::memcpy(reinterpret_cast<void*>(address), page.bytes.data(), standin::kPageSize);
  }
  for (const auto& [address, page] : world.Pages()) {
    if (address == kImageBase || page.protection == PAGE_READWRITE) continue;
    DWORD old = 0;
    if (!VirtualProtect(reinterpret_cast<void*>(address), standin::kPageSize, page.protection, &old))
      Fail(L"cannot set the protection of the world's pages");
  }
  // The header page: the build's dwords; the code cave must be free.
  const auto* cave = reinterpret_cast<const uint8_t*>(standin::kCodeCave);
  for (int i = 0; i < 99; ++i)
    if (cave[i] != 0) Fail(L"the code cave in the header page is not free");
  for (const auto& [address, value] : world.HeaderDwords()) Patch(address, &value, sizeof value);
  gBlock = world.BlockAddress();
}

uint32_t Dword(uintptr_t address) { return formats::LoadLE<uint32_t>(reinterpret_cast<const uint8_t*>(address)); }

void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  wchar_t line[160];
  std::swprintf(line, std::size(line), L"San10 stand-in, build %d.  Date: %u ticks.  Main object at 0x%06X.", gBuild,
                Dword(gBlock + standin::kCurrentDate), static_cast<unsigned>(standin::kMainObject));
  TextOutW(dc, 12, 12, line, static_cast<int>(std::wcslen(line)));
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
      if (LOWORD(wp) == kAdvanceClock) {
        standin::AdvanceClock(std::span(reinterpret_cast<uint8_t*>(gBlock), standin::kBlockSize), kTicksPerMonth);
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      if (LOWORD(wp) == kExit) DestroyWindow(hwnd);
      return 0;
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  gBuild = BuildFromCommandLine();
  LoadWorld(standin::World(gBuild));
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  wc.lpszClassName = kWindowClass;
  RegisterClassW(&wc);
  HMENU menu = CreateMenu();
  HMENU game = CreatePopupMenu();
  AppendMenuW(game, MF_STRING, kAdvanceClock, L"Advance clock");
  AppendMenuW(game, MF_STRING, kExit, L"Exit");
  AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(game), L"Game");
  wchar_t title[64];
  std::swprintf(title, std::size(title), L"San10 stand-in (build %d)", gBuild);
  // Low on the screen, clear of an editor's window at the top left.
  HWND hwnd = CreateWindowW(kWindowClass, title, WS_OVERLAPPEDWINDOW, 960, 760, 680, 140, nullptr, menu, instance,
                            nullptr);
  ShowWindow(hwnd, show);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
