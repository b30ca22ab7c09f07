#include "s10/commands.h"

namespace s10cli {

int RunText(Args&) { throw CommandError("not available yet"); }

}  // namespace s10cli
