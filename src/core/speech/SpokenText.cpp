#include "core/speech/SpokenText.h"

#include "core/data/Entry.h"
#include "core/pattern/Pattern.h"

namespace nalo {

std::string SpokenLine(std::string_view line) {
  TextList first;
  ExpandVariants(DisplayExpression(line), first, 1);
  return first.empty() ? std::string() : first.front();
}

std::string SpokenLines(const Entry& entry, int side) {
  std::string spoken;
  for (const auto& line : entry.Expressions(side)) {
    const std::string said = SpokenLine(line);
    if (said.empty()) continue;
    if (!spoken.empty()) spoken += "; ";
    spoken += said;
  }
  return spoken;
}

}  // namespace nalo
