#include "Tool.h"

namespace nalo::cli {

void AddLangVerbs(CLI::App&, ToolContext&) {}

}  // namespace nalo::cli
