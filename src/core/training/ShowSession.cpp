// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/training/ShowSession.h"

#include <algorithm>

#include "core/data/EntryListFile.h"
#include "core/data/PairFolders.h"
#include "core/pattern/Pattern.h"

namespace nalo {

// Runs a show as a small state machine. LoadShow fills entries_ and items_ and puts the first line
// on the screen; after that Tick moves the state on and refreshes screen_ and interval_. When a
// line's time is over, Advance picks the next line, the other side or, through NextEntry, the next
// item, while ShowExpression and ShowBlank only present what was chosen. Shuffling reorders items_
// alone, so the indices into entries_ stay valid.
ShowSettings ShowSettings::Of(const ShowProfile& profile) {
  ShowSettings settings;
  settings.AllEntries = profile.AllEntries;
  settings.EntryCount = profile.EntryCount;
  settings.OneExpression1 = profile.OneExpression1;
  settings.OneExpression2 = profile.OneExpression2;
  settings.NextOnKey = profile.NextOnKey;
  settings.EndlessLoop = profile.EndlessLoop;
  settings.FirstLanguage = profile.FirstLanguage;
  settings.ExpressionTime = profile.ExpressionTime;
  settings.PauseTime = profile.PauseTime;
  return settings;
}

ShowSession::ShowSession(const ShowSettings& settings, const EntrySource& source, SourceContext sources,
                         RandomSource& random)
    : settings_(settings), sources_(sources), random_(random), source_(sources) {
  source_.Assign(source);
}

void ShowSession::LoadShow(const LoadProgress& progress) {
  const auto report = [&](int done, int maximum) {
    if (progress) progress(done, maximum);
  };
  if (settings_.AllEntries) {
    const int total = source_.TotalEntries();
    // One step more than there are entries, so that the bar is full only after the shuffle.
    const int maximum = total + 1;
    for (int index = 0; index < total; ++index) {
      if (std::optional<Entry> entry = source_.EntryAt(index)) AddShowItem(std::move(*entry));
      if ((index + 1) % 10 == 0) report(index + 1, maximum);
    }
    ShuffleList(items_, random_);
    report(maximum, maximum);
  } else {
    source_.ClearUsed();
    int drawn = 0;
    // Counts the entries taken in, not the draws, so a rejected entry is replaced by another draw.
    // The clamp keeps a negative count from turning into a huge unsigned one.
    while (items_.size() < static_cast<std::size_t>(std::max(0, settings_.EntryCount))) {
      const int index = source_.PickUnused();
      if (index < 0) break;
      // Marked before it is looked at: an entry that can't be read or is rejected must not be
      // drawn again, or the loop might not end.
      source_.MarkUsed(index);
      if (std::optional<Entry> entry = source_.EntryAt(index)) AddShowItem(std::move(*entry));
      if (++drawn % 10 == 0) report(drawn, settings_.EntryCount);
    }
    report(settings_.EntryCount, settings_.EntryCount);
  }
  current_ = 0;
  if (!HasItems()) return;
  PrepareItem();
  ShowExpression();
}

bool ShowSession::AddShowItem(Entry entry) {
  // Tested before the identifier is recorded, so an entry lacking a side doesn't block a complete
  // one with the same identifier.
  if (entry.Expressions1().empty() || entry.Expressions2().empty()) return false;
  if (!identifiers_.insert({entry.ID1, entry.ID2, entry.ID3}).second) return false;
  ShowItem item;
  item.EntryIndex = entries_.size();
  switch (settings_.FirstLanguage) {
    case 0: item.Lang2First = false; break;
    case 1: item.Lang2First = true; break;
    default: item.Lang2First = random_.Random(2) == 1;
  }
  item.Line1 = random_.Random(static_cast<int>(entry.Expressions1().size()));
  item.Line2 = random_.Random(static_cast<int>(entry.Expressions2().size()));
  entries_.push_back(std::move(entry));
  items_.push_back(item);
  return true;
}

// A step either ends the line on the screen or one pause, never both: a pause that begins is on the screen
// for its own time.
void ShowSession::Tick() {
  if (Finished()) return;
  // After the last line of an entry phase_ becomes 2 and a blank appears; the next step makes it
  // 1, another blank; the one after makes it 0 and shows the new line. Between two sides it starts
  // at 1, which gives a single blank.
  if (phase_ <= 0) {
    Advance();
    if (Finished()) return;
    if (phase_ > 0)
      ShowBlank();
    else
      ShowExpression();
    return;
  }
  --phase_;
  if (phase_ == 0)
    ShowExpression();
  else
    ShowBlank();
}

void ShowSession::Advance() {
  phase_ = 0;
  const ShowItem& item = items_[current_];
  const Entry& entry = entries_[item.EntryIndex];
  const bool oneExpression = showingLang1_ ? settings_.OneExpression1 : settings_.OneExpression2;
  const std::size_t lines = showingLang1_ ? entry.Expressions1().size() : entry.Expressions2().size();
  // lineIndex_ moves on only when all lines are shown; with one expression per side the short
  // circuit leaves it at the chosen line.
  const bool sideDone = oneExpression || static_cast<std::size_t>(++lineIndex_) >= lines;
  if (!sideDone) return;
  const bool otherSideToCome = showingLang1_ ? !item.Lang2First : item.Lang2First;
  if (otherSideToCome) {
    phase_ = 1;
    showingLang1_ = !showingLang1_;
    if (showingLang1_)
      lineIndex_ = settings_.OneExpression1 ? item.Line1 : 0;
    else
      lineIndex_ = settings_.OneExpression2 ? item.Line2 : 0;
    return;
  }
  NextEntry();
}

// The index moves on before the pause starts, so during the blanks current_ already names the
// coming item, while shownEntry_ still names the one just seen.
void ShowSession::NextEntry() {
  ++current_;
  if (current_ >= items_.size() && settings_.EndlessLoop && HasItems()) {
    ShuffleList(items_, random_);
    current_ = 0;
    ++rounds_;
  }
  if (!Finished()) PrepareItem();
  phase_ = 2;
}

void ShowSession::PrepareItem() {
  const ShowItem& item = items_[current_];
  showingLang1_ = !item.Lang2First;
  if (item.Lang2First)
    lineIndex_ = settings_.OneExpression2 ? item.Line2 : 0;
  else
    lineIndex_ = settings_.OneExpression1 ? item.Line1 : 0;
}

void ShowSession::ShowExpression() {
  const ShowItem& item = items_[current_];
  const Entry& entry = entries_[item.EntryIndex];
  const auto line = static_cast<std::size_t>(lineIndex_);
  const int side = showingLang1_ ? 1 : 2;
  const LanguageRegistry* reg = sources_.Languages;
  const TextForm form = reg ? reg->FormOfSide(side) : TextForm::SingleByte;
  const std::string shown = side == 1 ? entry.ShownExpression1(line, form) : entry.ShownExpression2(line, form);
  screen_ = {side, RandomVariant(shown, random_, form)};
  interval_ = settings_.ExpressionTime;
  shownEntry_ = item.EntryIndex;
  shownItem_ = current_;
}

void ShowSession::ShowBlank() {
  screen_ = {};
  interval_ = settings_.PauseTime;
}

LeafletMark ShowSession::MarkForLeaflet() {
  // Still unset when no line has been shown, as in a show without items.
  if (!shownEntry_) return LeafletMark::Nothing;
  const Entry& entry = entries_[*shownEntry_];
  if (IndexOfRef(entry, leaflet_) >= 0) return LeafletMark::AlreadyThere;
  RefFromEntry(entry, leaflet_);
  return LeafletMark::Added;
}

bool ShowSession::SaveLeaflet(std::filesystem::path& failedPath) const {
  const LanguageRegistry& reg = *sources_.Languages;
  if (leaflet_.empty() || !reg.HasPair()) return true;
  const std::filesystem::path path = LeafletPath(reg, *reg.Language1, *reg.Language2);
  if (WriteRefList(leaflet_, path)) return true;
  failedPath = path;
  return false;
}

// Follows entries_, which no shuffle touches, so the references keep the order of loading.
bool ShowSession::SaveShownEntries(const std::filesystem::path& path) const {
  RefList refs;
  RefsFromEntries(refs, entries_);
  return WriteRefList(refs, path);
}

}  // namespace nalo
