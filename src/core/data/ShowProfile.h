// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pair's show settings, kept by the pair workspace in the pair's configuration file after the test
// settings.

#include <cstdint>

#include "core/data/EntrySource.h"
#include "core/io/ByteStream.h"

namespace nalo {

class ShowProfile {
 public:
  explicit ShowProfile(SourceContext context) : EntrySource(context) {}
  ShowProfile(const ShowProfile&) = delete;
  ShowProfile& operator=(const ShowProfile&) = delete;

  nalo::EntrySource EntrySource;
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

  void Assign(const ShowProfile& source);
};

// The stream form: entry source, flags (the two one-expression bits exchanged when Swapped), the entry count
// only without AllEntries, FirstLanguage (language 1 and 2 exchanged when Swapped), the two times. Both
// answer false on a stream error; the reader keeps what it read before.
[[nodiscard]] bool WriteShowProfile(const ShowProfile& profile, ByteSink& out);
[[nodiscard]] bool ReadShowProfile(ShowProfile& profile, ByteReader& in);

}  // namespace nalo
