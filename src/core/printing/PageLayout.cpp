// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/printing/PageLayout.h"

#include <algorithm>
#include <cmath>

#include "core/ProgramFolder.h"
#include "core/data/LanguageRegistry.h"
#include "core/settings/IniFile.h"

namespace nalo {
namespace {

// Turns a print request into pages of positioned texts and lines, in printer dots. LayOutPages
// checks the page size, lets PageGeometry derive the fixed positions once, then walks the rows: it
// measures both texts, starts a new page when a row no longer fits, and has PageWriter append the
// results to the PageLayout. PageWriter needs BeginPage before anything is put on a page, EndPage
// after its last row and EndPrint once at the end, because a footer with the page count must wait
// for the final number of pages.
constexpr double kColumnGapMM = 10;
constexpr double kNarrowestColumnMM = 45;
constexpr double kFooterSpaceMM = 6;
constexpr double kHeaderSpaceMM = 5;
constexpr double kRowSpaceMM = 2;
constexpr double kSeparatorAboveNextRowMM = 1;
constexpr int kRowsPerProgress = 32;
constexpr int kPagesPerJob = 10;

// The distances of one print in dots. One factor, taken from the page's height, converts every distance,
// horizontal ones included; every conversion rounds to the nearest dot.
class PageGeometry {
 public:
  // The caller must have ruled out a HeightMM of zero, which is a divisor here. At 10 dots per
  // millimetre, a page 2100 dots wide with 20 mm margins gives ColumnWidth (2100 - 200 - 200 -
  // 100) / 2 = 800, Column1 200 and Column2 1100.
  PageGeometry(const PrintRequest& request, PrintMeasurer& measurer)
      : settings_(request.Settings), page_(request.Page), dotsPerMM_(page_.Height / page_.HeightMM) {
    Left = Dots(settings_.LeftMargin);
    Top = Dots(settings_.TopMargin);
    Right = Dots(settings_.RightMargin);
    Bottom = Dots(settings_.BottomMargin);
    Gap = Dots(kColumnGapMM);
    ExactColumnWidth = (page_.Width - Left - Right - Gap) / 2.0;
    ColumnWidth = static_cast<int>(ExactColumnWidth);
    Column1 = Left;
    Column2 = Left + ColumnWidth + Gap;
    // A file name footer without a title prints nothing, so it reserves no space either.
    // WriteFooter returns early in the same case and never uses FooterTop, which then stays 0.
    HasFooter = (settings_.FileNameInFooter && !request.Title.empty()) || settings_.PageNumberInFooter;
    if (HasFooter) {
      FooterTop = page_.Height - Bottom - measurer.TextHeight(PrintFont::Footer, "Gg");
      LowerLimit = FooterTop - Dots(kFooterSpaceMM);
    } else {
      LowerLimit = page_.Height - Bottom;
    }
    const int belowHeader = measurer.TextHeight(PrintFont::Header, "Gg") + Top + Dots(kHeaderSpaceMM);
    const bool header = settings_.LanguageHeader;
    TopOfFirstPage = header ? belowHeader : Top;
    TopOfLaterPages = header && !settings_.HeaderOnFirstPageOnly ? belowHeader : Top;
    // Measured from the top of a later page, because a row that doesn't fit moves there. A row
    // lower than this fits below that top without a second check.
    UsableHeight = LowerLimit - TopOfLaterPages;
  }

  int Dots(double mm) const { return static_cast<int>(std::lround(mm * dotsPerMM_)); }
  // Compares the exact width, so that cutting it to whole dots can't refuse a column: where 45 mm
  // are 450.45 dots, a column of 450.5 passes although ColumnWidth is 450.
  bool ColumnsTooNarrow() const { return ExactColumnWidth < kNarrowestColumnMM * dotsPerMM_; }
  bool HeaderOn(int page) const { return settings_.LanguageHeader && (page == 1 || !settings_.HeaderOnFirstPageOnly); }

  int Left = 0, Top = 0, Right = 0, Bottom = 0, Gap = 0;
  double ExactColumnWidth = 0;
  int ColumnWidth = 0, Column1 = 0, Column2 = 0;
  bool HasFooter = false;
  int FooterTop = 0, LowerLimit = 0;
  int TopOfFirstPage = 0, TopOfLaterPages = 0, UsableHeight = 0;

 private:
  const PrintSettings& settings_;
  const PageMetrics& page_;
  double dotsPerMM_;
};

class PageWriter {
 public:
  PageWriter(const PrintRequest& request, PrintMeasurer& measurer, const PageGeometry& geometry, PageLayout& out)
      : request_(request), measurer_(measurer), geometry_(geometry), out_(out) {}

  void BeginPage(int number) {
    // Jobs begin at pages 1, 10, 20 and so on, so the first one holds at most nine pages.
    if (number == 1 || number % kPagesPerJob == 0)
      out_.Jobs.push_back({number, PrintJobName(request_.ApplicationTitle, request_.Title, number)});
    out_.Pages.push_back({number, {}, {}});
    if (geometry_.HeaderOn(number)) {
      Centred(PrintFont::Header, request_.Language1Name, geometry_.Column1, geometry_.ColumnWidth, geometry_.Top);
      Centred(PrintFont::Header, request_.Language2Name, geometry_.Column2, geometry_.ColumnWidth, geometry_.Top);
    }
  }

  // A page number with the page count is written once every page is laid out.
  void EndPage() {
    if (!PageCountInFooter()) WriteFooter(out_.Pages.size() - 1, 0);
  }
  void EndPrint() {
    if (!PageCountInFooter()) return;
    for (std::size_t i = 0; i < out_.Pages.size(); ++i) WriteFooter(i, static_cast<int>(out_.Pages.size()));
  }

  void Row(const PrintRow& row, int y) {
    // The width must be the one that WrappedHeight was asked with, or the text could wrap to
    // another height than the layout reserved.
    Page().Texts.push_back({PrintFont::Language1, row.Text1, geometry_.Column1, y, geometry_.ColumnWidth});
    Page().Texts.push_back({PrintFont::Language2, row.Text2, geometry_.Column2, y, geometry_.ColumnWidth});
  }

  void Separator(int y) { Page().Lines.push_back({geometry_.Left, PageWidth() - geometry_.Right, y}); }

 private:
  // Looked up anew on each call, since adding a page can move the vector's elements.
  PrintedPage& Page() { return out_.Pages.back(); }
  bool PageCountInFooter() const { return request_.Settings.PageNumberInFooter && request_.Settings.PageOfPages; }

  // The footer of page i: "verbs.dat (#2)", or with the page count "verbs.dat \u2014 page 2 of 4".
  void WriteFooter(std::size_t i, int pages) {
    const PrintSettings& settings = request_.Settings;
    std::string text = settings.FileNameInFooter ? request_.Title : std::string();
    if (settings.PageNumberInFooter) {
      const std::string number = std::to_string(out_.Pages[i].Number);
      if (pages > 0) {
        // The placeholders are replaced before the title is joined on, so a file name containing
        // "%1" stays as it is.
        std::string counted = request_.PageOfPagesText;
        ReplaceAll(counted, "%1", number);
        ReplaceAll(counted, "%2", std::to_string(pages));
        text += (text.empty() ? "" : " \u2014 ") + counted;
      } else {
        text += (text.empty() ? "(#" : " (#") + number + ")";
      }
    }
    if (text.empty()) return;
    const int between = PageWidth() - geometry_.Left - geometry_.Right;
    Centred(out_.Pages[i], PrintFont::Footer, text, geometry_.Left, between, geometry_.FooterTop);
  }
  static void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains the pattern
    // can't make it loop forever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  }
  int PageWidth() const { return request_.Page.Width; }

  void Centred(PrintFont font, const std::string& text, int left, int width, int y) {
    Centred(Page(), font, text, left, width, y);
  }
  void Centred(PrintedPage& page, PrintFont font, const std::string& text, int left, int width, int y) {
    // Integer division rounds toward zero, also for a text wider than its space.
    const int x = left + (width - measurer_.TextWidth(font, text)) / 2;
    // Width 0 means no wrapping, which matches the one-line measurement above.
    page.Texts.push_back({font, text, x, y, 0});
  }

  const PrintRequest& request_;
  PrintMeasurer& measurer_;
  const PageGeometry& geometry_;
  PageLayout& out_;
};

}  // namespace

PrintRow PrintRowOf(const Entry& entry, TextForm form1, TextForm form2) {
  return {entry.JoinedExpressions1(form1), entry.JoinedExpressions2(form2)};
}

PrintRequest PairPrintRequest(const LanguageRegistry& reg, const std::filesystem::path& programFolder,
                              std::string title) {
  PrintRequest request;
  if (reg.Language1) request.Language1Name = reg.Language1->Name;
  if (reg.Language2) request.Language2Name = reg.Language2->Name;
  request.Title = std::move(title);
  IniFile ini;
  static_cast<void>(ini.Load(SettingsFile(programFolder)));  // no settings yet: the defaults print
  request.Settings = ReadPrintSettings(ini);
  return request;
}

// With the title "verbs.dat" and page 10 this gives "Nalo (verbs.dat) page(s) 10ff"; an empty
// title drops the brackets too.
std::string PrintJobName(std::string_view applicationTitle, std::string_view title, int firstPage) {
  std::string name(applicationTitle);
  if (!title.empty()) name += " (" + std::string(title) + ")";
  return name + " page(s) " + std::to_string(firstPage) + "ff";
}

PageLayout LayOutPages(const PrintRequest& request, PrintMeasurer& measurer, const std::function<void()>& progress) {
  PageLayout out;
  // The comparison also catches a height that isn't a number.
  if (!(request.Page.HeightMM >= 1) || request.Page.Height <= 0 || request.Page.Width <= 0) {
    out.ErrorText = TextId::ErrorPrintNoPageHeight;
    return out;
  }
  const PageGeometry geometry(request, measurer);
  if (geometry.ColumnsTooNarrow()) {
    out.ErrorText = TextId::ErrorPrintColumnsTooNarrow;
    return out;
  }

  PageWriter writer(request, measurer, geometry, out);
  int page = 1;
  int y = geometry.TopOfFirstPage;
  writer.BeginPage(page);
  const int rowSpace = geometry.Dots(kRowSpaceMM);
  const int separatorAbove = geometry.Dots(kSeparatorAboveNextRowMM);
  for (std::size_t i = 0; i < request.Rows.size(); ++i) {
    // Runs before the rows with index 31, 63 and so on; the call after the loop covers shorter
    // lists.
    if (progress && i % kRowsPerProgress == kRowsPerProgress - 1) progress();
    const PrintRow& row = request.Rows[i];
    const int h1 = measurer.WrappedHeight(PrintFont::Language1, row.Text1, geometry.ColumnWidth);
    const int h2 = measurer.WrappedHeight(PrintFont::Language2, row.Text2, geometry.ColumnWidth);
    if (h1 >= geometry.UsableHeight || h2 >= geometry.UsableHeight) {
      out.ErrorText = TextId::ErrorPrintEntryTooTall;
      // A sheet with nothing but its header and footer is of no use.
      if (i == 0) {
        out.Pages.clear();
        out.Jobs.clear();
        return out;
      }
      // The current page holds at least one row here, since a page break is followed at once by
      // its row. It is closed below like any last page.
      break;
    }
    // The taller text decides and both columns move together: with LowerLimit 2670 and y 2600,
    // heights 50 and 80 reach 2680, so the row starts a new page.
    if (y + h1 >= geometry.LowerLimit || y + h2 >= geometry.LowerLimit) {
      writer.EndPage();
      ++page;
      y = geometry.TopOfLaterPages;
      writer.BeginPage(page);
    }
    writer.Row(row, y);
    // At 10 dots per millimetre, a row at 200 with height 50 moves y to 270 and puts its line at
    // 260, halfway between the rows. The row space isn't part of the fit test, so the line below a
    // page's last row can lie slightly under LowerLimit.
    y += std::max(h1, h2) + rowSpace;
    writer.Separator(y - separatorAbove);
  }
  writer.EndPage();
  writer.EndPrint();
  if (progress) progress();
  return out;
}

}  // namespace nalo
