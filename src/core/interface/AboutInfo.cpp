// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/interface/AboutInfo.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "core/interface/InterfaceTexts.h"
#include "core/io/SafeFile.h"
#include "core/text/AnsiText.h"
#include "core/text/FileNames.h"

namespace nalo {
namespace {

// The lines of info.txt in the current documentation folder, or none when there is no documentation folder or
// the file can't be read.
std::optional<std::vector<std::string>> ReadDocInfo(const InterfaceTexts& texts) {
  // The folder name becomes part of a path, so one that IsSafePathName refuses counts as no
  // documentation before any file is opened.
  if (texts.DocFolder.empty() || !IsSafePathName(texts.DocFolder)) return std::nullopt;
  const std::optional<std::string> head =
      ReadFileHead(texts.SharedFolder(texts.DocFolder) / "info.txt", kDocInfoReadLimit);
  if (!head) return std::nullopt;
  return InterfaceFileTexts(*head);
}

// A text without an accepted prefix gives an empty string, which AboutCredit takes as a plain
// line, so the credit still shows, only without a link.
std::string LinkOf(std::string_view text) {
  return BeginsWithLinkPrefix(text) ? std::string(text) : std::string();
}

}  // namespace

std::string FileVersionText() {
  char text[16];
  // Four pairs of digits, three dashes and the closing NUL take 12 of the 16 bytes as long as each
  // number is at most 255; 13 prints as 0D.
  std::snprintf(text, sizeof text, "%02X-%02X-%02X-%02X", kFileVersion[0], kFileVersion[1], kFileVersion[2],
                kFileVersion[3]);
  return text;
}

bool BeginsWithLinkPrefix(std::string_view text) {
  return text.starts_with("http:") || text.starts_with("mailto:");
}

// The translator and the documentation author are settled independently, and each can add at most
// one to Shrinks, so it ends between 0 and 2.
AboutInfo PlanAboutBox(const InterfaceTexts& texts) {
  AboutInfo about;
  about.Version = texts.Text(TextId::AboutVersion) + " " + std::string(kProgramVersion);
  about.FileVersion = texts.Text(TextId::AboutFileVersion) + ": [" + FileVersionText() + "]";
  about.ProductInfo = texts.Text(TextId::AboutProductInfoBefore) + std::string(kProgramTitle) +
                      texts.Text(TextId::AboutProductInfoAfter);
  about.HomePageCaption = texts.Text(TextId::AboutHomePage) + ": ";
  // HomePage stays an empty path unless the lookup reports Found, while its caption is set either
  // way.
  if (const HelpPageLookup index = texts.FindHelpPage("index"); index.Status == HelpPageStatus::Found)
    about.HomePage = index.Path;

  const std::string translator = texts.Text(TextId::AboutTranslator);
  if (!translator.empty() && translator != kAuthorName) {
    about.Translator.Text =
        texts.Text(TextId::AboutTranslatorBefore) + " " + translator + " " + texts.Text(TextId::AboutTranslatorAfter);
    about.Translator.Link = LinkOf(texts.Text(TextId::AboutTranslatorLink));
  } else {
    about.Translator.Shown = false;
    about.DocLinesMoveUp = true;
    ++about.Shrinks;
  }

  const std::optional<std::vector<std::string>> info = ReadDocInfo(texts);
  // Without info.txt the version line carries the notice instead, and the return keeps the code
  // below from dereferencing an empty optional.
  if (!info) {
    about.DocVersion = texts.Text(TextId::AboutNoDocumentation);
    about.DocAuthor.Shown = false;
    ++about.Shrinks;
    return about;
  }
  const std::vector<std::string>& lines = *info;
  // The lines count by position: version, author, author's link. Each index follows a size check
  // because the file may hold fewer than three.
  if (lines.size() >= 1) about.DocVersion = texts.Text(TextId::AboutDocVersion) + " " + lines[0];
  if (lines.size() >= 2) {
    if (!lines[1].empty() && lines[1] != kAuthorName) {
      about.DocAuthor.Text =
          texts.Text(TextId::AboutDocAuthorBefore) + " " + lines[1] + " " + texts.Text(TextId::AboutDocAuthorAfter);
      if (lines.size() >= 3) about.DocAuthor.Link = LinkOf(lines[2]);
    } else {
      about.DocAuthor.Shown = false;
      ++about.Shrinks;
    }
  }
  return about;
}

}  // namespace nalo
