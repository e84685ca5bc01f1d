/*
 * Hands each event it receives to the base dialog unchanged.
 */
#include "app/Nalo_FileList.h"

namespace nalo {

bool TFFileList::eventFilter(QObject* watched, QEvent* event) {
  return TNaloDialog::eventFilter(watched, event);
}

}  // namespace nalo
