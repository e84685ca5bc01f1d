#include "Tool.h"

namespace nalo::cli {

void AddExprVerbs(CLI::App&, ToolContext&) {}

}  // namespace nalo::cli
