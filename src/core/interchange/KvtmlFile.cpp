#include "core/interchange/KvtmlFile.h"

#include <pugixml.hpp>

#include <algorithm>
#include <set>
#include <unordered_map>

namespace nalo {
namespace {

using Problem = OtherProgramReadError::Problem;

// How the trainers show several meanings in one field, and how a field's lines are written.
constexpr std::string_view kLineSeparator = "; ";

bool Fail(OtherProgramReadResult& result, Problem problem, std::size_t where = 0) {
  result.Error = {problem, where};
  return false;
}

// Appends the text as a line of the cell unless it is empty; false when it is too long.
bool AddLine(OtherProgramCell& cell, std::string_view line) {
  if (line.empty()) return true;
  if (line.size() > kMaxOtherProgramCellBytes) return false;
  cell.emplace_back(line);
  return true;
}

// Appends the lines of a translation's text, which "; " separates.
bool AddTextLines(OtherProgramCell& cell, std::string_view text) {
  while (true) {
    const std::size_t end = text.find(kLineSeparator);
    if (!AddLine(cell, text.substr(0, end))) return false;
    if (end == std::string_view::npos) return true;
    text.remove_prefix(end + kLineSeparator.size());
  }
}

// What an element of a version 2 translation beside its text and comment holds.
LeftOutKind KindOfElement(std::string_view name) {
  static constexpr std::pair<std::string_view, LeftOutKind> kKinds[] = {
      {"conjugation", LeftOutKind::Conjugations},
      {"comparison", LeftOutKind::Comparisons},
      {"declension", LeftOutKind::Comparisons},
      {"pronunciation", LeftOutKind::Pronunciations},
      {"example", LeftOutKind::Examples},
      {"paraphrase", LeftOutKind::Paraphrases},
      {"synonym", LeftOutKind::RelatedWords},
      {"antonym", LeftOutKind::RelatedWords},
      {"falsefriend", LeftOutKind::RelatedWords},
      {"multiplechoice", LeftOutKind::MultipleChoice},
      {"image", LeftOutKind::Images},
      {"sound", LeftOutKind::Sounds},
      {"grade", LeftOutKind::Grades},
  };
  for (const auto& [element, kind] : kKinds)
    if (name == element) return kind;
  return LeftOutKind::Other;
}

// An element that holds nothing (as trainers write empty ones) leaves nothing out.
bool HoldsSomething(const pugi::xml_node node) {
  for (const pugi::xml_node child : node.children())
    if (child.type() != pugi::node_pcdata || *child.value()) return true;
  return static_cast<bool>(node.first_attribute());
}

// The elements named so below node, at any depth.
std::size_t CountElements(const pugi::xml_node node, const char* name) {
  std::size_t count = 0;
  for (const pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    if (std::string_view(child.name()) == name) ++count;
    count += CountElements(child, name);
  }
  return count;
}

// After the columns of the languages' texts, those of their comments, named after them.
void AddCommentColumns(OtherProgramTable& table, std::size_t languages) {
  for (std::size_t i = 0; i < languages; ++i) {
    const std::string& name = table.ColumnNames[i];
    table.ColumnNames.push_back(name.empty() ? "comment" : name + " comment");
    table.ColumnLocales.push_back(table.ColumnLocales[i]);
  }
  table.ColumnCount = 2 * languages;
}

bool ReadVersion2(const pugi::xml_node root, std::size_t rowLimit, OtherProgramReadResult& result) {
  OtherProgramTable& table = result.Table;
  std::unordered_map<std::string, std::size_t> columnOfId;
  for (const pugi::xml_node identifier : root.child("identifiers").children("identifier")) {
    const std::string id = identifier.attribute("id").value();
    if (columnOfId.contains(id)) continue;
    if (columnOfId.size() * 2 >= kMaxOtherProgramColumns) return Fail(result, Problem::TooManyLanguages);
    columnOfId.emplace(id, columnOfId.size());
    table.ColumnNames.emplace_back(identifier.child("name").text().get());
    table.ColumnLocales.emplace_back(identifier.child("locale").text().get());
  }
  const std::size_t languages = columnOfId.size();
  if (languages == 0) return Fail(result, Problem::NoLanguages);
  AddCommentColumns(table, languages);

  std::size_t number = 0;
  for (const pugi::xml_node entry : root.child("entries").children("entry")) {
    if (table.Rows.size() >= rowLimit) break;
    ++number;
    if ((table.Rows.size() + 1) * table.ColumnCount > kMaxOtherProgramCells) return Fail(result, Problem::TooManyCells);
    OtherProgramRow row(table.ColumnCount);
    for (const pugi::xml_node translation : entry.children("translation")) {
      const auto column = columnOfId.find(translation.attribute("id").value());
      if (column == columnOfId.end()) continue;
      if (!AddTextLines(row[column->second], translation.child("text").text().get()) ||
          !AddLine(row[languages + column->second], translation.child("comment").text().get()))
        return Fail(result, Problem::CellTooLong, number);
      for (const pugi::xml_node part : translation.children()) {
        const std::string_view name = part.name();
        if (part.type() == pugi::node_element && name != "text" && name != "comment" && HoldsSomething(part))
          table.AddLeftOut(column->second, KindOfElement(name));
      }
    }
    table.Rows.push_back(std::move(row));
    table.RowNumbers.push_back(number);
  }
  LeftOutCounts& file = table.FileLeftOut;
  // Lessons are containers, or lesson elements in the files of older trainers.
  const pugi::xml_node lessons = root.child("lessons");
  file[static_cast<std::size_t>(LeftOutKind::Lessons)] +=
      CountElements(lessons, "container") + CountElements(lessons, "lesson");
  file[static_cast<std::size_t>(LeftOutKind::WordTypes)] += CountElements(root.child("wordtypes"), "entry");
  for (const char* relation : {"synonym", "antonym", "falsefriend"})
    file[static_cast<std::size_t>(LeftOutKind::RelatedWords)] += CountElements(root.child(relation), "pair");
  return true;
}

// Version 1 keeps in attributes what version 2 keeps in elements.
void CountVersion1Attributes(const pugi::xml_node text, std::size_t column, OtherProgramTable& table) {
  static constexpr std::pair<const char*, LeftOutKind> kKinds[] = {
      {"pr", LeftOutKind::Pronunciations}, {"ex", LeftOutKind::Examples},    {"p", LeftOutKind::Paraphrases},
      {"s", LeftOutKind::RelatedWords},    {"a", LeftOutKind::RelatedWords}, {"t", LeftOutKind::WordTypes},
  };
  for (const auto& [attribute, kind] : kKinds)
    if (*text.attribute(attribute).value()) table.AddLeftOut(column, kind);
  // The grades "0" or "0;0" of what was never practised say nothing.
  const std::string_view grade = text.attribute("g").value();
  if (grade.find_first_of("123456789") != std::string_view::npos) table.AddLeftOut(column, LeftOutKind::Grades);
  table.AddLeftOut(column, LeftOutKind::Conjugations, CountElements(text, "conjugation"));
}

bool ReadVersion1(const pugi::xml_node root, std::size_t rowLimit, OtherProgramReadResult& result) {
  OtherProgramTable& table = result.Table;
  // The original and each translation of an entry are a language; the first entry that names them (by their
  // attribute l) gives their locales.
  std::size_t languages = 0;
  for (const pugi::xml_node entry : root.children("e")) {
    std::size_t count = 0;
    for (const pugi::xml_node text : entry.children()) {
      const std::string_view name = text.name();
      if (name != "o" && name != "t") continue;
      if (++count > languages) {
        if (2 * count > kMaxOtherProgramColumns) return Fail(result, Problem::TooManyLanguages);
        table.ColumnLocales.emplace_back(text.attribute("l").value());
        languages = count;
      } else if (table.ColumnLocales[count - 1].empty()) {
        table.ColumnLocales[count - 1] = text.attribute("l").value();
      }
    }
  }
  if (languages == 0) return Fail(result, Problem::NoLanguages);
  table.ColumnNames.assign(languages, std::string());
  AddCommentColumns(table, languages);

  std::set<std::string> lessons;
  std::size_t number = 0;
  for (const pugi::xml_node entry : root.children("e")) {
    if (table.Rows.size() >= rowLimit) break;
    ++number;
    if ((table.Rows.size() + 1) * table.ColumnCount > kMaxOtherProgramCells) return Fail(result, Problem::TooManyCells);
    OtherProgramRow row(table.ColumnCount);
    std::size_t column = 0;
    for (const pugi::xml_node text : entry.children()) {
      const std::string_view name = text.name();
      if (name != "o" && name != "t") continue;
      if (!AddTextLines(row[column], text.text().get()) ||
          !AddLine(row[languages + column], text.attribute("rm").value()))
        return Fail(result, Problem::CellTooLong, number);
      CountVersion1Attributes(text, column, table);
      ++column;
    }
    const std::string_view lesson = entry.attribute("m").value();
    if (!lesson.empty() && lesson != "0") lessons.emplace(lesson);
    table.Rows.push_back(std::move(row));
    table.RowNumbers.push_back(number);
  }
  table.FileLeftOut[static_cast<std::size_t>(LeftOutKind::Lessons)] += lessons.size();
  return true;
}

// XML 1.0 can't hold control characters other than tab and line breaks, not even as references.
std::string XmlSafe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') out += c;
  return out;
}

class StringWriter : public pugi::xml_writer {
 public:
  explicit StringWriter(std::string& out) : out_(out) {}
  void write(const void* data, size_t size) override { out_.append(static_cast<const char*>(data), size); }

 private:
  std::string& out_;
};

}  // namespace

bool ReadKvtml(std::string_view text, std::size_t rowLimit, OtherProgramReadResult& result) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) return Fail(result, Problem::NotXml, static_cast<std::size_t>(parsed.offset));
  const pugi::xml_node root = doc.child("kvtml");
  if (!root) return Fail(result, Problem::NotKvtml);
  if (!root.child("identifiers") && root.child("e")) return ReadVersion1(root, rowLimit, result);
  return ReadVersion2(root, rowLimit, result);
}

std::string KvtmlText(const OtherProgramTable& table) {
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
    identifier.append_attribute("id") = static_cast<unsigned long long>(i);
    if (i < table.ColumnNames.size()) identifier.append_child("name").text() = XmlSafe(table.ColumnNames[i]).c_str();
    if (i < table.ColumnLocales.size() && !table.ColumnLocales[i].empty())
      identifier.append_child("locale").text() = XmlSafe(table.ColumnLocales[i]).c_str();
  }

  pugi::xml_node entries = root.append_child("entries");
  for (std::size_t r = 0; r < table.Rows.size(); ++r) {
    const OtherProgramRow& row = table.Rows[r];
    pugi::xml_node entry = entries.append_child("entry");
    entry.append_attribute("id") = static_cast<unsigned long long>(r);
    for (std::size_t i = 0; i < languages; ++i) {
      const OtherProgramCell noLines;
      const OtherProgramCell& texts = i < row.size() ? row[i] : noLines;
      const OtherProgramCell& comments = languages + i < row.size() ? row[languages + i] : noLines;
      if (texts.empty() && comments.empty()) continue;
      pugi::xml_node translation = entry.append_child("translation");
      translation.append_attribute("id") = static_cast<unsigned long long>(i);
      translation.append_child("text").text() = XmlSafe(JoinedLines(texts, kLineSeparator)).c_str();
      if (!comments.empty()) translation.append_child("comment").text() = XmlSafe(JoinedLines(comments, "\n")).c_str();
    }
  }
  std::string out;
  StringWriter writer(out);
  doc.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
  return out;
}

}  // namespace nalo
