#pragma once
// The pair's show settings, kept by the pair workspace in the pair's configuration file after the test
// settings.

#include <cstdint>

#include "data/Nalo_FileSet.h"
#include "data/StreamUtil.h"

namespace nalo {

class TShowProfile {
 public:
  explicit TShowProfile(ProgramState& state) : EntrySource(state) {}
  TShowProfile(const TShowProfile&) = delete;
  TShowProfile& operator=(const TShowProfile&) = delete;

  TFileSet EntrySource;
  int EntryCount = 0;  // when AllEntries is off
  bool AllEntries = true;
  bool OneExpression1 = false;  // of language 1 only one expression per entry, always the same one
  bool OneExpression2 = false;
  bool NextOnKey = false;
  bool EndlessLoop = true;
  // 0: language 1 first; 1: language 2 first; 2: chosen at random for each entry.
  std::uint8_t FirstLanguage = 2;
  int ExpressionTime = 1200;  // milliseconds
  int PauseTime = 500;        // milliseconds
  // The configuration file stores the pair in the other order; only the stream form uses it.
  bool Swapped = false;

  void Assign(const TShowProfile& source);
};

// The stream form: entry source, flags (the two one-expression bits exchanged when Swapped), the entry count
// only without AllEntries, FirstLanguage (language 1 and 2 exchanged when Swapped), the two times. Both
// answer false on a stream error; the reader keeps what it read before.
bool WriteShowProfile(const TShowProfile& profile, ByteSink& out);
bool ReadShowProfile(TShowProfile& profile, ByteReader& in);

}  // namespace nalo
