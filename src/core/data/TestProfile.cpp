// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data/TestProfile.h"

#include <algorithm>

namespace nalo {
namespace {

// Turns the test settings into their stream form and back. The writer packs the six switches into
// one integer with these bits and the reader tests the same bits, so changing a bit's value
// changes how stored profiles are read. Both go through the fields in the same order, and the
// flags come early because they decide whether a question count follows. Swapped is not in the
// stream, so it must be set before either call.
enum TestFlags : std::int32_t {
  kAllEntries = 1 << 0,
  kTypeAnswers = 1 << 1,
  kConfirmAnswers = 1 << 2,
  kMultipleChoice = 1 << 3,
  kAlternativesFromAllFiles = 1 << 4,
  kAnswersFromAllFiles = 1 << 5,
};

}  // namespace

// The exchange undoes itself, so the same function serves for writing and for reading.
std::uint8_t SwappedLanguageChoice(std::uint8_t value) {
  if (value == 0) return 1;
  if (value == 1) return 0;
  return 2;
}

void TestProfile::Assign(const TestProfile& source) {
  if (&source == this) return;
  EntrySource.Assign(source.EntrySource);
  QuestionCount = source.QuestionCount;
  AlternativeCount = source.AlternativeCount;
  AnswerCount = source.AnswerCount;
  AllEntries = source.AllEntries;
  TypeAnswers = source.TypeAnswers;
  ConfirmAnswers = source.ConfirmAnswers;
  MultipleChoice = source.MultipleChoice;
  AlternativesFromAllFiles = source.AlternativesFromAllFiles;
  AnswersFromAllFiles = source.AnswersFromAllFiles;
  AskFor = source.AskFor;
  // The target also takes over the stored order, so it is written and read from then on as the
  // source would be.
  Swapped = source.Swapped;
}

bool WriteTestProfile(const TestProfile& profile, ByteSink& out) {
  if (!profile.EntrySource.WriteSource(out)) return false;
  try {
    // With the defaults of the class the flags are 1 + 2 + 16 + 32 = 51.
    std::int32_t flags = 0;
    if (profile.AllEntries) flags |= kAllEntries;
    if (profile.TypeAnswers) flags |= kTypeAnswers;
    if (profile.ConfirmAnswers) flags |= kConfirmAnswers;
    if (profile.MultipleChoice) flags |= kMultipleChoice;
    if (profile.AlternativesFromAllFiles) flags |= kAlternativesFromAllFiles;
    if (profile.AnswersFromAllFiles) flags |= kAnswersFromAllFiles;
    WriteVarInt(out, flags);
    // The reader makes the same test on the flags it has read; both must agree, or each later
    // field would be read from the wrong place.
    if (!profile.AllEntries) WriteVarInt(out, profile.QuestionCount);
    WriteByte(out, profile.Swapped ? SwappedLanguageChoice(profile.AskFor) : profile.AskFor);
    WriteVarInt(out, profile.AlternativeCount);
    WriteVarInt(out, profile.AnswerCount);
    return true;
  } catch (const StreamError&) {
    return false;
  }
}

bool ReadTestProfile(TestProfile& profile, ByteReader& in) {
  if (!profile.EntrySource.ReadSource(in)) return false;
  try {
    const std::int32_t flags = ReadVarInt(in);
    profile.AllEntries = (flags & kAllEntries) != 0;
    // With the flag set, QuestionCount keeps the value it had before the call.
    if (!profile.AllEntries) profile.QuestionCount = ReadVarInt(in);
    const std::uint8_t askFor = ReadByte(in);
    // A damaged byte outside the three choices reads as "either", as it does in the other order.
    profile.AskFor = profile.Swapped ? SwappedLanguageChoice(askFor) : std::min<std::uint8_t>(askFor, 2);
    // The other switches are set only once AskFor has been read, so a stream that ends before it
    // leaves them as they were.
    profile.TypeAnswers = (flags & kTypeAnswers) != 0;
    profile.ConfirmAnswers = (flags & kConfirmAnswers) != 0;
    profile.MultipleChoice = (flags & kMultipleChoice) != 0;
    profile.AlternativesFromAllFiles = (flags & kAlternativesFromAllFiles) != 0;
    profile.AlternativeCount = ReadVarInt(in);
    profile.AnswerCount = ReadVarInt(in);
    profile.AnswersFromAllFiles = (flags & kAnswersFromAllFiles) != 0;
    return true;
  } catch (const StreamError&) {
    return false;
  }
}

}  // namespace nalo
