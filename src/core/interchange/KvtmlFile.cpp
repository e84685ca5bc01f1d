/*
 * Converts between KVTML documents and the column table of the interchange code, using pugixml.
 * Reading parses the whole document first, then turns the identifiers into columns, and only then
 * the entries into rows, because each translation finds its column through the map of identifier
 * ids. Writing goes the other way and numbers the identifiers by column index. Both directions
 * rely on one layout: with n languages, column i holds the texts of language i and column n + i
 * its comments.
 */
#include "core/interchange/KvtmlFile.h"

#include <pugixml.hpp>

#include <algorithm>
#include <unordered_map>

namespace nalo {
namespace {

// The answer is always false, so a caller can record the error and leave with a single return
// statement.
bool Fail(ForeignReadResult& result, ForeignReadResult::Kind kind, std::string error) {
  result.ErrorKind = kind;
  result.Error = std::move(error);
  return false;
}

// Appends the text as a line of the cell unless it is empty; false when it is too long.
bool AddLine(ForeignCell& cell, const char* text) {
  const std::string_view line(text);
  if (line.empty()) return true;
  // The limit applies to each line on its own, not to the sum of the lines in a cell.
  if (line.size() > kMaxForeignCellBytes) return false;
  cell.emplace_back(line);
  return true;
}

// XML 1.0 can't hold control characters other than tab and line breaks, not even as references.
std::string XmlSafe(std::string_view text) {
  // Bytes from 0x80 up are kept, so UTF-8 sequences come through whole. The comparison needs the
  // unsigned cast, because where char is signed those bytes would be negative and be dropped.
  std::string out;
  out.reserve(text.size());
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') out += c;
  return out;
}

// pugixml hands its output over in pieces; this appends each to a string, which must outlive the
// writer.
class StringWriter : public pugi::xml_writer {
 public:
  explicit StringWriter(std::string& out) : out_(out) {}
  void write(const void* data, size_t size) override { out_.append(static_cast<const char*>(data), size); }

 private:
  std::string& out_;
};

}  // namespace

bool ReadKvtml(std::string_view bytes, std::size_t rowLimit, ForeignReadResult& result) {
  using Kind = ForeignReadResult::Kind;
  pugi::xml_document doc;
  // load_buffer parses a copy of its own, so the caller's bytes stay unchanged.
  const pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size());
  if (!parsed)
    return Fail(
        result, Kind::Damaged,
        std::string("not well-formed XML at byte ") + std::to_string(parsed.offset) + ": " + parsed.description());
  const pugi::xml_node root = doc.child("kvtml");
  if (!root) return Fail(result, Kind::Damaged, "not a KVTML file: the document is not <kvtml>");

  ForeignTable& table = result.Table;
  std::unordered_map<std::string, std::size_t> columnOfId;
  // A missing element gives a null node in pugixml, and a null node has no children. A file
  // without identifiers therefore skips this loop and ends in the NoColumns error below.
  for (const pugi::xml_node identifier : root.child("identifiers").children("identifier")) {
    const std::string id = identifier.attribute("id").value();
    // The first identifier with a given id wins. Identifiers that lack the attribute share the
    // empty id, so only the first of them becomes a column.
    if (columnOfId.contains(id)) continue;
    // Each identifier takes two columns, and the test comes before the insertion. If the limit
    // were 10, five identifiers would pass and a sixth would fail, since 5 * 2 >= 10.
    if (columnOfId.size() * 2 >= kMaxForeignColumns)
      return Fail(result, Kind::TooLarge,
                  "the file has more than " + std::to_string(kMaxForeignColumns / 2) + " identifiers");
    columnOfId.emplace(id, columnOfId.size());
    table.ColumnNames.emplace_back(identifier.child("name").text().get());
    table.ColumnLocales.emplace_back(identifier.child("locale").text().get());
  }
  const std::size_t languages = columnOfId.size();
  if (languages == 0) return Fail(result, Kind::NoColumns, "the KVTML file names no languages (no identifiers)");
  // The comment columns can be added only now that the number of languages is known. Two languages
  // give text columns 0 and 1 and comment columns 2 and 3. Indexing from 0 assumes that the table
  // had no column names or locales on entry.
  for (std::size_t i = 0; i < languages; ++i) {
    table.ColumnNames.push_back(table.ColumnNames[i] + " comment");
    table.ColumnLocales.push_back(table.ColumnLocales[i]);
  }
  table.ColumnCount = 2 * languages;

  std::size_t number = 0;
  for (const pugi::xml_node entry : root.child("entries").children("entry")) {
    // Reaching the row limit is not an error: the rest is left unread and the result is still
    // true.
    if (table.Rows.size() >= rowLimit) break;
    ++number;
    // Counts the row about to be added, so the limit is checked before its cells are allocated.
    if ((table.Rows.size() + 1) * table.ColumnCount > kMaxForeignCells)
      return Fail(result, Kind::TooLarge, "the file has more than " + std::to_string(kMaxForeignCells) + " cells");
    // The row starts with every cell empty, so a language without a translation keeps its place.
    ForeignRow row(table.ColumnCount);
    for (const pugi::xml_node translation : entry.children("translation")) {
      const auto column = columnOfId.find(translation.attribute("id").value());
      // A translation whose id no identifier declared has no column and is passed over.
      if (column == columnOfId.end()) continue;
      // Several translations with the same id add lines to the same cell, which is how KvtmlText
      // writes a cell of more than one line.
      if (!AddLine(row[column->second], translation.child("text").text().get()) ||
          !AddLine(row[languages + column->second], translation.child("comment").text().get()))
        return Fail(result, Kind::TooLarge,
                    "a text of entry " + std::to_string(number) + " is longer than " +
                        std::to_string(kMaxForeignCellBytes) + " bytes");
    }
    // An entry without usable translations still becomes a row, so row numbers match the position
    // of the entry in the file, counted from 1.
    table.Rows.push_back(std::move(row));
    table.RowNumbers.push_back(number);
  }
  return true;
}

std::string KvtmlText(const ForeignTable& table) {
  pugi::xml_document doc;
  pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  doc.append_child(pugi::node_doctype).set_value("kvtml PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\"");
  pugi::xml_node root = doc.append_child("kvtml");
  root.append_attribute("version") = "2.0";
  root.append_child("information").append_child("generator").text() = "Nalo";

  const std::size_t languages = table.ColumnCount / 2;
  pugi::xml_node identifiers = root.append_child("identifiers");
  for (std::size_t i = 0; i < languages; ++i) {
    pugi::xml_node identifier = identifiers.append_child("identifier");
    // The column index serves as the id, and the translations below refer to it.
    identifier.append_attribute("id") = static_cast<unsigned long long>(i);
    if (i < table.ColumnNames.size()) identifier.append_child("name").text() = XmlSafe(table.ColumnNames[i]).c_str();
    if (i < table.ColumnLocales.size() && !table.ColumnLocales[i].empty())
      identifier.append_child("locale").text() = XmlSafe(table.ColumnLocales[i]).c_str();
  }

  pugi::xml_node entries = root.append_child("entries");
  for (std::size_t r = 0; r < table.Rows.size(); ++r) {
    const ForeignRow& row = table.Rows[r];
    pugi::xml_node entry = entries.append_child("entry");
    entry.append_attribute("id") = static_cast<unsigned long long>(r);
    for (std::size_t i = 0; i < languages; ++i) {
      // Stands in for cells that a short row lacks, so such a row is written as if it were padded
      // with empty cells.
      const ForeignCell noLines;
      const ForeignCell& texts = i < row.size() ? row[i] : noLines;
      const ForeignCell& comments = languages + i < row.size() ? row[languages + i] : noLines;
      // One translation element per line; the comment, its lines joined, goes with the first.
      for (std::size_t line = 0; line < std::max<std::size_t>(texts.size(), comments.empty() ? 0 : 1); ++line) {
        // Texts "a" and "b" with a comment give two elements, the first carrying the comment. A
        // comment without texts still gets one element, and a language with neither gets none.
        pugi::xml_node translation = entry.append_child("translation");
        translation.append_attribute("id") = static_cast<unsigned long long>(i);
        if (line < texts.size()) translation.append_child("text").text() = XmlSafe(texts[line]).c_str();
        if (line > 0 || comments.empty()) continue;
        std::string comment;
        // When read back, the joined comment is a single line of the cell with the breaks inside
        // it.
        for (std::size_t c = 0; c < comments.size(); ++c) comment += (c > 0 ? "\n" : "") + comments[c];
        translation.append_child("comment").text() = XmlSafe(comment).c_str();
      }
    }
  }
  std::string out;
  StringWriter writer(out);
  doc.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
  return out;
}

}  // namespace nalo
