// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/search/FindDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "core/ProgramState.h"
#include "core/data/PairFolders.h"
#include "core/text/FileNames.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/FileChooser.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/dialogs/UiText.h"
#include "gui/dialogs/WaitCursor.h"
#include "gui/dialogs/WidgetAccelerators.h"
#include "gui/search/SearchTarget.h"
#include "gui/training/EntrySourceDialog.h"
#include "gui/widgets/MakeNamed.h"

namespace nalo {
namespace {

// Runs a search over the workspace's entry source and hands the hits to a SearchTarget.
// StartSearch checks the term, stores the options and empties the target; Search opens the source
// and walks it; EndSearch closes it and shows the result. The walk runs on the GUI thread and
// StepReached handles events in between, so searching_ keeps the dialog from closing under it and
// abort_ carries a click on Abort to it. The options live in the workspace and are stored both
// when a search starts and when the dialog closes.
constexpr int kHistoryShown = 20;
constexpr int kSourceWidth = 300;

QProgressBar* MakeBar(QWidget* parent, const char* name) {
  auto* bar = MakeNamed<QProgressBar>(name, parent);
  bar->setTextVisible(false);
  return bar;
}

// A control that keeps its place in the layout while hidden, so that the dialog doesn't move when it blinks.
void KeepPlaceWhenHidden(QWidget* control) {
  QSizePolicy policy = control->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  control->setSizePolicy(policy);
}

// The language choices in the order of the stored option: 0 both, 1 language 1, 2 language 2.
constexpr int kBothChoice = 2;
// Turns the stored option into the index of a radio button: 1 gives 0, 2 gives 1, and 0 or an
// unexpected value gives 2, the button for both. ShownOptions goes the other way.
int ChoiceOfLanguage(std::uint8_t inLanguage) {
  return inLanguage == 1 || inLanguage == 2 ? inLanguage - 1 : kBothChoice;
}

}  // namespace

FindDialog::FindDialog(ProgramState& state, SearchTarget& target, MessageService& messages, FileChooser& files,
                       QWidget* parent)
    : DialogBase(parent), state_(state), target_(target), messages_(messages), files_(files) {
  FindCombo = MakeNamed<QComboBox>("CBFind", this);
  FindCombo->setEditable(true);
  // The box must not add what is typed by itself; its list is filled from history_ in ShowHistory.
  FindCombo->setInsertPolicy(QComboBox::NoInsert);
  FindCombo->setMaxVisibleItems(kHistoryShown);
  FindCombo->lineEdit()->setMaxLength(static_cast<int>(kLongestSearchTerm));
  // Completion from the history must not change the capitals of what is typed.
  FindCombo->completer()->setCaseSensitivity(Qt::CaseSensitive);
  FindLabel = MakeLabel(this, "LFind", FindCombo);

  SourceGroup = MakeNamed<QGroupBox>("GEntrySource", this);
  SourceLabel = MakeLabel(SourceGroup, "LEntrySource");
  SourceLabel->setWordWrap(true);
  SourceLabel->setFixedWidth(kSourceWidth);
  ChangeSourceButton = MakeButton(this, "BtnChangeSource", ButtonRole::Plain);
  ChangeSourceButton->setParent(SourceGroup);
  auto* sourceLayout = new QHBoxLayout(SourceGroup);
  sourceLayout->addWidget(SourceLabel, 1);
  sourceLayout->addWidget(ChangeSourceButton, 0, Qt::AlignTop);
  EntryCountLabel = MakeLabel(this, "LEntryCount");

  CaseSensitiveCheck = MakeNamed<QCheckBox>("CCaseSensitive", this);
  CompleteCheck = MakeNamed<QCheckBox>("CComplete", this);
  DescriptionsCheck = MakeNamed<QCheckBox>("CDesc", this);
  LanguageGroup = MakeNamed<QGroupBox>("RGLang", this);
  auto* languageLayout = new QVBoxLayout(LanguageGroup);
  // The index of a button is its meaning, as ChoiceOfLanguage and ShownOptions use it. Sharing one
  // parent makes the buttons exclusive, so checking one unchecks the others.
  for (std::size_t i = 0; i < LanguageChoices.size(); ++i) {
    LanguageChoices[i] = MakeNamed<QRadioButton>(QStringLiteral("RGLang%1").arg(i), LanguageGroup);
    languageLayout->addWidget(LanguageChoices[i]);
  }

  StatusLabel = MakeLabel(this, "LStatus");
  StatusLabel->setAlignment(Qt::AlignCenter);
  StatusLabel->setWordWrap(true);
  KeepPlaceWhenHidden(StatusLabel);
  Progress = MakeBar(this, "pb");
  Progress->setMinimum(0);
  BusyIndicator = MakeBar(this, "avi");
  // A range of 0 to 0 makes a progress bar show movement without an amount.
  BusyIndicator->setRange(0, 0);
  BusyIndicator->setFixedWidth(60);
  KeepPlaceWhenHidden(BusyIndicator);
  BusyIndicator->hide();

  FindButton = MakeButton(this, "BtnFind", ButtonRole::Default);
  AbortButton = MakeButton(this, "BtnAbort", ButtonRole::Plain);
  HelpButton = MakeButton(this, "BtnHelp", ButtonRole::Plain);
  CloseButton = MakeButton(this, "BtnClose", ButtonRole::Plain);

  auto* findRow = new QHBoxLayout;
  findRow->addWidget(FindLabel);
  findRow->addWidget(FindCombo, 1);
  auto* options = new QGridLayout;
  options->addWidget(CaseSensitiveCheck, 0, 0);
  options->addWidget(CompleteCheck, 1, 0);
  options->addWidget(DescriptionsCheck, 2, 0, Qt::AlignTop);
  options->addWidget(LanguageGroup, 0, 1, 3, 1);
  options->setColumnStretch(0, 1);
  auto* progressRow = new QHBoxLayout;
  progressRow->addWidget(Progress, 1);
  progressRow->addWidget(BusyIndicator);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* button : {FindButton, AbortButton, HelpButton, CloseButton}) buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(findRow);
  layout->addWidget(SourceGroup);
  layout->addWidget(EntryCountLabel);
  layout->addLayout(options);
  layout->addWidget(StatusLabel);
  layout->addLayout(progressRow);
  layout->addLayout(buttons);
  // Ties the dialog to the size its contents ask for: it grows when a wrapped text needs another
  // line, and the user can't resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(ChangeSourceButton, &QPushButton::clicked, this, &FindDialog::ChangeSource);
  connect(FindButton, &QPushButton::clicked, this, &FindDialog::StartSearch);
  connect(AbortButton, &QPushButton::clicked, this, [this] { abort_ = true; });
  connect(HelpButton, &QPushButton::clicked, this, &FindDialog::ShowHelp);
  connect(CloseButton, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  ConnectHelpKey(this, HelpButton);
  UseDialogBorder(this);
  // Comes last, as it fills and reads the widgets made above.
  FillWidgets();
}

void FindDialog::FillWidgets() {
  ShowSource();
  // A history that can't be read leaves the list empty; the next search starts a new one.
  static_cast<void>(history_.Load(SearchHistoryPath(state_.ProgramFolder)));
  ShowHistory();

  const LanguageRegistry& reg = state_.Languages;
  // Without a pair there are no language names to show, and these two buttons keep an empty
  // caption.
  if (reg.HasPair()) {
    LanguageChoices[0]->setText(FromAnsi(reg.Language1->Name));
    LanguageChoices[1]->setText(FromAnsi(reg.Language2->Name));
  }
  const SearchOptions options = SearchOptions::Of(state_.Workspace);
  CaseSensitiveCheck->setChecked(options.CaseSensitive);
  CompleteCheck->setChecked(options.Complete);
  DescriptionsCheck->setChecked(options.Descriptions);
  LanguageChoices[static_cast<std::size_t>(ChoiceOfLanguage(options.InLanguage))]->setChecked(true);

  setWindowTitle(UiText(state_.Interface, TextId::FindTitle));
  FindLabel->setText(UiText(state_.Interface, TextId::FindTermLabel));
  SourceGroup->setTitle(UiText(state_.Interface, TextId::SourceGroupCaption));
  ChangeSourceButton->setText(UiText(state_.Interface, TextId::SourceChange));
  CaseSensitiveCheck->setText(UiText(state_.Interface, TextId::FindCaseSensitive));
  CompleteCheck->setText(UiText(state_.Interface, TextId::FindCompleteExpression));
  LanguageGroup->setTitle(UiText(state_.Interface, TextId::FindLanguageChoice));
  LanguageChoices[kBothChoice]->setText(UiText(state_.Interface, TextId::BothLanguages));
  DescriptionsCheck->setText(UiText(state_.Interface, TextId::FindDescriptions));
  FindButton->setText(UiText(state_.Interface, TextId::FindStart));
  AbortButton->setText(UiText(state_.Interface, TextId::ButtonAbort));
  HelpButton->setText(UiText(state_.Interface, TextId::Help));
  CloseButton->setText(UiText(state_.Interface, TextId::ButtonClose));
  AssignFormAccelerators(this, state_.Accelerators);
  // Needs the count that ShowSource made above, since the find button is enabled only for a source
  // with entries.
  SetSearching(false);
}

SearchOptions FindDialog::ShownOptions() const {
  SearchOptions options;
  options.CaseSensitive = CaseSensitiveCheck->isChecked();
  options.Complete = CompleteCheck->isChecked();
  options.Descriptions = DescriptionsCheck->isChecked();
  // Button 0 stands for language 1 and button 1 for language 2; anything else is stored as 0, both
  // languages.
  options.InLanguage = LanguageChoices[0]->isChecked() ? 1 : LanguageChoices[1]->isChecked() ? 2 : 0;
  return options;
}

void FindDialog::ShowSource() {
  EntrySource& source = state_.Workspace.FindSource;
  SourceLabel->setText(FromAnsi(source.DescribeSource([this](TextId id) { return state_.Interface.Text(id); })));
  // The total is read only after this count, so the label and the find button follow the source as
  // it is now.
  source.CountEntries();
  const int total = source.TotalEntries();
  EntryCountLabel->setText(UiText(state_.Interface, TextId::FindEntryCount) + QStringLiteral(" ") +
                           QString::number(total));
  FindButton->setEnabled(total > 0);
}

void FindDialog::ShowHistory() {
  // Clearing an editable box also clears its edit field, so the typed text is kept aside and put
  // back.
  const QString typed = FindCombo->currentText();
  FindCombo->clear();
  for (const std::string& item : history_.Items()) FindCombo->addItem(FromAnsi(item));
  FindCombo->setEditText(typed);
}

// Switches the whole dialog between idle and searching, so both states are set in one place. The
// cancel role moves between Close and Abort: during a search, cancelling means ending the walk,
// not the dialog. The bar returns to zero either way.
void FindDialog::SetSearching(bool searching) {
  searching_ = searching;
  SetCancelButton(CloseButton, !searching);
  SetCancelButton(AbortButton, searching);
  AbortButton->setEnabled(searching);
  FindButton->setEnabled(!searching && state_.Workspace.FindSource.TotalEntries() > 0);
  // Events are processed during the walk; the source must not change under it.
  ChangeSourceButton->setEnabled(!searching);
  BusyIndicator->setVisible(searching);
  Progress->setValue(0);
}

void FindDialog::ChangeSource() {
  EntrySource& source = state_.Workspace.FindSource;
  // The source is described and counted again only when the edit was accepted.
  if (EditSource(state_, source, this, &messages_, &files_)) ShowSource();
}

void FindDialog::StartSearch() {
  const QString typed = FindCombo->currentText();
  if (typed.isEmpty()) {
    messages_.ShowError(UiText(state_.Interface, TextId::ErrorSearchTermEmpty));
    return;
  }
  // The conversion is given the message service, so no message is added here; without a term the
  // search just doesn't start, and history and target stay untouched.
  const std::optional<std::string> term = TypedAnsiText(typed, state_.Interface, messages_);
  if (!term) return;
  // Lasts until this method returns, and so covers the whole search.
  const WaitCursor wait;
  // Recorded before the list is shown again, so that the term just used is already in it.
  history_.Use(*term);
  ShowHistory();
  // Search takes its options from the workspace and not from the controls, so they must be stored
  // before it runs.
  ShownOptions().StoreInto(state_.Workspace);
  // The list is written back before the source is counted, so that the search reads what the list showed.
  if (!target_.EmptyForHits()) return;
  Search(*term);
}

void FindDialog::Search(const std::string& term) {
  EntrySource& source = state_.Workspace.FindSource;
  // Counted again here because emptying the target may have changed what the source holds, and the
  // bar below needs the current total.
  ShowSource();
  // Paired with the CloseSource in EndSearch, which the guard below calls.
  source.OpenSource();
  SetSearching(true);
  // At least 1, because a maximum of 0 would turn the bar into a busy indicator.
  Progress->setMaximum(std::max(source.TotalEntries(), 1));
  // Cleared before the walk, or an abort of the previous search would end this one at once.
  abort_ = false;
  StatusLabel->setText(UiText(state_.Interface, TextId::FindSearching));
  StatusLabel->show();

  // The clean-up runs however the walk ends: the dialog returns to idle and the list shows the hits so far.
  struct Cleanup {
    FindDialog& dialog;
    ~Cleanup() { dialog.EndSearch(); }
  } cleanup{*this};
  // The term is held as names are; each language looks for it in its own encoding.
  const LanguageRegistry& reg = state_.Languages;
  TextSearch search(NameToUtf8(term), SearchOptions::Of(state_.Workspace), reg.Language1->Rules(),
                    reg.Language2->Rules());
  // Hits reach the target one by one during the walk, and the dialog itself is passed along to
  // follow the progress. The call returns when the walk is over, and the guard then ends the
  // search.
  search.Run(
      source, [this](const Entry& entry) { target_.AddHit(entry); }, this);
}

void FindDialog::EndSearch() {
  state_.Workspace.FindSource.CloseSource();
  SetSearching(false);
  const int hits = target_.HitCount();
  // Only exactly one hit takes the singular text; 0 and 2 both take the other.
  StatusLabel->setText(UiText(state_.Interface, TextId::FindHits) + QStringLiteral(" ") + QString::number(hits) +
                       QStringLiteral(" ") +
                       UiText(state_.Interface, hits == 1 ? TextId::FindHitsOneEntry : TextId::FindHitsEntries));
  // Blink may have left the label hidden when the walk ended, so it is shown again.
  StatusLabel->show();
  target_.ShowHits();
}

// Returns true once Abort was clicked. Handling events here is what lets that click arrive and the
// bar be redrawn, but it also lets other input in during the walk, which is why SetSearching
// disables the controls that would disturb it.
bool FindDialog::StepReached(int visited) {
  Progress->setValue(visited);
  QCoreApplication::processEvents();
  return abort_;
}

void FindDialog::Blink() {
  StatusLabel->setVisible(!StatusLabel->isVisible());
}

void FindDialog::ShowHelp() {
  ShowHelpPage(state_.Interface, messages_, "dfind");
}

void FindDialog::done(int result) {
  // Closing now would end the dialog while the walk is still calling it, so the request is
  // dropped; the user has to abort first.
  if (searching_) return;
  ShownOptions().StoreInto(state_.Workspace);
  const LanguageRegistry& reg = state_.Languages;
  // Saving is tried in any case, but a failure is reported only with a pair loaded, since the path
  // in the message is built from both languages. The dialog closes even when saving failed.
  if (!state_.Workspace.SaveWorkspace() && reg.HasPair())
    messages_.ShowError(TextWithPath(UiText(state_.Interface, TextId::ErrorFileNotWritten),
                                     CfgPath(reg, *reg.Language1, *reg.Language2)));
  // The history is a convenience: when it can't be written, the next start simply offers less.
  static_cast<void>(history_.Save(SearchHistoryPath(state_.ProgramFolder)));
  DialogBase::done(result);
}

void FindDialog::closeEvent(QCloseEvent* event) {
  // The close button of the window frame arrives here. Ignoring the event keeps the window open
  // until the walk has ended.
  if (searching_) {
    event->ignore();
    return;
  }
  DialogBase::closeEvent(event);
}

void FindEntries(ProgramState& state, SearchTarget& target, QWidget* parent, MessageService* messages,
                 FileChooser* files) {
  // The dialog holds references to the message service and the file chooser, so services must be
  // declared before it to outlive it.
  DialogServices services(state, messages, files);
  FindDialog form(state, target, services.Messages(), services.Files(), parent);
  form.adjustSize();
  CenterOverOwner(&form);
  form.exec();
}

}  // namespace nalo
