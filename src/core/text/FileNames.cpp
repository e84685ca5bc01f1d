#include "core/text/FileNames.h"

#include <fnmatch.h>

#include "core/text/CodePage.h"

namespace nalo {

std::filesystem::path AnsiToPath(std::string_view name) {
  return std::filesystem::path(DecodeToUtf8(name));
}

std::size_t PathNameBytes(std::string_view name) {
  return DecodeToUtf8(name).size();
}

std::optional<std::string> PathNameToAnsi(const std::filesystem::path& name) {
  return EncodeFromUtf8(name.string());
}

std::vector<std::filesystem::path> ListFolder(const std::filesystem::path& folder, std::string_view pattern) {
  std::vector<std::filesystem::path> names;
  const std::string pat(pattern);
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (fnmatch(pat.c_str(), name.c_str(), FNM_CASEFOLD) != 0) continue;
    // A pipe or a device in a data folder is no file of the program: reading it could block or never end.
    std::error_code statError;
    const std::filesystem::file_status st = it->status(statError);
    if (std::filesystem::is_regular_file(st) || std::filesystem::is_directory(st)) names.emplace_back(name);
  }
  return names;
}

}  // namespace nalo
