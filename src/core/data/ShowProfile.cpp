// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data/ShowProfile.h"

#include <algorithm>

#include "core/data/TestProfile.h"

namespace nalo {
namespace {

// Copies the show settings and converts them to and from their stream form. The five switches
// travel as bits of one integer, so changing a bit's value here would make existing files read
// wrongly. Writer and reader must take the same fields in the same order. Both consult the
// profile's Swapped, which isn't written here, so it has to be set before either runs.
enum ShowFlags : std::int32_t {
  kAllEntries = 1 << 0,
  kOneExpressionFirst = 1 << 1,   // of the language stored first
  kOneExpressionSecond = 1 << 2,  // of the language stored second
  kNextOnKey = 1 << 3,
  kEndlessLoop = 1 << 4,
};

}  // namespace

// A field added to the class must be added here too, since ordinary copying is deleted. Swapped
// comes along, so the copy is stored in the source's order.
void ShowProfile::Assign(const ShowProfile& source) {
  if (&source == this) return;
  EntrySource.Assign(source.EntrySource);
  EntryCount = source.EntryCount;
  AllEntries = source.AllEntries;
  OneExpression1 = source.OneExpression1;
  OneExpression2 = source.OneExpression2;
  NextOnKey = source.NextOnKey;
  EndlessLoop = source.EndlessLoop;
  FirstLanguage = source.FirstLanguage;
  ExpressionTime = source.ExpressionTime;
  PauseTime = source.PauseTime;
  Swapped = source.Swapped;
}

bool WriteShowProfile(const ShowProfile& profile, ByteSink& out) {
  if (!profile.EntrySource.WriteSource(out)) return false;
  try {
    // With Swapped set and only OneExpression1 on, storedSecond becomes true and the flags get 4;
    // reading with the same Swapped turns that back into OneExpression1.
    const bool storedFirst = profile.Swapped ? profile.OneExpression2 : profile.OneExpression1;
    const bool storedSecond = profile.Swapped ? profile.OneExpression1 : profile.OneExpression2;
    std::int32_t flags = 0;
    if (profile.AllEntries) flags |= kAllEntries;
    if (storedFirst) flags |= kOneExpressionFirst;
    if (storedSecond) flags |= kOneExpressionSecond;
    if (profile.NextOnKey) flags |= kNextOnKey;
    if (profile.EndlessLoop) flags |= kEndlessLoop;
    WriteVarInt(out, flags);
    if (!profile.AllEntries) WriteVarInt(out, profile.EntryCount);
    WriteByte(out, profile.Swapped ? SwappedLanguageChoice(profile.FirstLanguage) : profile.FirstLanguage);
    WriteVarInt(out, profile.ExpressionTime);
    WriteVarInt(out, profile.PauseTime);
    return true;
  } catch (const StreamError&) {
    return false;
  }
}

bool ReadShowProfile(ShowProfile& profile, ByteReader& in) {
  if (!profile.EntrySource.ReadSource(in)) return false;
  try {
    const std::int32_t flags = ReadVarInt(in);
    profile.AllEntries = (flags & kAllEntries) != 0;
    // With AllEntries the stream holds no count: EntryCount keeps its earlier value, and reading
    // one anyway would consume the language byte.
    if (!profile.AllEntries) profile.EntryCount = ReadVarInt(in);
    const std::uint8_t first = ReadByte(in);
    // A damaged byte outside the three choices reads as "random", as it does in the other order.
    profile.FirstLanguage = profile.Swapped ? SwappedLanguageChoice(first) : std::min<std::uint8_t>(first, 2);
    const bool storedFirst = (flags & kOneExpressionFirst) != 0;
    const bool storedSecond = (flags & kOneExpressionSecond) != 0;
    profile.OneExpression1 = profile.Swapped ? storedSecond : storedFirst;
    profile.OneExpression2 = profile.Swapped ? storedFirst : storedSecond;
    profile.NextOnKey = (flags & kNextOnKey) != 0;
    profile.ExpressionTime = ReadVarInt(in);
    profile.PauseTime = ReadVarInt(in);
    // Set only after both times are read, so a stream ending within them leaves EndlessLoop
    // unchanged although NextOnKey is already new.
    profile.EndlessLoop = (flags & kEndlessLoop) != 0;
    return true;
  } catch (const StreamError&) {
    return false;
  }
}

}  // namespace nalo
