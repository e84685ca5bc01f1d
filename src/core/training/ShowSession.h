// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A show: the entries of a source presented one expression at a time, each side of an entry after the other,
// with blank pauses between, and a leaflet of the entries the user marked. The session answers what the
// screen shows and how long it stays; whoever drives it (a window's timer, Next, a test) calls Tick.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Random.h"
#include "core/data/Entry.h"
#include "core/data/EntryRef.h"
#include "core/data/EntrySource.h"
#include "core/data/ShowProfile.h"

namespace nalo {

// One entry of the show and how it is shown each time it comes round.
struct ShowItem {
  std::size_t EntryIndex = 0;  // into ShowEntries
  bool Lang2First = false;     // side 2 is shown before side 1
  int Line1 = 0;               // the side-1 line shown when OneExpression1 is on; chosen once at load
  int Line2 = 0;               // the same for side 2
};

// What is on the screen: a line of side 1 or 2 (a fresh random variant of its display form, in the code page
// of that side's language), or a blank (side 0).
struct ShowScreen {
  int Side = 0;
  std::string Text;
  bool operator==(const ShowScreen&) const = default;
};

// The profile's choices that the run reads; a session keeps its own copy.
struct ShowSettings {
  bool AllEntries = true;
  int EntryCount = 0;
  bool OneExpression1 = false;
  bool OneExpression2 = false;
  bool NextOnKey = false;
  bool EndlessLoop = true;
  std::uint8_t FirstLanguage = 2;  // 0 language 1 first, 1 language 2 first, 2 at random per entry
  int ExpressionTime = 1200;
  int PauseTime = 500;

  static ShowSettings Of(const ShowProfile& profile);
};

// What putting an entry onto the leaflet did.
enum class LeafletMark { Nothing, Added, AlreadyThere };

class ShowSession {
 public:
  // A show of source's entries; the session reads through a working copy of source, which must be counted
  // and open, and draws every random choice from random.
  ShowSession(const ShowSettings& settings, const EntrySource& source, SourceContext sources, RandomSource& random);
  ShowSession(const ShowSession&) = delete;
  ShowSession& operator=(const ShowSession&) = delete;

  // Called with the number of indices done and the number expected, after every tenth index and at the end.
  using LoadProgress = std::function<void(int done, int maximum)>;
  // Takes the entries into the show: every entry of the source in a shuffled order, or EntryCount drawn at
  // random without repetition. Afterwards, when the show has items, the first line is on the screen.
  void LoadShow(const LoadProgress& progress = {});
  // Takes entry in unless a side has no line or an entry with its identifier is in the show already.
  bool AddShowItem(Entry entry);

  [[nodiscard]] bool HasItems() const { return !items_.empty(); }
  // The last entry is done and the show doesn't repeat: nothing more is shown.
  [[nodiscard]] bool Finished() const { return current_ >= items_.size(); }
  // How often an endless show has started again from its first item.
  int Rounds() const { return rounds_; }
  const ShowScreen& Screen() const { return screen_; }
  // How long the screen stays before the next Tick, in milliseconds; 0 when the show waits for Next.
  int Interval() const { return settings_.NextOnKey ? 0 : interval_; }
  // One step: the next line of the side, or a pause, or the line after a pause. All lines of a side follow
  // each other without a pause; one blank lies between the sides of an entry, two between entries.
  void Tick();

  // Puts the entry whose line was shown last onto the leaflet, once. During the pause between two entries
  // that is the entry just shown, not the one to come.
  LeafletMark MarkForLeaflet();
  const RefList& Leaflet() const { return leaflet_; }
  // The number (from 1) of the item whose line was shown last, among ItemCount; 0 before the first.
  int ShownPosition() const { return shownEntry_ ? static_cast<int>(shownItem_) + 1 : 0; }
  int ItemCount() const { return static_cast<int>(items_.size()); }
  // Writes the leaflet to the pair's leaflet list, replacing it; nothing (and true) when nothing was marked.
  // On failure the marks stay for another try and failedPath names the file.
  [[nodiscard]] bool SaveLeaflet(std::filesystem::path& failedPath) const;
  // Writes references to every entry taken into the show, in the order taken.
  [[nodiscard]] bool SaveShownEntries(const std::filesystem::path& path) const;

  const Entries& ShowEntries() const { return entries_; }
  const std::vector<ShowItem>& ShowItems() const { return items_; }
  const ShowSettings& Settings() const { return settings_; }

 private:
  void Advance();
  void NextEntry();
  void PrepareItem();
  void ShowExpression();
  void ShowBlank();

  ShowSettings settings_;
  SourceContext sources_;
  RandomSource& random_;
  EntrySource source_;
  Entries entries_;  // ShowEntries
  std::set<std::array<std::int32_t, 3>> identifiers_;
  std::vector<ShowItem> items_;  // ShowItems
  RefList leaflet_;
  std::size_t current_ = 0;
  int rounds_ = 0;
  bool showingLang1_ = true;
  int lineIndex_ = 0;
  // 0: a line is on the screen; 1 or 2: that many blanks are still to come.
  int phase_ = 0;
  ShowScreen screen_;
  int interval_ = 0;
  std::optional<std::size_t> shownEntry_;
  std::size_t shownItem_ = 0;  // the item of shownEntry_
};

}  // namespace nalo
