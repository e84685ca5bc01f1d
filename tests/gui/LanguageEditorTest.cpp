// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "../core/FakeSpeaker.h"
#include "SelectionFixture.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/dialogs/UiText.h"
#include "gui/languages/LanguageEditor.h"
#include "gui/languages/TryAnswerDialog.h"
#include "gui/languages/VoiceControls.h"
#include "gui/widgets/LanguageTextFields.h"

namespace nalo {
namespace {

namespace fs = std::filesystem;
using test::MakeEntry;
using test::ReadBytes;
using test::WhenModal;

// Operates the language editor through its widgets and checks what reaches the Language objects,
// the files in the home folder and the recorded messages. A test prepares the languages, calls
// Open, picks one with Select, changes a field and moves the focus away with Leave, because an
// edited field is stored in its language when it is left. Scripted inputs and answers have to be
// queued before the button that asks for them is clicked. LanguageConversionTest builds on the
// same helpers with a Greek language and with tables on disk.
class LanguageEditorTest : public test::SelectionFixture {
 protected:
  // Gives German values that differ from the defaults, so that a test can tell a stored value from
  // an empty or default field. The font name is one that the system should lack, and 0xDF is a
  // byte beyond ASCII, whose meaning depends on the character set.
  LanguageEditorTest() {
    german.Alphabet = "aAbB";
    german.OmitExpressions = {"der", "die"};
    german.EqualWordsFromLines({"Foto Photo"});
    german.EqualChars = {"s\xDF"};
    german.FontSize = 14;
    german.FontName = "NoSuchFaceHere";
    german.Charset = 238;
  }

  // Can be called again within a test: the new editor is built on the same state before the
  // assignment destroys the old one, so changes to the languages carry over. Waiting for the
  // active window matters because focus changes, on which Leave depends, take effect only there.
  LanguageEditor& Open() {
    form = std::make_unique<LanguageEditor>(state, messages);
    form->show();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    return *form;
  }
  // Needs an open editor. The text is matched with its case, so "English" doesn't find "english";
  // a name that isn't listed gives index -1 and thereby selects nothing.
  void Select(const Language& lang) {
    form->LanguageCombo->setCurrentIndex(form->LanguageCombo->findText(FromAnsi(lang.Name)));
  }
  // Gives the field the focus and moves it on to another control of the dialog.
  void Leave(QWidget* field) {
    // The field has to hold the focus first, otherwise there is none to lose and the editor would
    // store nothing.
    field->setFocus(Qt::TabFocusReason);
    form->LanguageCombo->setFocus(Qt::TabFocusReason);
  }
  // A typed character, also one that no key of a test keyboard produces.
  static void Type(QWidget* field, QChar ch) {
    // Key code 0 with a text: the character alone counts, and no shortcut or editing key can
    // match.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(field, &press);
  }
  // Looks the text up in the interface language loaded at the moment, so expectations stay right
  // when a test loads another one.
  QString Text(TextId id) const { return UiText(state.Interface, id); }
  // Rebuilds a message that names a file: the text, a line break and the path in brackets.
  QString PathMessage(TextId id, const fs::path& path) const {
    return Text(id) + "\r\n(" + QString::fromStdString(path.string()) + ")";
  }
  QStringList Items(const QComboBox* combo) const {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
  }

  std::unique_ptr<LanguageEditor> form;
};

TEST_F(LanguageEditorTest, OpensWithTheSortedLanguagesOnLanguage1OfThePair) {
  // Added last and in lower case, yet expected first: the list is sorted without regard to case,
  // as byte order would put "a" after "G".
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
  // The editor picks its first language while opening, so it is opened anew after the pair was
  // cleared.
  Open();
  EXPECT_EQ(form->LanguageCombo->currentIndex(), -1);
  EXPECT_EQ(form->SelectedLanguage(), nullptr);
  EXPECT_FALSE(form->LanguageGroup->isEnabled());
  EXPECT_FALSE(form->AlphabetEdit->isEnabled());
  EXPECT_FALSE(form->EraseLanguageButton->isEnabled());
  EXPECT_TRUE(form->AlphabetEdit->text().isEmpty());
  // With no language to show, the size field rests at 10 and the font list at no entry.
  EXPECT_EQ(form->FontSizeSpin->value(), 10);
  EXPECT_EQ(form->FontNameCombo->currentIndex(), -1);
  EXPECT_EQ(form->NewLanguageButton->height(), form->LanguageCombo->height());
  EXPECT_EQ(form->EraseLanguageButton->height(), form->LanguageCombo->height());
}

TEST_F(LanguageEditorTest, ListsLanguagesInTheEngineOrderOfNamesAndPlacesANewOneThere) {
  Add("\x8Awedish");  // Š
  Add("\xC0rabic");   // À
  Open();
  // Taken from the engine's own order instead of being written out, so the test demands agreement
  // with it and not a particular place for Š or À.
  QStringList expected;
  for (const Language* lang : state.Languages.LanguagesByName()) expected << FromAnsi(lang->Name);
  EXPECT_EQ(Items(form->LanguageCombo), expected);

  // The input supplies the name and the answer then confirms the question about it.
  messages.Inputs = {QString("Latin")};
  messages.Answers = {kResultYes};
  form->NewLanguageButton->click();
  // Computed again, because the list of languages has grown by the new one.
  expected.clear();
  for (const Language* lang : state.Languages.LanguagesByName()) expected << FromAnsi(lang->Name);
  EXPECT_EQ(Items(form->LanguageCombo), expected);
  EXPECT_EQ(form->LanguageCombo->currentText(), "Latin");
}

// Sizes beyond the range that nalo-tool also keeps to stop at its bounds.
TEST_F(LanguageEditorTest, FontSizesStayInTheLanguagesRange) {
  Open();
  Select(german);
  // 500 lies above the range and 2 below it, so the field holds the nearest bound, and that bound
  // is what leaving it stores.
  for (const auto& [typed, kept] : {std::pair{500, kMaxFontSize}, {2, kMinFontSize}}) {
    form->FontSizeSpin->setValue(typed);
    Leave(form->FontSizeSpin);
    EXPECT_EQ(german.FontSize, kept) << typed;
  }
}

TEST_F(LanguageEditorTest, TheSpeechGroupListsTheVoicesListensAndKeepsTheChoiceOnOk) {
  test::FakeSpeaker speaker({{"kal", "en_US"}, {"Anna", "de_DE"}});
  state.Voices.SetSpeaker(&speaker);
  // The bare language "en" is enough to find the voice "kal" of en_US, so the first entry, the
  // voice by locale, can speak.
  english.Locale = "en";
  Open();
  Select(english);
  VoiceControls& speech = *form->Speech;
  EXPECT_EQ(Items(speech.VoiceCombo),
            (QStringList{Text(TextId::LanguageEditorVoiceByLocale), "kal (en_US)", "Anna (de_DE)"}));
  EXPECT_EQ(speech.VoiceCombo->currentIndex(), 0);
  EXPECT_TRUE(speech.Note->text().isEmpty());
  speech.RateSlider->setValue(3);
  speech.ListenButton->click();
  // Listening speaks the language's name, here with the voice found by locale, at the rate just
  // set and with the pitch untouched.
  EXPECT_EQ(speaker.Said, (std::vector<test::SaidText>{{"English", "kal", 3, 0}}));

  // French has no locale: no voice until one is chosen, and the note says so.
  Select(french);
  // The 3 set for English doesn't carry over to French.
  EXPECT_EQ(speech.RateSlider->value(), 0);
  EXPECT_EQ(speech.Note->text(), Text(TextId::LanguageEditorNoVoice));
  EXPECT_FALSE(speech.ListenButton->isEnabled());
  // Entry 0 is the choice by locale and 1 is "kal", so 2 is "Anna". Choosing a voice by hand makes
  // up for the missing locale, and the note disappears.
  speech.VoiceCombo->setCurrentIndex(2);
  speech.PitchSlider->setValue(-4);
  EXPECT_TRUE(speech.Note->text().isEmpty());
  speech.ListenButton->click();
  EXPECT_EQ(speaker.Said.back(), (test::SaidText{"French", "Anna", 0, -4}));
  // Each language keeps its own choice while the editor is open, and OK writes them.
  Select(english);
  EXPECT_EQ(speech.RateSlider->value(), 3);
  form->OkButton->click();
  // A second object that reads the home folder shows what OK wrote to disk, not what the editor
  // holds in memory. English has an empty voice name because its voice was left to the locale, and
  // German, never touched, reads as the default settings.
  const LanguageVoices stored(home.Path());
  EXPECT_EQ(stored.SettingsOf(english), (VoiceSettings{"", 3, 0}));
  EXPECT_EQ(stored.SettingsOf(french), (VoiceSettings{"Anna", 0, -4}));
  EXPECT_EQ(stored.SettingsOf(german), VoiceSettings{});
}

TEST_F(LanguageEditorTest, AStoredLocaleChoosesTheVoiceAtOnceAndTheSpeechGroupSitsBelowTheLanguage) {
  test::FakeSpeaker speaker({{"kal", "en_US"}, {"Anna", "de_DE"}});
  state.Voices.SetSpeaker(&speaker);
  Open();
  Select(french);
  VoiceControls& speech = *form->Speech;
  // The starting point: French has no locale, so there is no voice for it yet.
  ASSERT_EQ(speech.Note->text(), Text(TextId::LanguageEditorNoVoice));
  // Leaving the field turns "de-at" into "de-AT". No voice has that region, but "Anna" of de_DE
  // shares the language and is taken without the language being selected again.
  form->LocaleEdit->setText("de-at");
  Leave(form->LocaleEdit);
  EXPECT_EQ(french.Locale, "de-AT");
  EXPECT_TRUE(speech.Note->text().isEmpty());
  speech.ListenButton->click();
  EXPECT_EQ(speaker.Said, (std::vector<test::SaidText>{{"French", "Anna", 0, 0}}));
  // Emptying the locale takes the voice away again, and the note and the disabled button return.
  form->LocaleEdit->setText("");
  Leave(form->LocaleEdit);
  EXPECT_EQ(speech.Note->text(), Text(TextId::LanguageEditorNoVoice));
  EXPECT_FALSE(speech.ListenButton->isEnabled());

  // From top to bottom: the language group, the speech group, the OK button, and all of it within
  // the dialog's height.
  EXPECT_GT(speech.y(), form->LanguageGroup->geometry().bottom());
  EXPECT_GT(form->OkButton->y(), speech.geometry().bottom());
  EXPECT_LE(form->OkButton->geometry().bottom(), form->height());
}

TEST_F(LanguageEditorTest, WithoutASpeechEngineTheSpeechGroupSaysSoAndCancelWritesNothing) {
  // No speaker was set, so the group explains itself in its note and its controls are disabled,
  // even with a language selected.
  Open();
  Select(english);
  VoiceControls& speech = *form->Speech;
  EXPECT_EQ(speech.Note->text(), Text(TextId::LanguageEditorNoSpeech));
  for (QWidget* control : std::initializer_list<QWidget*>{speech.VoiceCombo, speech.ListenButton, speech.RateSlider})
    EXPECT_FALSE(control->isEnabled());
  EXPECT_LE(form->OkButton->geometry().bottom(), form->height());
  EXPECT_GT(form->OkButton->y(), speech.geometry().bottom());
  form->CancelButton->click();
  // Cancel must not even create the file of voice settings.
  EXPECT_FALSE(fs::exists(home / "voices.ini"));
}

TEST_F(LanguageEditorTest, TheCharacterSetIsAlwaysShownInWordsUnicodeFirstBesideTheConversion) {
  german.Charset = 128;  // Shift-JIS, which is no longer offered
  Open();
  EXPECT_TRUE(form->CharsetCombo->isVisibleTo(form.get()));
  EXPECT_TRUE(form->CharsetLabel->isVisibleTo(form.get()));
  // The expected names come from the table of choosable sets in its own order, so a set added
  // there needs no change here.
  QStringList names;
  for (const CharsetChoice& choice : ChoosableCharsets()) names << Text(choice.Name);
  EXPECT_EQ(Items(form->CharsetCombo), names);
  EXPECT_EQ(form->CharsetCombo->itemText(0), Text(TextId::CharsetUnicode));
  EXPECT_EQ(form->CharsetCombo->currentText(), Text(TextId::CharsetWindows1252));  // English: the default set
  EXPECT_TRUE(form->ConvertButton->isEnabled());
  // The ampersand that marks the button's access key is not part of the wording.
  EXPECT_EQ(form->ConvertButton->text().remove('&'), Text(TextId::LanguageEditorConvert));

  // A set that is no longer offered is named as what it reads as, while its language is shown.
  Select(german);
  EXPECT_EQ(form->CharsetCombo->currentText(), Text(TextId::CharsetReadAsWindows1252));
  // The extra entry exists while German is shown; going back to English below removes it, so it
  // can't be chosen for another language.
  EXPECT_EQ(form->CharsetCombo->count(), names.size() + 1);
  Select(english);
  EXPECT_EQ(Items(form->CharsetCombo), names);

  // The rows of the character set and the locale stay inside the group, the buttons inside the dialog.
  for (const QWidget* field : {static_cast<QWidget*>(form->CharsetCombo), static_cast<QWidget*>(form->ConvertButton),
                               static_cast<QWidget*>(form->LocaleEdit)}) {
    EXPECT_LE(field->geometry().bottom(), form->LanguageGroup->height()) << field->objectName().toStdString();
    EXPECT_LE(field->geometry().right(), form->LanguageGroup->width()) << field->objectName().toStdString();
  }
  EXPECT_LT(form->CharsetCombo->geometry().right(), form->ConvertButton->x());
  EXPECT_LE(form->OkButton->geometry().bottom(), form->height());
}

TEST_F(LanguageEditorTest, TheLayoutFollowsTheCaptionsAndTheLanguagesFont) {
  // Loads the real German interface texts, since the layout has to fit captions of another length
  // than the English ones.
  fs::create_directories(home / "lang");
  fs::copy_file(fs::path(NALO_TEST_DATA) / "../../share/lang/de.txt", home / "lang/de.txt");
  ASSERT_TRUE(state.Interface.LoadInterfaceTexts("de.txt"));
  // The alphabet doubled makes a long text for the field, and German gets it at 48 points to force
  // a much taller field.
  english.Alphabet = std::string(kDefaultAlphabet) + std::string(kDefaultAlphabet);
  german.FontName = "DejaVu Sans";
  german.FontSize = 48;
  german.Alphabet = english.Alphabet;
  Open();

  // Every tab is shown whole, without scroll arrows.
  const QTabBar* tabs = form->RulePages->tabBar();
  // QRect::right() is the last pixel inside: a tab at 0 that is 100 wide ends at 99. Hence the
  // bound of width minus one.
  for (int i = 0; i < tabs->count(); ++i) EXPECT_LE(tabs->tabRect(i).right(), tabs->width() - 1) << i;
  // The arrows are children of the tab bar even when they aren't needed, so their visibility is
  // tested and not their absence.
  for (const QToolButton* arrow : tabs->findChildren<QToolButton*>()) EXPECT_FALSE(arrow->isVisible());
  EXPECT_LE(form->LanguageGroup->geometry().right(), form->width() - 1);
  // The margin right of the erase button equals the one left of the language list.
  EXPECT_EQ(form->width() - 1 - form->EraseLanguageButton->geometry().right(), form->LanguageCombo->x());
  std::cerr << "GEO " << form->width() << " erase " << form->EraseLanguageButton->geometry().right() << " new "
            << form->NewLanguageButton->geometry().x() << " combo " << form->LanguageCombo->geometry().right() << "\n";

  // The alphabet field is as high as its font needs and shows the alphabet's start.
  Select(english);
  // The height with the English font, to which the field at 48 points is compared.
  const int small = form->AlphabetEdit->height();
  Select(german);
  EXPECT_GE(form->AlphabetEdit->height(), form->AlphabetEdit->sizeHint().height());
  EXPECT_GT(form->AlphabetEdit->height(), small);
  EXPECT_LT(form->AlphabetEdit->geometry().bottom(), form->RulePages->y());
  EXPECT_LE(form->OkButton->geometry().bottom(), form->height() - 1);
  // With the cursor at 0, a text longer than the field shows its beginning and not its end.
  EXPECT_EQ(form->AlphabetEdit->cursorPosition(), 0);

  // A family that several foundries make is listed once, without the foundry.
  QStringList families = Items(form->FontNameCombo);
  // Qt tells families of one name apart by appending the foundry in square brackets.
  for (const QString& family : families) EXPECT_FALSE(family.endsWith(']')) << family.toStdString();
  // In lower case, two spellings of one family would collapse, so an unchanged count proves that
  // no family is listed twice.
  for (QString& family : families) family = family.toLower();
  families.removeDuplicates();
  EXPECT_EQ(families.size(), form->FontNameCombo->count());
}

TEST_F(LanguageEditorTest, ShowsTheSelectedLanguageAndKeepsAFontThatTheSystemLacks) {
  Open();
  Select(german);
  EXPECT_TRUE(form->LanguageGroup->isEnabled());
  EXPECT_TRUE(form->EraseLanguageButton->isEnabled());
  EXPECT_EQ(form->LanguageGroup->title(), "German");
  EXPECT_EQ(form->AlphabetEdit->Bytes(), "aAbB");
  EXPECT_EQ(form->OmitExpressionsEdit->Lines(), (TextList{"der", "die"}));
  EXPECT_EQ(form->EqualWordsEdit->Lines(), TextList{"Foto Photo"});
  EXPECT_EQ(form->FontSizeSpin->value(), 14);
  EXPECT_EQ(form->CharsetCombo->currentText(), Text(TextId::CharsetWindows1250));
  EXPECT_EQ(form->FontNameCombo->currentText(), "NoSuchFaceHere");
  // The edit fields use the language's own size, although the font family is missing.
  EXPECT_EQ(form->AlphabetEdit->font().pointSize(), 14);
  // East European: the stored byte 0xDF is shown as the character of that code page.
  EXPECT_EQ(form->EqualCharsEdit->toPlainText(), QString::fromUtf8("s\u00DF"));

  // Merely passing through the list must not replace the missing font with one that the system
  // has.
  Leave(form->FontNameCombo);
  EXPECT_EQ(german.FontName, "NoSuchFaceHere");

  // A character-set number outside the table reads as the default set, and says so.
  french.Charset = 3;
  Select(french);
  EXPECT_EQ(form->CharsetCombo->currentText(), Text(TextId::CharsetReadAsWindows1252));
  EXPECT_EQ(form->LanguageGroup->title(), "French");
  EXPECT_EQ(form->AlphabetEdit->Bytes(), std::string(kDefaultAlphabet));

  // Taking the selection away empties the fields and locks the group, as when the editor opens
  // without a pair.
  form->LanguageCombo->setCurrentIndex(-1);
  EXPECT_FALSE(form->LanguageGroup->isEnabled());
  EXPECT_FALSE(form->EraseLanguageButton->isEnabled());
  EXPECT_TRUE(form->LanguageGroup->title().isEmpty());
  EXPECT_TRUE(form->OmitExpressionsEdit->toPlainText().isEmpty());
  EXPECT_EQ(form->CharsetCombo->currentIndex(), -1);
}

TEST_F(LanguageEditorTest, LeavingAFieldWritesItIntoTheLanguageAndMarksItEvenWithoutChange) {
  Open();
  Select(german);
  // Pairs a field with a name for the failure message, since the loop checks eight of them in the
  // same way.
  struct Case {
    const char* name;
    QWidget* field;
  };
  for (const Case& c : {Case{"EAlphabet", form->AlphabetEdit}, Case{"MOmitExpressions", form->OmitExpressionsEdit},
                        Case{"MEqualWords", form->EqualWordsEdit}, Case{"MEqualChars", form->EqualCharsEdit},
                        Case{"CBFontName", form->FontNameCombo}, Case{"EFontSize", form->FontSizeSpin},
                        Case{"CBCharset", form->CharsetCombo}, Case{"ELocale", form->LocaleEdit}}) {
    // Reset before each field, otherwise the mark left by the one before would let this check
    // pass.
    german.Changed = false;
    Leave(c.field);
    EXPECT_TRUE(german.Changed) << c.name;
  }
  // The values are as before: being marked as changed means that the field was written, not that
  // its content differs.
  EXPECT_EQ(german.Alphabet, "aAbB");
  EXPECT_EQ(german.EqualWords.size(), 1u);
  EXPECT_EQ(german.FontName, "NoSuchFaceHere");
  EXPECT_EQ(german.Charset, 238);

  form->AlphabetEdit->setText("xyz");
  form->OmitExpressionsEdit->setPlainText("the\na\n");
  // Four lines, of which two survive: "alone" has no partner to be equal to, and the third is
  // empty. The backslash in the last one is stored and comes back as typed.
  form->EqualWordsEdit->setPlainText("colour color\nalone\n\nmuch a\\ lot");
  form->EqualCharsEdit->setPlainText("e\u00E9\u00E8");
  form->FontSizeSpin->setValue(20);
  // The entries carry the character set's number as their data, so the set is found without
  // knowing its caption or position.
  form->CharsetCombo->setCurrentIndex(form->CharsetCombo->findData(204));
  // The field of equal characters is left out on purpose; the check further down depends on it.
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
  // The refusal comes when the field is left: one message, the stored alphabet back in the field,
  // and the language not marked, since nothing was written.
  Leave(form->AlphabetEdit);
  EXPECT_EQ(messages.Errors, std::vector<QString>{Text(TextId::ErrorNoAlphabet)});
  EXPECT_EQ(form->AlphabetEdit->Bytes(), "aAbB");
  EXPECT_EQ(german.Alphabet, "aAbB");
  EXPECT_FALSE(german.Changed);
}

TEST_F(LanguageEditorTest, FontControlsPreviewAtOnceAndChangeTheLanguageOnlyWhenLeft) {
  // The same two bytes are á and â in the default set and alpha and beta in the Greek one, which
  // shows whether the field decodes them anew.
  german.Alphabet = "\xE1\xE2";
  german.Charset = 0;
  Open();
  Select(german);
  EXPECT_EQ(form->AlphabetEdit->text(), QString::fromUtf8("\u00E1\u00E2"));
  // The default set under its other name stays so when the list is merely left.
  Leave(form->CharsetCombo);
  EXPECT_EQ(german.Charset, 0);
  // Leaving the list has marked the language; cleared so that the preview below can be shown to
  // leave it alone.
  german.Changed = false;

  form->CharsetCombo->setCurrentIndex(form->CharsetCombo->findData(161));  // Greek: the same bytes are alpha and beta
  form->FontSizeSpin->setValue(30);
  EXPECT_EQ(form->AlphabetEdit->text(), QString::fromUtf8("\u03B1\u03B2"));
  // The preview reaches the three text edits as well as the alphabet field.
  for (const QWidget* field : std::initializer_list<const QWidget*>{form->AlphabetEdit, form->OmitExpressionsEdit,
                                                                    form->EqualWordsEdit, form->EqualCharsEdit})
    EXPECT_EQ(field->font().pointSize(), 30) << field->objectName().toStdString();
  EXPECT_EQ(german.Charset, 0);
  EXPECT_EQ(german.FontSize, 14);
  EXPECT_FALSE(german.Changed);

  // Leaving the list stores the set alone. The bytes of the alphabet aren't converted, and the
  // size stays 14 although its field shows 30, because that field wasn't left.
  Leave(form->CharsetCombo);
  EXPECT_EQ(german.Charset, 161);
  EXPECT_EQ(german.Alphabet, "\xE1\xE2");
  EXPECT_EQ(german.FontSize, 14);
}

TEST_F(LanguageEditorTest, AGreekTextEditRefusesWhatWindows1253CantHoldAndKeepsGreekLetters) {
  german.Charset = 161;
  // Starts from an empty field, so the text compared below is just what was typed.
  german.EqualChars.clear();
  Open();
  Select(german);
  form->EqualCharsEdit->setFocus(Qt::TabFocusReason);
  for (const char32_t refused : {U'\u0416', U'\u00DF'}) {  // Cyrillic Zhe, sharp s
    // A refused character doesn't enter the text; the field remembers it instead, and can explain
    // it in a hint.
    Type(form->EqualCharsEdit, QChar(refused));
    EXPECT_EQ(form->EqualCharsEdit->Input().LastRefused, refused);
  }
  // The hint names the character and what holds it.
  EXPECT_EQ(form->EqualCharsEdit->Input().Hint(U'\u00DF'), Text(TextId::RefusedCharacter) +
                                                               QString::fromUtf8(" \u00DF (U+00DF)\n") +
                                                               Text(TextId::RefusedCharacterConversion));
  Type(form->EqualCharsEdit, QChar(0x03BB));  // lambda
  Type(form->EqualCharsEdit, QChar(0x03BC));  // mu
  EXPECT_EQ(form->EqualCharsEdit->toPlainText(), QString::fromUtf8("\u03BB\u03BC"));
  Leave(form->EqualCharsEdit);
  // Stored as single bytes of Windows-1253: lambda is 0xEB and mu is 0xEC.
  EXPECT_EQ(german.EqualChars, TextList{"\xEB\xEC"});

  // The alphabet field takes the same code page.
  form->AlphabetEdit->setFocus(Qt::TabFocusReason);
  // Moves behind the existing text, so that omega, 0xF9 in this code page, is appended to "aAbB".
  QTest::keyClick(form->AlphabetEdit, Qt::Key_End);
  Type(form->AlphabetEdit, QChar(0x0416));
  Type(form->AlphabetEdit, QChar(0x03C9));  // omega
  // Omega was accepted after the refusal, and the remembered character is still Zhe: accepting one
  // doesn't clear it.
  EXPECT_EQ(form->AlphabetEdit->Input().LastRefused, U'\u0416');
  EXPECT_EQ(form->AlphabetEdit->Bytes(), "aAbB\xF9");
}

TEST_F(LanguageEditorTest, NewMakesTheTypedNameSafeAndAsksWithIt) {
  struct Case {
    const char* typed;
    const char* name;
  };
  // Characters unfit for a file name become underscores, and the last dot with what follows is cut
  // off as an extension, so "Pali.v1.x" loses just ".x". The three languages accumulate, as the
  // state outlives the editors.
  for (const Case& c : {Case{"Old:Norse?", "Old_Norse_"}, Case{"Latin.txt", "Latin"}, Case{"Pali.v1.x", "Pali.v1"}}) {
    messages.Questions.clear();
    messages.Inputs = {QString::fromLatin1(c.typed)};
    messages.Answers = {kResultYes};
    Open();
    form->NewLanguageButton->click();
    EXPECT_EQ(messages.InputCaptions.back(), Text(TextId::NewLanguageTitle));
    ASSERT_EQ(messages.Questions.size(), 1u) << c.typed;
    // The question shows the name as it will be used, not as it was typed.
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
    // The state appends the new language at its end, while the editor's list sorts it in by name;
    // the two indexes must not be mixed up.
    EXPECT_EQ(state.Languages.IndexOf(created), static_cast<int>(state.Languages.Count()) - 1);
    // What the user creates holds every script.
    EXPECT_TRUE(created->IsUnicode());
    EXPECT_EQ(created->Alphabet, NewUnicodeLanguage().Alphabet);
    EXPECT_EQ(form->CharsetCombo->currentText(), Text(TextId::CharsetUnicode));
    // A Unicode language has nothing left to convert, so both the list and the button are locked.
    EXPECT_FALSE(form->CharsetCombo->isEnabled());
    EXPECT_FALSE(form->ConvertButton->isEnabled());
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
  // Four refusals for the first four names: "GERMAN" differs from an existing name in case alone,
  // "german.dat" does so once its extension is cut, and "..." and ".hidden" give no usable name.
  // "Dutch" passes, and the queued No turns it down.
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
  // An empty optional is Cancel in the script, so neither a question nor an error follows.
  messages.Inputs = {std::nullopt};
  form->NewLanguageButton->click();
  EXPECT_TRUE(messages.Questions.empty());
  EXPECT_EQ(state.Languages.Count(), 3u);
}

TEST_F(LanguageEditorTest, EraseRemovesTheSelectedLanguageWithItsPairDataAndUnsetsItInThePair) {
  // German stands second in one pair and first in the other, so erasing has to find its folders on
  // both sides.
  Table(english, german, "words.dat");
  Table(german, french, "verbs.dat");
  // Belongs to a pair without German and has to survive.
  test::WriteBytes(Folder(english, french) / "kept.dat", "x");
  ASSERT_TRUE(state.Languages.WriteLanguageFile(german));
  Open();
  Select(german);
  messages.Answers = {kResultNo};
  form->EraseLanguageButton->click();
  EXPECT_EQ(messages.Questions, std::vector<QString>{Text(TextId::ConfirmEraseLanguageBefore) + "German" +
                                                     Text(TextId::ConfirmEraseLanguageAfter) + "\r\n" +
                                                     Text(TextId::ConfirmEraseLanguageSecondLine)});
  // Answering No leaves the languages untouched.
  EXPECT_EQ(state.Languages.Count(), 3u);

  messages.Answers = {kResultYes};
  form->EraseLanguageButton->click();
  EXPECT_TRUE(messages.Errors.empty());
  EXPECT_EQ(state.Languages.FindLanguage("german"), -1);
  // The pair keeps its other language; the place of the erased one becomes null and isn't filled
  // with a neighbour.
  EXPECT_EQ(state.Languages.Language1, &english);
  EXPECT_EQ(state.Languages.Language2, nullptr);
  EXPECT_FALSE(fs::exists(home / "data/English/German"));
  EXPECT_FALSE(fs::exists(home / "data/German"));
  EXPECT_FALSE(fs::exists(home / "langs/German.dat"));
  EXPECT_TRUE(fs::exists(home / "data/English/French/kept.dat"));
  EXPECT_EQ(Items(form->LanguageCombo), (QStringList{"English", "French"}));
  // After erasing, nothing is selected, so a second click can't hit the next language in the list.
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
  // Settles which row is which: the twin was added last but is listed second, right behind its
  // namesake.
  ASSERT_EQ(Items(form->LanguageCombo), (QStringList{"English", "english", "French", "German"}));
  form->LanguageCombo->setCurrentIndex(1);
  ASSERT_EQ(form->SelectedLanguage(), &twin);
  messages.Answers = {kResultYes};
  form->EraseLanguageButton->click();
  // Compared by address, as the name alone couldn't tell which of the two has gone.
  EXPECT_EQ(state.Languages.IndexOf(&twin), -1);
  EXPECT_EQ(state.Languages.IndexOf(&english), 0);
  EXPECT_TRUE(messages.Errors.empty());

  // A saved entry list keeps its folder; the erasing goes on and reports it.
  Select(english);
  messages.Answers = {kResultYes};
  form->EraseLanguageButton->click();
  // The language is gone nevertheless: a folder that can't be removed is reported but doesn't undo
  // the erasing.
  EXPECT_EQ(messages.Errors, std::vector<QString>{Text(TextId::ErrorLanguageFoldersNotRemoved)});
  EXPECT_EQ(state.Languages.FindLanguage("english"), -1);
  EXPECT_TRUE(fs::exists(home / "data/English/French/saved.lst"));
}

TEST_F(LanguageEditorTest, EnterOnOkKeepsTheFieldBeingEditedAndF1OpensHelp) {
  Open();
  Select(german);
  form->AlphabetEdit->setFocus(Qt::TabFocusReason);
  form->AlphabetEdit->setText("cdef");
  // Return triggers OK while the alphabet field still has the focus, so its text has to be stored
  // before the dialog closes.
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
  // Adds the rule "Bild Abbild" without leaving the field, and a click() from code doesn't move
  // the focus either.
  form->EqualWordsEdit->setPlainText("Foto Photo\nBild Abbild");
  struct Trial {
    const char* answer;
    TextId verdict;
    TextId explained;
  };
  // "Abbild" is right thanks to the rule that was just typed; "bild" is wrong because of its small
  // first letter.
  const Trial trials[] = {{"Abbild", TextId::TryAnswerRight, TextId::TestAcceptedByRule},
                          {"bild", TextId::TryAnswerWrong, TextId::TestReasonCase}};
  std::vector<std::pair<QString, QString>> shown;
  // Queued before the click, which returns only after the trial dialog has closed. The expression
  // is set once, and the verdict follows each new answer by itself.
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
    // The explanation is rich text, so the expected sentence has to be escaped like the one shown.
    EXPECT_TRUE(shown[i].second.contains(Text(trials[i].explained).toHtmlEscaped())) << shown[i].second.toStdString();
  }
  // By the end of the trial the edited lines have reached the language as well.
  EXPECT_EQ(german.EqualWordsToLines(), (TextList{"Foto Photo", "Bild Abbild"}));
}

TEST_F(LanguageEditorTest, TheLocaleIsStoredAsACanonicalTagAndSetsTheFieldsDirection) {
  Open();
  Select(german);
  EXPECT_TRUE(form->LocaleEdit->text().isEmpty());
  EXPECT_EQ(form->LocaleEdit->placeholderText(), Text(TextId::LanguageEditorLocaleExample));
  const struct {
    const char* Typed;
    const char* Stored;
  } cases[] = {{"pt-br", "pt-BR"}, {" zh-hans ", "zh-Hans"}, {"", ""}, {"ar", "ar"}};
  // The tag is trimmed and its case corrected: a region in capitals, a script with a capital
  // first. An empty tag is allowed and means no locale. "ar" comes last because the direction
  // checks below need it.
  for (const auto& c : cases) {
    form->LocaleEdit->setText(QString::fromLatin1(c.Typed));
    Leave(form->LocaleEdit);
    EXPECT_EQ(german.Locale, c.Stored) << c.Typed;
    EXPECT_EQ(form->LocaleEdit->text(), QString::fromLatin1(c.Stored));
  }
  // Arabic runs from right to left, in the alphabet field and the text edits.
  EXPECT_EQ(form->AlphabetEdit->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(form->EqualCharsEdit->layoutDirection(), Qt::RightToLeft);
  EXPECT_TRUE(messages.Errors.empty());

  german.Changed = false;
  // Refused as a whole: one message, the former tag back in the field and in the language, and no
  // mark of a change.
  form->LocaleEdit->setText("not a tag!");
  Leave(form->LocaleEdit);
  EXPECT_EQ(messages.Errors, std::vector<QString>{Text(TextId::ErrorBadLocale)});
  EXPECT_EQ(german.Locale, "ar");
  EXPECT_EQ(form->LocaleEdit->text(), "ar");
  EXPECT_FALSE(german.Changed);
  // The direction belongs to the shown language and must not linger after Arabic.
  Select(english);
  EXPECT_EQ(form->AlphabetEdit->layoutDirection(), Qt::LeftToRight);
}

// German is Greek here: a code page whose letters are other bytes in Unicode.
class LanguageConversionTest : public LanguageEditorTest {
 protected:
  // Puts three files on disk that a conversion has to rewrite: the language file and two tables,
  // one with German on the second side and one with it on the first. The languages are changed
  // before anything is written, so the files hold Greek bytes.
  LanguageConversionTest() {
    german.Charset = 161;
    german.Alphabet = "\xE1\xE2";
    german.EqualChars.clear();
    fs::create_directories(home / "langs");
    EXPECT_TRUE(state.Languages.WriteLanguageFile(german));
    words = WriteTableIn(english, german, "words.dat", {MakeEntry(1, {"one"}, {"\xE1\xE2"})});
    more = WriteTableIn(german, french, "more.dat", {MakeEntry(2, {"\xE2"}, {"deux"})});
  }
  // The 2 stands for the two tables; the language file isn't counted in the question.
  QString Question() const {
    return Text(TextId::ConfirmConvertToUnicode).arg("German") + "\r\n" +
           Text(TextId::ConfirmConvertToUnicodeTables).arg(2);
  }
  // The contents in a fixed order, so that two snapshots can be compared whole or file by file.
  std::vector<std::string> Files() const {
    return {ReadBytes(words), ReadBytes(more), ReadBytes(home / "langs/German.dat")};
  }

  fs::path words;
  fs::path more;
};

TEST_F(LanguageConversionTest, ConvertingAsksWithTheTablesCountAndRewritesTheLanguageWithThemAtOnce) {
  const std::vector<std::string> before = Files();
  Open();
  Select(german);
  // First the button, answered with No: asking alone must change neither the files nor the
  // character set.
  messages.Answers = {kResultNo};
  form->ConvertButton->click();
  EXPECT_EQ(messages.Questions, std::vector<QString>{Question()});
  EXPECT_EQ(Files(), before);
  EXPECT_EQ(german.Charset, 161);

  // Choosing Unicode in the list is the same command, which leaving the list doesn't bypass.
  form->CharsetCombo->setFocus(Qt::TabFocusReason);
  for (const int answer : {kResultNo, kResultYes}) {
    messages.Questions.clear();
    messages.Answers = {answer};
    // Home jumps to the first entry, which is Unicode. That is one choice, so exactly one question
    // is expected per round.
    QTest::keyClick(form->CharsetCombo, Qt::Key_Home);
    EXPECT_EQ(messages.Questions, std::vector<QString>{Question()});
    // After No the list has to jump back to the Greek set, or it would show one that the language
    // doesn't have.
    if (answer == kResultNo) {
      EXPECT_EQ(german.Charset, 161);
      EXPECT_EQ(form->CharsetCombo->currentText(), Text(TextId::CharsetWindows1253));
      EXPECT_EQ(Files(), before);
    }
  }
  EXPECT_EQ(messages.Questions, std::vector<QString>{Question()});
  EXPECT_EQ(messages.Informations, std::vector<QString>{Text(TextId::InfoConvertedToUnicode).arg("German").arg(2)});
  EXPECT_TRUE(messages.Errors.empty());
  EXPECT_TRUE(german.IsUnicode());
  // The byte 0xE1 has become CE B1 and 0xE2 has become CE B2, two bytes for each letter.
  EXPECT_EQ(german.Alphabet, "\xCE\xB1\xCE\xB2");  // alpha, beta
  EXPECT_EQ(form->AlphabetEdit->text(), QString::fromUtf8("\u03B1\u03B2"));
  EXPECT_EQ(form->CharsetCombo->currentText(), Text(TextId::CharsetUnicode));
  EXPECT_FALSE(form->CharsetCombo->isEnabled());
  EXPECT_FALSE(form->ConvertButton->isEnabled());
  // Every file holds the Greek letters in UTF-8 now.
  const std::vector<std::string> after = Files();
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_NE(after[i], before[i]) << i;
  Entries read;
  // Read through the converted language, which shows that the table and the language agree on the
  // encoding. German is the second side of this table, hence Expressions2.
  ASSERT_TRUE(ReadTable(state.Languages, words, read).ok);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].Expressions2().ToList(), TextList{"\xCE\xB1\xCE\xB2"});
}

TEST_F(LanguageConversionTest, AFailedConversionNamesTheFileAndLeavesEveryFileAsItWas) {
  const std::vector<std::string> before = Files();
  // The table stays readable but can't be written, so the conversion fails at one of its three
  // files. The snapshot was taken before and covers the two that could have been written.
  fs::permissions(more, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  Open();
  Select(german);
  messages.Answers = {kResultYes};
  form->ConvertButton->click();
  EXPECT_EQ(messages.Errors, std::vector<QString>{PathMessage(TextId::ErrorConversionNotWritten, more)});
  EXPECT_TRUE(messages.Informations.empty());
  EXPECT_EQ(Files(), before);
  // The language in memory has to stay Greek as well, since its files still are; the button
  // remains enabled for another try.
  EXPECT_EQ(german.Charset, 161);
  EXPECT_EQ(form->CharsetCombo->currentText(), Text(TextId::CharsetWindows1253));
  EXPECT_TRUE(form->ConvertButton->isEnabled());
}

}  // namespace
}  // namespace nalo
