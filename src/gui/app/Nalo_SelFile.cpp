#include "app/Nalo_SelFile.h"

namespace nalo {

bool TFTableFile::eventFilter(QObject* watched, QEvent* event) {
  return TNaloDialog::eventFilter(watched, event);
}

}  // namespace nalo
