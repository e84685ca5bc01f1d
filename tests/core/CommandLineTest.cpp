// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/interface/CommandLine.h"

namespace nalo {
namespace {

// Checks how arguments are split into a switch letter and a value, how ProgramArguments looks
// switches up and converts what main receives, and how a whole set of arguments is packed into one
// line and unpacked again. One leading dash or slash is skipped, the next character in lower case
// is the letter, and the rest is the value with its case kept. The prefix may be missing, and a
// second dash is itself the letter.
TEST(Switches, LetterAndValueOfOneArgument) {
  const struct {
    const char* Argument;
    std::optional<char> Letter;
    const char* Value;
  } cases[] = {
      {"-1English", '1', "English"},
      {"/t", 't', ""},
      {"/L", 'l', ""},
      {"x/l", 'x', "/l"},
      {"fLesson 3", 'f', "Lesson 3"},
      {"--f", '-', "f"},
      {"-\xC9t\xE9", '\xE9', "t\xE9"},
      {"", std::nullopt, ""},
      {"-", std::nullopt, ""},
      {"/", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SwitchLetterOf(c.Argument), c.Letter) << c.Argument;
    EXPECT_EQ(SwitchValueOf(c.Argument), c.Value) << c.Argument;
  }
}

TEST(Switches, FirstArgumentWithALetterGivesTheValue) {
  const ProgramArguments args({"-1English", "/2German", "-fWords", "-FOther", "/T", ""});
  EXPECT_EQ(args.SwitchLetter(1), '1');
  EXPECT_EQ(args.SwitchLetter(4), 'f');
  // Positions count from 1. The sixth argument is empty and has no letter, while 0 and 7 lie
  // outside the list.
  EXPECT_EQ(args.SwitchLetter(6), std::nullopt);
  EXPECT_EQ(args.SwitchLetter(0), std::nullopt);
  EXPECT_EQ(args.SwitchLetter(7), std::nullopt);
  EXPECT_TRUE(args.HasSwitch('t'));
  EXPECT_TRUE(args.HasSwitch('F'));
  EXPECT_FALSE(args.HasSwitch('s'));
  // "-FOther" has the same letter, but the first match wins.
  EXPECT_EQ(args.SwitchValue('f'), "Words");
  EXPECT_EQ(args.SwitchValue('2'), "German");
  // A missing switch gives the same empty value as one without text, such as "/T", so only
  // HasSwitch tells them apart.
  EXPECT_EQ(args.SwitchValue('s'), "");
}

TEST(Switches, ArgumentsFromMainBecomeWindows1252) {
  // The literal is split because the "a" after \xA7 would otherwise be read as another hex digit.
  const char* argv[] = {"nalo",
                        "-1Fran\xC3\xA7"
                        "ais",
                        "-2\xFF"};
  const ProgramArguments args = ProgramArguments::FromMain(3, argv);
  // The program's name in argv[0] is not counted.
  EXPECT_EQ(args.Count(), 2);
  EXPECT_EQ(args.SwitchValue('1'),
            "Fran\xE7"
            "ais");
  EXPECT_EQ(args.SwitchValue('2'), "\xFF");  // not UTF-8: kept as it came
}

TEST(Switches, ThePdfOptionAndItsFileAreNoSwitches) {
  const char* argv[] = {"nalo", "-1English", "--print-pdf", "/tmp/\xC3\xBC.pdf", "-2German"};
  const ProgramArguments args = ProgramArguments::FromMain(5, argv);
  EXPECT_TRUE(args.PrintPdf());
  EXPECT_EQ(args.PdfFile(), "/tmp/\xC3\xBC.pdf");  // a file name stays UTF-8
  EXPECT_EQ(args.Count(), 2);
  // Left among the switches, the path "/tmp/..." would read as the switch t.
  EXPECT_FALSE(args.HasSwitch('t'));

  EXPECT_EQ(ProgramArguments({"--print-pdf=out.pdf", "-fWords"}).PdfFile(), "out.pdf");
  const ProgramArguments missing({"-fWords", "--print-pdf"});
  EXPECT_TRUE(missing.PrintPdf());
  EXPECT_EQ(missing.PdfFile(), "");
  // The option must match as a whole word, not just at its start.
  EXPECT_FALSE(ProgramArguments({"--print-pdfs", "x"}).PrintPdf());
}

TEST(Handover, ArgumentsTravelAsOneLineAndAnyOtherLineIsRefused) {
  // The space, the byte beyond ASCII, the line break and the empty last argument must all survive
  // the trip.
  const ProgramArguments given({"-1English", "-2G\xE4 rman", "-fverbs\nmore", "/t", ""});
  const std::optional<std::string> line = HandoverLine(given);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->find('\n'), std::string::npos);
  const std::optional<ProgramArguments> taken = ParseHandoverLine(*line);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->Arguments(), given.Arguments());
  EXPECT_EQ(taken->SwitchValue('f'), "verbs\nmore");
  EXPECT_EQ(ParseHandoverLine("args")->Count(), 0);

  for (const std::string_view other : {"activate", "args2d", "args 2", "args 2g", "ARGS 2d", "rm -rf"})
    EXPECT_FALSE(ParseHandoverLine(other)) << other;
  // Too many or too long: not handed over, and not taken.
  EXPECT_FALSE(HandoverLine(ProgramArguments(std::vector<std::string>(kHandoverArgumentsMax + 1, "-t"))));
  // Each byte takes two hex digits, so the text alone about fills the line, and the "args " before
  // it makes it too long.
  EXPECT_FALSE(HandoverLine(ProgramArguments({std::string(kHandoverLineMax / 2, 'x')})));
  // Each space starts another argument, even an empty one, so this line holds one more than
  // allowed.
  EXPECT_FALSE(ParseHandoverLine("args" + std::string(kHandoverArgumentsMax + 1, ' ')));
  EXPECT_FALSE(ParseHandoverLine("args " + std::string(kHandoverLineMax, '0')));
}

}  // namespace
}  // namespace nalo
