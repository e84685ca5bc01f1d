// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/TextSearch.h"

#include "core/data/PairWorkspace.h"
#include "core/matching/AnswerCheck.h"
#include "core/text/AnsiText.h"
#include "core/text/CodePage.h"

namespace nalo {

// Decides whether an entry holds a search term and walks a source to hand on the entries that do.
// The constructor prepares one key per language, in that language's encoding and, unless case
// matters, folded. Each text is folded by the same rules before it is compared, so key and text
// always meet in the same form. Run calls IsHit per entry, which tries the searched sides in turn,
// expressions before descriptions. The scratch buffer is shared by these tests, so one object
// can't serve two searches at once.
SearchOptions SearchOptions::Of(const PairWorkspace& workspace) {
  return {workspace.FindCaseSensitive, workspace.FindComplete, workspace.FindDescriptions, workspace.FindInLanguage};
}

void SearchOptions::StoreInto(PairWorkspace& workspace) const {
  workspace.FindCaseSensitive = CaseSensitive;
  workspace.FindComplete = Complete;
  workspace.FindDescriptions = Descriptions;
  workspace.FindInLanguage = InLanguage;
}

int SearchStep(int total) {
  // Never 0, so Run can divide by it: 0 to 60 entries give 4, 61 gives 2 and 300 gives 10.
  return total > 60 ? total / 30 : 4;
}

TextSearch::TextSearch(std::string_view term, const SearchOptions& options, const TextRules& rules1,
                       const TextRules& rules2)
    : options_(options), sides_{Side{&rules1, std::nullopt}, Side{&rules2, std::nullopt}} {
  for (Side& side : sides_) {
    std::optional<std::string> key = side.Rules->FromUtf8(term);
    // Partial stays empty for this side, which Key answers with null and SideHit with no hit.
    if (!key) continue;
    if (!options.CaseSensitive) side.Rules->FoldCase(*key);
    side.Partial.emplace(std::move(*key), side.Rules->Form());
  }
}

TextSearch::TextSearch(std::string_view term, const SearchOptions& options)
    : TextSearch(DecodeToUtf8(term), options, Windows1252Rules(), Windows1252Rules()) {}

const std::string* TextSearch::Key(int side) const {
  const Side& s = SideOf(side);
  return s.Partial ? &s.Partial->Key() : nullptr;
}

bool TextSearch::SearchesLanguage(int side) const {
  return options_.InLanguage == side || (options_.InLanguage != 1 && options_.InLanguage != 2);
}

bool TextSearch::IsHit(const Entry& entry) {
  return (SearchesLanguage(1) && SideHit(entry, 1)) || (SearchesLanguage(2) && SideHit(entry, 2));
}

bool TextSearch::SideHit(const Entry& entry, int side) {
  // The tests below dereference Partial, so they may only be reached through this check.
  if (!SideOf(side).Partial) return false;
  return ExpressionsHit(entry, side) || (options_.Descriptions && DescriptionHit(entry, side));
}

bool TextSearch::ExpressionsHit(const Entry& entry, int side) {
  const Side& s = SideOf(side);
  if (options_.Complete) return EntryMatches(entry, s.Partial->Key(), side, options_.CaseSensitive, *s.Rules);
  for (const std::string_view line : entry.Expressions(side)) {
    // Works on a copy, because the folding changes the text in place and the entry must stay as it
    // is.
    scratch_.assign(line);
    if (s.Partial->InSomeVariant(InKeyCase(scratch_, side))) return true;
  }
  return false;
}

bool TextSearch::DescriptionHit(const Entry& entry, int side) {
  // The lines are one text, as the description field shows them.
  const EntryLines lines = entry.Description(side);
  scratch_.clear();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Joined this way, a key may also match across the end of a line.
    if (i > 0) scratch_ += "\r\n";
    scratch_ += lines[i];
  }
  // A plain substring search, without the variants that expression lines are tried for.
  return InKeyCase(scratch_, side).find(SideOf(side).Partial->Key()) != std::string::npos;
}

const std::string& TextSearch::InKeyCase(std::string& text, int side) const {
  if (!options_.CaseSensitive) SideOf(side).Rules->FoldCase(text);
  return text;
}

SearchRun TextSearch::Run(EntrySource& source, const std::function<void(const Entry& entry)>& hit,
                          SearchObserver* observer) {
  SearchRun run;
  const int step = SearchStep(source.TotalEntries());
  source.ForEachEntry([&](const Entry& entry, bool& stop) {
    // Counted before the observer is asked, so an entry at which the walk stops is in Visited
    // though it was never examined.
    ++run.Visited;
    if (observer) {
      const bool stopAsked = run.Visited % step == 0 && observer->StepReached(run.Visited);
      // Independent of the steps and done even when a stop was just asked for. With 300 entries
      // the steps come at 10, 20, 30 and the blinks at 85, 170, 255.
      if (run.Visited % kBlinkEntries == 0) observer->Blink();
      if (stopAsked) {
        run.Stopped = true;
        stop = true;
        return;
      }
    }
    if (IsHit(entry)) hit(entry);
  });
  return run;
}

}  // namespace nalo
