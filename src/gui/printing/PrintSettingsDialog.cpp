// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/printing/PrintSettingsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <memory>

#include "core/ProgramFolder.h"
#include "core/ProgramState.h"
#include "core/settings/IniFile.h"
#include "core/view/EntryView.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/UiText.h"
#include "gui/dialogs/WidgetAccelerators.h"
#include "gui/widgets/MakeNamed.h"

namespace nalo {
namespace {

// Shows the stored print settings in a dialog that is laid out by hand, and writes them back on
// OK. The constructor makes the controls and FillWidgets then gives them their texts, places them
// by the sizes that these texts need, and loads the values from settings.ini. Settings() turns the
// controls back into a PrintSettings, which StoreSettings puts into a freshly loaded copy of the
// file before saving it. Two check boxes depend on others and are enabled or disabled with them,
// both on a click and after loading.
constexpr int kMargin = 12;
constexpr int kIndent = 24;
constexpr int kSubIndent = 20;
constexpr int kSpace = 6;
constexpr int kSectionSpace = 14;
constexpr int kEditWidth = 48;
constexpr int kMinClientWidth = 300;
constexpr int kMinButtonWidth = 75;
// The sizes offered besides "as on screen", in points.
constexpr int kFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 24};

// Gives the field its final size at once, because PlaceControls reads the width and height of the
// margin fields and never sets them.
QLineEdit* MakeMarginEdit(QWidget* parent, const char* name) {
  auto* edit = MakeNamed<QLineEdit>(name, parent);
  edit->resize(kEditWidth, edit->sizeHint().height());
  return edit;
}

QFrame* MakeBevel(QWidget* parent, const char* name) {
  auto* bevel = MakeNamed<QFrame>(name, parent);
  bevel->setFrameShape(QFrame::HLine);
  bevel->setFrameShadow(QFrame::Sunken);
  // The width of 10 is only a start: the bevels are placed at the end of PlaceControls, once their
  // labels and the dialog have their sizes.
  bevel->resize(10, 2);
  return bevel;
}

// Lays a widget out at its preferred size.
void Fit(QWidget* widget, int left, int top) {
  widget->resize(widget->sizeHint());
  widget->move(left, top);
}

}  // namespace

PrintSettingsDialog::PrintSettingsDialog(ProgramState& state, MessageService& messages, QWidget* parent)
    : DialogBase(parent), state_(state), messages_(messages) {
  MarginsLabel = MakeLabel(this, "LMargins");
  MarginsBevel = MakeBevel(this, "bv1");
  LeftEdit = MakeMarginEdit(this, "ELeft");
  TopEdit = MakeMarginEdit(this, "ETop");
  RightEdit = MakeMarginEdit(this, "ERight");
  BottomEdit = MakeMarginEdit(this, "EBottom");
  // The margin fields are made before these labels because each label takes its field as its
  // buddy. PlaceControls relies on that link to find the field that belongs to a label.
  LeftLabel = MakeLabel(this, "LLeft", LeftEdit);
  TopLabel = MakeLabel(this, "LTop", TopEdit);
  RightLabel = MakeLabel(this, "LRight", RightEdit);
  BottomLabel = MakeLabel(this, "LBottom", BottomEdit);
  LeftUnitLabel = MakeLabel(this, "LLeftmm");
  TopUnitLabel = MakeLabel(this, "LTopmm");
  RightUnitLabel = MakeLabel(this, "LRightmm");
  BottomUnitLabel = MakeLabel(this, "LBottommm");
  FontSizeCombo = MakeNamed<QComboBox>("CbFontSize", this);
  FontSizeLabel = MakeLabel(this, "LFontSize", FontSizeCombo);
  HeaderLabel = MakeLabel(this, "LHeader");
  HeaderBevel = MakeBevel(this, "bv2");
  LanguageHeaderCheck = MakeNamed<QCheckBox>("CLangHeader", this);
  FirstPageOnlyCheck = MakeNamed<QCheckBox>("CLangs1P", this);
  FooterLabel = MakeLabel(this, "LFooter");
  FooterBevel = MakeBevel(this, "bv3");
  FileNameCheck = MakeNamed<QCheckBox>("CFileName", this);
  PageNumberCheck = MakeNamed<QCheckBox>("CPageNum", this);
  PageCountCheck = MakeNamed<QCheckBox>("CPageCount", this);
  OkButton = MakeButton(this, "BtnOK", ButtonRole::Default);
  CancelButton = MakeButton(this, "BtnCancel", ButtonRole::Cancel);

  // The signal clicked comes from the user's clicks and not from setChecked, so LoadSettings has
  // to call both update methods itself.
  connect(LanguageHeaderCheck, &QCheckBox::clicked, this, &PrintSettingsDialog::UpdateFirstPageOnly);
  connect(PageNumberCheck, &QCheckBox::clicked, this, &PrintSettingsDialog::UpdatePageCount);
  // OK leads to StoreSettings and not straight to accept(), so that the dialog can stay open when
  // the file can't be written.
  connect(OkButton, &QPushButton::clicked, this, &PrintSettingsDialog::StoreSettings);
  ConnectHelpKey(this, [this] { ShowHelpPage(state_.Interface, messages_, "dpsettings"); });
  UseDialogBorder(this);
  FillWidgets();
}

// The order at the end matters: the texts must be set before PlaceControls reads the size hints,
// and the font sizes must be in the list before LoadSettings looks for the stored one.
void PrintSettingsDialog::FillWidgets() {
  setWindowTitle(UiText(state_.Interface, TextId::PrintSettingsTitle));
  MarginsLabel->setText(UiText(state_.Interface, TextId::PrintSettingsMargins));
  LeftLabel->setText(UiText(state_.Interface, TextId::PrintSettingsLeft));
  TopLabel->setText(UiText(state_.Interface, TextId::PrintSettingsTop));
  RightLabel->setText(UiText(state_.Interface, TextId::PrintSettingsRight));
  BottomLabel->setText(UiText(state_.Interface, TextId::PrintSettingsBottom));
  for (QLabel* unit : {LeftUnitLabel, TopUnitLabel, RightUnitLabel, BottomUnitLabel}) unit->setText("mm");
  FontSizeLabel->setText(UiText(state_.Interface, TextId::PrintSettingsFontSize));
  FontSizeCombo->clear();
  // Each item carries its size in points as data, which Settings() reads back, so the wording of
  // the items is free. 0 means that each language keeps its own font size.
  FontSizeCombo->addItem(UiText(state_.Interface, TextId::PrintSettingsFontSizeAsOnScreen), 0);
  for (const int size : kFontSizes)
    FontSizeCombo->addItem(UiText(state_.Interface, TextId::PrintSettingsFontSizePoints).arg(size), size);
  HeaderLabel->setText(UiText(state_.Interface, TextId::PrintSettingsHeader));
  LanguageHeaderCheck->setText(UiText(state_.Interface, TextId::PrintSettingsLanguageNames));
  FirstPageOnlyCheck->setText(UiText(state_.Interface, TextId::PrintSettingsFirstPageOnly));
  FooterLabel->setText(UiText(state_.Interface, TextId::PrintSettingsFooter));
  FileNameCheck->setText(UiText(state_.Interface, TextId::PrintSettingsFooterFileName));
  PageNumberCheck->setText(UiText(state_.Interface, TextId::PrintSettingsFooterPageNumber));
  PageCountCheck->setText(UiText(state_.Interface, TextId::PrintSettingsFooterPageCount));
  OkButton->setText(UiText(state_.Interface, TextId::ButtonOk));
  CancelButton->setText(UiText(state_.Interface, TextId::ButtonCancel));
  AssignFormAccelerators(this, state_.Accelerators);
  PlaceControls();
  LoadSettings();
  CenterOverOwner(this);
}

void PrintSettingsDialog::PlaceControls() {
  // The margins stand in two columns, left and top beside right and bottom; each column's labels are as wide
  // as its widest.
  const int editHeight = LeftEdit->height();
  const int rowHeight = editHeight + kSpace;
  Fit(MarginsLabel, kMargin, kMargin);
  int top = MarginsLabel->y() + MarginsLabel->height() + kSpace;
  int left = kIndent;
  // Each pair is a margin's label and its unit label; the field between them is reached through
  // the label's buddy.
  const std::pair<QLabel*, QLabel*> columns[2][2] = {{{LeftLabel, LeftUnitLabel}, {TopLabel, TopUnitLabel}},
                                                     {{RightLabel, RightUnitLabel}, {BottomLabel, BottomUnitLabel}}};
  for (const auto& column : columns) {
    int labelWidth = 0;
    for (const auto& [label, unit] : column) labelWidth = std::max(labelWidth, label->sizeHint().width());
    // Collects the right edge of the widest row, from which the next column's start is derived.
    int right = left;
    for (int row = 0; row < 2; ++row) {
      auto [label, unit] = column[row];
      QWidget* edit = label->buddy();
      edit->move(left + labelWidth + kSpace, top + row * rowHeight);
      label->resize(labelWidth, label->sizeHint().height());
      // The 0 is provisional: CenterVertically sets the height at which the label stands, and the
      // unit label then copies it.
      label->move(left, 0);
      CenterVertically(label, edit);
      Fit(unit, edit->x() + edit->width() + kSpace, label->y());
      right = std::max(right, unit->x() + unit->width());
    }
    left = right + kIndent;
  }
  // Takes back the indent that the loop added after the second column, which leaves the right edge
  // of the margins block.
  const int marginsRight = left - kIndent;
  // rowHeight includes the space below a row, so the one after the last row is taken off again.
  // With fields 22 high a row takes 28, and top moves by 2 * 28 - 6 + 14 = 64.
  top += 2 * rowHeight - kSpace + kSectionSpace;
  FontSizeCombo->resize(FontSizeCombo->sizeHint());
  Fit(FontSizeLabel, kMargin, 0);
  // The label starts at kMargin, so this is its right edge plus one space. Its own height was left
  // at 0 above, because it is centred on the combo box only now.
  FontSizeCombo->move(FontSizeLabel->width() + kMargin + kSpace, top);
  CenterVertically(FontSizeLabel, FontSizeCombo);
  top += FontSizeCombo->height() + kSectionSpace;

  Fit(HeaderLabel, kMargin, top);
  top += HeaderLabel->height() + kSpace;
  Fit(LanguageHeaderCheck, kIndent, top);
  top += LanguageHeaderCheck->height() + kSpace / 2;
  // The extra indent shows that this box depends on the one above it; the page count below stands
  // under the page number in the same way.
  Fit(FirstPageOnlyCheck, kIndent + kSubIndent, top);
  top += FirstPageOnlyCheck->height() + kSectionSpace;
  Fit(FooterLabel, kMargin, top);
  top += FooterLabel->height() + kSpace;
  Fit(FileNameCheck, kIndent, top);
  top += FileNameCheck->height() + kSpace / 2;
  Fit(PageNumberCheck, kIndent, top);
  top += PageNumberCheck->height() + kSpace / 2;
  Fit(PageCountCheck, kIndent + kSubIndent, top);
  top += PageCountCheck->height();

  int buttonWidth = kMinButtonWidth;
  for (const QPushButton* button : {OkButton, CancelButton})
    buttonWidth = std::max(buttonWidth, button->sizeHint().width());
  OkButton->resize(buttonWidth, OkButton->sizeHint().height());
  // Starts with the margins block, whose fields and unit labels are not in the list below.
  int contentRight = marginsRight;
  for (const QWidget* widget :
       std::initializer_list<const QWidget*>{MarginsLabel, FontSizeCombo, HeaderLabel, FooterLabel, LanguageHeaderCheck,
                                             FirstPageOnlyCheck, FileNameCheck, PageNumberCheck, PageCountCheck})
    contentRight = std::max(contentRight, widget->x() + widget->width());
  // The widest need wins: if the content ends at 310 and the buttons are 75 wide, the candidates
  // are 300, 322 and 174, and the dialog becomes 322 wide.
  const int width = std::max({kMinClientWidth, contentRight + kMargin, 2 * buttonWidth + 2 * kMargin});
  setFixedSize(width, top + kSectionSpace + OkButton->height() + 15);
  ArrangeButtonRow({OkButton, CancelButton});
  PlaceBevelBesideLabel(MarginsLabel, MarginsBevel);
  PlaceBevelBesideLabel(HeaderLabel, HeaderBevel);
  PlaceBevelBesideLabel(FooterLabel, FooterBevel);
}

// Needs the font size list filled. It sets the check boxes first and brings the enabled states in
// line with them last.
void PrintSettingsDialog::LoadSettings() {
  IniFile ini;
  static_cast<void>(ini.Load(SettingsFile(state_.ProgramFolder)));  // no settings yet: the defaults
  const PrintSettings settings = ReadPrintSettings(ini);
  LeftEdit->setText(QString::number(settings.LeftMargin));
  TopEdit->setText(QString::number(settings.TopMargin));
  RightEdit->setText(QString::number(settings.RightMargin));
  BottomEdit->setText(QString::number(settings.BottomMargin));
  LanguageHeaderCheck->setChecked(settings.LanguageHeader);
  FirstPageOnlyCheck->setChecked(settings.HeaderOnFirstPageOnly);
  FileNameCheck->setChecked(settings.FileNameInFooter);
  PageNumberCheck->setChecked(settings.PageNumberInFooter);
  PageCountCheck->setChecked(settings.PageOfPages);
  // A size that the list doesn't offer (typed into settings.ini) is added, so that OK keeps it.
  int sizeIndex = FontSizeCombo->findData(settings.FontSize);
  // findData answers -1 for a size that isn't in the list. A stored 13 is appended after the
  // eleven standard items, so it gets index 11 and stands last, not in numerical order.
  if (sizeIndex < 0) {
    FontSizeCombo->addItem(UiText(state_.Interface, TextId::PrintSettingsFontSizePoints).arg(settings.FontSize),
                           settings.FontSize);
    sizeIndex = FontSizeCombo->count() - 1;
  }
  FontSizeCombo->setCurrentIndex(sizeIndex);
  UpdateFirstPageOnly();
  UpdatePageCount();
}

PrintSettings PrintSettingsDialog::Settings() const {
  // Spaces around the number are dropped first, so " 12 " reads as 12.
  const auto margin = [](const QLineEdit* edit) { return MarginFromText(edit->text().trimmed().toStdString()); };
  PrintSettings settings;
  settings.LeftMargin = margin(LeftEdit);
  settings.TopMargin = margin(TopEdit);
  settings.RightMargin = margin(RightEdit);
  settings.BottomMargin = margin(BottomEdit);
  settings.LanguageHeader = LanguageHeaderCheck->isChecked();
  // Read even while the box is disabled, so the choice is kept in the file and is there again when
  // the language header is switched back on. The page count below works alike.
  settings.HeaderOnFirstPageOnly = FirstPageOnlyCheck->isChecked();
  settings.FileNameInFooter = FileNameCheck->isChecked();
  settings.PageNumberInFooter = PageNumberCheck->isChecked();
  settings.PageOfPages = PageCountCheck->isChecked();
  settings.FontSize = FontSizeCombo->currentData().toInt();
  return settings;
}

// Changes only whether the box can be clicked and leaves its tick alone, so switching the header
// off and on again loses nothing.
void PrintSettingsDialog::UpdateFirstPageOnly() {
  FirstPageOnlyCheck->setEnabled(LanguageHeaderCheck->isChecked());
}

void PrintSettingsDialog::UpdatePageCount() {
  PageCountCheck->setEnabled(PageNumberCheck->isChecked());
}

// Loads the file anew instead of keeping the copy from LoadSettings, so changes made to other
// sections while the dialog was open are not overwritten with old values.
void PrintSettingsDialog::StoreSettings() {
  const std::filesystem::path path = SettingsFile(state_.ProgramFolder);
  IniFile ini;
  // With an error code exists() reports a failure through ec instead of throwing.
  std::error_code ec;
  // A settings file that exists but can't be read would lose its other sections if it were written now.
  const bool loaded = ini.Load(path) || !std::filesystem::exists(path, ec);
  if (loaded) WritePrintSettings(ini, Settings());
  // If loading failed, the || stops before Save, so the file on disk stays as it is. A file that
  // doesn't exist yet counts as loaded and is created here.
  if (!loaded || !ini.Save(path)) {
    messages_.ShowError(TextWithPath(UiText(state_.Interface, TextId::ErrorFileNotWritten), path));
    // The dialog stays open with everything the user entered, so OK can be tried again.
    return;
  }
  done(QDialog::Accepted);
}

void EditPrintSettings(ProgramState& state, QWidget* parent, MessageService* messages) {
  // Must be declared before form, which keeps a reference to the message service: locals are
  // destroyed in reverse order, so the service outlives the dialog.
  DialogServices services(state, messages);
  PrintSettingsDialog form(state, services.Messages(), parent);
  form.exec();
}

}  // namespace nalo
