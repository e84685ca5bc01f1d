// SPDX-License-Identifier: GPL-3.0-or-later
// The help pages as the build puts them beside the program: a page for every name the program opens, in every
// documentation language, and every link between pages leads to a page and an anchor that exist.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "../core/TestUtil.h"
#include "core/interface/HelpPages.h"
#include "core/interface/InterfaceTexts.h"

namespace nalo::test {
namespace {

namespace fs = std::filesystem;

const fs::path kBuild(NALO_BUILD_FOLDER);

// Every documentation folder of the build: doc_en, doc_de, ...
std::vector<fs::path> DocFolders() {
  std::vector<fs::path> folders;
  for (const fs::directory_entry& entry : fs::directory_iterator(kBuild))
    if (entry.is_directory() && entry.path().filename().string().starts_with("doc_")) folders.push_back(entry.path());
  return folders;
}

std::set<std::string> FileNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

std::vector<std::string> Matches(const std::string& text, const std::regex& pattern) {
  std::vector<std::string> found;
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) found.push_back((*it)[1]);
  return found;
}

TEST(HelpPages, EveryLanguageHasEveryPageTheProgramOpens) {
  const std::vector<fs::path> folders = DocFolders();
  ASSERT_GE(folders.size(), 2u);
  const std::set<std::string> english = FileNames(kBuild / "doc_en");
  for (const fs::path& folder : folders) {
    for (const std::string_view page : kHelpPageNames)
      EXPECT_TRUE(fs::is_regular_file(folder / (std::string(page) + ".htm"))) << folder.filename() << ": " << page;
    // The languages hold the same pages, so a link that works in one works in all.
    EXPECT_EQ(FileNames(folder), english) << folder.filename();

    // The About box shows the documentation's version and author from info.txt (Windows-1252, like the
    // interface-language files).
    const std::vector<std::string> info = SplitInterfaceTexts(ReadBytes(folder / "info.txt"));
    ASSERT_GE(info.size(), 2u) << folder.filename();
    EXPECT_FALSE(info[0].empty());
    EXPECT_FALSE(info[1].empty());
  }
  // The program offers a documentation language only when its start page exists.
  InterfaceTexts texts(kBuild);
  EXPECT_TRUE(texts.HasDocumentation("en"));
  EXPECT_TRUE(texts.HasDocumentation("de"));
}

TEST(HelpPages, PagesAreCompleteHtmlAndTheirLinksStayInTheirFolder) {
  const std::regex link(R"re((?:href|src)="([^"]*)")re");
  const std::regex anchor(R"re(\bid="([^"]*)")re");
  for (const fs::path& folder : DocFolders()) {
    const std::string language = folder.filename().string().substr(4);
    std::map<std::string, std::string> pages;
    for (const std::string& name : FileNames(folder))
      if (name.ends_with(".htm")) pages[name] = ReadBytes(folder / name);

    for (const auto& [name, text] : pages) {
      SCOPED_TRACE(folder.filename().string() + "/" + name);
      EXPECT_NE(text.find("<!DOCTYPE html>"), std::string::npos);
      EXPECT_NE(text.find("<html lang=\"" + language + "\">"), std::string::npos);
      EXPECT_NE(text.find("<meta charset=\"utf-8\">"), std::string::npos);
      EXPECT_NE(text.find("<link rel=\"stylesheet\" href=\"nalo.css\">"), std::string::npos);
      EXPECT_NE(text.find("<title>"), std::string::npos);
      EXPECT_EQ(text.find("<!-- examples"), std::string::npos) << "examples left unfilled";

      for (const std::string& target : Matches(text, link)) {
        // Pages open from the disk, offline: every link names a file of the same folder, perhaps with an anchor.
        const std::size_t hash = target.find('#');
        const std::string file = target.substr(0, hash);
        const std::string id = hash == std::string::npos ? "" : target.substr(hash + 1);
        EXPECT_EQ(file.find_first_of("/\\:"), std::string::npos) << target;
        EXPECT_TRUE(fs::is_regular_file(folder / (file.empty() ? name : file))) << target;
        const auto linked = pages.find(file.empty() ? name : file);
        if (!id.empty() && linked != pages.end()) {
          const std::vector<std::string> ids = Matches(linked->second, anchor);
          EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << target;
        }
      }
    }
  }
}

}  // namespace
}  // namespace nalo::test
