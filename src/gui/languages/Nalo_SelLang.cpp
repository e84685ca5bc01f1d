/*
 * Hands each filtered event to the base dialog and returns its answer.
 */
#include "languages/Nalo_SelLang.h"

namespace nalo {

bool TFLanguages::eventFilter(QObject* watched, QEvent* event) {
  return TNaloDialog::eventFilter(watched, event);
}

}  // namespace nalo
