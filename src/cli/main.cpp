// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>

#include "cli/Tool.h"
#include "core/ProgramFolder.h"

// Passes the arguments after the program name and the standard streams to RunTool, whose answer
// becomes the exit status.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  nalo::cli::ToolContext ctx(std::cin, std::cout, std::cerr, nalo::ExecutableFolder());
  return nalo::cli::RunTool(args, ctx);
}
