#include "Tool.h"

namespace nalo::cli {

void AddAnswerVerb(CLI::App&, ToolContext&) {}

}  // namespace nalo::cli
