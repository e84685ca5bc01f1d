#include "app/Nalo_FirstUILang.h"

namespace nalo {}  // namespace nalo
