// SPDX-License-Identifier: GPL-3.0-or-later
// The examples of expression lines that the help pages show, checked against the engine: the entry editor makes
// the stored line of what was typed, the entry list sorts it by its plain form, and a test accepts and refuses
// the answers that the pages say it does.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../core/TestUtil.h"
#include "ExampleFile.h"
#include "core/data/Entry.h"
#include "core/data/Language.h"
#include "core/matching/AnswerCheck.h"
#include "core/matching/ExpressionEditing.h"
#include "core/pattern/Pattern.h"
#include "core/text/CodePage.h"

namespace nalo::test {
namespace {

namespace fs = std::filesystem;
using doc::Example;
using doc::ExampleGroup;

std::vector<ExampleGroup> Groups() {
  return doc::ReadExamples(ReadBytes(NALO_DOC_EXAMPLES));
}

// The example's text as the program stores it.
std::string Stored(const std::string& utf8) {
  const std::optional<std::string> bytes = EncodeFromUtf8(utf8);
  EXPECT_TRUE(bytes) << utf8 << " doesn't fit Windows-1252";
  return bytes.value_or("");
}

TextList StoredList(const std::vector<std::string>& values) {
  TextList list;
  for (const std::string& value : values) list.push_back(Stored(value));
  return list;
}

// A language with the example's rules, as the language editor takes them from its three fields.
Language RulesOf(const Example& example) {
  Language lang;
  lang.Name = "Example";
  lang.OmitExpressions = StoredList(example.Values("omit"));
  lang.EqualWordsFromLines(StoredList(example.Values("words")));
  lang.EqualChars = StoredList(example.Values("chars"));
  return lang;
}

TEST(ExpressionExamples, DoWhatThePagesSay) {
  const std::vector<ExampleGroup> groups = Groups();
  ASSERT_FALSE(groups.empty());
  for (const ExampleGroup& group : groups) {
    for (const Example& example : group.Examples) {
      SCOPED_TRACE("expression-examples.txt line " + std::to_string(example.FirstLine));
      const Language lang = RulesOf(example);
      const TextList lines = StoredList(example.Values("line"));

      // The entry editor: the typed line is tidied when its field is left, the omit words get their braces (the
      // user answering Yes), and OK stores it in canonical form.
      for (const std::string& typed : example.Values("typed")) {
        ASSERT_EQ(lines.size(), 1u);
        const std::string tidied = NormalizeExpressionLine(lang, Stored(typed), true);
        EXPECT_EQ(CanonicalExpressions(lang, {lang.MarkOmitExpressions(tidied)}), lines) << typed;
      }
      for (const std::string& sort : example.Values("sort")) {
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(PlainExpression(lines[0]), Stored(sort));
      }

      // A test: the typed answer is prepared with the language's rules and judged against the entry's lines.
      Entry entry;
      entry.SetLines(EntryField::Expressions1, lines);
      for (const std::string& answer : example.Values("yes"))
        EXPECT_TRUE(EntryMatches(entry, PrepareTypedText(lang, Stored(answer)), 1, true)) << "refused: " << answer;
      for (const std::string& answer : example.Values("no"))
        EXPECT_FALSE(EntryMatches(entry, PrepareTypedText(lang, Stored(answer)), 1, true)) << "accepted: " << answer;
    }
  }
}

// Every example line appears on the guide page of every documentation language, so none is written but not shown.
TEST(ExpressionExamples, AreShownOnTheGuideOfEveryLanguage) {
  const std::vector<ExampleGroup> groups = Groups();
  for (const char* language : {"doc_en", "doc_de"}) {
    const std::string page = ReadBytes(fs::path(NALO_BUILD_FOLDER) / language / "patterns.htm");
    for (const ExampleGroup& group : groups)
      for (const Example& example : group.Examples)
        for (const std::string& line : example.Values("line"))
          EXPECT_NE(page.find("<code>" + doc::EscapeHtml(line) + "</code>"), std::string::npos)
              << language << ": line " << example.FirstLine << " (" << group.Name << ")";
  }
}

TEST(ExpressionExamples, FileErrorsNameTheirLine) {
  EXPECT_THROW(doc::ReadExamples("line x\n"), std::runtime_error);                // before any group
  EXPECT_THROW(doc::ReadExamples("= g\nyes x\n"), std::runtime_error);            // no line
  EXPECT_THROW(doc::ReadExamples("= g\nline x\nmaybe y\n"), std::runtime_error);  // unknown field
  try {
    doc::ReadExamples("# c\n= g\nline x\n\nyes y\n");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("line 5"), std::string::npos) << e.what();
  }
  const std::vector<ExampleGroup> groups = doc::ReadExamples("= g\nline a b\nline c\nno d\n\nline e\r\n");
  ASSERT_EQ(groups.size(), 1u);
  ASSERT_EQ(groups[0].Examples.size(), 2u);
  EXPECT_EQ(groups[0].Examples[0].Values("line"), (std::vector<std::string>{"a b", "c"}));
  EXPECT_EQ(groups[0].Examples[1].Values("line"), (std::vector<std::string>{"e"}));
}

}  // namespace
}  // namespace nalo::test
