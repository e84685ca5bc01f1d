// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/printing/PagePainter.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

#include "core/data/Language.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/widgets/WrappedLayout.h"

namespace nalo {
namespace {

constexpr int kHeaderFooterPointSize = 10;

// The face that Arial resolves to on this system, or the system's sans-serif face.
QString HeaderFooterFamily() {
  // Font matching substitutes a metric-compatible face where there is one; a style hint would make it prefer
  // the default sans-serif face instead.
  const QString resolved = QFontInfo(QFont(QStringLiteral("Arial"))).family();
  return resolved.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont).family() : resolved;
}

QFont HeaderFooterFont(bool bold) {
  QFont font(HeaderFooterFamily(), kHeaderFooterPointSize);
  font.setBold(bold);
  return font;
}

}  // namespace

PagePainter::PagePainter(const QPaintDevice& device, const Language& language1, const Language& language2, int fontSize)
    : device_(device) {
  faces_[Index(PrintFont::Header)] = ApplyFont(nullptr, HeaderFooterFont(true));
  faces_[Index(PrintFont::Footer)] = ApplyFont(nullptr, HeaderFooterFont(false));
  faces_[Index(PrintFont::Language1)] = ApplyFont(&language1, QFont());
  faces_[Index(PrintFont::Language2)] = ApplyFont(&language2, QFont());
  if (fontSize > 0) {
    faces_[Index(PrintFont::Language1)].Font.setPointSize(fontSize);
    faces_[Index(PrintFont::Language2)].Font.setPointSize(fontSize);
  }
}

QString PagePainter::Decode(PrintFont font, std::string_view text) const {
  switch (font) {
    // The header shows the languages' names, stored as names are.
    case PrintFont::Header: return FromAnsi(text);
    // The footer shows the table's file name as the file system spells it.
    case PrintFont::Footer: return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    default: return faces_[Index(font)].Decode(text);
  }
}

QTextOption PagePainter::WrappedOption(PrintFont font) const {
  const Qt::LayoutDirection direction = faces_[Index(font)].Direction;
  // A text layout's alignment is that of the page, not of the text's direction.
  QTextOption option(direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
  option.setTextDirection(direction);
  return option;
}

int PagePainter::WrappedHeight(PrintFont font, std::string_view text, int width) {
  QTextLayout layout(Decode(font, text), Font(font), &device_);
  // A word wider than the column breaks inside rather than running into the other column.
  return static_cast<int>(std::ceil(LayOutWrapped(layout, width, WrappedOption(font)).height()));
}

int PagePainter::TextWidth(PrintFont font, std::string_view text) {
  return QFontMetrics(Font(font), &device_).horizontalAdvance(Decode(font, text));
}

int PagePainter::TextHeight(PrintFont font, std::string_view) {
  return QFontMetrics(Font(font), &device_).height();
}

void PagePainter::PaintPage(QPainter& painter, const PrintedPage& page) const {
  painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
  for (const PrintLine& line : page.Lines) painter.drawLine(line.X1, line.Y, line.X2, line.Y);
  painter.setPen(Qt::black);
  for (const PrintText& text : page.Texts) {
    const QString shown = Decode(text.Font, text.Text);
    if (text.Width > 0) {
      QTextLayout layout(shown, Font(text.Font), &device_);
      LayOutWrapped(layout, text.Width, WrappedOption(text.Font));
      layout.draw(&painter, QPointF(text.X, text.Y));
    } else {
      painter.setFont(Font(text.Font));
      painter.drawText(QPointF(text.X, text.Y + QFontMetrics(Font(text.Font), &device_).ascent()), shown);
    }
  }
}

}  // namespace nalo
