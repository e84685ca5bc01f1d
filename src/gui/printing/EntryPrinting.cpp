// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/printing/EntryPrinting.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "core/io/SafeFile.h"
#include "core/view/EntryView.h"
#include "gui/printing/PagePainter.h"

namespace nalo {
namespace {

// The resolution of a common laser printer, so that the one-dot dotted separators look as they do on paper.
constexpr int kPdfResolution = 600;

// Stores page in request before the layout runs, which is why request is not const; LayOutPages
// then measures the texts through surface. The number 0 stands for the layout phase, when no page
// is being drawn yet.
PageLayout LayOut(PrintRequest& request, PagePainter& surface, const PageMetrics& page,
                  const PrintProgressCallback& progress) {
  request.Page = page;
  return LayOutPages(request, surface, [&progress] {
    // progress may be empty, as it is by default, and calling an empty std::function throws.
    if (progress) progress(0);
  });
}

// Draws pages first to last (1-based numbers) of layout, each after the first on a new sheet.
void DrawPages(QPainter& painter, QPagedPaintDevice& device, const PagePainter& surface, const PageLayout& layout,
               int first, int last, const PrintProgressCallback& progress) {
  for (int number = first; number <= last; ++number) {
    // Beginning the painter has already opened the first sheet, so a job of pages 11 to 20 asks
    // for a new one nine times; asking before page 11 as well would put out a blank sheet.
    if (number > first) device.newPage();
    if (progress) progress(number);
    surface.PaintPage(painter, layout.Pages[static_cast<std::size_t>(number - 1)]);
  }
}

}  // namespace

PrintResult PrintEntries(PrintRequest request, const Language& language1, const Language& language2, QPrinter& printer,
                         const PrintProgressCallback& progress) {
  // A printer that prints into a file starts that file afresh with every job, so a PDF is never split.
  if (!printer.outputFileName().isEmpty())
    return PrintEntriesToPdf(std::move(request), language1, language2, printer.outputFileName().toStdString(),
                             printer.pageLayout(), progress);

  // One surface, made for this device, both measures for the layout and draws the pages, so texts
  // wrap on paper where they were measured to wrap.
  PagePainter surface(printer, language1, language2, request.Settings.FontSize);
  const PageMetrics page{printer.width(), printer.height(), printer.pageRect(QPrinter::Millimeter).height()};
  const PageLayout layout = LayOut(request, surface, page, progress);
  const int pages = static_cast<int>(layout.Pages.size());
  for (std::size_t k = 0; k < layout.Jobs.size(); ++k) {
    const PrintJob& job = layout.Jobs[k];
    // A job ends just before the next one's first page, the last job with the last page: jobs that
    // start at 1, 11 and 21 in a print of 25 pages end at 10, 20 and 25.
    const int last = k + 1 < layout.Jobs.size() ? layout.Jobs[k + 1].FirstPage - 1 : pages;
    printer.setDocName(QString::fromStdString(job.Name));
    QPainter painter;
    if (!painter.begin(&printer)) return {TextId::ErrorPrintJobNotStarted, {}};
    DrawPages(painter, printer, surface, layout, job.FirstPage, last, progress);
    painter.end();
  }
  // Whatever pages the layout holds are drawn by now; its error text, if set, is still passed on.
  return {layout.ErrorText, {}};
}

PrintResult PrintEntriesToPdf(PrintRequest request, const Language& language1, const Language& language2,
                              const std::filesystem::path& file, const QPageLayout& pageLayout,
                              const PrintProgressCallback& progress) {
  // The document grows in memory, so a failure while drawing returns before the file is touched.
  QBuffer document;
  document.open(QIODevice::WriteOnly);
  // Declared outside the block because layout ends with it. The block also destroys the painter
  // and the writer before the buffer's bytes are read.
  std::optional<TextId> errorText;
  {
    QPdfWriter writer(&document);
    // Must come before the surface and the metrics, which count in dots: at 600 dots per inch,
    // 25.4 mm are 600 dots.
    writer.setResolution(kPdfResolution);
    writer.setPageLayout(pageLayout);
    writer.setCreator(QStringLiteral("Nalo"));
    PagePainter surface(writer, language1, language2, request.Settings.FontSize);
    const QPageLayout used = writer.pageLayout();
    const PageMetrics page{writer.width(), writer.height(), used.paintRect(QPageLayout::Millimeter).height()};
    const PageLayout layout = LayOut(request, surface, page, progress);
    if (layout.Pages.empty()) return {layout.ErrorText, {}};
    writer.setTitle(QString::fromStdString(layout.Jobs.front().Name));
    QPainter painter;
    if (!painter.begin(&writer)) return {TextId::ErrorFileNotWritten, file};
    DrawPages(painter, writer, surface, layout, 1, static_cast<int>(layout.Pages.size()), progress);
    if (!painter.end()) return {TextId::ErrorFileNotWritten, file};
    errorText = layout.ErrorText;
  }
  const QByteArray& bytes = document.data();
  const bool written = WriteFileWith(file, [&bytes](ByteSink& out) {
    out.Put(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return true;
  });
  if (!written) return {TextId::ErrorFileNotWritten, file};
  return {errorText, {}};
}

}  // namespace nalo
