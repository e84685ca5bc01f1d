#pragma once
// Measures and draws the laid-out pages of a print on a paint device: the header and footer in the resolved
// face of Arial, each language's cells in its own font and code page.

#include <QFont>
#include <array>

#include "core/printing/PageLayout.h"
#include "core/text/CodePage.h"

class QPainter;
class QPaintDevice;

namespace nalo {

class Language;

class PagePainter : public PrintMeasurer {
 public:
  // fontSize: the point size of both languages' texts; 0 keeps each language's own.
  PagePainter(const QPaintDevice& device, const Language& language1, const Language& language2, int fontSize = 0);

  int WrappedHeight(PrintFont font, std::string_view text, int width) override;
  int TextWidth(PrintFont font, std::string_view text) override;
  int TextHeight(PrintFont font, std::string_view text) override;

  void PaintPage(QPainter& painter, const PrintedPage& page) const;

 private:
  struct Face {
    QFont Font;
    CodePage Page = CodePage::Cp1252;
    bool Utf8 = false;
  };
  static std::size_t Index(PrintFont font) { return static_cast<std::size_t>(font); }
  const QFont& Font(PrintFont font) const { return faces_[Index(font)].Font; }
  QString Decode(PrintFont font, std::string_view text) const;

  const QPaintDevice& device_;
  std::array<Face, 4> faces_;
};

}  // namespace nalo
