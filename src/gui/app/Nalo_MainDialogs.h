#pragma once
// The dialogs that the main window's commands open, behind one interface, so that a test can answer them in
// place of a person.

#include <cstdint>
#include <string>

class QWidget;

namespace nalo {

class MessageService;
class ProgramState;
class TNaloEntry;
class TNaloLang;

class MainDialogs {
 public:
  virtual ~MainDialogs() = default;
  // The first-run choice of the interface-language file.
  virtual std::string FirstUILang() = 0;
  // True when the user confirmed a pair; both languages are then set.
  virtual bool SelectLanguagePair(TNaloLang*& language1, TNaloLang*& language2) = 0;
  // True when the user chose a table; name is then its file name.
  virtual bool SelectTableFile(std::string& name) = 0;
  // The windows below arrive with the entry editor and the find and column dialogs; until then they answer
  // Cancel.
  virtual bool RunEntryEditor(TNaloEntry&) { return false; }
  virtual bool FindIDDialog(std::int32_t&, std::int32_t&, std::int32_t&) { return false; }
  virtual bool ColumnSize(int&, int&) { return false; }
};

// The program's real dialogs.
class ProgramDialogs : public MainDialogs {
 public:
  ProgramDialogs(ProgramState& state, MessageService& messages) : state_(state), messages_(messages) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  std::string FirstUILang() override;
  bool SelectLanguagePair(TNaloLang*& language1, TNaloLang*& language2) override;
  bool SelectTableFile(std::string& name) override;

 private:
  ProgramState& state_;
  MessageService& messages_;
  QWidget* parent_ = nullptr;
};

}  // namespace nalo
