// SPDX-License-Identifier: GPL-3.0-or-later
// The pair configuration reader on any bytes, in both orientations. A configuration that reads whole must
// write bytes that read back to the same workspace, so writing it again gives the same bytes.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/ProgramState.h"

namespace {

// The program folder, which validating the entry sources lists; removed when the fuzzer ends.
struct TempFolder {
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nalo-fuzz-config-XXXXXX").string();
    Path = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(Path, ec);
  }
  std::filesystem::path Path;
};

nalo::ProgramState& State() {
  static nalo::ClockSeededRandom random(1);
  static TempFolder folder;
  static nalo::ProgramState* state = [] {
    auto* created = new nalo::ProgramState(folder.Path, random);
    nalo::Language& english = created->Languages.NewLanguage();
    english.Name = "English";
    nalo::Language& german = created->Languages.NewLanguage();
    german.Name = "German";
    created->Languages.Language1 = &english;
    created->Languages.Language2 = &german;
    return created;
  }();
  return *state;
}

std::string Written(const nalo::PairWorkspace& ws) {
  nalo::StringSink sink;
  if (!ws.WriteConfig(sink)) std::abort();
  return sink.Bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nalo::PairWorkspace& ws = State().Workspace;
  ws.SetSwapped(size % 2 == 1);
  nalo::ByteReader in(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!ws.ReadConfig(in)) return 0;
  const std::string first = Written(ws);
  nalo::ByteReader again(first);
  if (!ws.ReadConfig(again) || Written(ws) != first) std::abort();
  return 0;
}
