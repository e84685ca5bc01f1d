// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "gui/widgets/PaletteColours.h"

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

// A shade between the base and the text: apart from the alphabet's cells, and the text stays readable on it in
// a light as in a dark theme (a theme's alternate base may be as light as its text).
QColor BlockBackground(const QPalette& palette) {
  return Blended(palette.color(QPalette::Base), palette.color(QPalette::Text), 0.15);
}

}  // namespace

CharacterMap::CharacterMap(ProgramState& state, const Language& language, MessageService& messages, char32_t atCaret,
                           QWidget* parent)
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
  FillWidgets(language, atCaret);
}

void CharacterMap::FillWidgets(const Language& language, char32_t atCaret) {
  setWindowTitle(UiText(state_.Interface, TextId::CharacterMapTitle));
  CharacterGrid->setAccessibleName(windowTitle());
  const LanguageFont font = ApplyFont(&language, QApplication::font(this));
  rules_ = font.Rules;
  alphabet_ = AlphabetCharacters(language.Alphabet, *rules_);
  if (ShowsUnicodeBlocks(*rules_)) block_ = BlockOf(atCaret != 0 ? atCaret : alphabet_.front());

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
  measures.BlockCount = static_cast<int>(block_.Characters.size());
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
  // Each cell but the last of a row or column carries the line that separates it from the next.
  for (int c = 0; c < layout_.Columns; ++c)
    CharacterGrid->setColumnWidth(c, layout_.ColumnWidth + (c + 1 < layout_.Columns ? kGridLineWidth : 0));
  // Another block can have more rows than the first one: a Unicode map scrolls when it needs to.
  const Qt::ScrollBarPolicy scrolling =
      layout_.ScrollBars || !block_.Characters.empty() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
  CharacterGrid->setHorizontalScrollBarPolicy(scrolling);
  CharacterGrid->setVerticalScrollBarPolicy(scrolling);
  FillBlockRows();
  FillRows(0, AlphabetRows());

  setFixedSize(layout_.ClientWidth, layout_.ClientHeight);
  LanguageNameLabel->setGeometry(0, 0, layout_.ClientWidth, langHeight);
  CharacterGrid->setGeometry(0, langHeight, layout_.ClientWidth, layout_.ClientHeight - langHeight - keyHeight);
  AltCodeLabel->setGeometry(0, layout_.ClientHeight - keyHeight, layout_.ClientWidth, keyHeight);
  PlaceInsideScreen(this);

  if (block_.Characters.empty() || !SelectCharacter(atCaret)) {
    CharacterGrid->setCurrentCell(0, 0);
    ShowAltCode(0, 0);
  }
  CharacterGrid->setFocus();
}

int CharacterMap::AlphabetRows() const {
  return layout_.Columns > 0 ? (static_cast<int>(alphabet_.size()) + layout_.Columns - 1) / layout_.Columns : 0;
}

void CharacterMap::FillBlockRows() {
  const int columns = layout_.Columns;
  if (columns <= 0) return;
  const int first = AlphabetRows();
  const int rows = first + (static_cast<int>(block_.Characters.size()) + columns - 1) / columns;
  CharacterGrid->setRowCount(rows);
  for (int r = 0; r < rows; ++r)
    CharacterGrid->setRowHeight(r, layout_.RowHeight + (r + 1 < rows ? kGridLineWidth : 0));
  FillRows(first, rows);
}

void CharacterMap::FillRows(int first, int end) {
  // The block's cells have a background of their own, so that it stands apart from the alphabet.
  const bool inBlock = first >= AlphabetRows();
  for (int r = first; r < end; ++r) {
    for (int c = 0; c < layout_.Columns; ++c) {
      const char32_t ch = CharacterAt(r, c);
      auto* item = new QTableWidgetItem;
      if (ch == 0) {
        // Disabled cells can be neither selected nor reached with the keys.
        item->setFlags(Qt::NoItemFlags);
      } else {
        item->setText(QString::fromUcs4(&ch, 1));
        item->setTextAlignment(Qt::AlignCenter);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (inBlock) item->setBackground(BlockBackground(CharacterGrid->palette()));
      }
      CharacterGrid->setItem(r, c, item);
    }
  }
}

void CharacterMap::ShowBlockOf(char32_t ch) {
  if (block_.Characters.empty()) return;
  UnicodeBlock block = BlockOf(ch);
  if (block.Characters.empty() || block.Name == block_.Name) return;
  block_ = std::move(block);
  FillBlockRows();
}

bool CharacterMap::SelectCharacter(char32_t ch) {
  if (ch == 0) return false;
  for (int r = 0; r < CharacterGrid->rowCount(); ++r)
    for (int c = 0; c < layout_.Columns; ++c)
      if (CharacterAt(r, c) == ch) {
        CharacterGrid->setCurrentCell(r, c);
        return true;
      }
  return false;
}

int CharacterMap::MinimumWidth(int titleBarHeight) const {
  // The title bar holds the caption, often in bold, between the window's icon and up to three buttons.
  QFont titleFont = font();
  titleFont.setBold(true);
  const int title = QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + 5 * titleBarHeight;
  const int name = LanguageNameLabel->fontMetrics().horizontalAdvance(LanguageNameLabel->text()) + 16;
  int key = 0;
  std::vector<char32_t> described = alphabet_;
  // Every character of a block has a description of the same words.
  if (!block_.Characters.empty()) described.push_back(block_.Characters.front());
  for (const char32_t ch : described)
    key = std::max(
        key, AltCodeLabel->fontMetrics().horizontalAdvance(QString::fromStdString(CharacterDescription(ch, *rules_))));
  return std::max({title, name, key + 2 * AltCodeLabel->indent() + 8});
}

char32_t CharacterMap::CharacterAt(int row, int column) const {
  if (row < 0 || column < 0 || column >= layout_.Columns) return 0;
  const int alphabetRows = AlphabetRows();
  const bool inBlock = row >= alphabetRows;
  const std::vector<char32_t>& cells = inBlock ? block_.Characters : alphabet_;
  const auto index = static_cast<std::size_t>((inBlock ? row - alphabetRows : row) * layout_.Columns + column);
  return index < cells.size() ? cells[index] : 0;
}

char32_t CharacterMap::CurrentCharacter() const {
  return CharacterAt(CharacterGrid->currentRow(), CharacterGrid->currentColumn());
}

void CharacterMap::ShowAltCode(int row, int column) {
  const char32_t ch = CharacterAt(row, column);
  if (ch == 0) return;
  QString key = QString::fromStdString(CharacterDescription(ch, *rules_));
  // The key line reads from left to right, also when its character runs from right to left.
  if (key.isRightToLeft()) key.prepend(QChar(0x200E));  // left-to-right mark
  AltCodeLabel->setText(key);
  // Moving over the alphabet brings the block of the character under the cursor.
  if (row < AlphabetRows()) ShowBlockOf(ch);
}

void CharacterMap::ChooseCurrentCell() {
  if (CurrentCharacter() != 0) done(QDialog::Accepted);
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
  // A typed character never starts the view's own search by first letters: it finds its first cell, or does
  // nothing. A Unicode map shows the block of a character that it lacks and finds it there.
  const auto ch = static_cast<char32_t>(typed.front());
  if (!SelectCharacter(ch)) {
    ShowBlockOf(ch);
    static_cast<void>(SelectCharacter(ch));  // a character of no block, or of a code page's map, has no cell
  }
  return true;
}

// A style sheet gives the grid its palette only when it is shown, after its cells were made.
void CharacterMap::ShadeBlockRows() {
  const QBrush shade = BlockBackground(CharacterGrid->palette());
  for (int r = AlphabetRows(); r < CharacterGrid->rowCount(); ++r)
    for (int c = 0; c < CharacterGrid->columnCount(); ++c)
      if (QTableWidgetItem* item = CharacterGrid->item(r, c); item && item->flags() != Qt::NoItemFlags)
        item->setBackground(shade);
}

bool CharacterMap::eventFilter(QObject* watched, QEvent* event) {
  if (watched == CharacterGrid && event->type() == QEvent::PaletteChange) ShadeBlockRows();
  if (watched == CharacterGrid && event->type() == QEvent::KeyPress)
    return HandleGridKey(static_cast<QKeyEvent*>(event));
  if (watched == CharacterGrid->viewport() &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
    // A click on a cell after the last character would clear the selection; it does nothing instead.
    const QPoint position = static_cast<QMouseEvent*>(event)->position().toPoint();
    const QModelIndex index = CharacterGrid->indexAt(position);
    if (CharacterAt(index.row(), index.column()) == 0) return true;
  }
  return DialogBase::eventFilter(watched, event);
}

char32_t RunCharacterMap(ProgramState& state, const Language& language, QWidget* parent, MessageService* messages,
                         char32_t atCaret) {
  DialogServices services(state, messages);
  MessageService& service = services.Messages();
  if (language.Alphabet.empty()) {
    service.ShowError(UiText(state.Interface, TextId::ErrorNoAlphabet) + QStringLiteral("\r\n(") +
                      FromAnsi(language.Name) + QStringLiteral(")"));
    return 0;
  }
  CharacterMap form(state, language, service, atCaret, parent);
  if (form.exec() != QDialog::Accepted) return 0;
  return form.CurrentCharacter();
}

}  // namespace nalo
