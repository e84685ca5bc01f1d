#pragma once
// Languages, the language registry with the current pair, and the folders that hold each pair's tables.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/io/ByteStream.h"

namespace nalo {

// Windows-1252 bytes of the alphabet that a new language starts with (125 characters).
inline constexpr std::string_view kDefaultAlphabet =
    "_0123456789@Aa\xC0\xE0\xC1\xE1\xC2\xE2\xC3\xE3\xC4\xE4\xC5\xE5\xC6\xE6"
    "BbCc\xC7\xE7"
    "DdEe\xC8\xE8\xC9\xE9"
    "\xCA\xEA\xCB\xEB"
    "FfGgHhIi\xCC\xEC\xCD\xED\xCE\xEE\xCF\xEFJjKkLlMmNn\xD1\xF1Oo\xD2\xF2\xD3\xF3\xD4\xF4\xD5\xF5"
    "\xD6\xF6\x8C\x9CPpQqRrSs\xDF\x8A\x9ATtUu\xD9\xF9\xDA\xFA\xDB\xFB\xDC\xFCVvWwXxYy\xDD\xFD\x9F\xFFZz";

// In answers, each equivalent counts as the key word.
struct EqualWordsGroup {
  std::string KeyWord;
  TextList Equivalents;
  bool operator==(const EqualWordsGroup&) const = default;
};

// A font character set by its platform name and number.
struct CharsetItem {
  const char* Name;
  std::uint8_t Number;
};
// The 19 character sets in the order of their stored codes.
std::span<const CharsetItem> CharsetItems();

// The stored code (0 to 18) of a font character set, and back; unknown values mean the default set (1).
std::uint8_t CharsetToCode(std::uint8_t charset);
std::uint8_t CodeToCharset(std::uint8_t code);

class Language {
 public:
  std::string Alphabet{kDefaultAlphabet};
  std::string Name;
  TextList OmitExpressions;
  bool Changed = false;  // set by the language editor, cleared when written; not stored
  int FontSize = 10;
  std::string FontName = "Arial";
  std::uint8_t Charset = 1;
  std::vector<EqualWordsGroup> EqualWords;
  TextList EqualChars;

  // The language file format. ReadLanguage throws StreamError on damaged data, keeping what it read.
  bool ReadLanguage(ByteReader& in);
  bool WriteLanguage(ByteSink& out) const;

  std::string LowerName() const;
  // The file name of the language file: Name with its extension changed to ".dat".
  std::filesystem::path FileName() const;

  std::string MarkOmitExpressions(std::string_view text) const;
  std::string CanonicalizeExpression(std::string_view text) const;
  TextList EqualWordsToLines() const;
  void EqualWordsFromLines(const TextList& lines);
  void ClearEqualWords() { EqualWords.clear(); }
};

// All defined languages in registry order, owning them, and the current pair (two languages of the
// registry, or none).
class LanguageRegistry {
 public:
  explicit LanguageRegistry(std::filesystem::path programFolder);

  const std::filesystem::path& ProgramFolder() const { return programFolder_; }
  std::filesystem::path LangsFolder() const { return programFolder_ / "langs"; }
  std::filesystem::path DataFolder() const { return programFolder_ / "data"; }
  std::filesystem::path LanguageFilePath(const Language& lang) const;

  // Empties the registry (and the pair) and loads every langs/*.dat in folder order. A file that can't be read
  // still leaves its language, with what was read before the failure.
  void LoadLanguages();
  Language& NewLanguage();
  // Frees the language at index; a pair that used it is cleared.
  void RemoveLanguage(std::size_t index);
  // The first language whose lower-case name equals lowerName, or -1.
  int FindLanguage(std::string_view lowerName) const;
  // Whether name may be given to a language: it must be usable as a folder name, and no other language may
  // have the same language file (without regard to case), or two languages would overwrite each other.
  enum class NameCheck { Ok, Unsafe, Taken };
  NameCheck CheckName(std::string_view name, const Language* self = nullptr) const;
  int IndexOf(const Language* lang) const;
  bool WriteLanguageFile(const Language& lang) const;

  std::size_t Count() const { return languages_.size(); }
  Language& At(std::size_t i) { return *languages_[i]; }
  const Language& At(std::size_t i) const { return *languages_[i]; }

  // The current pair; either both are set or the program acts as if there were no pair.
  Language* Language1 = nullptr;
  Language* Language2 = nullptr;
  bool HasPair() const { return Language1 != nullptr && Language2 != nullptr; }
  void ClearPair() { Language1 = Language2 = nullptr; }
  // Called when reading a table chose the pair (the pair workspace then loads the pair's configuration).
  std::function<void()> PairChosenByTable;

 private:
  std::filesystem::path programFolder_;
  std::vector<std::unique_ptr<Language>> languages_;
};

}  // namespace nalo
