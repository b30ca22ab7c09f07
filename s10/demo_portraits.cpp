#include "s10/demo.h"

namespace s10cli::demo {

void WriteDemoPortraits(const std::filesystem::path&) {}

}  // namespace s10cli::demo
