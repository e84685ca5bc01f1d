#include "gui/entries/CharacterMap.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTableWidget>
#include <algorithm>
#include <memory>

#include "core/ProgramState.h"
#include "core/data/Language.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/dialogs/UiText.h"
#include "gui/widgets/LanguageTextFields.h"
#include "gui/widgets/MakeNamed.h"

namespace nalo {
namespace {

constexpr int kGridLineWidth = 1;

// The selected cell keeps the highlight colours while the focus is elsewhere, so the choice stays visible.
void KeepHighlightWhenInactive(QWidget* widget) {
  QPalette palette = widget->palette();
  for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
    palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
  widget->setPalette(palette);
}

}  // namespace

CharacterMap::CharacterMap(ProgramState& state, const Language& language, MessageService& messages, QWidget* parent)
    : DialogBase(parent), state_(state), messages_(messages) {
  LanguageNameLabel = MakeLabel(this, "LLang");
  LanguageNameLabel->setAlignment(Qt::AlignCenter);
  CharacterGrid = MakeNamed<QTableWidget>("Grid", this);
  AltCodeLabel = MakeLabel(this, "LKey");
  AltCodeLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  AltCodeLabel->setIndent(4);

  CharacterGrid->horizontalHeader()->hide();
  CharacterGrid->verticalHeader()->hide();
  CharacterGrid->setFrameShape(QFrame::NoFrame);
  CharacterGrid->setShowGrid(true);
  CharacterGrid->setGridStyle(Qt::SolidLine);
  CharacterGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  CharacterGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  CharacterGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
  CharacterGrid->setTabKeyNavigation(true);
  CharacterGrid->setWordWrap(false);
  for (QHeaderView* header : {CharacterGrid->horizontalHeader(), CharacterGrid->verticalHeader()}) {
    header->setMinimumSectionSize(1);
    header->setSectionResizeMode(QHeaderView::Fixed);
  }
  KeepHighlightWhenInactive(CharacterGrid);
  CharacterGrid->installEventFilter(this);
  CharacterGrid->viewport()->installEventFilter(this);
  connect(CharacterGrid, &QTableWidget::currentCellChanged, this,
          [this](int row, int column) { ShowAltCode(row, column); });
  connect(CharacterGrid, &QTableWidget::cellDoubleClicked, this, [this] { ChooseCurrentCell(); });

  UseToolWindowBorder(this);
  FillWidgets(language);
}

void CharacterMap::FillWidgets(const Language& language) {
  setWindowTitle(UiText(state_.Interface, TextId::CharacterMapTitle));
  alphabet_ = language.Alphabet;
  const LanguageFont font = ApplyFont(&language, QApplication::font(this));
  page_ = font.Page;

  LanguageNameLabel->setFont(font.Font);
  LanguageNameLabel->setText(font.Name);
  const int langHeight = QFontMetrics(LanguageNameLabel->font()).height() + 10;
  const int keyHeight = AltCodeLabel->fontMetrics().height() + 8;

  CharacterGrid->setFont(font.Font);
  const QFontMetrics metrics(font.Font);
  const QSize frame = FrameSize(this);
  // The work area: a panel of the desktop doesn't cover the map.
  const QSize screen = this->screen() ? this->screen()->availableGeometry().size() : QSize(1024, 768);
  CharMapMeasures measures;
  measures.Count = static_cast<int>(alphabet_.size());
  measures.MgWidth = metrics.horizontalAdvance(QStringLiteral("mg"));
  measures.CellWidth = metrics.horizontalAdvance(QStringLiteral("mggmo"));
  measures.TextHeight = metrics.height();
  measures.GridLineWidth = kGridLineWidth;
  measures.LangHeight = langHeight;
  measures.KeyHeight = keyHeight;
  measures.FrameWidth = frame.width();
  measures.FrameHeight = frame.height();
  measures.ScreenWidth = screen.width();
  measures.ScreenHeight = screen.height();
  measures.MinimumWidth = MinimumWidth(frame.height());
  layout_ = LayOutCharMap(measures);

  CharacterGrid->setColumnCount(layout_.Columns);
  CharacterGrid->setRowCount(layout_.Rows);
  // Each cell but the last of a row or column carries the line that separates it from the next.
  for (int c = 0; c < layout_.Columns; ++c)
    CharacterGrid->setColumnWidth(c, layout_.ColumnWidth + (c + 1 < layout_.Columns ? kGridLineWidth : 0));
  for (int r = 0; r < layout_.Rows; ++r)
    CharacterGrid->setRowHeight(r, layout_.RowHeight + (r + 1 < layout_.Rows ? kGridLineWidth : 0));
  const Qt::ScrollBarPolicy scrolling = layout_.ScrollBars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
  CharacterGrid->setHorizontalScrollBarPolicy(scrolling);
  CharacterGrid->setVerticalScrollBarPolicy(scrolling);

  for (int r = 0; r < layout_.Rows; ++r) {
    for (int c = 0; c < layout_.Columns; ++c) {
      const int index = CharacterIndex(r, c);
      auto* item = new QTableWidgetItem;
      if (index < 0) {
        // Disabled cells can be neither selected nor reached with the keys.
        item->setFlags(Qt::NoItemFlags);
      } else {
        item->setText(DecodeText(std::string_view(alphabet_).substr(static_cast<std::size_t>(index), 1), page_));
        item->setTextAlignment(Qt::AlignCenter);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      }
      CharacterGrid->setItem(r, c, item);
    }
  }

  setFixedSize(layout_.ClientWidth, layout_.ClientHeight);
  LanguageNameLabel->setGeometry(0, 0, layout_.ClientWidth, langHeight);
  CharacterGrid->setGeometry(0, langHeight, layout_.ClientWidth, layout_.ClientHeight - langHeight - keyHeight);
  AltCodeLabel->setGeometry(0, layout_.ClientHeight - keyHeight, layout_.ClientWidth, keyHeight);
  PlaceInsideScreen(this);

  CharacterGrid->setCurrentCell(0, 0);
  ShowAltCode(0, 0);
  CharacterGrid->setFocus();
}

int CharacterMap::MinimumWidth(int titleBarHeight) const {
  // The title bar holds the caption, often in bold, between the window's icon and up to three buttons.
  QFont titleFont = font();
  titleFont.setBold(true);
  const int title = QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + 5 * titleBarHeight;
  const int name = LanguageNameLabel->fontMetrics().horizontalAdvance(LanguageNameLabel->text()) + 16;
  int key = 0;
  for (const char ch : alphabet_)
    key = std::max(key, AltCodeLabel->fontMetrics().horizontalAdvance(
                            DecodeText(CharacterDescription(static_cast<unsigned char>(ch), page_), page_)));
  return std::max({title, name, key + 2 * AltCodeLabel->indent() + 8});
}

int CharacterMap::CharacterIndex(int row, int column) const {
  if (row < 0 || column < 0) return -1;
  const int index = row * layout_.Columns + column;
  return index < static_cast<int>(alphabet_.size()) ? index : -1;
}

unsigned char CharacterMap::CurrentCharacter() const {
  const int index = CharacterIndex(CharacterGrid->currentRow(), CharacterGrid->currentColumn());
  return index < 0 ? 0 : static_cast<unsigned char>(alphabet_[static_cast<std::size_t>(index)]);
}

void CharacterMap::ShowAltCode(int row, int column) {
  const int index = CharacterIndex(row, column);
  if (index < 0) return;
  const auto ch = static_cast<unsigned char>(alphabet_[static_cast<std::size_t>(index)]);
  AltCodeLabel->setText(DecodeText(CharacterDescription(ch, page_), page_));
}

void CharacterMap::ChooseCurrentCell() {
  if (CharacterIndex(CharacterGrid->currentRow(), CharacterGrid->currentColumn()) >= 0) done(QDialog::Accepted);
}

bool CharacterMap::HandleGridKey(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_F1: ShowHelpPage(state_.Interface, messages_, "dcmap"); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: done(QDialog::Accepted); return true;
    case Qt::Key_Escape: done(QDialog::Rejected); return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return false;
    default: break;
  }
  const QList<uint> typed = event->text().toUcs4();
  if (typed.isEmpty() || typed.front() < 0x20 || typed.front() == 0x7F) return false;
  // A typed character never starts the view's own search by first letters: it finds its first cell in the
  // alphabet, or does nothing.
  if (const auto byte = UnicodeToByte(typed.front(), page_)) {
    const std::size_t index = alphabet_.find(static_cast<char>(*byte));
    if (index != std::string::npos) {
      const int i = static_cast<int>(index);
      CharacterGrid->setCurrentCell(i / layout_.Columns, i % layout_.Columns);
    }
  }
  return true;
}

bool CharacterMap::eventFilter(QObject* watched, QEvent* event) {
  if (watched == CharacterGrid && event->type() == QEvent::KeyPress)
    return HandleGridKey(static_cast<QKeyEvent*>(event));
  if (watched == CharacterGrid->viewport() &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
    // A click on a cell after the last character would clear the selection; it does nothing instead.
    const QPoint position = static_cast<QMouseEvent*>(event)->position().toPoint();
    const QModelIndex index = CharacterGrid->indexAt(position);
    if (CharacterIndex(index.row(), index.column()) < 0) return true;
  }
  return DialogBase::eventFilter(watched, event);
}

unsigned char RunCharacterMap(ProgramState& state, const Language& language, QWidget* parent,
                              MessageService* messages) {
  DialogServices services(state, messages);
  MessageService& service = services.Messages();
  if (language.Alphabet.empty()) {
    service.ShowError(UiText(state.Interface, TextId::ErrorNoAlphabet) + QStringLiteral("\r\n(") +
                      FromAnsi(language.Name) + QStringLiteral(")"));
    return 0;
  }
  CharacterMap form(state, language, service, parent);
  if (form.exec() != QDialog::Accepted) return 0;
  return form.CurrentCharacter();
}

}  // namespace nalo
