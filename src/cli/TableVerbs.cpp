#include "Tool.h"

namespace nalo::cli {

void AddTableVerbs(CLI::App&, ToolContext&) {}

}  // namespace nalo::cli
