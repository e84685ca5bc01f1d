// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plain-text export of flashcard programs: delimited rows after header lines of the form "#key:value"
// that name the separator, say whether the fields hold HTML, may name the columns and may say which columns
// hold the note's GUID, note type, deck and tags rather than its fields.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nalo {

struct FlashcardHeader {
  // #separator: Tab, Comma, Semicolon, Space, Pipe, Colon or the character; without it, fields are separated
  // by tabs.
  std::optional<char> Separator;
  bool Html = false;        // #html:true
  std::string ColumnsLine;  // the value of #columns:, the column names split by the separator
  // #guid column:N, #notetype column:N, #deck column:N, #tags column:N: the key's first word and the column
  // (counting from 0).
  std::vector<std::pair<std::string, std::size_t>> MetaColumns;
  std::size_t Lines = 0;  // the header lines at the start of the text
  std::size_t Bytes = 0;  // and the bytes they take, line breaks included
};

// The header lines at the start of the text; keys other than these are skipped.
FlashcardHeader ReadFlashcardHeader(std::string_view text);

// The text that a field of HTML shows: tags dropped (a line break, paragraph, list item or block ends a
// line), character references resolved (numbers and every name of HTML), blanks at the ends of lines and
// empty lines removed. images counts the pictures left out.
std::string HtmlToText(std::string_view html, std::size_t& images);

// Removes the sound references "[sound:file]" that flashcard programs put into fields; answers how many.
std::size_t RemoveSoundTags(std::string& text);

// Whether the text holds a gap of a cloze note ("{{c1::Hund}}"), which has no question and answer side.
[[nodiscard]] bool HoldsClozeGap(std::string_view text);

// The header lines that this program writes before tab-separated rows of plain text.
std::string FlashcardHeaderText();

}  // namespace nalo
