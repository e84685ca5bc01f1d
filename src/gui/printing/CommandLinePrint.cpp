// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/printing/CommandLinePrint.h"

#include <QPrinter>

#include "core/ProgramFolder.h"
#include "core/ProgramState.h"
#include "core/data/TableFile.h"
#include "core/interface/CommandLine.h"
#include "core/settings/IniFile.h"
#include "core/text/CodePage.h"
#include "core/text/FileNames.h"
#include "core/view/EntryView.h"
#include "core/view/StartupPlan.h"
#include "gui/printing/EntryPrinting.h"

namespace nalo {
namespace {

constexpr int kExitFailure = 2;

// The page of the system's default printer, or of its locale, without margins of its own: the print settings'
// margins count from the paper's edge.
QPageLayout DefaultPdfPage() {
  const QPrinter printer;
  QPageLayout page = printer.pageLayout();
  page.setOrientation(QPageLayout::Portrait);
  page.setMinimumMargins(QMarginsF());
  page.setMargins(QMarginsF());
  return page;
}

class Failure {
 public:
  Failure(const InterfaceTexts& texts, std::ostream& err) : texts_(texts), err_(err) {}
  // The interface text, then the detail in parentheses on a line of its own when there is one.
  int operator()(TextId text, const std::string& utf8Detail = {}) const {
    err_ << NameToUtf8(texts_.Text(text));
    if (!utf8Detail.empty()) err_ << "\n(" << utf8Detail << ")";
    err_ << "\n";
    return kExitFailure;
  }

 private:
  const InterfaceTexts& texts_;
  std::ostream& err_;
};

}  // namespace

int PrintTableToPdf(ProgramState& state, const ProgramArguments& args, std::ostream& err) {
  IniFile ini;
  static_cast<void>(ini.Load(SettingsFile(state.ProgramFolder)));  // no settings yet: the defaults
  InterfaceTexts& texts = state.Interface;
  texts.InterfaceFile = kDefaultInterfaceFile;
  texts.ReadSettings(ini);
  static_cast<void>(texts.LoadInterfaceTexts(texts.InterfaceFile));  // messages need texts, not all of them
  const Failure fail(texts, err);

  if (args.PdfFile().empty()) return fail(TextId::ErrorPrintPdfFileMissing);
  LanguageRegistry& reg = state.Languages;
  const StartupPlan plan = PlanStartup(args, reg);
  if (!plan.Language1) return fail(TextId::ErrorPrintPairMissing);
  reg.Language1 = plan.Language1;
  reg.Language2 = plan.Language2;
  const std::filesystem::path& table = plan.TablePath;
  if (table.empty()) return fail(TextId::ErrorPrintTableNotFound, NameToUtf8(args.SwitchValue('f')));

  Entries entries;
  if (!ReadTable(reg, table, entries).ok) return fail(TextId::ErrorTableNotRead, table.string());
  if (entries.empty()) return fail(TextId::InfoNoTable);

  PrintRequest request = PairPrintRequest(reg, state.ProgramFolder, table.filename().string());
  request.PageOfPagesText = DecodeToUtf8(texts.Text(TextId::PrintFooterPageOfPages));
  for (const Entry& entry : entries)
    request.Rows.push_back(PrintRowOf(entry, reg.Language1->Form(), reg.Language2->Form()));
  const PrintResult result =
      PrintEntriesToPdf(std::move(request), *reg.Language1, *reg.Language2, args.PdfFile(), DefaultPdfPage());
  if (!result.Ok()) return fail(*result.ErrorText, result.File.string());
  return 0;
}

}  // namespace nalo
