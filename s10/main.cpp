// s10: the suite's command-line companion. It reaches the game's formats from
// scripts: dump and change saves, unpack and pack portrait archives, convert
// text, and make the demo game folder.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "s10/commands.h"

#ifndef VELLUMRY_VERSION
// Fallback shown by --help and --version when the build supplies no version.
#define VELLUMRY_VERSION "0.0.0"
#endif

namespace s10cli {
namespace {

// Each entry pairs the first command-line word with its help line and handler; help lists them in
// this order and dispatch takes the first matching name.
const Command kCommands[] = {
    {"save", "save dump FILE | set FILE 'Table[i].Field=value'... | diff A B", RunSave},
    {"tperson", "tperson dump FILE | set FILE 'TPerson[i].Field=value'...  [--sjis]", RunTPerson},
    {"grp", "grp list FILE | copy IN OUT [--save-empty] [--pack|--unpack]", RunGrp},
    {"face", "face export ARCHIVE FACE KIND OUT.bmp | import ARCHIVE FACE KIND IN.bmp", RunFace},
    {"ls11", "ls11 unpack --dict FILE --size N IN OUT | pack --dict FILE IN OUT | dict OUT FILES...", RunLs11},
    {"text", "text decode --from gbk|big5|sjis | encode --to ... | codetable big5-to-gbk|gbk-to-big5|jis-to-big5",
     RunText},
    {"sxf", "sxf dump FILE | export ARCHIVE FACENUMBER OUT.SXF | import ARCHIVE FACENUMBER IN.SXF|IN.SFX", RunSxf},
    {"demo", "demo DIR  (write the demo game folder)", RunDemo},
    {"tidewatch", "tidewatch addr ADDR [SLOT=ADDR...] | convert --table T [--fold] [--dir D] | fixdata dump|new|set FILE",
     RunTidewatch},
};

void PrintHelp() {
  std::printf("s10 %s - command-line companion of the Vellumry editors\n\nusage: s10 COMMAND ...\n\n",
              VELLUMRY_VERSION);
  for (const auto& c : kCommands) std::printf("  %s\n", c.summary);
  std::printf("\n  --help     this text\n  --version  the version\n");
}

// No words at all prints help but still returns kExitUsage, while an explicit help request returns
// kExitOk.
int Main(std::vector<std::string> words) {
  if (words.empty() || words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
    PrintHelp();
    return words.empty() ? kExitUsage : kExitOk;
  }
  if (words[0] == "--version") {
    std::printf("s10 %s\n", VELLUMRY_VERSION);
    return kExitOk;
  }
  for (const auto& c : kCommands) {
    if (words[0] != c.name) continue;
    // The handler sees only the words after the command name.
    Args args(std::vector<std::string>(words.begin() + 1, words.end()));
    // UsageError is caught before std::exception, so usage mistakes exit with kExitUsage and any
    // other thrown error with kExitFailure; both print the command name and the message on stderr.
    try {
      return c.run(args);
    } catch (const UsageError& e) {
      std::fprintf(stderr, "s10 %s: %s\n", c.name, e.what());
      return kExitUsage;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "s10 %s: %s\n", c.name, e.what());
      return kExitFailure;
    }
  }
  // Nothing matched: report the word and exit as a usage error.
  std::fprintf(stderr, "s10: unknown command '%s' (try s10 --help)\n", words[0].c_str());
  return kExitUsage;
}

}  // namespace
}  // namespace s10cli

int main(int argc, char** argv) {
  // Windows hands us the command line in the ANSI code page; take the wide one instead.
  return s10cli::Main(s10cli::CommandLineWords(argc, argv));
}
