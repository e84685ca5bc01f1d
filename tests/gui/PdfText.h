// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a printed PDF file holds, read with the poppler tools: its page count, its metadata and the text of a page.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <filesystem>

namespace nalo::test {

inline QString RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(30000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The value of one line of pdfinfo's answer ("Pages", "Title"), or empty.
inline QString PdfInfo(const std::filesystem::path& pdf, const QString& key) {
  const QString info = RunTool("pdfinfo", {QString::fromStdString(pdf.string())});
  for (const QString& line : info.split('\n'))
    if (line.startsWith(key + ":")) return line.mid(key.size() + 1).trimmed();
  return {};
}

inline int PdfPages(const std::filesystem::path& pdf) {
  return PdfInfo(pdf, "Pages").toInt();
}

// The text of one page with the columns kept side by side.
inline QString PdfPageText(const std::filesystem::path& pdf, int page) {
  const QString number = QString::number(page);
  return RunTool("pdftotext", {"-f", number, "-l", number, "-layout", QString::fromStdString(pdf.string()), "-"});
}

}  // namespace nalo::test
