// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "PairFixture.h"
#include "core/data/ShowProfile.h"
#include "core/data/TestProfile.h"

namespace nalo {
namespace {
using test::Hex;
using test::ToHex;

// Pins the bytes that test and show profiles are written as, and how such bytes are read back into
// a profile that holds its defaults. The write tests compare hex text; the read tests start from
// given or just written bytes and check the fields. Swapped acts in both directions: it exchanges
// languages 1 and 2 between profile and stream. Numbers above 127 take two bytes here, seven bits
// each, the higher part first.
class ProfileTest : public test::PairFixture {
 protected:
  template <typename Profile, typename Writer>
  std::string Bytes(const Profile& profile, Writer write) {
    StringSink sink;
    EXPECT_TRUE(write(profile, sink));
    return ToHex(sink.Bytes);
  }
};

TEST_F(ProfileTest, TestProfileStreamForm) {
  TestProfile profile(state.Sources());
  // After the entry source come the flags 33, AskFor 2, the alternatives 4 and the answers 5.
  // AllEntries is set, so no question count is written.
  EXPECT_EQ(Bytes(profile, WriteTestProfile), "01 03 33 02 04 05");
  profile.AllEntries = false;
  profile.QuestionCount = 300;
  profile.ConfirmAnswers = true;
  profile.AskFor = 0;
  profile.AnswerCount = 10;
  // Clearing AllEntries takes 01 from the flags and ConfirmAnswers adds 04, so 33 becomes 36. The
  // count now follows: 82 2C is 2 * 128 + 44 = 300.
  EXPECT_EQ(Bytes(profile, WriteTestProfile), "01 03 36 82 2C 00 04 0A");
  profile.Swapped = true;
  EXPECT_EQ(Bytes(profile, WriteTestProfile), "01 03 36 82 2C 01 04 0A");
}

TEST_F(ProfileTest, ShowProfileStreamForm) {
  ShowProfile profile(state.Sources());
  // 89 30 is 9 * 128 + 48 = 1200, the expression time; 83 74 is 3 * 128 + 116 = 500, the pause.
  EXPECT_EQ(Bytes(profile, WriteShowProfile), "01 03 11 02 89 30 83 74");
  profile.AllEntries = false;
  profile.EntryCount = 5;
  profile.OneExpression1 = true;
  profile.NextOnKey = true;
  profile.FirstLanguage = 1;
  EXPECT_EQ(Bytes(profile, WriteShowProfile), "01 03 1A 05 01 89 30 83 74");
  profile.Swapped = true;
  // OneExpression1 moves from flag 02 to flag 04, so 1A becomes 1C, and FirstLanguage 1 is written
  // as 0.
  EXPECT_EQ(Bytes(profile, WriteShowProfile), "01 03 1C 05 00 89 30 83 74");
}

// Written for (language 1, language 2) and read with the pair the other way round, the choices for language 1
// and language 2 exchange; "both" and "random" stay.
TEST_F(ProfileTest, ReadingTheOtherOrderExchangesTheLanguages) {
  const std::uint8_t exchanged[] = {1, 0, 2};
  for (std::uint8_t choice = 0; choice <= 2; ++choice) {
    TestProfile written(state.Sources());
    written.AskFor = choice;
    StringSink testBytes;
    ASSERT_TRUE(WriteTestProfile(written, testBytes));
    TestProfile read(state.Sources());
    // Only the reader is swapped. With the flag on both profiles the languages would be exchanged
    // twice and come back unchanged.
    read.Swapped = true;
    ByteReader testIn(testBytes.Bytes);
    ASSERT_TRUE(ReadTestProfile(read, testIn));
    EXPECT_EQ(read.AskFor, exchanged[choice]);

    ShowProfile shown(state.Sources());
    shown.FirstLanguage = choice;
    shown.OneExpression1 = choice == 0;
    shown.OneExpression2 = choice == 1;
    StringSink showBytes;
    ASSERT_TRUE(WriteShowProfile(shown, showBytes));
    ShowProfile again(state.Sources());
    again.Swapped = true;
    ByteReader showIn(showBytes.Bytes);
    ASSERT_TRUE(ReadShowProfile(again, showIn));
    EXPECT_EQ(again.FirstLanguage, exchanged[choice]);
    EXPECT_EQ(again.OneExpression1, choice == 1);
    EXPECT_EQ(again.OneExpression2, choice == 0);
  }
}

TEST_F(ProfileTest, ReadingKeepsWhatTheStreamDoesNotHold) {
  // With AllEntries the count isn't stored and keeps its value.
  TestProfile test(state.Sources());
  test.QuestionCount = 42;
  const std::string fullBytes = Hex("01 03 01 00 09 08");
  ByteReader full(fullBytes);
  ASSERT_TRUE(ReadTestProfile(test, full));
  EXPECT_EQ(test.QuestionCount, 42);
  EXPECT_TRUE(test.AllEntries);
  EXPECT_FALSE(test.TypeAnswers);
  EXPECT_FALSE(test.AnswersFromAllFiles);
  EXPECT_EQ(test.AskFor, 0);
  EXPECT_EQ(test.AlternativeCount, 9);
  EXPECT_EQ(test.AnswerCount, 8);

  // A stream that ends early keeps the fields read before the end.
  TestProfile cut(state.Sources());
  const std::string shortInBytes = Hex("01 03 00 07");
  ByteReader shortIn(shortInBytes);
  EXPECT_FALSE(ReadTestProfile(cut, shortIn));
  EXPECT_FALSE(cut.AllEntries);
  EXPECT_EQ(cut.QuestionCount, 7);
  // The flag byte 00 has already given AllEntries, which decides whether a count follows, but
  // TypeAnswers still has its default.
  EXPECT_TRUE(cut.TypeAnswers);
  EXPECT_EQ(cut.AnswerCount, 5);

  ShowProfile show(state.Sources());
  const std::string showInBytes = Hex("01 03 01 02 81 00");
  ByteReader showIn(showInBytes);
  EXPECT_FALSE(ReadShowProfile(show, showIn));
  EXPECT_TRUE(show.EndlessLoop);  // read last, so still the default
  EXPECT_EQ(show.ExpressionTime, 128);
  EXPECT_EQ(show.PauseTime, 500);
}

TEST_F(ProfileTest, ADamagedLanguageChoiceReadsAsBoth) {
  // The language bytes 09 and C8 lie outside 0 to 2. They must give 2 in either order, without
  // failing the read.
  for (const bool swapped : {false, true}) {
    TestProfile test(state.Sources());
    test.Swapped = swapped;
    const std::string testInBytes = Hex("01 03 33 09 04 05");
    ByteReader testIn(testInBytes);
    ASSERT_TRUE(ReadTestProfile(test, testIn));
    EXPECT_EQ(test.AskFor, 2);
    ShowProfile show(state.Sources());
    show.Swapped = swapped;
    const std::string showInBytes = Hex("01 03 11 C8 89 30 83 74");
    ByteReader showIn(showInBytes);
    ASSERT_TRUE(ReadShowProfile(show, showIn));
    EXPECT_EQ(show.FirstLanguage, 2);
  }
}

TEST_F(ProfileTest, ReadingValidatesTheEntrySource) {
  TestProfile test(state.Sources());
  // The source is the named list "Verbs", which doesn't exist.
  const std::string inBytes = Hex("01 04 05 56 65 72 62 73 33 02 04 05");
  ByteReader in(inBytes);
  ASSERT_TRUE(ReadTestProfile(test, in));
  // An unknown list name doesn't make the read fail; the source falls back to all files.
  EXPECT_EQ(test.EntrySource.Kind, source_kind::kAllFiles);
}

}  // namespace
}  // namespace nalo
