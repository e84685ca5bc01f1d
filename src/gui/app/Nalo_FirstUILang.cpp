/*
 * Lets the user pick the interface language from the text files in the language folder, shown by
 * their titles, and returns the file name. Row n of the list belongs to files_[n], so both must be
 * filled together. Each change of selection passes through lbClick, which enables the OK button
 * and captions it in the chosen language.
 */
#include "app/Nalo_FirstUILang.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ProgramState.h"
#include "app/SelDlgUtils.h"
#include "interface/KelVCLUtilsQt.h"
#include "interface/MsgDlgEx.h"
#include "interface/Nalo_ml.h"
#include "interface/Nalo_mlQt.h"
#include "text/FileNames.h"

namespace nalo {
namespace fs = std::filesystem;
namespace {

constexpr const char* kDefaultFile = "en.txt";
constexpr int kOkText = 35;

}  // namespace

TFFirstUILang::TFFirstUILang(ProgramState& state, QWidget* parent) : TNaloDialog(parent), state_(state) {
  // No close box: the dialog always ends with an answer.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  lb = new QListWidget(this);
  lb->setObjectName(QStringLiteral("lb"));
  lb->setFixedSize(240, 200);
  BtnOK = MakeButton(this, "BtnOK", ButtonRole::Default);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lb);
  layout->addWidget(BtnOK, 0, Qt::AlignHCenter);
  // The dialog keeps to the size its contents ask for, so it adapts when the caption of BtnOK
  // changes.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(lb, &QListWidget::itemSelectionChanged, this, &TFFirstUILang::lbClick);
  connect(lb, &QListWidget::itemDoubleClicked, this, &TFFirstUILang::lbDblClick);
  connect(BtnOK, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  FormCreate();
}

void TFFirstUILang::FormCreate() {
  const fs::path folder = state_.Interface.LangFolder();
  int preselect = -1;
  for (const fs::path& entry : ListFolder(folder, "*.txt")) {
    // A folder that happens to end in .txt holds no texts; choosing it would leave the program without any.
    std::error_code ec;
    if (!fs::is_regular_file(folder / entry, ec)) continue;
    const std::optional<std::string> name = PathNameToAnsi(entry);
    // Skipped before either list is extended, so rows and files_ stay in step.
    if (!name) continue;
    // The size before the push is the row this file will get: with two files already listed, it is
    // 2. If en.txt is absent, nothing is preselected.
    if (*name == kDefaultFile) preselect = static_cast<int>(files_.size());
    files_.push_back(*name);
    lb->addItem(FromAnsi(ReadLanguageTitle(folder / entry)));
  }
  setWindowTitle(QApplication::applicationDisplayName());
  if (preselect >= 0) lb->setCurrentRow(preselect, QItemSelectionModel::ClearAndSelect);
  // Called directly because no selection signal comes when nothing is preselected, and the button
  // still needs its state and caption.
  lbClick();
}

std::string TFFirstUILang::ChosenFile() const {
  const QList<QListWidgetItem*> selected = lb->selectedItems();
  // With nothing selected the answer is the default file, whether or not it is in the list.
  return selected.isEmpty() ? std::string(kDefaultFile) : files_[static_cast<std::size_t>(lb->row(selected.front()))];
}

void TFFirstUILang::lbClick() {
  BtnOK->setEnabled(!lb->selectedItems().isEmpty());
  // No interface language is loaded yet: the button speaks the language of the line chosen.
  InterfaceLanguage texts(state_.ProgramFolder);
  QString caption;
  // Text 35 exists only if at least 36 texts were loaded. A failed load, a short file or an empty
  // text leads to the built-in caption below.
  if (texts.LoadInterfaceTexts(ChosenFile()) && texts.InterfaceTexts.size() > kOkText) caption = UiText(texts, kOkText);
  if (caption.isEmpty()) caption = TMsgDlgEx(state_.Accelerators).ButtonCaption(MsgButton::OK);
  BtnOK->setText(caption);
  // Repeated on each selection, since the new caption may need a different accelerator.
  AssignFormAccelerators(this, state_.Accelerators);
}

void TFFirstUILang::lbDblClick() {
  if (BtnOK->isEnabled()) BtnOK->click();
}

std::string SelectFirstUILang(ProgramState& state, QWidget* parent) {
  TFFirstUILang form(state, parent);
  // The result is not looked at: however the dialog ends, the selection at that moment counts.
  form.exec();
  return form.ChosenFile();
}

}  // namespace nalo
