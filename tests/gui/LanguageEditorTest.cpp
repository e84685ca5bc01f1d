#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "SelectionFixture.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/dialogs/UiText.h"
#include "gui/languages/LanguageEditor.h"
#include "gui/languages/TryAnswerDialog.h"
#include "gui/widgets/LanguageTextFields.h"

namespace nalo {
namespace {

namespace fs = std::filesystem;
using test::WhenModal;

class LanguageEditorTest : public test::SelectionFixture {
 protected:
  LanguageEditorTest() {
    german.Alphabet = "aAbB";
    german.OmitExpressions = {"der", "die"};
    german.EqualWordsFromLines({"Foto Photo"});
    german.EqualChars = {"s\xDF"};
    german.FontSize = 14;
    german.FontName = "NoSuchFaceHere";
    german.Charset = 238;
  }

  LanguageEditor& Open(bool charsetChoice = false) {
    form = std::make_unique<LanguageEditor>(state, messages, charsetChoice);
    form->show();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    return *form;
  }
  void Select(const Language& lang) {
    form->LanguageCombo->setCurrentIndex(form->LanguageCombo->findText(FromAnsi(lang.Name)));
  }
  // Gives the field the focus and moves it on to another control of the dialog.
  void Leave(QWidget* field) {
    field->setFocus(Qt::TabFocusReason);
    form->LanguageCombo->setFocus(Qt::TabFocusReason);
  }
  // A typed character, also one that no key of a test keyboard produces.
  static void Type(QWidget* field, QChar ch) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(field, &press);
  }
  QString Text(TextId id) const { return UiText(state.Interface, id); }
  QStringList Items(const QComboBox* combo) const {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
  }

  std::unique_ptr<LanguageEditor> form;
};

TEST_F(LanguageEditorTest, OpensWithTheSortedLanguagesOnLanguage1OfThePair) {
  Add("albanian");
  Open();
  EXPECT_EQ(form->windowTitle(), Text(TextId::LanguageEditorTitle));
  EXPECT_EQ(Items(form->LanguageCombo), (QStringList{"albanian", "English", "French", "German"}));
  EXPECT_EQ(form->SelectedLanguage(), &english);
  EXPECT_TRUE(form->AlphabetEdit->isEnabled());
  EXPECT_TRUE(form->EraseLanguageButton->isEnabled());
  EXPECT_EQ(form->LanguageGroup->title(), "English");

  // Without a pair nothing is selected.
  state.Languages.ClearPair();
  Open();
  EXPECT_EQ(form->LanguageCombo->currentIndex(), -1);
  EXPECT_EQ(form->SelectedLanguage(), nullptr);
  EXPECT_FALSE(form->LanguageGroup->isEnabled());
  EXPECT_FALSE(form->AlphabetEdit->isEnabled());
  EXPECT_FALSE(form->EraseLanguageButton->isEnabled());
  EXPECT_TRUE(form->AlphabetEdit->text().isEmpty());
  EXPECT_EQ(form->FontSizeSpin->value(), 10);
  EXPECT_EQ(form->FontNameCombo->currentIndex(), -1);
  EXPECT_EQ(form->NewLanguageButton->height(), form->LanguageCombo->height());
  EXPECT_EQ(form->EraseLanguageButton->height(), form->LanguageCombo->height());
}

TEST_F(LanguageEditorTest, ListsLanguagesInTheEngineOrderOfNamesAndPlacesANewOneThere) {
  Add("\x8Awedish");  // Š
  Add("\xC0rabic");   // À
  Open();
  QStringList expected;
  for (const Language* lang : state.Languages.LanguagesByName()) expected << FromAnsi(lang->Name);
  EXPECT_EQ(Items(form->LanguageCombo), expected);

  messages.Inputs = {QString("Latin")};
  messages.Answers = {kResultYes};
  form->NewLanguageButton->click();
  expected.clear();
  for (const Language* lang : state.Languages.LanguagesByName()) expected << FromAnsi(lang->Name);
  EXPECT_EQ(Items(form->LanguageCombo), expected);
  EXPECT_EQ(form->LanguageCombo->currentText(), "Latin");
}

// Sizes beyond the range that nalo-tool also keeps to stop at its bounds.
TEST_F(LanguageEditorTest, FontSizesStayInTheLanguagesRange) {
  Open();
  Select(german);
  for (const auto& [typed, kept] : {std::pair{500, kMaxFontSize}, {2, kMinFontSize}}) {
    form->FontSizeSpin->setValue(typed);
    Leave(form->FontSizeSpin);
    EXPECT_EQ(german.FontSize, kept) << typed;
  }
}

TEST_F(LanguageEditorTest, TheCharsetRowComesWithTheSwitchAndMakesTheDialog31PixelsHigher) {
  LanguageEditor without(state, messages, false);
  LanguageEditor with(state, messages, true);
  EXPECT_FALSE(without.CharsetCombo->isVisibleTo(&without));
  EXPECT_FALSE(without.CharsetLabel->isVisibleTo(&without));
  EXPECT_TRUE(with.CharsetCombo->isVisibleTo(&with));
  EXPECT_TRUE(with.CharsetLabel->isVisibleTo(&with));
  EXPECT_EQ(with.height() - without.height(), 31);
  EXPECT_EQ(with.LanguageGroup->height() - without.LanguageGroup->height(), 31);
  for (const auto button : {&LanguageEditor::OkButton, &LanguageEditor::CancelButton, &LanguageEditor::HelpButton})
    EXPECT_EQ((with.*button)->y() - (without.*button)->y(), 31);
  EXPECT_EQ(with.CharsetCombo->count(), 19);
  EXPECT_EQ(with.CharsetCombo->itemText(0), "ANSI_CHARSET");
  EXPECT_EQ(with.CharsetCombo->itemText(18), "OEM_CHARSET");
  // The buttons and the charset row stay inside the dialog.
  EXPECT_LE(with.OkButton->geometry().bottom(), with.height());
  EXPECT_LE(with.CharsetCombo->geometry().bottom(), with.LanguageGroup->height());
}

TEST_F(LanguageEditorTest, TheLayoutFollowsTheCaptionsAndTheLanguagesFont) {
  fs::create_directories(home / "lang");
  fs::copy_file(fs::path(NALO_TEST_DATA) / "../../share/lang/de.txt", home / "lang/de.txt");
  ASSERT_TRUE(state.Interface.LoadInterfaceTexts("de.txt"));
  english.Alphabet = std::string(kDefaultAlphabet) + std::string(kDefaultAlphabet);
  german.FontName = "DejaVu Sans";
  german.FontSize = 48;
  german.Alphabet = english.Alphabet;
  Open();

  // Every tab is shown whole, without scroll arrows.
  const QTabBar* tabs = form->RulePages->tabBar();
  for (int i = 0; i < tabs->count(); ++i) EXPECT_LE(tabs->tabRect(i).right(), tabs->width() - 1) << i;
  for (const QToolButton* arrow : tabs->findChildren<QToolButton*>()) EXPECT_FALSE(arrow->isVisible());
  EXPECT_LE(form->LanguageGroup->geometry().right(), form->width() - 1);
  EXPECT_EQ(form->width() - 1 - form->EraseLanguageButton->geometry().right(), form->LanguageCombo->x());
  std::cerr << "GEO " << form->width() << " erase " << form->EraseLanguageButton->geometry().right() << " new "
            << form->NewLanguageButton->geometry().x() << " combo " << form->LanguageCombo->geometry().right() << "\n";

  // The alphabet field is as high as its font needs and shows the alphabet's start.
  Select(english);
  const int small = form->AlphabetEdit->height();
  Select(german);
  EXPECT_GE(form->AlphabetEdit->height(), form->AlphabetEdit->sizeHint().height());
  EXPECT_GT(form->AlphabetEdit->height(), small);
  EXPECT_LT(form->AlphabetEdit->geometry().bottom(), form->RulePages->y());
  EXPECT_LE(form->OkButton->geometry().bottom(), form->height() - 1);
  EXPECT_EQ(form->AlphabetEdit->cursorPosition(), 0);

  // A family that several foundries make is listed once, without the foundry.
  QStringList families = Items(form->FontNameCombo);
  for (const QString& family : families) EXPECT_FALSE(family.endsWith(']')) << family.toStdString();
  for (QString& family : families) family = family.toLower();
  families.removeDuplicates();
  EXPECT_EQ(families.size(), form->FontNameCombo->count());
}

TEST_F(LanguageEditorTest, ShowsTheSelectedLanguageAndKeepsAFontThatTheSystemLacks) {
  Open(true);
  Select(german);
  EXPECT_TRUE(form->LanguageGroup->isEnabled());
  EXPECT_TRUE(form->EraseLanguageButton->isEnabled());
  EXPECT_EQ(form->LanguageGroup->title(), "German");
  EXPECT_EQ(form->AlphabetEdit->Bytes(), "aAbB");
  EXPECT_EQ(form->OmitExpressionsEdit->Lines(), (TextList{"der", "die"}));
  EXPECT_EQ(form->EqualWordsEdit->Lines(), TextList{"Foto Photo"});
  EXPECT_EQ(form->FontSizeSpin->value(), 14);
  EXPECT_EQ(form->CharsetCombo->currentText(), "EASTEUROPE_CHARSET");
  EXPECT_EQ(form->FontNameCombo->currentText(), "NoSuchFaceHere");
  EXPECT_EQ(form->AlphabetEdit->font().pointSize(), 14);
  // East European: the stored byte 0xDF is shown as the character of that code page.
  EXPECT_EQ(form->EqualCharsEdit->toPlainText(), QString::fromUtf8("s\u00DF"));

  Leave(form->FontNameCombo);
  EXPECT_EQ(german.FontName, "NoSuchFaceHere");

  // A character-set number outside the table shows the default set.
  french.Charset = 3;
  Select(french);
  EXPECT_EQ(form->CharsetCombo->currentText(), "DEFAULT_CHARSET");
  EXPECT_EQ(form->LanguageGroup->title(), "French");
  EXPECT_EQ(form->AlphabetEdit->Bytes(), std::string(kDefaultAlphabet));

  form->LanguageCombo->setCurrentIndex(-1);
  EXPECT_FALSE(form->LanguageGroup->isEnabled());
  EXPECT_FALSE(form->EraseLanguageButton->isEnabled());
  EXPECT_TRUE(form->LanguageGroup->title().isEmpty());
  EXPECT_TRUE(form->OmitExpressionsEdit->toPlainText().isEmpty());
  EXPECT_EQ(form->CharsetCombo->currentIndex(), -1);
}

TEST_F(LanguageEditorTest, LeavingAFieldWritesItIntoTheLanguageAndMarksItEvenWithoutChange) {
  Open(true);
  Select(german);
  struct Case {
    const char* name;
    QWidget* field;
  };
  for (const Case& c : {Case{"EAlphabet", form->AlphabetEdit}, Case{"MOmitExpressions", form->OmitExpressionsEdit},
                        Case{"MEqualWords", form->EqualWordsEdit}, Case{"MEqualChars", form->EqualCharsEdit},
                        Case{"CBFontName", form->FontNameCombo}, Case{"EFontSize", form->FontSizeSpin},
                        Case{"CBCharset", form->CharsetCombo}}) {
    german.Changed = false;
    Leave(c.field);
    EXPECT_TRUE(german.Changed) << c.name;
  }
  EXPECT_EQ(german.Alphabet, "aAbB");
  EXPECT_EQ(german.EqualWords.size(), 1u);
  EXPECT_EQ(german.FontName, "NoSuchFaceHere");
  EXPECT_EQ(german.Charset, 238);

  form->AlphabetEdit->setText("xyz");
  form->OmitExpressionsEdit->setPlainText("the\na\n");
  form->EqualWordsEdit->setPlainText("colour color\nalone\n\nmuch a\\ lot");
  form->EqualCharsEdit->setPlainText("e\u00E9\u00E8");
  form->FontSizeSpin->setValue(20);
  form->CharsetCombo->setCurrentIndex(15);
  for (QWidget* field : {static_cast<QWidget*>(form->AlphabetEdit), static_cast<QWidget*>(form->OmitExpressionsEdit),
                         static_cast<QWidget*>(form->EqualWordsEdit), static_cast<QWidget*>(form->FontSizeSpin),
                         static_cast<QWidget*>(form->CharsetCombo)})
    Leave(field);
  EXPECT_EQ(german.Alphabet, "xyz");
  EXPECT_EQ(german.OmitExpressions, (TextList{"the", "a"}));
  EXPECT_EQ(german.EqualWordsToLines(), (TextList{"colour color", "much a\\ lot"}));
  EXPECT_EQ(german.FontSize, 20);
  EXPECT_EQ(german.Charset, 204);
  // Equal chars were not left since the change: the language keeps its own.
  EXPECT_EQ(german.EqualChars, TextList{"s\xDF"});
  EXPECT_FALSE(english.Changed);
}

TEST_F(LanguageEditorTest, AnEmptyAlphabetIsRefusedAndTheStoredOneShownAgain) {
  Open();
  Select(german);
  form->AlphabetEdit->clear();
  Leave(form->AlphabetEdit);
  EXPECT_EQ(messages.Errors, std::vector<QString>{Text(TextId::ErrorNoAlphabet)});
  EXPECT_EQ(form->AlphabetEdit->Bytes(), "aAbB");
  EXPECT_EQ(german.Alphabet, "aAbB");
  EXPECT_FALSE(german.Changed);
}

TEST_F(LanguageEditorTest, FontControlsPreviewAtOnceAndChangeTheLanguageOnlyWhenLeft) {
  german.Alphabet = "\xE1\xE2";
  german.Charset = 0;
  Open(true);
  Select(german);
  EXPECT_EQ(form->AlphabetEdit->text(), QString::fromUtf8("\u00E1\u00E2"));

  form->CharsetCombo->setCurrentIndex(9);  // Greek: the same bytes are alpha and beta
  form->FontSizeSpin->setValue(30);
  EXPECT_EQ(form->AlphabetEdit->text(), QString::fromUtf8("\u03B1\u03B2"));
  for (const QWidget* field : std::initializer_list<const QWidget*>{form->AlphabetEdit, form->OmitExpressionsEdit,
                                                                    form->EqualWordsEdit, form->EqualCharsEdit})
    EXPECT_EQ(field->font().pointSize(), 30) << field->objectName().toStdString();
  EXPECT_EQ(german.Charset, 0);
  EXPECT_EQ(german.FontSize, 14);
  EXPECT_FALSE(german.Changed);

  Leave(form->CharsetCombo);
  EXPECT_EQ(german.Charset, 161);
  EXPECT_EQ(german.Alphabet, "\xE1\xE2");
  EXPECT_EQ(german.FontSize, 14);
}

TEST_F(LanguageEditorTest, AGreekTextEditRefusesWhatWindows1253CantHoldAndKeepsGreekLetters) {
  german.Charset = 161;
  german.EqualChars.clear();
  Open();
  Select(german);
  form->EqualCharsEdit->setFocus(Qt::TabFocusReason);
  for (const QChar refused : {QChar(0x0416), QChar(0x00DF)}) {  // Cyrillic Zhe, sharp s
    Type(form->EqualCharsEdit, refused);
    EXPECT_EQ(form->EqualCharsEdit->Input().LastRefused, refused);
  }
  Type(form->EqualCharsEdit, QChar(0x03BB));  // lambda
  Type(form->EqualCharsEdit, QChar(0x03BC));  // mu
  EXPECT_EQ(form->EqualCharsEdit->toPlainText(), QString::fromUtf8("\u03BB\u03BC"));
  Leave(form->EqualCharsEdit);
  EXPECT_EQ(german.EqualChars, TextList{"\xEB\xEC"});

  // The alphabet field takes the same code page.
  form->AlphabetEdit->setFocus(Qt::TabFocusReason);
  QTest::keyClick(form->AlphabetEdit, Qt::Key_End);
  Type(form->AlphabetEdit, QChar(0x0416));
  Type(form->AlphabetEdit, QChar(0x03C9));  // omega
  EXPECT_EQ(form->AlphabetEdit->Input().LastRefused, QChar(0x0416));
  EXPECT_EQ(form->AlphabetEdit->Bytes(), "aAbB\xF9");
}

TEST_F(LanguageEditorTest, NewMakesTheTypedNameSafeAndAsksWithIt) {
  struct Case {
    const char* typed;
    const char* name;
  };
  for (const Case& c : {Case{"Old:Norse?", "Old_Norse_"}, Case{"Latin.txt", "Latin"}, Case{"Pali.v1.x", "Pali.v1"}}) {
    messages.Questions.clear();
    messages.Inputs = {QString::fromLatin1(c.typed)};
    messages.Answers = {kResultYes};
    Open();
    form->NewLanguageButton->click();
    EXPECT_EQ(messages.InputCaptions.back(), Text(TextId::NewLanguageTitle));
    ASSERT_EQ(messages.Questions.size(), 1u) << c.typed;
    EXPECT_EQ(messages.Questions[0], Text(TextId::ConfirmNewLanguageBefore) + c.name +
                                         Text(TextId::ConfirmNewLanguageAfter) + "\r\n" +
                                         Text(TextId::ConfirmNewLanguageSecondLine));
    Language* created = form->SelectedLanguage();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->Name, c.name);
    EXPECT_TRUE(created->Changed);
    EXPECT_EQ(form->LanguageCombo->currentText(), c.name);
    EXPECT_EQ(form->LanguageGroup->title(), c.name);
    EXPECT_TRUE(form->EraseLanguageButton->isEnabled());
    EXPECT_EQ(state.Languages.IndexOf(created), static_cast<int>(state.Languages.Count()) - 1);
  }
  EXPECT_TRUE(messages.Errors.empty());
  // No file comes into being before the main window saves.
  EXPECT_FALSE(fs::exists(home / "langs"));
}

TEST_F(LanguageEditorTest, NewRefusesATakenOrUnusableNameBeforeAskingAndNoCreatesNothing) {
  // Each refused name leaves the input open; the next typed name is tried.
  messages.Inputs = {QString("GERMAN"), QString("german.dat"), QString("..."), QString(".hidden"), QString("Dutch")};
  messages.Answers = {kResultNo};
  Open();
  form->NewLanguageButton->click();
  EXPECT_EQ(messages.Errors,
            (std::vector<QString>{Text(TextId::RefusedLanguageNameTaken), Text(TextId::RefusedLanguageNameTaken),
                                  Text(TextId::RefusedLanguageNameUnsafe), Text(TextId::RefusedLanguageNameUnsafe)}));
  EXPECT_EQ(messages.Questions, std::vector<QString>{Text(TextId::ConfirmNewLanguageBefore) + "Dutch" +
                                                     Text(TextId::ConfirmNewLanguageAfter) + "\r\n" +
                                                     Text(TextId::ConfirmNewLanguageSecondLine)});
  EXPECT_EQ(state.Languages.Count(), 3u);
  EXPECT_EQ(form->LanguageCombo->count(), 3);
  EXPECT_EQ(form->SelectedLanguage(), &english);  // still language 1 of the pair, as the editor opened

  // Cancel in the input ends quietly.
  messages.Questions.clear();
  messages.Inputs = {std::nullopt};
  form->NewLanguageButton->click();
  EXPECT_TRUE(messages.Questions.empty());
  EXPECT_EQ(state.Languages.Count(), 3u);
}

TEST_F(LanguageEditorTest, EraseRemovesTheSelectedLanguageWithItsPairDataAndUnsetsItInThePair) {
  Table(english, german, "words.dat");
  Table(german, french, "verbs.dat");
  test::WriteBytes(Folder(english, french) / "kept.dat", "x");
  ASSERT_TRUE(state.Languages.WriteLanguageFile(german));
  Open();
  Select(german);
  messages.Answers = {kResultNo};
  form->EraseLanguageButton->click();
  EXPECT_EQ(messages.Questions, std::vector<QString>{Text(TextId::ConfirmEraseLanguageBefore) + "German" +
                                                     Text(TextId::ConfirmEraseLanguageAfter)});
  EXPECT_EQ(state.Languages.Count(), 3u);

  messages.Answers = {kResultYes};
  form->EraseLanguageButton->click();
  EXPECT_TRUE(messages.Errors.empty());
  EXPECT_EQ(state.Languages.FindLanguage("german"), -1);
  EXPECT_EQ(state.Languages.Language1, &english);
  EXPECT_EQ(state.Languages.Language2, nullptr);
  EXPECT_FALSE(fs::exists(home / "data/English/German"));
  EXPECT_FALSE(fs::exists(home / "data/German"));
  EXPECT_FALSE(fs::exists(home / "langs/German.dat"));
  EXPECT_TRUE(fs::exists(home / "data/English/French/kept.dat"));
  EXPECT_EQ(Items(form->LanguageCombo), (QStringList{"English", "French"}));
  EXPECT_EQ(form->SelectedLanguage(), nullptr);
  EXPECT_FALSE(form->LanguageGroup->isEnabled());
  EXPECT_TRUE(form->LanguageGroup->title().isEmpty());
}

TEST_F(LanguageEditorTest, EraseTakesTheItemsOwnLanguageAndReportsAFolderThatStays) {
  // Two languages of one name, as two language files may hold: the item's own language goes, not the first
  // language of that name.
  Language& twin = Add("english");
  test::WriteBytes(Folder(english, french) / "saved.lst", "x");
  Open();
  ASSERT_EQ(Items(form->LanguageCombo), (QStringList{"English", "english", "French", "German"}));
  form->LanguageCombo->setCurrentIndex(1);
  ASSERT_EQ(form->SelectedLanguage(), &twin);
  messages.Answers = {kResultYes};
  form->EraseLanguageButton->click();
  EXPECT_EQ(state.Languages.IndexOf(&twin), -1);
  EXPECT_EQ(state.Languages.IndexOf(&english), 0);
  EXPECT_TRUE(messages.Errors.empty());

  // A saved entry list keeps its folder; the erasing goes on and reports it.
  Select(english);
  messages.Answers = {kResultYes};
  form->EraseLanguageButton->click();
  EXPECT_EQ(messages.Errors, std::vector<QString>{Text(TextId::ErrorLanguageFoldersNotRemoved)});
  EXPECT_EQ(state.Languages.FindLanguage("english"), -1);
  EXPECT_TRUE(fs::exists(home / "data/English/French/saved.lst"));
}

TEST_F(LanguageEditorTest, EnterOnOkKeepsTheFieldBeingEditedAndF1OpensHelp) {
  Open();
  Select(german);
  form->AlphabetEdit->setFocus(Qt::TabFocusReason);
  form->AlphabetEdit->setText("cdef");
  QTest::keyClick(form->AlphabetEdit, Qt::Key_Return);
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(german.Alphabet, "cdef");
  EXPECT_TRUE(german.Changed);

  Open();
  QTest::keyClick(form->LanguageCombo, Qt::Key_F1);  // no documentation language: interface text 229
  EXPECT_EQ(messages.Errors, std::vector<QString>{Text(TextId::ErrorNoDocumentationLanguage)});
}

// The trial judges under the rules as they stand in the fields, before the field is left or the editor closed.
TEST_F(LanguageEditorTest, TryAnAnswerJudgesUnderTheRulesBeingEdited) {
  Open();
  Select(german);
  form->EqualWordsEdit->setFocus();
  form->EqualWordsEdit->setPlainText("Foto Photo\nBild Abbild");
  struct Trial {
    const char* answer;
    TextId verdict;
    TextId explained;
  };
  const Trial trials[] = {{"Abbild", TextId::TryAnswerRight, TextId::TestAcceptedByRule},
                          {"bild", TextId::TryAnswerWrong, TextId::TestReasonCase}};
  std::vector<std::pair<QString, QString>> shown;
  WhenModal([&](QWidget* dialog) {
    auto* trial = static_cast<TryAnswerDialog*>(dialog);
    trial->ExpressionEdit->SetBytes("Bild");
    for (const Trial& t : trials) {
      trial->AnswerEdit->SetBytes(t.answer);
      shown.emplace_back(trial->VerdictLabel->text(), trial->ExplanationLabel->text());
    }
    trial->CloseButton->click();
  });
  form->TryAnswerButton->click();
  ASSERT_EQ(shown.size(), 2u);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i].first, Text(trials[i].verdict)) << i;
    EXPECT_TRUE(shown[i].second.contains(Text(trials[i].explained).toHtmlEscaped())) << shown[i].second.toStdString();
  }
  EXPECT_EQ(german.EqualWordsToLines(), (TextList{"Foto Photo", "Bild Abbild"}));
}

}  // namespace
}  // namespace nalo
