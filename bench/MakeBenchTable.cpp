// SPDX-License-Identifier: GPL-3.0-or-later
// nalo_bench_table FOLDER COUNT: makes FOLDER a program folder with the languages English and German and the
// table English/German/bench.dat of COUNT generated entries, the same entries the benchmarks read. Start the
// program or the tool on it with NALO_HOME=FOLDER.
#include <cstdio>
#include <filesystem>
#include <string>

#include "GeneratedTable.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: nalo_bench_table FOLDER COUNT\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  if (std::filesystem::exists(folder, ec)) {
    std::fprintf(stderr, "%s exists already\n", argv[1]);
    return 2;
  }
  nalo::bench::BenchFolder made(folder);
  if (!made.WriteTable("bench.dat", std::stoul(argv[2]))) {
    std::fprintf(stderr, "the table could not be written\n");
    return 2;
  }
  std::printf("%s\n", made.TablePath("bench.dat").c_str());
  return 0;
}
