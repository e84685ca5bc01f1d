// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/interface/AboutInfo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TestUtil.h"
#include "core/interface/InterfaceTexts.h"

namespace nalo::test {
namespace {

namespace fs = std::filesystem;

// Plans the About box from interface texts and a documentation folder held in a temporary program
// folder, and checks the planned lines, links and size. The fixture fills the text table and
// writes an index page but chooses no documentation language, so a test starts without
// documentation. Tests then change the translator, the folder name or info.txt and call Plan
// again. Nothing is carried over between plans, so each change shows only in the next one.
class AboutInfoTest : public ::testing::Test {
 protected:
  AboutInfoTest() : texts(home.Path()) {
    texts.TextTable.assign(240, "");
    SetText(texts, TextId::AboutVersion, "Version");
    SetText(texts, TextId::AboutFileVersion, "File version");
    SetText(texts, TextId::AboutHomePage, "Home page");
    SetText(texts, TextId::AboutProductInfoBefore, "This is ");
    SetText(texts, TextId::AboutProductInfoAfter, ", a trainer.");
    SetText(texts, TextId::AboutTranslatorBefore, "Translated by");
    SetText(texts, TextId::AboutTranslatorAfter, "(thanks)");
    SetText(texts, TextId::AboutDocAuthorBefore, "Written by");
    SetText(texts, TextId::AboutDocAuthorAfter, "(thank you)");
    SetText(texts, TextId::AboutNoDocumentation, "No documentation");
    SetText(texts, TextId::AboutDocVersion, "Documentation version");
    fs::create_directories(home / "doc_en");
    WriteBytes(home / "doc_en/index.htm", "<html>");
  }

  void Translator(const std::string& name, const std::string& link) {
    SetText(texts, TextId::AboutTranslator, name);
    SetText(texts, TextId::AboutTranslatorLink, link);
  }
  // Chooses the documentation folder as well as writing its info.txt. The first line of the file
  // is the version, the second the author and the third the author's link. The bytes are written
  // as given, so a test controls line ends and zero bytes.
  void DocInfo(std::string_view bytes) {
    texts.DocFolder = "doc_en";
    WriteBytes(home / "doc_en/info.txt", bytes);
  }
  AboutInfo Plan() const { return PlanAboutBox(texts); }

  // Must stay declared before texts: members are built in declaration order, and texts takes its
  // path from home.
  TempFolder home;
  InterfaceTexts texts;
};

TEST(AboutInfo, LinkPrefixesAreExactlyPlainWebAndMail) {
  // The prefix alone is enough; nothing needs to follow the colon.
  for (const char* link : {"http://example.org", "http:", "mailto:a@example.org", "mailto:"})
    EXPECT_TRUE(BeginsWithLinkPrefix(link)) << link;
  for (const char* text : {"", "http", "HTTP://example.org", "Http://x", "https://example.org", "mailto", "MAILTO:a",
                           " http://x", "ftp://x", "www.example.org"})
    EXPECT_FALSE(BeginsWithLinkPrefix(text)) << text;
}

TEST_F(AboutInfoTest, VersionLinesAndHomePage) {
  const AboutInfo about = Plan();
  EXPECT_EQ(FileVersionText(), "01-04-0D-01");
  EXPECT_EQ(about.Version, "Version 1.0");
  // The colon and the square brackets come from the planning code, not from the text table.
  EXPECT_EQ(about.FileVersion, "File version: [01-04-0D-01]");
  // No blanks are added here, so the texts bring their own. The credits differ: "Translated by",
  // the name and "(thanks)" are joined with blanks.
  EXPECT_EQ(about.ProductInfo, "This is Nalo, a trainer.");
  EXPECT_TRUE(about.HomePage.empty());  // no documentation language chosen
  texts.DocFolder = "doc_en";
  EXPECT_EQ(Plan().HomePage, home / "doc_en/index.htm");
}

TEST_F(AboutInfoTest, TranslatorCredit) {
  Translator("Anna Berg", "mailto:anna@example.org");
  DocInfo("2.1\r\nBen Ode\r\nhttp://example.org/ben\r\n");
  AboutInfo about = Plan();
  EXPECT_TRUE(about.Translator.Shown);
  EXPECT_EQ(about.Translator.Text, "Translated by Anna Berg (thanks)");
  EXPECT_EQ(about.Translator.Link, "mailto:anna@example.org");
  EXPECT_FALSE(about.DocLinesMoveUp);
  EXPECT_EQ(about.Shrinks, 0);

  // A secure or capitalised address isn't offered; the credit still shows.
  for (const char* link : {"https://example.org", "HTTP://example.org", ""}) {
    Translator("Anna Berg", link);
    about = Plan();
    EXPECT_TRUE(about.Translator.Shown) << link;
    EXPECT_EQ(about.Translator.Link, "") << link;
  }

  // No translator, or the program's author: the line goes and the documentation lines move up one row.
  for (const std::string& name : {std::string(), std::string(kAuthorName)}) {
    Translator(name, "http://example.org");
    about = Plan();
    EXPECT_FALSE(about.Translator.Shown) << name;
    EXPECT_TRUE(about.DocLinesMoveUp);
    // The documentation credit from info.txt is still shown, so the one step comes from the
    // translator's line alone.
    EXPECT_EQ(about.Shrinks, 1);
  }
}

TEST_F(AboutInfoTest, DocumentationCredit) {
  // A named translator keeps that line in place, so Shrinks counts only what the documentation
  // does.
  Translator("Anna", "");
  // Plain LF line ends work like CR LF, and the last line counts without a line end.
  DocInfo("2.1\nBen Ode\nhttp://example.org/ben");
  AboutInfo about = Plan();
  EXPECT_EQ(about.DocVersion, "Documentation version 2.1");
  EXPECT_TRUE(about.DocAuthor.Shown);
  EXPECT_EQ(about.DocAuthor.Text, "Written by Ben Ode (thank you)");
  EXPECT_EQ(about.DocAuthor.Link, "http://example.org/ben");

  // One line: the version alone, the author line stays empty and the dialog keeps its size.
  DocInfo("2.1");
  about = Plan();
  EXPECT_EQ(about.DocVersion, "Documentation version 2.1");
  EXPECT_TRUE(about.DocAuthor.Shown);
  EXPECT_EQ(about.DocAuthor.Text, "");
  EXPECT_EQ(about.Shrinks, 0);

  // The author is the program's author, or nobody: the credit goes.
  for (const std::string& author : {std::string(kAuthorName), std::string()}) {
    // With an empty name the second line exists but is blank, which hides the credit. A file of
    // one line, as above, has no second line and keeps the row, left empty.
    DocInfo("2.1\n" + author + "\nmailto:x@example.org\n");
    about = Plan();
    EXPECT_FALSE(about.DocAuthor.Shown) << author;
    EXPECT_EQ(about.Shrinks, 1);
  }
}

TEST_F(AboutInfoTest, WithoutDocumentationTheDialogShrinksOnceOrTwice) {
  Translator("Anna", "");
  AboutInfo about = Plan();  // no documentation language
  EXPECT_EQ(about.DocVersion, "No documentation");
  EXPECT_FALSE(about.DocAuthor.Shown);
  EXPECT_EQ(about.Shrinks, 1);

  texts.DocFolder = "doc_en";  // chosen, but without info.txt
  EXPECT_EQ(Plan().DocVersion, "No documentation");
  texts.DocFolder = "../doc_en";  // never looked for outside the program folder
  EXPECT_EQ(Plan().DocVersion, "No documentation");

  // Each missing credit takes one step off the height: one for the translator, one for the
  // documentation author.
  Translator("", "");
  EXPECT_EQ(Plan().Shrinks, 2);
}

TEST_F(AboutInfoTest, DamagedInfoShowsWhatItCan) {
  Translator("Anna", "");
  // The length of 15 is needed because the text holds a zero byte; without it the view would end
  // after "Ben", at 9 bytes. Each lone CR ends a line, so the lines are the version, an empty one
  // and the rest.
  DocInfo(std::string_view("2.\x01\xFF\r\rBen\0 rest", 15));
  AboutInfo about = Plan();
  EXPECT_EQ(about.DocVersion, "Documentation version 2.\x01\xFF");
  EXPECT_FALSE(about.DocAuthor.Shown);  // an empty second line
  EXPECT_EQ(about.Shrinks, 1);

  // A huge file is read no further than its start.
  DocInfo(std::string(3 << 20, 'v'));
  about = Plan();
  EXPECT_EQ(about.DocVersion, "Documentation version " + std::string(kDocInfoReadLimit, 'v'));

  // Something that isn't a file is no documentation, and isn't waited on.
  fs::remove(home / "doc_en/info.txt");
  // Opening a pipe for reading normally blocks until a writer comes, and none does here, so a
  // plain open would hang the test. The old file has to be removed first, or mkfifo fails because
  // the name exists.
  ASSERT_EQ(::mkfifo((home / "doc_en/info.txt").c_str(), 0600), 0);
  EXPECT_EQ(Plan().DocVersion, "No documentation");
}

}  // namespace
}  // namespace nalo::test
