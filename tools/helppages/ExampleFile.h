#pragma once
// The examples of expression lines that the help pages show and a test checks against the program: one file
// (share/doc/expression-examples.txt) read by both, so a page can't promise what the program doesn't do.
//
// The file is UTF-8 text. "# ..." lines are comments. "= name" starts a group; a page shows a group as the
// rows of a table. Within a group, examples are separated by empty lines; each line of an example is a field
// name, one blank and a value:
//   omit, words, chars  a line of the language's words ignored in sorting, equal words, equal characters
//   typed               what the user types into the entry editor; the editor turns it into the line
//   line                an expression line as stored (an example may hold several: one entry's lines)
//   sort                the form by which the entry list sorts the line
//   yes, no             a typed answer that a test accepts, or refuses

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nalo::doc {

inline constexpr std::array<std::string_view, 8> kExampleFields{"omit", "words", "chars", "typed",
                                                                "line", "sort",  "yes",   "no"};

struct Example {
  int FirstLine = 0;  // in the file, counted from 1
  std::vector<std::pair<std::string, std::string>> Fields;

  // The values of one field, in file order.
  std::vector<std::string> Values(std::string_view field) const;
};

struct ExampleGroup {
  std::string Name;
  std::vector<Example> Examples;
};

// The text with &, <, > and " written as HTML entities, as a page shows a value.
std::string EscapeHtml(std::string_view text);

// The groups of an example file. Throws std::runtime_error, naming the line, for a line that is none of the
// above, a field outside a group, or an example without a line.
std::vector<ExampleGroup> ReadExamples(std::string_view text);

}  // namespace nalo::doc
