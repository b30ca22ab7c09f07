#include "s10/commands.h"

namespace s10cli {

int RunGrp(Args&) { throw CommandError("not available yet"); }

int RunFace(Args&) { throw CommandError("not available yet"); }

int RunLs11(Args&) { throw CommandError("not available yet"); }

}  // namespace s10cli
