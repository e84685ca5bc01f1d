#include "gui/printing/PagePainter.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

#include "core/data/Language.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/widgets/LanguageTextFields.h"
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
  faces_[Index(PrintFont::Header)] = {HeaderFooterFont(true), CodePage::Cp1252, false};
  // The footer shows the table's file name as the file system spells it.
  faces_[Index(PrintFont::Footer)] = {HeaderFooterFont(false), CodePage::Cp1252, true};
  LanguageFont font1 = ApplyFont(&language1, QFont());
  LanguageFont font2 = ApplyFont(&language2, QFont());
  if (fontSize > 0) {
    font1.Font.setPointSize(fontSize);
    font2.Font.setPointSize(fontSize);
  }
  faces_[Index(PrintFont::Language1)] = {font1.Font, font1.Page, false};
  faces_[Index(PrintFont::Language2)] = {font2.Font, font2.Page, false};
}

QString PagePainter::Decode(PrintFont font, std::string_view text) const {
  const Face& face = faces_[Index(font)];
  if (face.Utf8) return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  return DecodeText(text, face.Page);
}

int PagePainter::WrappedHeight(PrintFont font, std::string_view text, int width) {
  QTextLayout layout(Decode(font, text), Font(font), &device_);
  // A word wider than the column breaks inside rather than running into the other column.
  return static_cast<int>(std::ceil(LayOutWrapped(layout, width).height()));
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
      LayOutWrapped(layout, text.Width);
      layout.draw(&painter, QPointF(text.X, text.Y));
    } else {
      painter.setFont(Font(text.Font));
      painter.drawText(QPointF(text.X, text.Y + QFontMetrics(Font(text.Font), &device_).ascent()), shown);
    }
  }
}

}  // namespace nalo
