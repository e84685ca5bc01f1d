// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printing a list of entries: laid out once, then drawn on a printer in jobs of ten pages, or into a PDF file as
// one document that replaces the file only when it is complete.

#include <QPageLayout>
#include <filesystem>
#include <functional>
#include <optional>

#include "core/printing/PageLayout.h"

class QPrinter;

namespace nalo {

class Language;

struct PrintResult {
  // The interface text of what went wrong, if anything did.
  std::optional<TextId> ErrorText;
  // The file that the failure concerns, when there is one.
  std::filesystem::path File;
  bool Ok() const { return !ErrorText; }
};

// Called with 0 while the pages are laid out and with each page's number before it is drawn; long prints call
// it often enough to keep the windows alive.
using PrintProgressCallback = std::function<void(int page)>;

// Prints on the printer that the user chose; a printer that prints into a file writes that file as a PDF.
PrintResult PrintEntries(PrintRequest request, const Language& language1, const Language& language2, QPrinter& printer,
                         const PrintProgressCallback& progress = {});

// Writes the print as one PDF document on pages of pageLayout.
PrintResult PrintEntriesToPdf(PrintRequest request, const Language& language1, const Language& language2,
                              const std::filesystem::path& file, const QPageLayout& pageLayout,
                              const PrintProgressCallback& progress = {});

}  // namespace nalo
