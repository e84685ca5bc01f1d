// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own texts (a text field's standard context menu, the file, print and page dialogs) in the interface
// language, from the catalogue that Qt's translations ship for it.

#include <QLocale>
#include <QString>
#include <cstddef>
#include <memory>
#include <string>

class QTranslator;

namespace nalo {

// The locale of the language that an interface-language file is named after ("de.txt": German); the C locale
// when the name is not a language's.
QLocale InterfaceLocale(const std::string& interfaceFile);
// A count with the digit grouping of the interface language, whatever the desktop's: 100,000 in English,
// 100.000 in German, and grouped as in English when the file names no language.
QString InterfaceCount(const std::string& interfaceFile, std::size_t count);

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
