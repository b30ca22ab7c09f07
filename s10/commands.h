// The subcommands of s10. Each takes the words after its name.
#pragma once

#include "formats/grp/grpfile.h"
#include "s10/cli.h"

namespace s10cli {

struct Command {
  const char* name;
  const char* summary;  // one line for --help
  int (*run)(Args& args);
};

int RunSave(Args& args);  // save dump|set|diff
int RunTPerson(Args& args);  // tperson dump|set
int RunGrp(Args& args);   // grp list|copy
int RunFace(Args& args);  // face export|import|small
int FaceSmall(Args& args);  // face small GAMEDIR INDEX OUT.bmp (s10/cmd_face_small.cpp)
int RunLs11(Args& args);  // ls11 pack|unpack|dict
int RunText(Args& args);  // text decode|encode|codetable
int RunDemo(Args& args);  // demo DIR
int RunSxf(Args& args);   // sxf dump|export|import
int RunTidewatch(Args& args);  // tidewatch addr|convert|fixdata

// What went wrong with a portrait container, in English (for every command on portraits).
std::string DescribeGrpError(const formats::grp::GrpResult& result);

}  // namespace s10cli
