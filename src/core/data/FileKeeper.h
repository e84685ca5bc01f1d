// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What keeps the earlier versions of the program's own files (tables, languages, pair configurations): it is
// told before such a file is replaced, and it takes over a file that is erased.

#include <filesystem>

namespace nalo {

class FileKeeper {
 public:
  virtual ~FileKeeper() = default;
  // The file at path is about to be replaced. It never fails: a version that can't be kept must not stop the
  // write.
  virtual void BeforeReplace(const std::filesystem::path& path) = 0;
  // Takes the file at path away from where it lies, keeping it; false leaves it where it was.
  [[nodiscard]] virtual bool Erase(const std::filesystem::path& path) = 0;
};

}  // namespace nalo
