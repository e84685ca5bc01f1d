// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "core/interface/InterfaceTexts.h"

namespace nalo {

// The base name is read as a language code: "de.txt" gives "de". Apply recognises an unusable name
// by the C locale that results.
QLocale InterfaceLocale(const std::string& interfaceFile) {
  return QLocale(QString::fromStdString(FileBaseName(interfaceFile)).toLower());
}

QString InterfaceCount(const std::string& interfaceFile, std::size_t count) {
  QLocale locale = InterfaceLocale(interfaceFile);
  // The C locale leaves out the group separator unless told otherwise.
  locale.setNumberOptions(QLocale::DefaultNumberOptions);
  return locale.toString(static_cast<qulonglong>(count));
}

QtTranslation::QtTranslation() = default;

QtTranslation::~QtTranslation() = default;  // a destroyed translator leaves the application by itself

bool QtTranslation::Apply(const std::string& interfaceFile) {
  // Destroying the old translator first removes it from the application, so a failure below leaves
  // Qt in English and not in the previous language.
  translator_.reset();
  auto translator = std::make_unique<QTranslator>();
  const QLocale language = InterfaceLocale(interfaceFile);
  if (language.language() == QLocale::C || !translator->load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                                                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  // The application keeps only a pointer. Moving the unique_ptr leaves the translator at its
  // address, so that pointer stays valid until the next Apply or the destructor.
  QCoreApplication::installTranslator(translator.get());
  translator_ = std::move(translator);
  return true;
}

}  // namespace nalo
