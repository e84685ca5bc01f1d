#include "Tool.h"

namespace nalo::cli {

void AddListVerbs(CLI::App&, ToolContext&) {}

}  // namespace nalo::cli
