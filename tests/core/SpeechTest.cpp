// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <limits>

#include "FakeSpeaker.h"
#include "PairFixture.h"
#include "core/speech/LanguageVoices.h"
#include "core/speech/ShowSpeech.h"
#include "core/speech/SpokenText.h"
#include "core/speech/TestSpeech.h"

namespace nalo::test {
namespace {

// Checks the path from text to speech: picking a voice, reducing a line to one spelling, and
// speaking during a test or a show. LanguageVoices finds a language's voice and settings and hands
// UTF-8 text to a FakeSpeaker, which records it in Said. TestSpeech and ShowSpeech sit on top and
// decide when to speak. Said keeps growing until a test clears it, so expectations depend on what
// was spoken before. The timed show tests run on a simulated clock instead of waiting.
TEST(ChooseVoiceTest, TheChosenNameThenTheLocaleThenItsLanguage) {
  const std::vector<Voice> voices = {{"kal", "en-US"}, {"awb", "en-GB"}, {"Anna", "de-DE"}, {"Petra", "de_AT"}};
  struct Case {
    const char* Locale;
    const char* Chosen;
    const char* Expected;  // empty: no voice
  };
  // Case and separator don't matter, so EN_gb finds en-GB. Without an exact match the first voice
  // of the language in list order is taken: en-AU gives kal, de-CH gives Anna. A chosen name wins
  // even over another language's locale, but an unknown one such as gone is ignored. The language
  // must match whole, so e doesn't find en.
  const Case cases[] = {
      {"en-GB", "", "awb"},      {"EN_gb", "", "awb"},   {"en", "", "kal"},        {"en-AU", "", "kal"},
      {"de-AT", "", "Petra"},    {"de-CH", "", "Anna"},  {"fr-FR", "", ""},        {"", "", ""},
      {"en-GB", "Anna", "Anna"}, {"", "Petra", "Petra"}, {"en-GB", "gone", "awb"}, {"e", "", ""},
  };
  for (const Case& c : cases) {
    const std::optional<Voice> voice = ChooseVoice(voices, c.Locale, c.Chosen);
    EXPECT_EQ(voice ? voice->Name : "", c.Expected) << c.Locale << " / " << c.Chosen;
  }
  EXPECT_FALSE(ChooseVoice({}, "en", "kal"));
}

TEST(SpokenTextTest, TheFirstSpellingOfTheDisplayForm) {
  const std::pair<const char*, const char*> cases[] = {
      {"house", "house"}, {"(car|automobile)", "car"}, {"{to} go  (out|away)", "to go out"}, {"a\\(b\\)", "a(b)"},
      {"", ""},
  };
  for (const auto& [line, spoken] : cases) EXPECT_EQ(SpokenLine(line), spoken) << line;
  // The empty second line adds no separator, so three lines give two spoken parts.
  const Entry entry = MakeEntry(1, {"x"}, {"(das|ein) Haus", "", "{das} Geb\xE4ude"});
  EXPECT_EQ(SpokenLines(entry, 2), "das Haus; das Geb\xE4ude");

  // In UTF-8, 0xA0 ends many characters (U+30E0, U+0420, U+00E0) and is no blank.
  const std::pair<const char*, const char*> utf8Cases[] = {
      {"(\u30B2\u30FC\u30E0|\u904A\u3073)", "\u30B2\u30FC\u30E0"},
      {"{\u0432} \u0421\u0421\u0421\u0420", "\u0432 \u0421\u0421\u0421\u0420"},
      {"voil\u00E0\u3000", "voil\u00E0"},
  };
  // Treating the byte 0xA0 as a blank would cut the last character of a word in half, while the
  // wide blank U+3000 after the last word does have to go.
  for (const auto& [line, spoken] : utf8Cases) EXPECT_EQ(SpokenLine(line, TextForm::Utf8), spoken) << line;
}

// Adds a speaker and a LanguageVoices that keeps its settings in the home folder. English and
// German get locales, French stays without one. voices points to speaker and is declared after it,
// so it is destroyed first and the pointer stays valid for its lifetime.
class SpeechTest : public PairFixture {
 protected:
  SpeechTest() : voices(home.Path()) {
    english.Locale = "en-US";
    german.Locale = "de";
    voices.SetSpeaker(&speaker);
  }

  FakeSpeaker speaker;
  LanguageVoices voices;
};

TEST_F(SpeechTest, EachLanguageSpeaksInItsVoiceAndTheSettingsAreKept) {
  german.Charset = 204;  // Windows-1251
  EXPECT_TRUE(voices.Say(german, "\xE4\xEE\xEC"));
  // -25 lies outside the scale and comes back as -kVoiceScale, both when spoken and when read
  // again from the folder.
  ASSERT_TRUE(voices.SaveSettings(english, {"Anna", 4, -25}));
  EXPECT_TRUE(voices.Say(english, "house"));
  EXPECT_FALSE(voices.Say(french, "maison"));  // no locale, no voice chosen
  EXPECT_EQ(speaker.Said,
            (std::vector<SaidText>{{"\xD0\xB4\xD0\xBE\xD0\xBC", "Anna", 0, 0}, {"house", "Anna", 4, -kVoiceScale}}));
  // Another reader of the program folder finds them, and a language's settings leave the others alone.
  ASSERT_TRUE(voices.SaveSettings(german, {"", -3, 2}));
  const LanguageVoices again(home.Path());
  EXPECT_EQ(again.SettingsOf(english), (VoiceSettings{"Anna", 4, -kVoiceScale}));
  EXPECT_EQ(again.SettingsOf(german), (VoiceSettings{"", -3, 2}));
  EXPECT_EQ(again.SettingsOf(french), VoiceSettings{});
  // Without a speaker nothing is said and nothing fails.
  EXPECT_FALSE(again.VoiceOf(english));
  LanguageVoices silent(home.Path());
  EXPECT_FALSE(silent.Say(english, "house"));
  EXPECT_FALSE(silent.Speaking());
  silent.Stop();
}

TEST_F(SpeechTest, ATestSaysTheAskedSpellingAndTheSolutionAsAsked) {
  const Entry entry = MakeEntry(1, {"(house|home)"}, {"(das|ein) Haus", "Geb\xE4ude"});
  Question q;
  q.Entry = &entry;
  q.ShowsLang1 = true;
  q.QuestionText = "home";  // the random variant that the test drew
  struct Case {
    bool Question, Solution;
    std::vector<SaidText> Expected;
  };
  // With both flags off, the one text said comes from SayQuestion. With both on, Said holds the
  // question, the solution and the question again, in the order of the calls.
  const Case cases[] = {
      {false, false, {{"home", "kal", 0, 0}}},
      {true, false, {{"home", "kal", 0, 0}, {"home", "kal", 0, 0}}},
      {true, true, {{"home", "kal", 0, 0}, {"das Haus; Geb\xC3\xA4ude", "Anna", 0, 0}, {"home", "kal", 0, 0}}},
  };
  FakeSpeaker both({{"kal", "en-US"}, {"Anna", "de-DE"}});
  voices.SetSpeaker(&both);
  for (const Case& c : cases) {
    TestSpeech speech(voices, english, german, c.Question, c.Solution);
    speech.QuestionShown(q);
    speech.SolutionShown(q);
    EXPECT_TRUE(speech.SayQuestion(q));  // Speak says it whatever the settings
    EXPECT_EQ(both.Said, c.Expected) << c.Question << c.Solution;
    both.Said.clear();
  }
  // The other direction speaks the question in language 2's voice.
  q.ShowsLang1 = false;
  // The drawn text is the group's second alternative, so hearing das Haus here would mean that the
  // entry was spoken instead of the question.
  q.QuestionText = "ein Haus";
  TestSpeech speech(voices, english, german, true, true);
  speech.QuestionShown(q);
  EXPECT_EQ(both.Said, (std::vector<SaidText>{{"ein Haus", "Anna", 0, 0}}));
}

TEST_F(SpeechTest, AUnicodeLanguageIsSaidAsWrittenInTheVoiceOfItsStoredLocale) {
  const auto unicode = [this](const char* name, const char* locale) {
    Language& lang = Add(name);
    lang.Charset = kUnicodeCharset;
    lang.Locale = locale;
    EXPECT_TRUE(state.Languages.WriteLanguageFile(lang));
  };
  unicode("\u65E5\u672C\u8A9E", "ja");
  unicode("\u0420\u0443\u0441\u0441\u043A\u0438\u0439", "ru-RU");
  // The voices follow the locales as the language files keep them.
  LanguageRegistry stored(home.Path());
  stored.LoadLanguages();
  const int japaneseAt = stored.FindLanguage("\u65E5\u672C\u8A9E");
  // The stored name begins with a capital and this one doesn't, so the lookup has to ignore case
  // beyond ASCII.
  const int russianAt = stored.FindLanguage("\u0440\u0443\u0441\u0441\u043A\u0438\u0439");
  // A negative position means not found, and cast to size_t it would become a huge index.
  ASSERT_TRUE(japaneseAt >= 0 && russianAt >= 0);
  const Language& japanese = stored.At(static_cast<std::size_t>(japaneseAt));
  const Language& russian = stored.At(static_cast<std::size_t>(russianAt));
  // Hides the fixture's speaker of the same name. The fallback to the language works both ways
  // here: ja finds ja-JP, and ru-RU finds a voice marked just ru.
  FakeSpeaker speaker({{"Alan", "en-GB"}, {"Kyoko", "ja-JP"}, {"Irina", "ru"}});
  voices.SetSpeaker(&speaker);
  ASSERT_EQ(voices.VoiceOf(japanese).value_or(Voice{}).Name, "Kyoko");
  ASSERT_EQ(voices.VoiceOf(russian).value_or(Voice{}).Name, "Irina");

  // The last letter of the solution, U+0420, is D0 A0 in UTF-8, so trimming by bytes would damage
  // the end of the spoken text.
  const Entry entry = MakeEntry(1, {"(\u30B2\u30FC\u30E0|\u904A\u3073)"},
                                {"\u0438\u0433\u0440\u0430", "{\u0432} \u0421\u0421\u0421\u0420"});
  Question q;
  q.Entry = &entry;
  q.ShowsLang1 = true;
  q.QuestionText = "\u904A\u3073";
  TestSpeech speech(voices, japanese, russian, true, true);
  speech.QuestionShown(q);
  speech.SolutionShown(q);
  EXPECT_EQ(speaker.Said,
            (std::vector<SaidText>{
                {"\xE9\x81\x8A\xE3\x81\xB3", "Kyoko", 0, 0},
                {"\xD0\xB8\xD0\xB3\xD1\x80\xD0\xB0; \xD0\xB2 \xD0\xA1\xD0\xA1\xD0\xA1\xD0\xA0", "Irina", 0, 0},
            }));
}

// One screen of a show and the time at which it appeared.
struct TimedScreen {
  int At;
  // 1 or 2 for a line of that language, 0 for an empty screen between lines.
  int Side;
  std::string Text;
  bool operator==(const TimedScreen&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints failed comparisons with it.
void PrintTo(const TimedScreen& s, std::ostream* os) {
  *os << "(" << s.At << ", " << s.Side << ", \"" << s.Text << "\")";
}

class ShowSpeechTest : public SpeechTest {
 protected:
  // The table must be written before it is selected, counted and opened. With the endless loop off
  // the show ends, which the loops on Finished() rely on.
  ShowSpeechTest() : source(state.Sources()) {
    settings.EndlessLoop = false;
    settings.FirstLanguage = 0;
    WriteTableHere("words.dat", {MakeEntry(1, {"a1"}, {"b1"}), MakeEntry(2, {"c1"}, {"d1"})});
    source.SetSelectedFiles("words.dat");
    source.CountEntries();
    source.OpenSource();
  }

  // Runs a show as its window does, on a clock of its own, with every text taking speechTime to say; answers
  // each screen with the time it appeared.
  std::vector<TimedScreen> RunTimed(bool speak, int speechTime) {
    constexpr int kNever = std::numeric_limits<int>::max();
    // Every run shows the entries in the same order: c1 before a1.
    ClockSeededRandom order(7);
    ShowSession show(settings, source, state.Sources(), order);
    show.LoadShow();
    ShowSpeech speech(show, voices, english, german, speak);
    std::vector<TimedScreen> screens;
    int now = 0;
    int timerDue = 0;
    int speechEnds = kNever;
    // A text in Said is the sign that the new screen is being spoken and sets the end of its
    // speech. Clearing Said keeps a following empty screen from counting as spoken.
    const auto shown = [&] {
      screens.push_back({now, show.Screen().Side, show.Screen().Text});
      timerDue = now + show.Interval();
      if (!speaker.Said.empty()) speechEnds = now + speechTime;
      speaker.Said.clear();
    };
    // No step leads to the first screen, so it is spoken explicitly, and before shown() looks at
    // Said.
    speech.SayScreen();
    shown();
    while (!show.Finished()) {
      bool stepped = false;
      // The nearer event comes first, and at equal times the end of speech. With a speechTime of
      // 2000, the timer of c1 fires at 1200 without a step and is set to kNever, then the end of
      // speech at 2000 makes the step. With 900, the speech ends without a step and the timer
      // makes it at 1200.
      if (speechEnds <= timerDue) {
        now = speechEnds;
        speechEnds = kNever;
        speaker.Finish();
        stepped = speech.SpeechEnded();
      } else {
        now = timerDue;
        timerDue = kNever;
        stepped = speech.TimeUp();
      }
      if (stepped && !show.Finished()) shown();
    }
    return screens;
  }

  ShowSettings settings;
  EntrySource source;
};

TEST_F(ShowSpeechTest, ASpokenLineStaysUntilItsSpeechEndsBeforeThePauseStarts) {
  struct Case {
    const char* Name;
    bool Speak;
    int SpeechTime;
    std::vector<TimedScreen> Expected;
  };
  // A line stays for 1200 and an empty screen for 500, with two empty screens between entries.
  // Speech of 2000 stretches the lines but not the pauses: c1 at 0, empty at 2000, d1 at 2500.
  const Case cases[] = {
      {"silent",
       false,
       0,
       {{0, 1, "c1"},
        {1200, 0, ""},
        {1700, 2, "d1"},
        {2900, 0, ""},
        {3400, 0, ""},
        {3900, 1, "a1"},
        {5100, 0, ""},
        {5600, 2, "b1"}}},
      {"speech shorter than a line's time",
       true,
       900,
       {{0, 1, "c1"},
        {1200, 0, ""},
        {1700, 2, "d1"},
        {2900, 0, ""},
        {3400, 0, ""},
        {3900, 1, "a1"},
        {5100, 0, ""},
        {5600, 2, "b1"}}},
      {"speech longer than a line's time",
       true,
       2000,
       {{0, 1, "c1"},
        {2000, 0, ""},
        {2500, 2, "d1"},
        {4500, 0, ""},
        {5000, 0, ""},
        {5500, 1, "a1"},
        {7500, 0, ""},
        {8000, 2, "b1"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(RunTimed(c.Speak, c.SpeechTime), c.Expected) << c.Name;
}

TEST_F(ShowSpeechTest, EachLineIsSaidInItsLanguageAndNextCutsTheSpeechOff) {
  settings.NextOnKey = true;
  ShowSession show(settings, source, state.Sources(), random);
  show.LoadShow();
  ShowSpeech speech(show, voices, english, german, true);
  speech.SayScreen();
  std::vector<std::string> voicesUsed;
  while (!show.Finished()) {
    // Said isn't cleared in this test, so its last item belongs to the line on screen, and the
    // final count of four shows that empty screens say nothing.
    if (show.Screen().Side != 0) voicesUsed.push_back(speaker.Said.back().VoiceName + ":" + speaker.Said.back().Text);
    speech.Next();
    // Next never waits for the speech, and the silence it makes steps nothing.
    EXPECT_FALSE(speech.SpeechEnded());
  }
  ASSERT_EQ(voicesUsed.size(), 4u);
  EXPECT_EQ(voicesUsed[0].substr(0, 5), "Alan:");
  EXPECT_EQ(voicesUsed[1].substr(0, 5), "Anna:");
  EXPECT_EQ(speaker.Said.size(), 4u);
  EXPECT_FALSE(speaker.Speaking());
}

}  // namespace
}  // namespace nalo::test
