/*
 * Reads a plain text of grouped examples into structures and escapes text for HTML. ReadExamples
 * collects the fields of one example at a time, and Close moves it into the last group at a blank
 * line, a new group heading or the end of the text. Bad input throws an error that names the line.
 */
#include "ExampleFile.h"

#include <algorithm>
#include <stdexcept>

namespace nalo::doc {
namespace {

[[noreturn]] void Fail(int line, const std::string& what) {
  throw std::runtime_error("expression examples, line " + std::to_string(line) + ": " + what);
}

void Close(std::vector<ExampleGroup>& groups, Example& example) {
  // Nothing collected, as after a second blank line in a row, so there is nothing to store.
  if (example.Fields.empty()) return;
  if (example.Values("line").empty()) Fail(example.FirstLine, "an example needs a line");
  groups.back().Examples.push_back(std::move(example));
  example = Example();
}

}  // namespace

std::string EscapeHtml(std::string_view text) {
  std::string out;
  for (const char c : text) {
    // Each character is looked at once, so the "&" of an inserted entity is not escaped again.
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::vector<std::string> Example::Values(std::string_view field) const {
  std::vector<std::string> values;
  // A field may occur several times; its values keep their order.
  for (const auto& [name, value] : Fields)
    if (name == field) values.push_back(value);
  return values;
}

std::vector<ExampleGroup> ReadExamples(std::string_view text) {
  std::vector<ExampleGroup> groups;
  Example example;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    // Skipped without closing the example, unlike a blank line.
    if (line.starts_with('#')) continue;
    if (line.empty()) {
      if (!groups.empty()) Close(groups, example);
      continue;
    }
    if (line.starts_with("= ")) {
      if (!groups.empty()) Close(groups, example);
      groups.push_back({std::string(line.substr(2)), {}});
      continue;
    }
    // Only the first blank separates: "line a b" gives the field "line" and the value "a b".
    const std::size_t blank = line.find(' ');
    const std::string_view field = line.substr(0, blank);
    if (blank == std::string_view::npos ||
        std::find(kExampleFields.begin(), kExampleFields.end(), field) == kExampleFields.end())
      Fail(number, "unknown field: " + std::string(line));
    if (groups.empty()) Fail(number, "a field before the first group");
    if (example.Fields.empty()) example.FirstLine = number;
    example.Fields.emplace_back(field, line.substr(blank + 1));
  }
  if (!groups.empty()) Close(groups, example);
  return groups;
}

}  // namespace nalo::doc
