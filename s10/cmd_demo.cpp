/*
 * Creates DIR and any missing parent folders, then fills it with generated demo files by calling
 * each demo writer in turn, and prints the folder's name. A failure to create the folder becomes a
 * CommandError; failures inside the writers are left to them.
 */
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "formats/fileio.h"
#include "s10/commands.h"
#include "s10/demo.h"

namespace s10cli {

int RunDemo(Args& args) {
  auto words = args.Positionals(1, "s10 demo DIR");
  std::filesystem::path dir = formats::PathFromUtf8(words[0]);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) throw CommandError("cannot create " + words[0]);
  demo::WriteDemoSaves(dir);
  demo::WriteDemoPortraits(dir);
  demo::WriteTraditionalSaves(dir);
  demo::WriteDemoExchange(dir);
  demo::WriteDemoRegisteredOfficers(dir);
  demo::WriteDemoTidewatch(dir);
  std::printf("demo game folder written to %s\n", words[0].c_str());
  return kExitOk;
}

}  // namespace s10cli
