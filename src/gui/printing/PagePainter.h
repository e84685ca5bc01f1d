// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Measures and draws the laid-out pages of a print on a paint device: the header and footer in the resolved
// face of Arial, each language's cells in its own font, character set and direction.

#include <QFont>
#include <QTextOption>
#include <array>

#include "core/printing/PageLayout.h"
#include "gui/widgets/LanguageTextFields.h"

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
  static std::size_t Index(PrintFont font) { return static_cast<std::size_t>(font); }
  const QFont& Font(PrintFont font) const { return faces_[Index(font)].Font; }
  QString Decode(PrintFont font, std::string_view text) const;
  // A wrapped text starts at the side where its language's direction begins.
  QTextOption WrappedOption(PrintFont font) const;

  const QPaintDevice& device_;
  std::array<LanguageFont, 4> faces_;
};

}  // namespace nalo
