/*
 * Answers the main window's requests for dialogs by calling the matching free functions with the
 * program state, the parent window and the message service held here.
 */
#include "app/Nalo_MainDialogs.h"

#include "app/Nalo_EntryForm.h"
#include "app/Nalo_FirstUILang.h"
#include "app/Nalo_SelFile.h"
#include "languages/Nalo_EditLang.h"
#include "languages/Nalo_SelLang.h"

namespace nalo {

std::string ProgramDialogs::FirstUILang() {
  return SelectFirstUILang(state_, parent_);
}

bool ProgramDialogs::SelectLanguagePair(TNaloLang*& language1, TNaloLang*& language2) {
  // The nalo:: prefix is needed: inside the class the plain name finds this method, which hides
  // the free function of the same name.
  return nalo::SelectLanguagePair(state_, language1, language2, parent_, &messages_);
}

bool ProgramDialogs::SelectTableFile(std::string& name) {
  return nalo::SelectTableFile(state_, name, parent_, &messages_);
}

bool ProgramDialogs::RunEntryEditor(TNaloEntry& entry) {
  return nalo::RunEntryEditor(state_, entry, parent_, messages_, CharacterMap());
}


bool ProgramDialogs::FindIDDialog(std::int32_t&, std::int32_t&, std::int32_t&) {
  return false;
}


bool ProgramDialogs::ColumnSize(int, int&, int&) {
  return false;
}


bool ProgramDialogs::EditLanguages(bool charsetChoice) {
  return nalo::EditLanguages(state_, charsetChoice, parent_, &messages_);
}

}  // namespace nalo
