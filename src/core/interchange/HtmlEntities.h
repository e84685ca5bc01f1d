// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The named character references of HTML ("&eacute;", "&oelig;", "&hellip;"), as flashcard programs write them
// into fields of HTML.

#include <string_view>

namespace nalo {

// The one or two characters that the reference of that name (without "&" and ";", case counts) stands for;
// empty when HTML names none so.
std::u32string_view HtmlNamedCharacter(std::string_view name);

}  // namespace nalo
