// Copies one help page into the documentation folder of the build, filling in the examples of expression lines:
// a comment <!-- examples GROUP: FIELD FIELD ... --> becomes one table row per example of the group, one cell
// per field. Any other file is copied as it is.
//
// Usage: nalo_make_help_page EXAMPLES SOURCE TARGET

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "ExampleFile.h"

namespace {

using nalo::doc::EscapeHtml;
using nalo::doc::ExampleGroup;

// Binary mode keeps the bytes and line ends as they are, which a plain copy depends on.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("can't read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Splits at any run of white space, so text that is empty or blank gives an empty list.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::istringstream in{std::string(text)};
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The rows for the placeholder's text "GROUP: FIELD FIELD ...".
std::string Rows(std::string_view placeholder, const std::vector<ExampleGroup>& groups) {
  const std::size_t colon = placeholder.find(':');
  if (colon == std::string_view::npos)
    throw std::runtime_error("placeholder without fields: " + std::string(placeholder));
  // Splitting the name drops the blanks around it. Anything but exactly one word before the colon
  // matches no group and ends in the error below.
  const std::vector<std::string> name = Words(placeholder.substr(0, colon));
  const std::vector<std::string> fields = Words(placeholder.substr(colon + 1));
  const auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const ExampleGroup& g) { return name.size() == 1 && g.Name == name[0]; });
  if (group == groups.end()) throw std::runtime_error("no example group " + std::string(placeholder.substr(0, colon)));
  // Checked before any row is built, so a misspelt field is refused even if the group has no
  // examples.
  for (const std::string& field : fields)
    if (std::find(nalo::doc::kExampleFields.begin(), nalo::doc::kExampleFields.end(), field) ==
        nalo::doc::kExampleFields.end())
      throw std::runtime_error("unknown example field " + field);

  std::string rows;
  for (const nalo::doc::Example& example : group->Examples) {
    rows += "<tr>";
    for (const std::string& field : fields) {
      rows += "<td>";
      const std::vector<std::string> values = example.Values(field);
      // Values of a repeated field share one cell, with a break before each but the first. A field
      // the example lacks still gets its empty cell, which keeps the columns aligned.
      for (std::size_t k = 0; k < values.size(); ++k)
        rows += (k ? "<br>" : "") + ("<code>" + EscapeHtml(values[k]) + "</code>");
      rows += "</td>";
    }
    rows += "</tr>\n";
  }
  return rows;
}

std::string FillExamples(std::string page, const std::vector<ExampleGroup>& groups) {
  static constexpr std::string_view kOpen = "<!-- examples ";
  static constexpr std::string_view kClose = "-->";
  for (std::size_t at = page.find(kOpen); at != std::string::npos; at = page.find(kOpen, at)) {
    const std::size_t end = page.find(kClose, at);
    if (end == std::string::npos) throw std::runtime_error("unclosed examples placeholder");
    // With at = 10 and end = 40, the placeholder's text is the 16 characters from 24, and the
    // replacement below covers 33, the closing mark included. The view points into page, so Rows
    // must finish before page changes.
    const std::string rows = Rows(std::string_view(page).substr(at + kOpen.size(), end - at - kOpen.size()), groups);
    page.replace(at, end + kClose.size() - at, rows);
    // Continues after the inserted rows, so their text is never searched for placeholders.
    at += rows.size();
  }
  return page;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: nalo_make_help_page EXAMPLES SOURCE TARGET\n";
    return 2;
  }
  const std::filesystem::path source = argv[2];
  const std::filesystem::path target = argv[3];
  try {
    std::string text = ReadText(source);
    if (source.extension() == ".htm") text = FillExamples(std::move(text), nalo::doc::ReadExamples(ReadText(argv[1])));
    std::filesystem::create_directories(target.parent_path());
    // Opened only once the text is complete, so a bad placeholder leaves an existing target
    // untouched.
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing first brings out errors of buffered writes; a failed open is caught here too.
    if (!out.flush()) throw std::runtime_error("can't write " + target.string());
  } catch (const std::exception& e) {
    std::cerr << source.string() << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
