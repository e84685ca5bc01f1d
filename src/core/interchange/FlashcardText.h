#pragma once
// The plain-text export of flashcard programs: delimited rows after header lines of the form "#key:value"
// that name the separator, say whether the fields hold HTML and may name the columns.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace nalo {

struct FlashcardHeader {
  // #separator: Tab, Comma, Semicolon, Space, Pipe, Colon or the character; without it, fields are separated
  // by tabs.
  std::optional<char> Separator;
  bool Html = false;        // #html:true
  std::string ColumnsLine;  // the value of #columns:, the column names split by the separator
  std::size_t Lines = 0;    // the header lines at the start of the text
  std::size_t Bytes = 0;    // and the bytes they take, line breaks included
};

// The header lines at the start of the text; keys other than these are skipped.
FlashcardHeader ReadFlashcardHeader(std::string_view text);

// The text that a field of HTML shows: tags dropped (a line break, paragraph, list item or block ends a
// line), character references resolved, blanks at the ends of lines and empty lines removed.
std::string HtmlToText(std::string_view html);

// The header lines that this program writes before tab-separated rows of plain text.
std::string FlashcardHeaderText();

}  // namespace nalo
