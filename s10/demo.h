// The demo game folder: a stand-in for a real installation, made from our own
// generators, so the editors can be run and tested without the game's files.
#pragma once

#include <filesystem>

namespace s10cli::demo {

// Save001.s10 (short layout), Save002.s10 (long layout), Sce001.s10 (scenario).
void WriteDemoSaves(const std::filesystem::path& dir);
// GRP/GrpFaceS.s10 (the historical small archive, grp\\grpfaces.s10 to the simplified
// edition), GRP/GrpAFace.s10 and the historical large and tiny archives.
void WriteDemoPortraits(const std::filesystem::path& dir);
// Save003.s10 (a traditional-edition game, long), Save004.s10 (the same, short), Save005.s10 (bad references).
void WriteTraditionalSaves(const std::filesystem::path& dir);
// exchange/: Face.SXF, Face.SFX, Face-small.bmp and MoreFaces.s10 (faces to merge), for the portrait editor.
void WriteDemoExchange(const std::filesystem::path& dir);
// TPrsn/TPERSON.S10 (Big5) and TPrsn-JP/TPERSON.S10 (the same officers in Shift-JIS).
void WriteDemoRegisteredOfficers(const std::filesystem::path& dir);

// tidewatch/: Tidewatch's code-page tables and a FixData.dat (s10/demo_tidewatch.cpp).
void WriteDemoTidewatch(const std::filesystem::path& dir);

}  // namespace s10cli::demo
