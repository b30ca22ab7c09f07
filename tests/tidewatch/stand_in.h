// The stand-in game's world loaded into the in-memory fake process, and a Tidewatch session on it, for the
// tests: the same memory the stand-in program serves under Wine.
#pragma once

#include <memory>
#include <string>

#include "tidewatch/model/fake_process.h"
#include "tidewatch/model/game_link.h"
#include "tidewatch/model/session.h"
#include "tools/standin-game/world.h"

namespace tidewatch::test {

// The folder holding the committed code-page tables.
inline std::string TableDir() { return std::string(VELLUMRY_SOURCE_DIR) + "/data/tidewatch"; }

inline void LoadWorld(const standin::World& world, model::FakeProcess& fake) {
  for (const auto& [address, page] : world.Pages()) {
    fake.Map(address, standin::kPageSize, page.protection);
    fake.Poke(address, page.bytes);
  }
  fake.SetWindow(model::kGameWindowClass);
}

// A running stand-in of one build and a Tidewatch session over it (not yet attached).
struct StandIn {
  explicit StandIn(int build, std::string programDir = TableDir()) : world(build) {
    LoadWorld(world, fake);
    session = std::make_unique<model::Session>(fake, std::move(programDir));
  }
  // Attaches and shows a page; fails the test when attaching says anything.
  void Show(int page) {
    if (!session->Attached()) {
      EXPECT_EQ(session->Attach(), "");
    }
    session->ShowPage(page);
  }
  // Column `column` of every listed row.
  std::vector<std::string> Column(size_t column) {
    std::vector<std::string> texts;
    auto& list = session->List();
    for (size_t r = 0; r < list.RowCount(); ++r) texts.emplace_back(list.Text(r, column));
    return texts;
  }
  uint32_t Table(uint32_t build0) const { return world.TableAddress(build0); }

  standin::World world;
  model::FakeProcess fake;
  std::unique_ptr<model::Session> session;
};

}  // namespace tidewatch::test
