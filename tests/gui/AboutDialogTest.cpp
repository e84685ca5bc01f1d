// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main/AboutDialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "../core/PairFixture.h"
#include "GuiTestUtil.h"
#include "core/interface/AboutInfo.h"

namespace nalo {
namespace {

namespace fs = std::filesystem;

// Checks the About dialog's layout and links against a made-up interface language and
// documentation folder. The fixture fills the state with texts and files, Translator and
// Documentation change the credits, and each test then builds dialogs from that state. A dialog
// lays itself out when constructed, so the credits must be set first, and a dialog built earlier
// keeps its measures for comparison. Opened addresses and errors are collected in the scripted
// messages.
class AboutDialogTest : public test::PairFixture {
 protected:
  AboutDialogTest() {
    // Must come before the SetText calls, because assign replaces the whole table and would wipe
    // texts already set.
    state.Interface.TextTable.assign(240, "");
    test::SetText(state.Interface, TextId::AboutTitle, "About");
    test::SetText(state.Interface, TextId::ButtonClose, "Close");
    test::SetText(state.Interface, TextId::AboutTranslatorBefore, "Translated by");
    test::SetText(state.Interface, TextId::AboutNoDocumentation, "No documentation");
    test::SetText(state.Interface, TextId::AboutLicence, "Free software under the GPL");
    fs::create_directories(home / "doc_en");
    // The home page link opens this page, and F1 opens the one written below.
    test::WriteBytes(home / "doc_en/index.htm", "<html>");
    test::WriteBytes(home / "doc_en/dabout.htm", "<html>");
  }
  // An empty name takes the translator's row away; an empty link keeps the name but offers nothing
  // to click.
  void Translator(const std::string& name, const std::string& link) {
    test::SetText(state.Interface, TextId::AboutTranslator, name);
    test::SetText(state.Interface, TextId::AboutTranslatorLink, link);
  }
  // The lines of info are the version, the author and the author's link, and later ones may be
  // left out. This also selects doc_en again, which a test may have cleared.
  void Documentation(std::string_view info) {
    state.Interface.DocFolder = "doc_en";
    test::WriteBytes(home / "doc_en/info.txt", info);
  }

  // Records what the dialog asks to open, so that clicks can be checked without starting a browser
  // or mail program.
  test::ScriptedMessages messages;
};

TEST_F(AboutDialogTest, EachMissingCreditTakesOneRowOffTheFoot) {
  Translator("Anna", "");
  Documentation("1.0\nBen\n");
  AboutDialog full(state, messages);
  const int pitch = full.RowPitch();
  EXPECT_GE(pitch, 30);
  // The dialog is never shown, so isVisible would be false for every label; isVisibleTo tells
  // whether it would appear along with the dialog.
  EXPECT_TRUE(full.TranslatorLabel->isVisibleTo(&full));
  EXPECT_TRUE(full.DocAuthorLabel->isVisibleTo(&full));
  EXPECT_EQ(full.DocVersionLabel->y(), full.TranslatorLabel->y() + pitch);
  // The licence notice follows the product information, above the rows.
  EXPECT_EQ(full.LicenseLabel->text(), "Free software under the GPL");
  EXPECT_GT(full.LicenseLabel->y(), full.InfoLabel->geometry().bottom());
  EXPECT_LT(full.LicenseLabel->geometry().bottom(), full.HomePageLabel->y());

  Documentation("1.0");  // a version alone keeps the author's row
  EXPECT_EQ(AboutDialog(state, messages).height(), full.height());

  // The files stay on disk; an empty folder name alone means that there is no documentation.
  state.Interface.DocFolder.clear();
  AboutDialog noDocs(state, messages);
  // Only the author's row goes. The version's row remains to say that there is no documentation,
  // and the button moves up by one pitch.
  EXPECT_EQ(noDocs.height(), full.height() - pitch);
  EXPECT_EQ(noDocs.OkButton->y(), full.OkButton->y() - pitch);
  EXPECT_EQ(noDocs.DocVersionLabel->text(), "No documentation");
  EXPECT_FALSE(noDocs.DocAuthorLabel->isVisibleTo(&noDocs));

  Translator("", "");
  AboutDialog neither(state, messages);
  EXPECT_EQ(neither.height(), full.height() - 2 * pitch);
  EXPECT_FALSE(neither.TranslatorLabel->isVisibleTo(&neither));
  // With the translator's row gone, the version's row moves up into its place.
  EXPECT_EQ(neither.DocVersionLabel->y(), full.TranslatorLabel->y());
  EXPECT_LT(neither.DocVersionLabel->geometry().bottom(), neither.OkButton->y());
}

TEST_F(AboutDialogTest, LinksOpenThroughTheDesktopAndF1OpensItsPage) {
  Translator("Anna", "https://example.org/anna");
  Documentation("1.0\nBen\nmailto:ben@example.org\n");
  AboutDialog form(state, messages);
  EXPECT_EQ(form.windowTitle(), "About");
  // Qt marks a button's shortcut letter with an ampersand in its text, which is removed before
  // comparing.
  EXPECT_EQ(form.OkButton->text().remove('&'), "Close");
  EXPECT_TRUE(form.TranslatorLabel->text().startsWith("Translated by Anna"));

  QTest::mouseClick(form.TranslatorLabel, Qt::LeftButton);  // a secure address isn't offered
  EXPECT_TRUE(messages.Opened.empty());
  // Underlining marks a credit that can be clicked, so the translator's stays plain while the
  // author's mailto link has it.
  EXPECT_FALSE(form.TranslatorLabel->font().underline());
  EXPECT_TRUE(form.DocAuthorLabel->font().underline());
  EXPECT_EQ(form.DocAuthorLabel->toolTip(), "mailto:ben@example.org");
  QTest::mouseClick(form.DocAuthorLabel, Qt::LeftButton);
  QTest::mouseClick(form.HomePageLabel, Qt::LeftButton);
  QTest::keyClick(&form, Qt::Key_F1);
  // The list is compared in order: the author's link, the home page, then the F1 page, with no
  // entry for the click on the translator.
  EXPECT_EQ(messages.Opened,
            (std::vector<QUrl>{QUrl("mailto:ben@example.org"),
                               QUrl::fromLocalFile(QString::fromStdString((home / "doc_en/index.htm").string())),
                               QUrl::fromLocalFile(QString::fromStdString((home / "doc_en/dabout.htm").string()))}));
  EXPECT_TRUE(messages.Errors.empty());
}

}  // namespace
}  // namespace nalo
