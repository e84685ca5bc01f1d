// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/training/EntrySourceDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/ProgramState.h"
#include "core/data/EntrySource.h"
#include "core/data/PairWorkspace.h"
#include "core/data/TableNames.h"
#include "core/text/FileNames.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/FileChooser.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/dialogs/UiText.h"
#include "gui/dialogs/WidgetAccelerators.h"
#include "gui/tables/TableListDialog.h"
#include "gui/widgets/MakeNamed.h"

namespace nalo {
namespace fs = std::filesystem;
namespace sk = source_kind;
namespace {

// Lets the user pick one of eight kinds of entry source and writes the pick into an EntrySource.
// Choices, captions and kKindOfTag run in parallel: one index, the tag, stands for the same choice
// in all three, so a new kind needs an entry at the same place in each. Checking a radio button
// passes its tag to SelectChoice, which keeps it in tag_; tag_ decides which extra controls are
// enabled and what StoreInto writes. EditSource ties this together: it validates the source,
// presets the dialog from it, runs it and stores the result only on OK.
constexpr int kSelectionWidth = 220;

// The kind of source that each choice stands for, by the choice's tag.
constexpr std::uint8_t kKindOfTag[] = {sk::kAllFiles,  sk::kSelectedFiles, sk::kFilesInList, sk::kCurrentEntries,
                                       sk::kEntryList, sk::kLastWrong,     sk::kLeaflet,     sk::kDueForReview};

// Searches the table backwards from kind to tag, so kLeaflet gives 6. A kind that isn't in the
// table gives 0, the choice of all tables.
int TagOfKind(std::uint8_t kind) {
  for (int tag = 0; tag < static_cast<int>(std::size(kKindOfTag)); ++tag)
    if (kKindOfTag[tag] == kind) return tag;
  return 0;
}

// A label that shows a selection in one line, cut in the middle when it is too long; the whole text is its
// tooltip.
void ShowElided(QLabel* label, const QString& text) {
  // The text is cut for the width the label has at this moment and isn't cut anew later. That
  // works because the constructor fixes the width of both labels before the first call.
  label->setText(label->fontMetrics().elidedText(text, Qt::ElideMiddle, label->width()));
  label->setToolTip(text);
}

}  // namespace

EntrySourceDialog::EntrySourceDialog(ProgramState& state, MessageService& messages, FileChooser& files, QWidget* parent)
    : DialogBase(parent), state_(state), messages_(messages), files_(files) {
  AllFilesChoice = MakeNamed<QRadioButton>("CAllFiles", this);
  CertainFilesChoice = MakeNamed<QRadioButton>("CCertainFiles", this);
  ListFilesChoice = MakeNamed<QRadioButton>("CListFiles", this);
  CurrentEntriesChoice = MakeNamed<QRadioButton>("CCurrentEntries", this);
  EntryListChoice = MakeNamed<QRadioButton>("CEntryList", this);
  LastWrongChoice = MakeNamed<QRadioButton>("CLastWrong", this);
  LeafletChoice = MakeNamed<QRadioButton>("CLeaflet", this);
  DueForReviewChoice = MakeNamed<QRadioButton>("CDueForReview", this);
  Choices = {AllFilesChoice,  CertainFilesChoice, ListFilesChoice, CurrentEntriesChoice,
             EntryListChoice, LastWrongChoice,    LeafletChoice,   DueForReviewChoice};
  // Checked before the toggled signals are connected, so SelectChoice doesn't run while the
  // controls it enables are still to be created. FillWidgets calls it for tag 0 once they exist.
  AllFilesChoice->setChecked(true);

  SelectFilesButton = MakeButton(this, "BtnSelectFiles", ButtonRole::Plain);
  SelectedFilesLabel = MakeLabel(this, "LSelectedFiles");
  FileListCombo = MakeNamed<QComboBox>("CBFileList", this);
  FileListCombo->setMaxVisibleItems(16);
  BrowseEntryListButton = MakeButton(this, "BtnBrowseEList", ButtonRole::Plain);
  EntryListLabel = MakeLabel(this, "LEntryList");
  for (QLabel* label : {SelectedFilesLabel, EntryListLabel}) {
    label->setFixedWidth(kSelectionWidth);
    label->setEnabled(false);
  }
  OkButton = MakeButton(this, "BtnOK", ButtonRole::Default);
  CancelButton = MakeButton(this, "BtnCancel", ButtonRole::Cancel);
  HelpButton = MakeButton(this, "BtnHelp", ButtonRole::Plain);

  auto* grid = new QGridLayout;
  for (int tag = 0; tag < static_cast<int>(Choices.size()); ++tag) grid->addWidget(Choices[tag], tag, 0);
  // Each choice sits in the grid row of its tag, so rows 1, 2 and 4 put these controls beside the
  // selected tables, the file list and the entry list.
  grid->addWidget(SelectFilesButton, 1, 1);
  grid->addWidget(SelectedFilesLabel, 1, 2);
  grid->addWidget(FileListCombo, 2, 1, 1, 2);
  grid->addWidget(BrowseEntryListButton, 4, 1);
  grid->addWidget(EntryListLabel, 4, 2);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {OkButton, CancelButton, HelpButton}) buttons->addWidget(button);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(grid);
  layout->addSpacing(12);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  for (int tag = 0; tag < static_cast<int>(Choices.size()); ++tag)
    connect(Choices[tag], &QRadioButton::toggled, this, [this, tag](bool checked) {
      // Moving the check emits toggled for the button that loses it as well; only the one that
      // gains it may set tag_.
      if (checked) SelectChoice(tag);
    });
  connect(SelectFilesButton, &QPushButton::clicked, this, &EntrySourceDialog::SelectTables);
  connect(BrowseEntryListButton, &QPushButton::clicked, this, &EntrySourceDialog::ChooseEntryListFile);
  connect(OkButton, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(HelpButton, &QPushButton::clicked, this, &EntrySourceDialog::ShowHelp);
  ConnectHelpKey(this, HelpButton);
  UseDialogBorder(this);
  FillWidgets();
}

void EntrySourceDialog::FillWidgets() {
  FillFileLists();
  const LanguageRegistry& reg = state_.Languages;
  const bool pair = reg.HasPair();
  CurrentEntriesChoice->setEnabled(!state_.SavedRefs.empty());
  // The pair is tested first here and in the next line, so Language1 and Language2 are
  // dereferenced only when both are there.
  LastWrongChoice->setEnabled(pair && HasLastWrong(reg, *reg.Language1, *reg.Language2));
  LeafletChoice->setEnabled(pair && HasLeaflet(reg, *reg.Language1, *reg.Language2));

  setWindowTitle(UiText(state_.Interface, TextId::SourceDialogTitle));
  // In the order of the tags, as the loop below uses the tag as the index.
  const TextId captions[] = {TextId::SourceAllTables,      TextId::SourceSelectedTables, TextId::SourceFileList,
                             TextId::SourceCurrentEntries, TextId::SourceEntryList,      TextId::SourceLastWrong,
                             TextId::SourceLeaflet,        TextId::SourceDueForReview};
  for (int tag = 0; tag < static_cast<int>(Choices.size()); ++tag)
    Choices[tag]->setText(UiText(state_.Interface, captions[tag]));
  // The list of file lists stands beside the choice that uses it.
  FileListCombo->setAccessibleName(UiText(state_.Interface, TextId::SourceFileList));
  SelectFilesButton->setText(UiText(state_.Interface, TextId::SourceSelectTables));
  BrowseEntryListButton->setText(UiText(state_.Interface, TextId::SourceChooseEntryList));
  OkButton->setText(UiText(state_.Interface, TextId::ButtonOk));
  CancelButton->setText(UiText(state_.Interface, TextId::ButtonCancel));
  HelpButton->setText(UiText(state_.Interface, TextId::Help));
  AssignFormAccelerators(this, state_.Accelerators);
  SelectChoice(0);
  ShowSelection();
}

void EntrySourceDialog::FillFileLists() {
  // Taken before clear() empties the combo box; the name, not the index, is what finds the list
  // again when others were added or deleted before it.
  const QString previous = FileListCombo->currentText();
  TextList names;
  state_.Workspace.FileListNames(names);
  FileListCombo->clear();
  for (const std::string& name : names) FileListCombo->addItem(FromAnsi(name));
  const int kept = FileListCombo->findText(previous, Qt::MatchExactly);
  // A selected list that is gone gives way to the first one; with no lists at all the index is -1,
  // which StoreInto turns into all tables.
  FileListCombo->setCurrentIndex(kept >= 0 ? kept : (names.empty() ? -1 : 0));
  ListFilesChoice->setEnabled(!names.empty());
  FileListCombo->setEnabled(tag_ == 2 && !names.empty());
}

// SourceText means table names, a path or a list name depending on Kind, so it is taken over only
// into the place that belongs to that kind.
void EntrySourceDialog::Preset(const EntrySource& source) {
  const int tag = TagOfKind(source.Kind);
  if (source.Kind == sk::kSelectedFiles) selectedFiles_ = source.SourceText;
  if (source.Kind == sk::kEntryList) entryListPath_ = source.SourceText;
  if (source.Kind == sk::kFilesInList)
    FileListCombo->setCurrentIndex(FileListCombo->findText(FromAnsi(source.SourceText)));
  Choices[static_cast<std::size_t>(tag)]->setChecked(true);
  // setChecked emits toggled only when the state changes, so for a choice that is already checked,
  // such as tag 0 in a new dialog, this call is what sets tag_ and the controls. Running it twice
  // for the others does no harm.
  SelectChoice(tag);
  ShowSelection();
}

void EntrySourceDialog::StoreInto(EntrySource& source) const {
  switch (tag_) {
    case 1: source.SetSelectedFiles(selectedFiles_); break;
    case 2: {
      // Without a selected list, or with a name that ToAnsi can't convert, name is empty and the
      // source falls back to all tables.
      const auto name = FileListCombo->currentIndex() >= 0 ? ToAnsi(FileListCombo->currentText()) : std::nullopt;
      if (name)
        source.SetNamedList(*name);
      else
        source.SetAllFiles();
      break;
    }
    case 4: source.SetEntryList(entryListPath_); break;
    case 3:
    case 5:
    case 6:
    // These kinds carry no text of their own, so the table gives all that is needed: tag 5 sets
    // kLastWrong.
    case 7: source.SetKind(kKindOfTag[tag_]); break;
    default: source.SetAllFiles();
  }
  source.ValidateSource();
}

// Changes only tag_ and what is enabled. selectedFiles_ and entryListPath_ stay, so a user who
// tries another choice and comes back finds the earlier selection.
void EntrySourceDialog::SelectChoice(int tag) {
  tag_ = tag;
  SelectFilesButton->setEnabled(tag == 1);
  SelectedFilesLabel->setEnabled(tag == 1);
  FileListCombo->setEnabled(tag == 2 && FileListCombo->count() > 0);
  BrowseEntryListButton->setEnabled(tag == 4);
  EntryListLabel->setEnabled(tag == 4);
}

void EntrySourceDialog::SelectTables() {
  if (SelectTableFiles(state_, selectedFiles_, this, &messages_)) ShowSelection();
  // The file-list dialog may have added or deleted named lists.
  FillFileLists();
}

void EntrySourceDialog::ChooseEntryListFile() {
  const std::optional<fs::path> chosen =
      ChooseEntryListToOpen(state_, files_, this, entryListPath_.empty() ? fs::path() : AnsiToPath(entryListPath_));
  if (!chosen) return;
  // The source keeps the path as Windows-1252 text. A path that can't be written that way is
  // reported, and the earlier entry list stays chosen.
  const std::optional<std::string> stored = PathNameToAnsi(*chosen);
  if (!stored) {
    messages_.ShowError(TextWithPath(UiText(state_.Interface, TextId::ErrorEntryListPathNotStorable), *chosen));
    return;
  }
  entryListPath_ = *stored;
  ShowSelection();
}

void EntrySourceDialog::ShowHelp() {
  ShowHelpPage(state_.Interface, messages_, "dvsrc");
}

void EntrySourceDialog::ShowSelection() {
  QStringList names;
  for (const std::string& name : SplitTableNames(selectedFiles_)) names << FromAnsi(name);
  ShowElided(SelectedFilesLabel, names.join(QStringLiteral("; ")));
  ShowElided(EntryListLabel, FromAnsi(entryListPath_));
}

bool EditSource(ProgramState& state, EntrySource& source, QWidget* parent, MessageService* messages,
                FileChooser* files) {
  // Declared before form because form keeps references to the services; locals are destroyed in
  // reverse order, so the services outlive it.
  DialogServices services(state, messages, files);
  source.ValidateSource();
  EntrySourceDialog form(state, services.Messages(), services.Files(), parent);
  form.Preset(source);
  form.adjustSize();
  CenterOverOwner(&form);
  if (form.exec() != QDialog::Accepted) return false;
  form.StoreInto(source);
  return true;
}

}  // namespace nalo
