#pragma once
// Qt's own texts (a text field's standard context menu, the file, print and page dialogs) in the interface
// language, from the catalogue that Qt's translations ship for it.

#include <memory>
#include <string>

class QTranslator;

namespace nalo {

class QtTranslation {
 public:
  QtTranslation();
  ~QtTranslation();

  // Puts in place of the catalogue before the qtbase catalogue of the language that an interface-language file
  // is named after ("de.txt": German). Without a catalogue for it Qt speaks English; answers whether one was
  // found.
  bool Apply(const std::string& interfaceFile);

 private:
  std::unique_ptr<QTranslator> translator_;
};

}  // namespace nalo
