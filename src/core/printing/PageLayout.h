// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pages of a printed list of entries: two columns, language 1 on the left and language 2 on the right, one
// row per entry with a dotted line below it, an optional header with the two language names and an optional
// footer with the title and the page number. The layout only measures; whoever prints draws what it answers.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/Entry.h"
#include "core/interface/TextId.h"
#include "core/printing/PrintSettings.h"

namespace nalo {

class LanguageRegistry;

// The fonts of a print: the header's (bold) and the footer's, and the font of each language. Texts in the
// language fonts are in their language's character set, the header's language names stored as names are, and
// the footer's title as the file system spells the file name (UTF-8).
enum class PrintFont { Header, Footer, Language1, Language2 };

// Measures texts on the printer, in printer dots.
class PrintMeasurer {
 public:
  virtual ~PrintMeasurer() = default;
  // The height that text needs when it is word-wrapped at width.
  virtual int WrappedHeight(PrintFont font, std::string_view text, int width) = 0;
  // The width and the height of text on one line.
  virtual int TextWidth(PrintFont font, std::string_view text) = 0;
  virtual int TextHeight(PrintFont font, std::string_view text) = 0;
};

// The printable area of the page in dots, and its height in millimetres.
struct PageMetrics {
  int Width = 0;
  int Height = 0;
  double HeightMM = 0;
};

// What one entry prints: its expression lines of each language in display form, joined by "; ".
struct PrintRow {
  std::string Text1;
  std::string Text2;
};
// The texts of each side have the form of that side's language.
PrintRow PrintRowOf(const Entry& entry, TextForm form1 = TextForm::SingleByte, TextForm form2 = TextForm::SingleByte);

struct PrintRequest {
  std::vector<PrintRow> Rows;
  std::string Language1Name;
  std::string Language2Name;
  // The table's file name for the footer and the job's name; empty for a list gathered from several tables.
  std::string Title;
  std::string ApplicationTitle = "Nalo";
  // The page number with the page count, as Settings.PageOfPages asks for it: "%1" stands for the number, "%2"
  // for the count (UTF-8, as the footer's title).
  std::string PageOfPagesText = "page %1 of %2";
  PrintSettings Settings;
  PageMetrics Page;
};

// A print of the current pair's language names with the settings that settings.ini in programFolder holds; the
// rows are still to be added and the page to be measured.
PrintRequest PairPrintRequest(const LanguageRegistry& reg, const std::filesystem::path& programFolder,
                              std::string title);

// A text at a position in dots (its top left corner); with a Width it is word-wrapped at that width, its lines
// starting at the side where its language's direction begins.
struct PrintText {
  PrintFont Font = PrintFont::Footer;
  std::string Text;
  int X = 0;
  int Y = 0;
  int Width = 0;
  bool operator==(const PrintText&) const = default;
};

// A dotted horizontal line, one dot wide.
struct PrintLine {
  int X1 = 0;
  int X2 = 0;
  int Y = 0;
  bool operator==(const PrintLine&) const = default;
};

struct PrintedPage {
  int Number = 0;
  std::vector<PrintText> Texts;
  std::vector<PrintLine> Lines;
};

// A print job for a printer: it begins at the page with this number.
struct PrintJob {
  int FirstPage = 1;
  std::string Name;
  bool operator==(const PrintJob&) const = default;
};

struct PageLayout {
  std::vector<PrintedPage> Pages;
  // A printer gets a new job every ten pages, so that a long list starts printing before it is all spooled.
  std::vector<PrintJob> Jobs;
  // The interface text of the refusal, if any. After ErrorPrintEntryTooTall the pages before the entry are still
  // to be printed.
  std::optional<TextId> ErrorText;
  [[nodiscard]] bool Ok() const { return !ErrorText; }
};

// The application title, + " (" + title + ")" when there is a title, + " page(s) " + firstPage + "ff".
std::string PrintJobName(std::string_view applicationTitle, std::string_view title, int firstPage);

// Lays out every row in order. A page without a reported height, or columns narrower than 45 mm, print
// nothing. An entry taller than a page ends the print there: the pages before it are printed, unless it was the
// first entry, when nothing is. progress is called every few rows, so that a long layout can keep a window alive.
PageLayout LayOutPages(const PrintRequest& request, PrintMeasurer& measurer,
                       const std::function<void()>& progress = {});

}  // namespace nalo
