// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pair's test settings, kept by the pair workspace in the pair's configuration file.

#include <cstdint>

#include "core/data/EntrySource.h"
#include "core/io/ByteStream.h"

namespace nalo {

class TestProfile {
 public:
  explicit TestProfile(SourceContext context) : EntrySource(context) {}
  TestProfile(const TestProfile&) = delete;
  TestProfile& operator=(const TestProfile&) = delete;

  nalo::EntrySource EntrySource;
  int QuestionCount = 0;  // when AllEntries is off
  int AlternativeCount = 4;
  int AnswerCount = 5;
  bool AllEntries = true;
  bool TypeAnswers = true;
  bool ConfirmAnswers = false;
  bool MultipleChoice = false;
  bool AlternativesFromAllFiles = true;
  bool AnswersFromAllFiles = true;
  // 0: answers in language 1; 1: in language 2; 2: either, chosen per question.
  std::uint8_t AskFor = 2;
  // The configuration file stores the pair in the other order; only the stream form uses it.
  bool Swapped = false;

  // Copies every setting; the entry source with its Assign.
  void Assign(const TestProfile& source);
};

// The stream form: entry source, flags, the question count only without AllEntries, AskFor (language 1 and 2
// exchanged when Swapped), the two counts. Both answer false on a stream error; the reader keeps what it
// read before.
[[nodiscard]] bool WriteTestProfile(const TestProfile& profile, ByteSink& out);
[[nodiscard]] bool ReadTestProfile(TestProfile& profile, ByteReader& in);

// A stored language choice (0 language 1, 1 language 2, 2 both or random) as read in the other order: 0 and
// 1 exchange, anything else is 2.
std::uint8_t SwappedLanguageChoice(std::uint8_t value);

}  // namespace nalo
