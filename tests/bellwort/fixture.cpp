/*
 * Builds a traditional-edition save byte by byte. The constructor zero-fills a 281389-byte image
 * and writes the empty markers (0xFF, 0xFFFF) that leave every force, corps, city, army and
 * officer unlinked; the helpers then set single forces, corps, officers and names at the offsets
 * fixture.h gives. Loaded hands the bytes to a Workspace and rebuilds its lists, and DemoSave
 * reads one of the demo generator's saves.
 */
#include "fixture.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "s10/demo.h"

namespace bellwort::test {

SaveBytes::SaveBytes() : bytes(281389, 0) {
  U16(kStartYear, 200);
  U8(kStartMonth, 1);
  U8(kStartDay, 1);
  for (int f = 0; f < 50; ++f) {
    U8(Force(f) + 4, 0xFF);  // ForceHost
    U8(Force(f) + 6, 0xFF);  // ForceUsed
  }
  // Corps and cities both have 50 slots and share this loop.
  for (int c = 0; c < 50; ++c) {
    U8(Group(c) + 1, 0xFF);
    U16(Group(c) + 3, 0xFFFF);
    U8(Group(c) + 5, 0xFF);
    U8(Group(c) + 6, 0xFF);
    U8(City(c) + 2, 0xFF);
    U16(City(c) + 3, 0xFFFF);
    U8(City(c) + 29, 0xFF);
    U8(City(c) + 30, 0xFF);
  }
  for (int a = 0; a < 69; ++a) {
    U8(Fort(a) + 1, 0xFF);
    U8(Fort(a) + 2, 0xFF);
  }
  for (int u = 0; u < 2250; ++u) {
    U16(Army(u) + 2, 0xFFFF);
    U8(Army(u) + 4, 0xFF);
  }
  for (int k = 0; k < 1210; ++k) U16(OutCast(k) + 2, 0xFFFF);
  for (int i = 0; i < 200; ++i) U16(Item(i) + 4, 0xFFFF);
  // Officers 0..759: each record starts with its own number, alive (2) and free, born 180 and
  // dying 240, with every link empty.
  for (int n = 0; n < 760; ++n) {
    const size_t r = Officer(n);
    U16(r, static_cast<uint32_t>(n));
    U8(r + 2, 0xFF);     // PrsnGroup
    U16(r + 3, 0xFFFF);  // PrsnCurCity
    U8(r + 5, 0xFF);     // PrsnHomeCity
    U8(r + 18, 2);       // PrsnLive
    U8(r + 19, 4);       // PrsnDegree: 在野
    for (size_t rel : {20, 22, 24, 26, 44, 46}) U16(r + rel, 0xFFFF);
    U16(r + 13, 180);  // born
    U16(r + 15, 240);  // dies
    U8(Troops(n) + 2, 0xFF);
  }
  // Officers 760..831 use the 31-byte layout, whose empty links sit at other offsets.
  for (int n = 760; n < 832; ++n) {
    const size_t r = Officer(n);
    U16(r + 2, 0xFFFF);
    U8(r + 4, 0xFF);
    for (size_t rel : {15, 17, 19, 21}) U16(r + rel, 0xFFFF);
  }
  U16(kPlayer, 0xFFFF);
}

void SaveBytes::UseForce(int force) {
  U8(Force(force) + 1, static_cast<uint32_t>(force));
  U8(Force(force) + 6, 0);
}

void SaveBytes::Corps(int slot, int force, int order, int leader) {
  U8(Group(slot) + 1, static_cast<uint32_t>(force));
  U8(Group(slot) + 2, static_cast<uint32_t>(order));
  U16(Group(slot) + 3, static_cast<uint32_t>(leader));
}

// Current and home city are set to the same city, and the officer is marked alive.
void SaveBytes::Serve(int officer, int corps, int city, int degree) {
  const size_t r = Officer(officer);
  U8(r + 2, static_cast<uint32_t>(corps));
  U16(r + 3, static_cast<uint32_t>(city));
  U8(r + 5, static_cast<uint32_t>(city));
  U8(r + 19, static_cast<uint32_t>(degree));
  U8(r + 18, 2);
}

// Characters are copied without a terminator; the zeros left by the constructor end the name.
void SaveBytes::Name(int officer, const char* surname, const char* given) {
  const size_t r = Officer(officer);
  std::memcpy(&bytes.at(r + 106), surname, std::strlen(surname));
  std::memcpy(&bytes.at(r + 111), given, std::strlen(given));
}

// Null when the buffer refuses the image.
std::unique_ptr<model::Workspace> Loaded(const SaveBytes& save) {
  auto ws = std::make_unique<model::Workspace>();
  if (ws->buffer.Take(save.bytes) != formats::save::TakeError::kNone) return nullptr;
  ws->Rebuild();
  return ws;
}

std::vector<uint8_t> DemoSave(const std::string& dir, const char* name) {
  const std::filesystem::path folder(dir);
  // The demo folder is written only when the named save is missing; if the file still cannot be
  // opened the result is empty.
  if (!std::filesystem::exists(folder / name)) s10cli::demo::WriteTraditionalSaves(folder);
  std::ifstream in(folder / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace bellwort::test
