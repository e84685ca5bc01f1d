// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The million-entry benchmarks measure each piece of work in this program started again: the process that runs
// one of them.

#include <optional>

namespace nalo::bench {

// When the arguments ask for one measurement ("--measure NAME FOLDER"), runs it, sends its figures to the
// benchmark that started the process and answers the exit status; otherwise none.
std::optional<int> RunMillionMeasurement(int argc, char** argv);

}  // namespace nalo::bench
