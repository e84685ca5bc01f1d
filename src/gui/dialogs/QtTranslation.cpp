#include "gui/dialogs/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "core/interface/InterfaceTexts.h"

namespace nalo {

QtTranslation::QtTranslation() = default;

QtTranslation::~QtTranslation() = default;  // a destroyed translator leaves the application by itself

bool QtTranslation::Apply(const std::string& interfaceFile) {
  translator_.reset();
  auto translator = std::make_unique<QTranslator>();
  const QLocale language(QString::fromStdString(FileBaseName(interfaceFile)).toLower());
  if (language.language() == QLocale::C || !translator->load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                                                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  QCoreApplication::installTranslator(translator.get());
  translator_ = std::move(translator);
  return true;
}

}  // namespace nalo
