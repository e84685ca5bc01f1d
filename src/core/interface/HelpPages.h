// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help pages that the program opens, by name. Every documentation folder holds name + ".htm" for each of
// them; the documentation tests walk this list, so a page that the program opens can't be missing.

#include <algorithm>
#include <array>
#include <string_view>

namespace nalo {

inline constexpr std::array<std::string_view, 18> kHelpPageNames{
    "index",       // Help > Documentation
    "refindex",    // Help > Reference, F1 in the main window
    "dabout",      // About box
    "dcmap",       // character map
    "dcolsize",    // column widths
    "dedlang",     // language editor
    "dfind",       // text search
    "dimpfile",    // import of another program's vocabulary file
    "dimptable",   // import of an exchange file
    "dpsettings",  // print settings
    "drec",        // entry editor
    "drecid",      // find by ID
    "dselfile",    // choice of one table
    "dselfiles",   // choice of several tables and the file lists
    "dsellang",    // language pair
    "dshows",      // show settings and the show
    "dtests",      // test settings and the test
    "dvsrc",       // entry source
};

[[nodiscard]] constexpr bool IsHelpPageName(std::string_view name) {
  return std::find(kHelpPageNames.begin(), kHelpPageNames.end(), name) != kHelpPageNames.end();
}

// The name of a help page, checked against the list when the program is compiled: a name that isn't in
// kHelpPageNames doesn't compile, so a new page has to be added there, where the tests find it.
class HelpPage {
 public:
  consteval HelpPage(const char* name) : name_(name) {
    if (!IsHelpPageName(name_)) throw "not in kHelpPageNames";
  }
  constexpr std::string_view Name() const { return name_; }

 private:
  std::string_view name_;
};

}  // namespace nalo
