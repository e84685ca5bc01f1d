// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the About box says: the program's version, the credit of the interface file's translator, the version and
// author of the documentation from its info.txt, and which of their links it offers.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace nalo {

class InterfaceTexts;

inline constexpr std::string_view kProgramTitle = "Nalo";
inline constexpr std::string_view kProgramVersion = "1.0";
// The four numbers of the file version, shown as two hexadecimal digits each: 01-04-0D-01.
inline constexpr int kFileVersion[4] = {1, 4, 13, 1};
// The author of the program. A translator or documentation author of this name is not thanked in the About box.
inline constexpr std::string_view kAuthorName = "The Nalo developers";
// The notice line under the version (Windows-1252: \xA9 is the copyright sign).
inline constexpr std::string_view kNoticeLine = "\xA9 2026 The Nalo developers";
// info.txt is read no further than this: its three lines are short, and a huge file still shows its start.
inline constexpr std::size_t kDocInfoReadLimit = 4096;

// "01-04-0D-01".
std::string FileVersionText();

// Whether text begins with a link that the About box offers: "http:" or "mailto:", case included. A secure web
// address ("https:") doesn't qualify.
[[nodiscard]] bool BeginsWithLinkPrefix(std::string_view text);

// One credit line: its text (Windows-1252) and the link it offers, if any.
struct AboutCredit {
  bool Shown = true;
  std::string Text;
  std::string Link;  // empty: the line is not a link
};

struct AboutInfo {
  std::string Version;      // AboutVersion + " 1.0"
  std::string FileVersion;  // AboutFileVersion + ": [01-04-0D-01]"
  std::string ProductInfo;  // AboutProductInfoBefore + "Nalo" + AboutProductInfoAfter
  std::string HomePageCaption;
  // The program's home page: the start page of the current documentation; empty when there is none.
  std::filesystem::path HomePage;
  AboutCredit Translator;
  std::string DocVersion;
  AboutCredit DocAuthor;
  // The documentation lines stand one row higher because the translator line is hidden.
  bool DocLinesMoveUp = false;
  // How often the dialog loses a row at its foot: once without a translator line, once without a credit for
  // the documentation.
  int Shrinks = 0;
};

// The About box for the current interface texts and documentation folder.
AboutInfo PlanAboutBox(const InterfaceTexts& texts);

}  // namespace nalo
