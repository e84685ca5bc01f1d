// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/pattern/Pattern.h"

namespace nalo {
namespace {

using namespace std::string_literals;

// <literal>, (alternative|alternative), [optional|group]; an alternative is its parts side by side.
std::string Dump(const Pattern& parts);

// Turns a parsed tree into text and checks its shape on the way. A literal has text and no
// children, an alternative has children and no flags, and a group has alternatives as its children
// and no text of its own. A node that breaks these rules shows as a question mark, so the
// comparison with the expected dump fails.
std::string DumpPart(const PatternPart& part) {
  if (part.Flags == pfLiteral) return part.Parts.empty() && !part.Text.empty() ? "<" + part.Text + ">" : "?";
  if (part.Flags == 0) return part.Text.empty() && !part.Parts.empty() ? Dump(part.Parts) : "?";
  if (!part.Has(pfGroup) || part.Parts.empty() || !part.Text.empty()) return "?";
  std::string out = part.Has(pfOptional) ? "[" : "(";
  for (std::size_t i = 0; i < part.Parts.size(); ++i) {
    if (i > 0) out += "|";
    out += part.Parts[i].Flags == 0 ? DumpPart(part.Parts[i]) : "?";
  }
  return out + (part.Has(pfOptional) ? "]" : ")");
}

std::string Dump(const Pattern& parts) {
  std::string out;
  for (const PatternPart& part : parts) out += DumpPart(part);
  return out;
}

// Dump and DumpPart call each other once per nesting level, so this suits shallow trees. The deep
// tests use it just where the parsed result is empty.
std::string Parsed(std::string_view expression) {
  Pattern parts;
  ParsePattern(expression, parts);
  return Dump(parts);
}

// The list starts with an entry so that a call which appended to it, and did not replace its
// content, would show up in the results.
TextList Variants(std::string_view expression) {
  TextList list{"left over"};
  ExpandVariants(expression, list);
  return list;
}

// Positions count from 1, as in the rest of the pattern functions tested here. Positions outside
// the text, including negative ones, give the null character.
TEST(PatternTest, CharAtAndEscapes) {
  EXPECT_EQ(CharAt("abc", 1), 'a');
  EXPECT_EQ(CharAt("abc", 3), 'c');
  EXPECT_EQ(CharAt("abc", 0), '\0');
  EXPECT_EQ(CharAt("abc", 4), '\0');
  EXPECT_EQ(CharAt("abc", -5), '\0');

  const std::string s = R"(a\b\\c\\\d)";  // a \ b \ \ c \ \ \ d
  // A character is escaped when an odd number of backslashes stands directly before it. The b
  // follows one and is escaped, the c follows two and is not, the d follows three and is.
  const std::vector<bool> expected{false, false, true, false, true, false, false, true, false, true};
  for (long pos = 1; pos <= static_cast<long>(s.size()); ++pos) {
    EXPECT_EQ(IsEscaped(s, pos), expected[static_cast<std::size_t>(pos - 1)]) << pos;
  }
  EXPECT_FALSE(IsEscaped(s, 0));
  EXPECT_FALSE(IsEscaped(s, -3));
  EXPECT_TRUE(IsEscaped("\\", 2));  // just past the end
  EXPECT_FALSE(IsEscaped("\\", 3));
}

TEST(PatternTest, NormalizeExpression) {
  // Normalizing trims the ends, turns a run of blanks into one space and drops unescaped braces
  // but keeps the words in them. Control characters go at the ends, while 7F stays.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"", ""},
      {"  a \t\xA0 b  ", "a b"},
      {"\x01\x1F a \x7F", "a \x7F"},
      {"{to} go", "to go"},
      {R"(\{x\} \\{y})", R"(\{x\} \\y)"},
      {"a\\\t\tb", "a\\\tb"},  // the escaped tab stays and counts as the blank of the run
      {"a\\ \xA0 b", "a\\ b"},
      {"\xA0x", "x"},
      {"a\\", "a\\"},
      {"(a | b)", "(a | b)"},
  };
  for (const auto& [in, out] : cases) {
    EXPECT_EQ(NormalizeExpression(in), out) << in;
    // A normalized text must be its own normal form, so applying the function twice changes
    // nothing.
    EXPECT_EQ(NormalizeExpression(out), out) << out;
    std::string appended = " \t";  // what stands before is not trimmed
    AppendNormalizedExpression(in, appended);
    EXPECT_EQ(appended, " \t" + out) << in;
  }
}

TEST(PatternTest, SqueezeStripDisplayAndPlain) {
  EXPECT_EQ(SqueezeChars("  a \t b  ", BlankChars), "a b");
  // A run keeps its first character and is not turned into a space: the tab stays and the two
  // spaces after it go. At either end the run goes completely.
  EXPECT_EQ(SqueezeChars("a\t  b", BlankChars), "a\tb");
  EXPECT_EQ(SqueezeChars("\\  a", " "), "\\ a");  // escapes don't count
  EXPECT_EQ(SqueezeChars("xxaxbxx", "x"), "axb");
  EXPECT_EQ(SqueezeChars("a\xA0", BlankChars), "a");

  // Here escaped braces go too, and the backslashes before them stay behind.
  EXPECT_EQ(StripBraces(R"({to} \{x\} go)"), R"(to \x\ go)");
  EXPECT_EQ(DisplayExpression("  {to}  (go|walk)\t[away] "), "to (go|walk)\t[away]");

  // The plain form leaves out notes in braces with their content, but from groups it drops just
  // the brackets and bars. The words of all alternatives therefore run together, as in gowalk.
  const std::vector<std::pair<std::string, std::string>> plain{
      {"{to} (go|walk) [away]", "gowalk away"},
      {"{to} go", "go"},
      {R"(a\(b\))", "a(b)"},
      {R"(\{x\})", "x"},    // escaped braces survive the walk, then normalizing drops them
      {R"(\\x)", R"(\x)"},  // an escaped backslash is kept
      {"{a{b}c} d", "d"},   // nested notes
      {"} a {b", "a b"},    // a stray closing brace lowers the depth, so the next note shows
      {"x {(a|b)} [y]", "x y"},
      // Lines that are their own plain form, and the nearest ones that are not.
      {"to walk", "to walk"},
      {"a\x01z\x7F", "a\x01z\x7F"},
      {"to  walk", "to walk"},
      {" walk", "walk"},
      {"walk\x01", "walk"},
      {"to\twalk", "to walk"},
      {"to\xA0walk", "to walk"},
  };
  for (const auto& [in, out] : plain) {
    EXPECT_EQ(PlainExpression(in), out) << in;
    std::string keys = "k ";
    // The text already there must stay as it is, and blanks at the start of the new part are
    // trimmed even though something stands before it.
    AppendPlainExpression(in, keys);
    EXPECT_EQ(keys, "k " + out) << in;
  }
}

// In UTF-8 the byte 0xA0 is part of letters such as à (C3 A0) and Р (D0 A0); the Unicode spaces are blanks.
TEST(PatternTest, UnicodeTextsKeepTheirLettersAndTakeEveryUnicodeSpaceAsABlank) {
  constexpr TextForm kUtf8 = TextForm::Utf8;
  // The display form keeps the first blank of a run as it was, here a no-break space, where the
  // normalized and the plain form write an ordinary space.
  const struct {
    const char* Text;
    const char* Display;
    const char* Normalized;
    const char* Plain;
  } cases[] = {
      {"voil\u00E0  l\u00E0", "voil\u00E0 l\u00E0", "voil\u00E0 l\u00E0", "voil\u00E0 l\u00E0"},
      {"\u0420\u0430\u0437 {\u0420}", "\u0420\u0430\u0437 \u0420", "\u0420\u0430\u0437 \u0420", "\u0420\u0430\u0437"},
      {"\u3000a\u00A0\u2003 b\u202F", "a\u00A0b", "a b", "a b"},
      {"(\u0436|\u0451) [\u00E0]", "(\u0436|\u0451) [\u00E0]", "(\u0436|\u0451) [\u00E0]", "\u0436\u0451 \u00E0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DisplayExpression(c.Text, kUtf8), c.Display) << c.Text;
    EXPECT_EQ(NormalizeExpression(c.Text, kUtf8), c.Normalized) << c.Text;
    EXPECT_EQ(PlainExpression(c.Text, kUtf8), c.Plain) << c.Text;
  }
  EXPECT_TRUE(MatchExpression("\u00E0\u3000\u0436", "\u00E0 (\u0436|\u0451)", kUtf8));
  EXPECT_TRUE(MatchExpression("\u00E0 \u0451", "\u00E0\u00A0[\u0451]", kUtf8));
  EXPECT_FALSE(MatchExpression("\u00E0\u0436", "\u00E0 \u0436", kUtf8));
  TextList variants;
  ExpandVariants("\u00E0[\u2003\u0436]", variants, kAllVariants, kUtf8);
  EXPECT_EQ(variants, (TextList{"\u00E0", "\u00E0 \u0436"}));
  // The beginning of a plain form, made of enough characters: the start of the whole one, which trimming and
  // later notes can't change.
  for (const auto form : {TextForm::SingleByte, kUtf8}) {
    for (const char* text : {"  ab  cd {x} efgh  ", "\u00E0\u00E0 \u0436\u0436 {\u3042} (a|b)  ",
                             " \x01"
                             "abc  ",
                             "abcdefgh"}) {
      const std::string whole = PlainExpression(text, form);
      std::string start;
      AppendPlainExpression(text, start, form, 3);
      EXPECT_TRUE(whole.starts_with(start)) << text;
      // An empty start would pass the check above, so the length is tested as well: with 3 as the
      // limit at least four bytes must come, or the whole form if that is shorter.
      EXPECT_GE(start.size(), std::min<std::size_t>(whole.size(), 4)) << text;
    }
  }
  // The same bytes in a code page are other letters, and 0xA0 is the no-break space there: the run of blanks
  // keeps it.
  EXPECT_EQ(DisplayExpression("voil\xC3\xA0  x"), "voil\xC3\xA0x");
}

TEST(PatternTest, ParseTree) {
  // A bar or closing bracket outside a group ends the parse, so a|b gives just a. Inside, either
  // closing bracket closes the innermost group, and the opening one decides whether it is
  // optional. Missing closers are supplied at the end, empty alternatives and groups vanish, and a
  // lone backslash at the end is dropped.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"", ""},
      {"  ", ""},
      {"{to} (go|walk) [away]", "<to >(<go>|<walk>)< >[<away>]"},
      {"a|b", "<a>"},
      {"a)b", "<a>"},
      {"a]b", "<a>"},
      {"(a|b)|c", "(<a>|<b>)"},
      {"(a|b", "(<a>|<b>)"},
      {"(a]", "(<a>)"},
      {"[a)", "[<a>]"},
      {"(a|)", "(<a>)"},
      {"(|a||b|)", "(<a>|<b>)"},
      {"x()", "<x>"},
      {"x[]y", "<x><y>"},
      {"x(|)", "<x>"},
      {"x([])y", "<x><y>"},
      {R"(a\(b)", "<a(b>"},
      {R"(a\)", "<a>"},
      {R"(\\\|\[)", R"(<\|[>)"},
      {R"(\{x\})", "<{x}>"},
      {"a((b|c)d|[e])f", "<a>((<b>|<c>)<d>|[<e>])<f>"},
      {"((a", "((<a>))"},
      {"((a)b", "((<a>)<b>)"},
      {"(a) (b", "(<a>)< >(<b>)"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Parsed(in), out) << in;
}

TEST(PatternTest, MatchExpression) {
  struct Case {
    // The order is the reverse of the call: MatchExpression takes the text first and the
    // expression second.
    std::string expression, text;
    bool matches;
  };
  // Trailing blanks in the text are ignored but leading ones are not, and case counts. A blank in
  // the expression needs one in the text, unless the match is at the start or has just passed a
  // trailing blank; that lets optional words be skipped without leaving double blanks.
  const std::vector<Case> cases{
      {"", "", true},
      {"", "  \t", true},
      {"", "a", false},
      {"a|b", "a", true},
      {"a|b", "b", false},
      {"(a|b)", "a", true},
      {"(a|b)", "b", true},
      {"(a|b)", "ab", false},
      {"(a|b", "b", true},
      {"(a]", "a", true},
      {"(a]", "", false},
      {"[a)", "", true},
      {"(a|)", "a", true},
      {"(a|)", "", false},
      {"x()", "x", true},
      {"x[]", "x", true},
      {R"(a\(b)", "a(b", true},
      {R"(a\)", "a", true},
      {"{to} go", "to go", true},
      {"{to} go", "go", false},
      {"go", "go  \t", true},
      {"go", " go", false},
      {"House", "house", false},
      {"to [really] go", "to go", true},
      {"to [really] go", "to really go", true},
      {"to [really] go", "toreally go", false},
      {"go [away]", "go", true},
      {"go [away]", "go away", true},
      {"go [away]", "goaway", false},
      {"to (go)", "to go", true},
      {"to (go)", "togo", false},
      {"to(go)", "togo", true},
      {"to(go)", "to go", false},
      {"a b", "a\tb", true},
      {"a b",
       "a\xA0"
       "b",
       true},
      {"a b", "ab", false},
      {"[the] [old] man", "the man", true},  // a lone blank is its own trailing blank
      {"[the] [old] man", "the old man", true},
      {"[the] [old] man", "man", true},
      {"[the] [old] man", "theman", false},
      {"(a) ( b)", "a b", true},
      {R"(\{x\})", "{x}", true},
      {R"(\{x\})", "x", false},
      {"a\\ \\ b", "a  b", true},  // escaped blanks inside a literal each need a blank
      {"a\\ \\ b", "a b", false},
      {"a( )", "a", true},  // a lone blank at the end of the text
      {"(a|ab)c", "abc", true},
      {"[a][a][a]b", "aab", true},
      {"[a][a][a]b", "aaaab", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchExpression(c.text, c.expression), c.matches) << c.expression << " ~ " << c.text;

  // Parsed once and matched against several texts, which must give the same answers as the
  // function that takes the expression as text.
  const ParsedPattern parsed("{to} (go|walk) [away]");
  EXPECT_TRUE(parsed.Matches("to walk away"));
  EXPECT_TRUE(parsed.Matches("to go"));
  EXPECT_FALSE(parsed.Matches("go"));
  EXPECT_FALSE(parsed.Matches("to run"));
}

TEST(PatternTest, AnEscapedTextStandsForItselfAlone) {
  TextList list;
  // The texts hold unbalanced brackets, bars, braces and a backslash at the very end, which would
  // be lost if it were not escaped itself.
  for (const std::string text : {"to (go)", "a|b", "[x] {y}", "back\\slash\\", "))((", "plain"}) {
    const std::string escaped = EscapePatternChars(text);
    EXPECT_TRUE(MatchExpression(text, escaped)) << escaped;
    ExpandVariants(escaped, list);
    // Comparing the whole list shows that the escaped brackets and bars form no groups: exactly
    // one variant comes out, equal to the text.
    EXPECT_EQ(list, TextList{text}) << escaped;
    EXPECT_EQ(UnescapedText(escaped), text);
  }
  EXPECT_FALSE(MatchExpression("to go", EscapePatternChars("to (go)")));
  EXPECT_EQ(UnescapedText("a\\\\b\\"), "a\\b");  // an escaped backslash stays, a lone one at the end goes
}

TEST(PatternTest, ManyOptionalGroupsStayPolynomial) {
  // Without merging equal states this would follow 2^n states. 45 words make a text too long for one word of bits.
  for (const int n : {30, 45}) {
    std::string expression;
    for (int i = 0; i < n; ++i) expression += "[a] ";
    expression += "b";
    std::string text;
    // One word fewer than there are optional groups, so one group must be skipped and many choices
    // lead to the same place. With the final b the text has 59 characters for 30 groups and 89 for
    // 45.
    for (int i = 1; i < n; ++i) text += "a ";
    EXPECT_TRUE(MatchExpression(text + "b", expression)) << n;
    EXPECT_FALSE(MatchExpression(text + "c", expression)) << n;
    // Two more words make n + 1, one more than the groups can take, so this must fail after the
    // many ways to place them are used up.
    EXPECT_FALSE(MatchExpression(text + "a a b", expression)) << n;
  }
}

TEST(PatternTest, ExpandVariants) {
  EXPECT_EQ(Variants(""), TextList{""});
  // Leaving an optional group out comes before taking it, and the leftmost choice changes slowest.
  // The first two entries skip the a, and the blank left at their start is trimmed.
  EXPECT_EQ(Variants("[a] (b|c)"), (TextList{"b", "c", "a b", "a c"}));
  EXPECT_EQ(Variants("{to} (go|walk) [away]"), (TextList{"to go", "to go away", "to walk", "to walk away"}));
  EXPECT_EQ(Variants("a|b"), TextList{"a"});
  // There are nine raw spellings, three for the first group times three for the second. Duplicates
  // go and the first of each stays, so four remain in their original order.
  EXPECT_EQ(Variants("(a|a|b)[c|c]"), (TextList{"a", "ac", "b", "bc"}));
  EXPECT_EQ(Variants("(x|X)"), (TextList{"x", "X"}));  // case-sensitive duplicates
  EXPECT_EQ(Variants("[[a]]"), (TextList{"", "a"}));
  EXPECT_EQ(Variants("(a|b)((c|d)e|f)"), (TextList{"ace", "ade", "af", "bce", "bde", "bf"}));
  // Each of these is listed and, as the next test shows, accepted.
  EXPECT_EQ(Variants("[the] [old] man"), (TextList{"man", "old man", "the man", "the old man"}));
  EXPECT_EQ(Variants("(a) ( b)"), TextList{"a b"});
  EXPECT_EQ(Variants(R"(\{x\})"), TextList{"{x}"});
  EXPECT_EQ(Variants(R"(a\\b)"), TextList{R"(a\b)"});
  // Blanks are merged after the parts are joined: the tab before the group and the A0 inside it
  // become one space, and the tab is trimmed when the group is skipped.
  EXPECT_EQ(Variants("x\t[\xA0y]"), (TextList{"x", "x y"}));
  for (const std::string expression : {"[the] [old] man", "(a) ( b)", R"(\{x\})"}) {
    for (const std::string& variant : Variants(expression))
      EXPECT_TRUE(MatchExpression(variant, expression)) << variant;
  }
}

TEST(PatternTest, ExpandVariantsWithALimitGivesTheStartOfTheList) {
  for (const std::string expression : {"[a] [b] [c] (d|e)", "(a|a|a|b|b|c)(x|x|y)", "([a]|[a]|b) [c|c]"}) {
    const TextList all = Variants(expression);
    // The expressions have 16, 18 and 15 raw spellings, so the limits run from nothing, through
    // cuts among the duplicates, to well past the end.
    for (std::size_t limit = 0; limit <= 40; ++limit) {
      TextList some;
      ExpandVariants(expression, some, limit);
      // This is an upper bound only. A limited list may come out shorter than its limit, but what
      // it holds must be the beginning of the full list.
      ASSERT_LE(some.size(), std::min(limit, all.size())) << expression << " " << limit;
      EXPECT_TRUE(std::equal(some.begin(), some.end(), all.begin())) << expression << " " << limit;
      if (limit >= 40) {
        EXPECT_EQ(some, all);
      }
    }
  }
}

// Alternatives add up, parts side by side multiply, and an optional group adds one for leaving it
// out. For [a] [a] that is 2 times 2, although the list has just three entries, since taking
// either word alone reads the same.
TEST(PatternTest, CountSpellingsCountsBeforeDuplicatesGoWithoutExpanding) {
  const std::pair<const char*, std::uint64_t> cases[] = {
      {"", 1}, {"a", 1}, {"(a|b)", 2}, {"[a] (b|c)", 4}, {"[a] [a]", 4}, {"(a|a|b)[c|c]", 9}, {"x()", 1},
  };
  for (const auto& [expression, count] : cases) {
    EXPECT_EQ(CountSpellings(expression), count) << expression;
    EXPECT_GE(count, Variants(expression).size()) << expression;
  }
  std::string many;
  for (int i = 0; i < 70; ++i) many += "[w] ";
  // Seventy optional words have 2^70 spellings, more than 64 bits hold, so the count stops at the
  // largest value and does not wrap around.
  EXPECT_EQ(CountSpellings(many), std::numeric_limits<std::uint64_t>::max());
  // The inner a has one spelling and each of the 100,000 optional levels adds one.
  EXPECT_EQ(CountSpellings(std::string(100'000, '[') + "a"), 100'001u);  // nesting costs no stack
}

// Replays given answers in order and records the bound of each request, so a test can check both
// the result and the sequence of draws. Once the answers run out it gives 0, which skips an
// optional group or takes the first alternative. Answers aren't checked against the bound, so a
// script must keep each one below its n.
class ScriptedRandom : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<int> answers) : answers_(std::move(answers)) {}
  int Random(int n) override {
    Asked.push_back(n);
    return next_ < answers_.size() ? answers_[next_++] : 0;
  }
  std::vector<int> Asked;

 private:
  std::vector<int> answers_;
  std::size_t next_ = 0;
};

TEST(PatternTest, RandomVariantDrawsInOrder) {
  // The 1 takes the optional group, the 0 picks its single alternative and the 2 picks d. The draw
  // among one alternative is still made, which is why a 1 stands in the recorded bounds.
  ScriptedRandom taken({1, 0, 2});
  EXPECT_EQ(RandomVariant("[a] (b|c|d)", taken), "a d");
  EXPECT_EQ(taken.Asked, (std::vector<int>{2, 1, 3}));

  ScriptedRandom skipped({0, 1});
  EXPECT_EQ(RandomVariant("[a] (b|c|d)", skipped), "c");
  // A skipped group asks for nothing inside it, so its single alternative is missing from the
  // bounds.
  EXPECT_EQ(skipped.Asked, (std::vector<int>{2, 3}));

  ScriptedRandom nested({1, 0, 1, 1, 0});
  EXPECT_EQ(RandomVariant("x [(p|q) [r]] y", nested), "x q r y");
  EXPECT_EQ(nested.Asked, (std::vector<int>{2, 1, 2, 2, 1}));

  ScriptedRandom none({});
  EXPECT_EQ(RandomVariant("", none), "");
  EXPECT_EQ(RandomVariant(R"(\{x\}  [y])", none), "{x}");
  EXPECT_TRUE(none.Asked.size() == 1);
}

// --- Against the algorithm as written: plain recursion over lists of states and strings, no merging -----------

bool IsBlankChar(char c) {
  return BlankChars.find(c) != std::string_view::npos;
}

// Pos is the position, from 1, of the next character to read. AtBoundary is true at the start and
// after a literal that ended in a blank; there, a blank that begins the next literal needs none in
// the text.
struct RefState {
  std::size_t Pos;
  bool AtBoundary;
};

// Past the end this gives the null character, so a null in an expression matches there and Pos can
// move beyond the end.
char RefAt(std::string_view text, std::size_t pos) {
  return pos >= 1 && pos <= text.size() ? text[pos - 1] : '\0';
}

// Matches one literal and moves s along; after a failure s is left partly moved and must be thrown
// away. For [the] [old] man and the text "the man", the lone blank after the first group uses up
// the blank at position 4 and sets the boundary. With the second group skipped, the blank that
// begins the last literal then needs nothing, and man is read from position 5.
bool RefLiteral(std::string_view text, const std::string& lit, RefState& s) {
  std::size_t i = 1;
  if (IsBlankChar(lit[0])) {
    if (IsBlankChar(RefAt(text, s.Pos))) {
      ++s.Pos;
      if (lit.size() == 1) s.AtBoundary = true;
    } else if (!s.AtBoundary) {
      // A lone blank also matches at the end of the text, without moving. This is why a( ) accepts
      // a.
      if (lit.size() == 1 && RefAt(text, s.Pos) == '\0') {
        s.AtBoundary = true;
        return true;
      }
      return false;
    }
    i = 2;
  }
  for (; i <= lit.size(); ++i, ++s.Pos) {
    const char c = lit[i - 1];
    const char d = RefAt(text, s.Pos);
    if (!IsBlankChar(c)) {
      if (d != c) return false;
      // An ordinary character ends the boundary, so the next leading blank has to find a real one.
      s.AtBoundary = false;
    } else if (i == lit.size()) {
      // A blank at the end of the literal also matches the end of the text, whereas one in the
      // middle needs a blank of its own.
      if (!IsBlankChar(d) && d != '\0') return false;
      s.AtBoundary = true;
    } else if (!IsBlankChar(d)) {
      return false;
    }
  }
  return true;
}

// Returns the states reachable after the part, with duplicates kept. Their number can grow
// exponentially, so this is meant for the short random expressions below.
std::vector<RefState> RefMatchPart(std::string_view text, const PatternPart& part, RefState s) {
  std::vector<RefState> out;
  // The state for leaving the group out is stored first, before RefLiteral can change s.
  if (part.Has(pfOptional)) out.push_back(s);
  if (part.Has(pfLiteral)) {
    if (RefLiteral(text, part.Text, s)) out.push_back(s);
  } else if (part.Has(pfGroup)) {
    for (const PatternPart& alternative : part.Parts) {
      for (RefState x : RefMatchPart(text, alternative, s)) out.push_back(x);
    }
  } else {
    // Each child starts from the states its predecessor left. Once none are left the list stays
    // empty, which is the answer for no match, while a sequence without children returns s
    // unchanged.
    std::vector<RefState> cur{s};
    for (const PatternPart& child : part.Parts) {
      std::vector<RefState> next;
      for (RefState x : cur) {
        for (RefState y : RefMatchPart(text, child, x)) next.push_back(y);
      }
      cur = next;
    }
    out.insert(out.end(), cur.begin(), cur.end());
  }
  return out;
}

bool RefMatch(std::string_view text, std::string_view expression) {
  PatternPart sequence;
  ParsePattern(expression, sequence.Parts);
  // The top-level parts sit under one part that is neither literal nor group, so they are matched
  // as a sequence. Starting at a boundary lets a leading blank of the expression match nothing.
  for (RefState s : RefMatchPart(text, sequence, {1, true})) {
    while (s.Pos <= text.size() && IsBlankChar(text[s.Pos - 1])) ++s.Pos;
    // One state that reaches the end, with trailing blanks skipped, is enough; a null in the
    // expression may have carried it further than the end.
    if (s.Pos > text.size()) return true;
  }
  return false;
}

// Takes the spelling so far as x and returns it continued in each possible way. Order matters,
// since the results are compared as lists: first without the optional group, then its alternatives
// from left to right.
TextList RefExpandPart(const PatternPart& part, const std::string& x) {
  TextList out;
  if (part.Has(pfOptional)) out.push_back(x);
  if (part.Has(pfLiteral)) {
    out.push_back(x + part.Text);
  } else if (part.Has(pfGroup)) {
    for (const PatternPart& alternative : part.Parts) {
      for (std::string& y : RefExpandPart(alternative, x)) out.push_back(std::move(y));
    }
  } else {
    TextList cur{x};
    for (const PatternPart& child : part.Parts) {
      TextList next;
      for (const std::string& y : cur) {
        for (std::string& z : RefExpandPart(child, y)) next.push_back(std::move(z));
      }
      cur = std::move(next);
    }
    out.insert(out.end(), cur.begin(), cur.end());
  }
  return out;
}

TextList RefVariants(std::string_view expression) {
  PatternPart sequence;
  ParsePattern(expression, sequence.Parts);
  TextList out;
  std::unordered_set<std::string> seen;
  // Cleaning waits until the spelling is complete, because neighbouring parts can each bring a
  // blank: (a) ( b) is joined with two and listed with one. The casts to unsigned char in the
  // trimming keep bytes above 127 from counting as negative and being cut off.
  for (const std::string& raw : RefExpandPart(sequence, "")) {
    std::string clean;
    for (const char c : raw) {
      if (!IsBlankChar(c)) {
        clean += c;
      } else if (clean.empty() || clean.back() != ' ') {
        clean += ' ';
      }
    }
    while (!clean.empty() && static_cast<unsigned char>(clean.back()) <= 32) clean.pop_back();
    while (!clean.empty() && static_cast<unsigned char>(clean.front()) <= 32) clean.erase(0, 1);
    // The insertion fails for a text already seen, so the first occurrence keeps its place.
    if (seen.insert(clean).second) out.push_back(clean);
  }
  return out;
}

// The length can be anything from 0 to maxLength, both included. The alphabet must not be empty,
// or the upper bound of the index would wrap around.
std::string RandomText(std::mt19937& random, std::string_view alphabet, std::size_t maxLength) {
  std::string text(std::uniform_int_distribution<std::size_t>(0, maxLength)(random), ' ');
  for (char& c : text) c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
  return text;
}

bool HasEscapedBlank(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    // IsEscaped counts from 1, hence the i + 1.
    if (IsBlankChar(line[i]) && IsEscaped(line, static_cast<long>(i + 1))) return true;
  }
  return false;
}

TEST(PatternTest, EveryListedVariantIsAccepted) {
  // A fixed seed gives the same lines on each run with the same standard library, so a failure can
  // be repeated.
  std::mt19937 random(20240601);
  const std::string alphabet = "ab \t\xA0()[]|{}\\";
  int checked = 0;
  for (int i = 0; i < 4000; ++i) {
    const std::string line = RandomText(random, alphabet, 16);
    // Escaped blanks are the exception to the rule: two of them in a literal each need a blank in
    // the text, but the listed variant has them merged into one and would not be accepted.
    if (HasEscapedBlank(line)) continue;
    ++checked;
    for (const std::string& variant : Variants(line)) {
      ASSERT_TRUE(MatchExpression(variant, line)) << "line «" << line << "» variant «" << variant << "»";
    }
  }
  // Guards against a test that passes because nearly all lines were skipped.
  EXPECT_GT(checked, 2000);
}

TEST(PatternTest, AgreesWithTheUnmergedAlgorithm) {
  // A text of up to 61 characters and a longer one hold their states differently; trailing blanks lengthen
  // a text without changing what it should match. A '\0' in an expression matches past the end of the text.
  std::mt19937 random(7);
  const std::string alphabet = "ab \t()[]|{}\\"s + '\0';
  const std::string padding(60, ' ');
  for (int i = 0; i < 3000; ++i) {
    const std::string line = RandomText(random, alphabet, 14);
    const TextList variants = Variants(line);
    // Compared as whole lists, so the order and the choice of the duplicate that stays must agree
    // too.
    ASSERT_EQ(variants, RefVariants(line)) << line;
    const ParsedPattern parsed(line);
    for (int j = 0; j < 6; ++j) {
      const std::string shortText = RandomText(random, "ab \t"s + '\0', 6);
      // Random texts seldom match, so the first variant is tried as well. The list has at least
      // one entry, an empty text if need be, so front() is valid. The padding brings the
      // six-character texts to 66 characters.
      for (const std::string& text : {shortText, shortText + padding, variants.front() + padding}) {
        ASSERT_EQ(parsed.Matches(text), RefMatch(text, line)) << "line «" << line << "» text «" << text << "»";
      }
    }
  }
}

// --- Deep inputs: no recursion per character or nesting level -------------------------------------------------

TEST(PatternTest, DeepInputsDoNotExhaustTheStack) {
  constexpr std::size_t kDepth = 100'000;
  ScriptedRandom random({});

  const std::string opens(kDepth, '(');
  EXPECT_EQ(Parsed(opens), "");
  EXPECT_TRUE(MatchExpression("", opens));
  EXPECT_EQ(Variants(opens), TextList{""});
  EXPECT_EQ(RandomVariant(opens, random), "");

  const std::string backslashes(kDepth, '\\');
  // The count is even, so the backslashes pair up and the x is not escaped. The last backslash has
  // an odd number before it and is.
  EXPECT_FALSE(IsEscaped(backslashes + "x", kDepth + 1));
  EXPECT_TRUE(IsEscaped(backslashes, kDepth));
  EXPECT_EQ(NormalizeExpression(backslashes), backslashes);
  EXPECT_TRUE(MatchExpression(std::string(kDepth / 2, '\\'), backslashes));
  EXPECT_EQ(Variants(backslashes), TextList{std::string(kDepth / 2, '\\')});

  const std::string nested = opens + "a";
  {
    Pattern parts;
    ParsePattern(nested, parts);
    // Just the single outer group is checked, because Dump would recurse through all the levels.
    ASSERT_EQ(parts.size(), 1U);
  }  // freed here, as deep as it was built
  EXPECT_TRUE(MatchExpression("a", nested));
  EXPECT_FALSE(MatchExpression("b", nested));
  EXPECT_EQ(Variants(nested), TextList{"a"});
  // The script is empty, so each level draws 0 and takes its only alternative, down to the a.
  EXPECT_EQ(RandomVariant(nested, random), "a");

  const std::string closed = opens + "a" + std::string(kDepth, ')') + "b";
  // The closing brackets must lead back to the top level, or the b after them would not be read as
  // part of the expression.
  EXPECT_TRUE(MatchExpression("ab", closed));

  const std::string optional = std::string(kDepth, '[') + "a";
  EXPECT_TRUE(MatchExpression("", optional));
  EXPECT_TRUE(MatchExpression("a", optional));
  // There are 100,001 raw spellings, one for skipping at each level and one for the a, but just
  // two different texts.
  EXPECT_EQ(Variants(optional), (TextList{"", "a"}));
  TextList limited;
  ExpandVariants(optional, limited, 1);
  EXPECT_EQ(limited, TextList{""});
}

}  // namespace
}  // namespace nalo
