// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/interchange/KvtmlFile.h"

#include <expat.h>

#include <algorithm>
#include <memory>
#include <optional>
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

// The value of an attribute among expat's name-value pairs; empty when it is missing.
std::string_view Attribute(const char** attributes, std::string_view name) {
  for (const char** pair = attributes; *pair; pair += 2)
    if (name == pair[0]) return pair[1];
  return {};
}

bool IsXmlBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The events of a document read a piece at a time. The text of an element is its first text node, as this
// program always took it: a run of character data between two pieces of markup (tags, comments, processing
// instructions) whose bytes are not all blanks, or a CDATA section. An entity that the document declares, or
// names without declaring, stays as its reference, never expanded; XML's own five and character references are
// resolved.
class XmlReader {
 public:
  XmlReader() = default;
  virtual ~XmlReader() = default;
  XmlReader(const XmlReader&) = delete;
  XmlReader& operator=(const XmlReader&) = delete;

  enum class Parsed { Ok, NotRead, NotXml };
  // A reading that a handler stopped answers Ok; fault holds the byte of a fault of XML.
  Parsed Parse(const TextPieces& text, std::size_t& fault);

 protected:
  // The element being opened, at depth (1 for the root); an element whose text is wanted calls WantText.
  virtual void Start(std::size_t depth, std::string_view name, const char** attributes) = 0;
  // The element at depth ends, with its text and whether it holds anything (attributes, elements, text).
  virtual void End(std::size_t depth, std::string_view name, std::string_view text, bool holdsSomething) = 0;
  void WantText() { open_.back().WantsText = true; }
  void Stop();

 private:
  struct Open {
    std::string Name;
    bool WantsText = false;
    bool HasText = false;
    std::string Text;
    bool Holds = false;
  };
  void EndRun();
  void AddText(std::string_view text, bool counts);

  static void OnStart(void* self, const XML_Char* name, const XML_Char** attributes);
  static void OnEnd(void* self, const XML_Char* name);
  static void OnText(void* self, const XML_Char* text, int length);
  static void OnDefault(void* self, const XML_Char* text, int length);
  static void OnSkippedEntity(void* self, const XML_Char* name, int parameter);
  static void OnMarkup(void* self, const XML_Char*);
  static void OnInstruction(void* self, const XML_Char*, const XML_Char*);
  static void OnCdataStart(void* self);
  static void OnCdataEnd(void* self);

  XML_Parser parser_ = nullptr;
  std::vector<Open> open_;
  std::string run_;
  bool runCounts_ = false;
  bool inCdata_ = false;
  bool stopped_ = false;
};

XmlReader::Parsed XmlReader::Parse(const TextPieces& text, std::size_t& fault) {
  const std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> parser(XML_ParserCreate("UTF-8"),
                                                                                             XML_ParserFree);
  if (!parser) return Parsed::NotRead;
  parser_ = parser.get();
  XML_SetUserData(parser_, this);
  XML_SetElementHandler(parser_, OnStart, OnEnd);
  XML_SetCharacterDataHandler(parser_, OnText);
  // A default handler keeps the entities that the document declares from being expanded.
  XML_SetDefaultHandler(parser_, OnDefault);
  XML_SetSkippedEntityHandler(parser_, OnSkippedEntity);
  XML_SetCommentHandler(parser_, OnMarkup);
  XML_SetProcessingInstructionHandler(parser_, OnInstruction);
  XML_SetCdataSectionHandler(parser_, OnCdataStart, OnCdataEnd);
  bool wellFormed = true;
  const auto parse = [&](std::string_view piece, bool last) {
    if (XML_Parse(parser_, piece.data(), static_cast<int>(piece.size()), last) != XML_STATUS_ERROR) return true;
    wellFormed = stopped_;
    fault = static_cast<std::size_t>(std::max<XML_Index>(XML_GetCurrentByteIndex(parser_), 0));
    return false;
  };
  constexpr std::size_t kMostAtOnce = 1 << 30;  // expat takes an int's worth of bytes at a time
  const bool read = text([&](std::string_view piece) {
    for (; piece.size() > kMostAtOnce; piece.remove_prefix(kMostAtOnce))
      if (!parse(piece.substr(0, kMostAtOnce), false)) return false;
    return parse(piece, false);
  });
  if (read && wellFormed && !stopped_) static_cast<void>(parse({}, true));
  parser_ = nullptr;
  if (!read) return Parsed::NotRead;
  return wellFormed ? Parsed::Ok : Parsed::NotXml;
}

void XmlReader::Stop() {
  if (stopped_) return;
  stopped_ = true;
  XML_StopParser(parser_, XML_FALSE);
}

void XmlReader::EndRun() {
  if (open_.empty()) return;
  Open& element = open_.back();
  if (runCounts_) {
    element.Holds = true;
    if (element.WantsText && !element.HasText) {
      element.Text = std::move(run_);
      element.HasText = true;
    }
  }
  run_.clear();
  runCounts_ = false;
}

void XmlReader::AddText(std::string_view text, bool counts) {
  if (open_.empty() || stopped_) return;
  runCounts_ = runCounts_ || counts;
  if (open_.back().WantsText && !open_.back().HasText) run_.append(text);
}

void XmlReader::OnStart(void* self, const XML_Char* name, const XML_Char** attributes) {
  auto& reader = *static_cast<XmlReader*>(self);
  if (reader.stopped_) return;
  reader.EndRun();
  if (!reader.open_.empty()) reader.open_.back().Holds = true;
  Open& element = reader.open_.emplace_back();
  element.Name = name;
  element.Holds = *attributes != nullptr;
  reader.Start(reader.open_.size(), element.Name, attributes);
}

void XmlReader::OnEnd(void* self, const XML_Char*) {
  auto& reader = *static_cast<XmlReader*>(self);
  if (reader.stopped_) return;
  reader.EndRun();
  const Open& element = reader.open_.back();
  reader.End(reader.open_.size(), element.Name, element.Text, element.Holds);
  reader.open_.pop_back();
}

void XmlReader::OnText(void* self, const XML_Char* text, int length) {
  auto& reader = *static_cast<XmlReader*>(self);
  // Whether a run is all blanks is told by its bytes as written: a character reference is no blank.
  bool counts = reader.inCdata_;
  int offset = 0;
  int size = 0;
  const char* context = XML_GetInputContext(reader.parser_, &offset, &size);
  const int count = XML_GetCurrentByteCount(reader.parser_);
  const std::string_view written = context && offset + count <= size
                                       ? std::string_view(context + offset, static_cast<std::size_t>(count))
                                       : std::string_view(text, static_cast<std::size_t>(length));
  counts = counts || !std::all_of(written.begin(), written.end(), IsXmlBlank);
  reader.AddText(std::string_view(text, static_cast<std::size_t>(length)), counts);
}

void XmlReader::OnDefault(void* self, const XML_Char* text, int length) {
  // Inside an element only the reference to an external entity comes here; it stays as it is written.
  const std::string_view written(text, static_cast<std::size_t>(length));
  if (written.starts_with('&')) static_cast<XmlReader*>(self)->AddText(written, true);
}

void XmlReader::OnSkippedEntity(void* self, const XML_Char* name, int parameter) {
  if (parameter) return;
  // Appended piecewise: GCC 12 warns falsely about "&" + std::string(name).
  std::string reference = "&";
  reference.append(name).append(";");
  static_cast<XmlReader*>(self)->AddText(reference, true);
}

void XmlReader::OnMarkup(void* self, const XML_Char*) {
  static_cast<XmlReader*>(self)->EndRun();
}

void XmlReader::OnInstruction(void* self, const XML_Char*, const XML_Char*) {
  static_cast<XmlReader*>(self)->EndRun();
}

void XmlReader::OnCdataStart(void* self) {
  auto& reader = *static_cast<XmlReader*>(self);
  reader.EndRun();
  reader.inCdata_ = true;
  reader.runCounts_ = true;  // a CDATA section is a text of its own, even an empty one
}

void XmlReader::OnCdataEnd(void* self) {
  auto& reader = *static_cast<XmlReader*>(self);
  reader.EndRun();
  reader.inCdata_ = false;
}

// What the whole document tells besides its entries: the version, the languages, and what the file keeps
// beside its entries. Start answers whether the element's text is wanted.
class KvtmlSurvey {
 public:
  bool IsKvtml = false;
  bool HasIdentifiers = false;
  bool IdentifiersEnded = false;  // the first identifiers element is read whole
  bool HasVersion1Entries = false;
  // Version 2: the identifiers in order, each once.
  std::vector<std::string> Ids, Names, Locales;
  bool TooManyIdentifiers = false;
  // Version 1: the locale of each language.
  std::vector<std::string> Version1Locales;
  bool TooManyVersion1Languages = false;
  std::size_t Lessons = 0, WordTypes = 0, RelatedWords = 0;

  bool Start(std::size_t depth, std::string_view name, const char** attributes) {
    if (depth == 1) {
      IsKvtml = name == "kvtml";
      return false;
    }
    if (!IsKvtml) return false;
    if (depth == 2) {
      part_ = Part::None;
      const auto first = [&](Part part, std::string_view tag) {
        if (name != tag || seen_.count(std::string(tag))) return false;
        seen_.insert(std::string(tag));
        part_ = part;
        return true;
      };
      if (first(Part::Identifiers, "identifiers")) HasIdentifiers = true;
      first(Part::Lessons, "lessons") || first(Part::WordTypes, "wordtypes") || first(Part::Related, "synonym") ||
          first(Part::Related, "antonym") || first(Part::Related, "falsefriend");
      if (name == "e") {
        HasVersion1Entries = true;
        part_ = Part::Version1Entry;
        texts_ = 0;
      }
      return false;
    }
    switch (part_) {
      case Part::Identifiers:
        if (depth == 3 && name == "identifier") {
          id_ = Attribute(attributes, "id");
          name_.reset();
          locale_.reset();
        }
        return depth == 4 && ((name == "name" && !name_) || (name == "locale" && !locale_));
      case Part::Version1Entry:
        if (depth == 3 && (name == "o" || name == "t")) {
          const std::string_view locale = Attribute(attributes, "l");
          if (++texts_ > Version1Locales.size()) {
            TooManyVersion1Languages = TooManyVersion1Languages || 2 * texts_ > kMaxOtherProgramColumns;
            if (!TooManyVersion1Languages) Version1Locales.emplace_back(locale);
          } else if (Version1Locales[texts_ - 1].empty()) {
            Version1Locales[texts_ - 1] = locale;
          }
        }
        return false;
      case Part::Lessons: Lessons += name == "container" || name == "lesson"; return false;
      case Part::WordTypes: WordTypes += name == "entry"; return false;
      case Part::Related: RelatedWords += name == "pair"; return false;
      case Part::None: return false;
    }
    return false;
  }

  void End(std::size_t depth, std::string_view name, std::string_view text) {
    if (part_ != Part::Identifiers) return;
    if (depth == 2) IdentifiersEnded = true;
    if (depth == 4 && name == "name" && !name_) name_ = text;
    if (depth == 4 && name == "locale" && !locale_) locale_ = text;
    if (depth != 3 || name != "identifier" || TooManyIdentifiers) return;
    if (std::find(Ids.begin(), Ids.end(), id_) != Ids.end()) return;
    if (Ids.size() * 2 >= kMaxOtherProgramColumns) {
      TooManyIdentifiers = true;
      return;
    }
    Ids.push_back(id_);
    Names.push_back(name_.value_or(std::string()));
    Locales.push_back(locale_.value_or(std::string()));
  }

 private:
  enum class Part { None, Identifiers, Version1Entry, Lessons, WordTypes, Related };
  Part part_ = Part::None;
  std::set<std::string> seen_;
  std::string id_;
  std::optional<std::string> name_, locale_;
  std::size_t texts_ = 0;
};

// The entries of the document, each made a row and handed on, once the languages are known (Begin). Start
// answers whether the element's text is wanted.
class KvtmlEntries {
 public:
  KvtmlEntries(std::size_t rowLimit, OtherProgramReadResult& result, const OtherProgramRowTaker& take)
      : rowLimit_(rowLimit), result_(result), take_(take) {}

  void Begin(bool version1, std::size_t languages, std::unordered_map<std::string, std::size_t> columnOfId) {
    version1_ = version1;
    languages_ = languages;
    columnOfId_ = std::move(columnOfId);
  }
  // No more rows are made: as many as asked for were, a cell was too long, or the taker stopped.
  bool Done() const { return done_; }
  // The taker stopped the reading.
  bool Halted() const { return halted_; }
  // Distinct lesson names of a version 1 file's entries read.
  std::size_t Version1Lessons() const { return lessons_.size(); }

  bool Start(std::size_t depth, std::string_view name, const char** attributes) {
    if (done_) return false;
    if (depth == 2) {
      inEntries_ = version1_ ? name == "e" : name == "entries" && !entriesSeen_;
      entriesSeen_ = entriesSeen_ || (!version1_ && name == "entries");
      if (version1_ && inEntries_) StartRow(Attribute(attributes, "m"));
      return false;
    }
    if (!inEntries_) return false;
    if (!version1_ && depth == 3 && name == "entry") StartRow({});
    if (!inRow_) return false;
    if (version1_) {
      if (depth == 3 && (name == "o" || name == "t")) {
        column_ = texts_++;
        CountVersion1Attributes(attributes);
        return true;
      }
      if (depth > 3 && name == "conjugation" && column_) result_.Table.AddLeftOut(*column_, LeftOutKind::Conjugations);
      return false;
    }
    if (depth == 4 && name == "translation") {
      const auto found = columnOfId_.find(std::string(Attribute(attributes, "id")));
      column_ = found == columnOfId_.end() ? std::nullopt : std::optional<std::size_t>(found->second);
      text_.reset();
      comment_.reset();
    }
    return depth == 5 && column_ && ((name == "text" && !text_) || (name == "comment" && !comment_));
  }

  void End(std::size_t depth, std::string_view name, std::string_view text, bool holdsSomething) {
    if (!inRow_) return;
    if (version1_ && depth == 3 && (name == "o" || name == "t") && column_) {
      if (!AddTextLines(row_[*column_], text) || !AddLine(row_[languages_ + *column_], remark_)) TooLong();
      column_.reset();
    } else if (!version1_ && depth == 5 && column_) {
      if (name == "text" && !text_) {
        text_ = text;
      } else if (name == "comment" && !comment_) {
        comment_ = text;
      } else if (name != "text" && name != "comment" && holdsSomething) {
        result_.Table.AddLeftOut(*column_, KindOfElement(name));
      }
    } else if (!version1_ && depth == 4 && name == "translation" && column_) {
      if (!AddTextLines(row_[*column_], text_.value_or(std::string())) ||
          !AddLine(row_[languages_ + *column_], comment_.value_or(std::string())))
        TooLong();
      column_.reset();
    }
    if (depth == (version1_ ? 2u : 3u) && inRow_) EndRow();
  }

 private:
  void StartRow(std::string_view lesson) {
    if (rows_ >= rowLimit_) {
      done_ = true;
      return;
    }
    ++number_;
    inRow_ = true;
    row_.assign(2 * languages_, OtherProgramCell());
    texts_ = 0;
    column_.reset();
    if (!lesson.empty() && lesson != "0") lessons_.emplace(lesson);
  }
  void EndRow() {
    inRow_ = false;
    ++rows_;
    halted_ = !take_(row_, number_);
    done_ = done_ || halted_;
  }
  void TooLong() {
    static_cast<void>(Fail(result_, Problem::CellTooLong, number_));
    inRow_ = false;
    done_ = true;
  }
  // Version 1 keeps in attributes what version 2 keeps in elements.
  void CountVersion1Attributes(const char** attributes) {
    remark_ = Attribute(attributes, "rm");
    static constexpr std::pair<const char*, LeftOutKind> kKinds[] = {
        {"pr", LeftOutKind::Pronunciations}, {"ex", LeftOutKind::Examples},    {"p", LeftOutKind::Paraphrases},
        {"s", LeftOutKind::RelatedWords},    {"a", LeftOutKind::RelatedWords}, {"t", LeftOutKind::WordTypes},
    };
    for (const auto& [attribute, kind] : kKinds)
      if (!Attribute(attributes, attribute).empty()) result_.Table.AddLeftOut(*column_, kind);
    // The grades "0" or "0;0" of what was never practised say nothing.
    if (Attribute(attributes, "g").find_first_of("123456789") != std::string_view::npos)
      result_.Table.AddLeftOut(*column_, LeftOutKind::Grades);
  }

  std::size_t rowLimit_;
  OtherProgramReadResult& result_;
  const OtherProgramRowTaker& take_;
  bool version1_ = false;
  std::size_t languages_ = 0;
  std::unordered_map<std::string, std::size_t> columnOfId_;
  bool inEntries_ = false;
  bool entriesSeen_ = false;
  bool inRow_ = false;
  bool done_ = false;
  bool halted_ = false;
  std::size_t rows_ = 0;
  std::size_t number_ = 0;
  OtherProgramRow row_;
  std::size_t texts_ = 0;
  std::optional<std::size_t> column_;
  std::string remark_;
  std::optional<std::string> text_, comment_;
  std::set<std::string> lessons_;
};

// The languages that the survey found, or why there are none; false then.
bool Languages(const KvtmlSurvey& survey, bool version1, std::size_t& languages,
               std::unordered_map<std::string, std::size_t>& columnOfId, OtherProgramReadResult& result) {
  if (version1 ? survey.TooManyVersion1Languages : survey.TooManyIdentifiers)
    return Fail(result, Problem::TooManyLanguages);
  languages = version1 ? survey.Version1Locales.size() : survey.Ids.size();
  for (std::size_t i = 0; !version1 && i < languages; ++i) columnOfId.emplace(survey.Ids[i], i);
  return languages > 0 || Fail(result, Problem::NoLanguages);
}

// The columns of the languages' texts, then those of their comments, named after them.
void NameColumns(OtherProgramTable& table, const KvtmlSurvey& survey, bool version1, std::size_t languages) {
  table.ColumnNames = version1 ? std::vector<std::string>(languages) : survey.Names;
  table.ColumnLocales = version1 ? survey.Version1Locales : survey.Locales;
  for (std::size_t i = 0; i < languages; ++i) {
    const std::string& name = table.ColumnNames[i];
    table.ColumnNames.push_back(name.empty() ? "comment" : name + " comment");
    table.ColumnLocales.push_back(table.ColumnLocales[i]);
  }
  table.ColumnCount = 2 * languages;
}

// A reading of the whole document: the survey, and the entries as they come when the identifiers came before
// them, as trainers write them. A file of another order (and of version 1, whose languages are known only
// after its last entry) has its entries read in a second reading.
class KvtmlReading : public XmlReader {
 public:
  // A reading with a survey names the table's columns as soon as the languages are known, before the first row.
  KvtmlReading(KvtmlSurvey* survey, KvtmlEntries& entries, OtherProgramTable& table)
      : survey_(survey), entries_(entries), table_(table) {}
  // The entries were read in this reading.
  bool EntriesRead() const { return live_; }

 protected:
  void Start(std::size_t depth, std::string_view name, const char** attributes) override {
    bool wanted = false;
    if (survey_) {
      wanted = survey_->Start(depth, name, attributes);
      // The first entries after the identifiers: the languages are known. Without them no row is made, and the
      // reason is told when the reading is done.
      if (depth == 2 && name == "entries" && !entriesStarted_) {
        entriesStarted_ = true;
        std::size_t languages = 0;
        std::unordered_map<std::string, std::size_t> columnOfId;
        OtherProgramReadResult ignored;
        live_ = survey_->IdentifiersEnded && Languages(*survey_, false, languages, columnOfId, ignored);
        if (live_) {
          NameColumns(table_, *survey_, false, languages);
          entries_.Begin(false, languages, std::move(columnOfId));
        }
      }
    }
    if (!survey_ || live_) wanted = entries_.Start(depth, name, attributes) || wanted;
    if (wanted) WantText();
    StopWhenDone();
  }
  void End(std::size_t depth, std::string_view name, std::string_view text, bool holdsSomething) override {
    if (survey_) survey_->End(depth, name, text);
    if (!survey_ || live_) entries_.End(depth, name, text, holdsSomething);
    StopWhenDone();
  }

 private:
  // A second reading stops when no more rows are made; the first goes on to see the whole document, unless
  // the taker stopped it.
  void StopWhenDone() {
    if (entries_.Halted() || (!survey_ && entries_.Done())) Stop();
  }

  KvtmlSurvey* survey_;
  KvtmlEntries& entries_;
  OtherProgramTable& table_;
  bool live_ = false;
  bool entriesStarted_ = false;
};

// XML 1.0 can't hold control characters other than tab and line breaks, not even as references; the others
// are dropped, and the characters that markup takes are escaped.
void PutText(ByteSink& out, std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      default:
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') escaped += c;
    }
  }
  out.Put(escaped);
}

// <name>text</name> on a line of its own, indented by indent.
void PutElement(ByteSink& out, std::string_view indent, std::string_view name, std::string_view text) {
  out.Put(indent);
  out.Put("<");
  out.Put(name);
  out.Put(">");
  PutText(out, text);
  out.Put("</");
  out.Put(name);
  out.Put(">\n");
}

}  // namespace

bool ReadKvtmlRows(const TextPieces& text, std::size_t rowLimit, OtherProgramReadResult& result,
                   const OtherProgramRowTaker& take) {
  OtherProgramTable& table = result.Table;
  KvtmlSurvey survey;
  KvtmlEntries entries(rowLimit, result, take);
  KvtmlReading reading(&survey, entries, table);
  std::size_t fault = 0;
  switch (reading.Parse(text, fault)) {
    case XmlReader::Parsed::Ok: break;
    case XmlReader::Parsed::NotRead: return Fail(result, Problem::NotRead);
    case XmlReader::Parsed::NotXml: return Fail(result, Problem::NotXml, fault);
  }
  if (entries.Halted()) return true;
  if (!survey.IsKvtml) return Fail(result, Problem::NotKvtml);
  const bool version1 = !survey.HasIdentifiers && survey.HasVersion1Entries;
  std::unordered_map<std::string, std::size_t> columnOfId;
  std::size_t languages = 0;
  // A failure found in the entries read counts only when the document is well-formed and names languages.
  const OtherProgramReadError found = result.Error;
  result.Error = {};
  if (!Languages(survey, version1, languages, columnOfId, result)) return false;
  NameColumns(table, survey, version1, languages);
  if (reading.EntriesRead()) {
    result.Error = found;
    if (found.Cause != Problem::None) return false;
  } else {
    entries.Begin(version1, languages, std::move(columnOfId));
    KvtmlReading again(nullptr, entries, table);
    if (again.Parse(text, fault) != XmlReader::Parsed::Ok) return Fail(result, Problem::NotRead);
    if (result.Error.Cause != Problem::None) return false;
  }
  LeftOutCounts& file = table.FileLeftOut;
  if (version1) {
    file[static_cast<std::size_t>(LeftOutKind::Lessons)] += entries.Version1Lessons();
  } else {
    // Lessons are containers, or lesson elements in the files of older trainers.
    file[static_cast<std::size_t>(LeftOutKind::Lessons)] += survey.Lessons;
    file[static_cast<std::size_t>(LeftOutKind::WordTypes)] += survey.WordTypes;
    file[static_cast<std::size_t>(LeftOutKind::RelatedWords)] += survey.RelatedWords;
  }
  return true;
}

KvtmlWriter::KvtmlWriter(ByteSink& out, const std::vector<std::string>& names, const std::vector<std::string>& locales)
    : out_(out), languages_(names.size()) {
  out_.Put(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\">\n"
      "<kvtml version=\"2.0\">\n"
      "  <information>\n"
      "    <generator>Nalo</generator>\n"
      "  </information>\n");
  if (languages_ == 0) out_.Put("  <identifiers />\n");
  for (std::size_t i = 0; i < languages_; ++i) {
    if (i == 0) out_.Put("  <identifiers>\n");
    out_.Put("    <identifier id=\"" + std::to_string(i) + "\">\n");
    PutElement(out_, "      ", "name", names[i]);
    if (i < locales.size() && !locales[i].empty()) PutElement(out_, "      ", "locale", locales[i]);
    out_.Put("    </identifier>\n");
  }
  if (languages_ > 0) out_.Put("  </identifiers>\n");
}

void KvtmlWriter::Add(const OtherProgramRow& row) {
  if (entries_ == 0) out_.Put("  <entries>\n");
  const std::string id = std::to_string(entries_++);
  bool translations = false;
  for (std::size_t i = 0; i < languages_; ++i) {
    const OtherProgramCell noLines;
    const OtherProgramCell& texts = i < row.size() ? row[i] : noLines;
    const OtherProgramCell& comments = languages_ + i < row.size() ? row[languages_ + i] : noLines;
    if (texts.empty() && comments.empty()) continue;
    if (!translations) out_.Put("    <entry id=\"" + id + "\">\n");
    translations = true;
    out_.Put("      <translation id=\"" + std::to_string(i) + "\">\n");
    PutElement(out_, "        ", "text", JoinedLines(texts, kLineSeparator));
    if (!comments.empty()) PutElement(out_, "        ", "comment", JoinedLines(comments, "\n"));
    out_.Put("      </translation>\n");
  }
  out_.Put(translations ? "    </entry>\n" : "    <entry id=\"" + id + "\" />\n");
}

void KvtmlWriter::Finish() {
  out_.Put(entries_ == 0 ? "  <entries />\n</kvtml>\n" : "  </entries>\n</kvtml>\n");
}

std::string KvtmlText(const OtherProgramTable& table) {
  std::vector<std::string> names(table.ColumnCount / 2);
  for (std::size_t i = 0; i < names.size() && i < table.ColumnNames.size(); ++i) names[i] = table.ColumnNames[i];
  StringSink out;
  KvtmlWriter writer(out, names, table.ColumnLocales);
  for (const OtherProgramRow& row : table.Rows) writer.Add(row);
  writer.Finish();
  return std::move(out.Bytes);
}

}  // namespace nalo
