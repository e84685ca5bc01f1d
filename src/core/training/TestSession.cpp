// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/training/TestSession.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numeric>

#include "core/data/EntryListFile.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/PairFolders.h"
#include "core/data/SharedIDs.h"
#include "core/data/TableFile.h"
#include "core/matching/AnswerCheck.h"
#include "core/text/AnsiText.h"
#include "core/training/PairTextIndex.h"
#include "core/training/QuestionTextIndex.h"

namespace nalo {
namespace fs = std::filesystem;
namespace {

// The solution page lists at most this many spellings of a side.
constexpr std::size_t kSolutionLimit = 100;
// Progress is reported after every tenth entry drawn or looked at, and every fifth question built.
constexpr int kDrawStep = 10;
constexpr int kBuildStep = 5;
// A count from a damaged profile can't ask for more offered answers than the tries could ever find.
constexpr int kMostOffered = 1000;
// The questions that room is made for before drawing: a damaged table's header can claim any count.
constexpr int kMostReserved = 1 << 21;

// Only an entry with expressions on both sides can be asked.
bool HasBothSides(const Entry& entry) {
  return entry.Texts().Count(EntryField::Expressions1) != 0 && entry.Texts().Count(EntryField::Expressions2) != 0;
}

// Removes the element at from and inserts it at to.
template <typename T>
void MoveElement(std::vector<T>& list, std::size_t from, std::size_t to) {
  // The target counts in the list after the removal, so the old last index is still valid and
  // means the end: moving 0 to 2 in a, b, c leaves b, c and then inserts at the end, giving b, c,
  // a.
  T element = std::move(list[from]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), std::move(element));
}

// Fixed notation with two decimals whatever the process locale says, then the separator asked for.
std::string Percent(int part, int whole, std::string_view decimalSeparator) {
  // The caller must make sure that whole isn't 0. Two of three gives 66.67, or 66,67 with a comma
  // as the separator.
  const double value = static_cast<double>(part) / whole * 100.0;
  char digits[32];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2);
  std::string text(digits, error == std::errc() ? end : digits);
  if (const std::size_t point = text.find('.'); point != std::string::npos) text.replace(point, 1, decimalSeparator);
  return text;
}

}  // namespace

TestSession::TestSession(SourceContext context, const TestProfile& profile)
    : context_(context),
      random_(*context.Random),
      allEntries_(profile.AllEntries),
      typeAnswers_(profile.TypeAnswers),
      confirmAnswers_(profile.ConfirmAnswers),
      multipleChoice_(profile.MultipleChoice),
      answersFromAllFiles_(profile.AnswersFromAllFiles),
      alternativesFromAllFiles_(profile.AlternativesFromAllFiles),
      questionCount_(profile.QuestionCount),
      answerCount_(std::clamp(profile.AnswerCount, 0, kMostOffered)),
      alternativeCount_(std::clamp(profile.AlternativeCount, 0, kMostOffered)),
      askFor_(profile.AskFor),
      source_(context),
      asked_([this](std::uint32_t number) -> const Entry& {
        // The number just past the last question stands for the entry that Admit is testing, which
        // isn't in drawn_ yet.
        return number < drawn_.size() ? EntryOf(drawn_[number]) : *admitting_;
      }) {
  // The settings dialog never stores a profile without an answer mode; one written otherwise would make
  // drawing a mode loop forever.
  if (!typeAnswers_ && !confirmAnswers_ && !multipleChoice_) typeAnswers_ = true;
  // The positions are the numbers that DrawQuestion draws and casts to AnswerMode, so this order
  // must agree with that enumeration. It is filled after the fallback above, so at least one mode
  // is allowed.
  allowedModes_ = {typeAnswers_, confirmAnswers_, multipleChoice_};
  source_.Assign(profile.EntrySource);
}

TestSession::~TestSession() = default;

// ---- Loading ----

bool TestSession::LoadQuestions(const LoadProgressCallback& progress) {
  // Loading goes through drawing, collecting and building, and a false answer from progress ends
  // it at the next report. The steps after that are skipped, but the questions drawn so far keep a
  // matching order_.
  LoadProgress bar{LoadPhase::Drawing, 0, 100};
  const auto report = [&] { return !progress || progress(bar); };
  const int n = allEntries_ ? source_.TotalEntries() : std::max(questionCount_, 0);
  const int offered = (confirmAnswers_ ? 1 : 0) + (multipleChoice_ ? 1 : 0);
  // An estimate of the steps for offered answers, from the share of questions likely to need them.
  // With 100 questions and all three modes allowed it is 100 / 3 * 2 * 1.25, rounded to 83, which
  // makes the maximum 187 for a test of all entries and 186 for a count.
  const int extra =
      offered == 0
          ? 0
          : static_cast<int>(std::lround(static_cast<double>(n) / (offered + (typeAnswers_ ? 1 : 0)) * offered * 1.25));
  bar.Maximum = n + (allEntries_ ? 4 : 3) + extra;
  bool go = report() && (allEntries_ ? DrawAll(bar, progress) : DrawCount(n, bar, progress));
  // DrawAll fills order_ only when it runs to its end. After DrawCount, or a drawing that was
  // stopped, the questions get the order in which they were drawn.
  if (order_.size() != drawn_.size()) {
    order_.resize(drawn_.size());
    std::iota(order_.begin(), order_.end(), 0u);
  }
  // Offered answers are drawn after all drawing, in the order the questions were taken. A count of questions
  // is asked in that order, so each question builds its answers when it comes; a test of all entries is asked
  // shuffled, so only building them all now draws as a test always drew.
  const bool buildNow = allEntries_ && (confirmDrawn_ || choiceDrawn_);
  std::vector<Accepted> accepted;
  if (go) {
    bar.Phase = LoadPhase::Collecting;
    go = report() && (!buildNow || CollectAllAccepted(accepted, bar, progress));
    ++bar.Position;
  }
  if (go) {
    // Drawing a count marked its entries as used. They are freed here because entries that are
    // asked may also supply wrong answers to other questions.
    source_.ClearUsed();
    ChooseWrongAnswerSources();
    ++bar.Position;
    bar.Phase = LoadPhase::Building;
    go = report();
  }
  if (go && buildNow) go = BuildAllOfferedAnswers(accepted, bar, progress);
  if (go) bar.Position = bar.Maximum;
  current_ = 0;
  answered_ = right_ = wrong_ = 0;
  // The first question is made here; the later ones are made by NextQuestion.
  if (go && !AtEnd()) go = MakeCurrentQuestion([&](const SearchProgress&) { return report(); });
  bar.Phase = LoadPhase::Done;
  if (progress) progress(bar);
  return go;
}

// Tests the entry under the number it will have as a question. When this answers true,
// DrawQuestion must follow before the next entry is admitted, or that number would later stand for
// a different entry.
bool TestSession::Admit(const Entry& entry) {
  admitting_ = &entry;
  return asked_.Insert(static_cast<std::uint32_t>(drawn_.size()));
}

bool TestSession::DrawAll(LoadProgress& bar, const LoadProgressCallback& progress) {
  // The questions are the entries with both sides, each unless an earlier question has its identifier. Only
  // the few entries that may share their identifier with another are looked up by it, in the walk that draws.
  const int total = source_.TotalEntries();
  const std::vector<bool> shared = MaySharedIDs(static_cast<std::size_t>(total), [this](const auto& visit) {
    // A run may come without entries; it is skipped here, and the walk below takes no questions
    // from it either.
    static_cast<void>(source_.ForEachHeldRun(true, [&visit](int first, const Entry* entries, int count) {
      for (int k = 0; entries && k < count; ++k)
        visit(static_cast<std::size_t>(first + k), entries[k].ID1, entries[k].ID2, entries[k].ID3);
      return true;
    }));
  });
  std::vector<const Entry*> sharing;  // the questions drawn so far of the entries that may share an identifier
  EntryIDIndex asked([&sharing](std::uint32_t number) -> const Entry& { return *sharing[number]; });
  const auto firstOfItsID = [&](const Entry& entry) {
    sharing.push_back(&entry);
    if (asked.Insert(static_cast<std::uint32_t>(sharing.size() - 1))) return true;
    // Taken off again so that the numbers handed to the index remain the positions in this list.
    sharing.pop_back();
    return false;
  };
  drawn_.reserve(static_cast<std::size_t>(std::min(total, kMostReserved)));
  const bool complete = source_.ForEachHeldRun(true, [&](int first, const Entry* entries, int count) {
    for (int k = 0; k < count; ++k) {
      const int index = first + k;
      // Indices of a run without entries still count towards the progress.
      if (entries) {
        const Entry& entry = entries[k];
        if (HasBothSides(entry) && (!shared[static_cast<std::size_t>(index)] || firstOfItsID(entry)))
          DrawQuestion(index, entry);
      }
      if ((index + 1) % kDrawStep != 0) continue;
      bar.Position = index + 1;
      if (progress && !progress(bar)) return false;
    }
    return true;
  });
  // Leaves order_ empty, which LoadQuestions notices and fills in drawing order.
  if (!complete) return false;
  order_.resize(drawn_.size());
  std::iota(order_.begin(), order_.end(), 0u);
  // Fisher-Yates: every order equally likely, in one pass.
  if (!source_.AsksInOrder()) ShuffleList(order_, random_);
  ++bar.Position;
  return true;
}

bool TestSession::DrawCount(int n, LoadProgress& bar, const LoadProgressCallback& progress) {
  const auto expected = static_cast<std::size_t>(std::min(n, kMostReserved));
  drawn_.reserve(expected);
  asked_.Reserve(expected);
  source_.ClearUsed();
  // A source that asks in order gives its first n entries; the others are drawn from.
  const int total = source_.AsksInOrder() ? source_.TotalEntries() : 0;
  int next = 0;
  // Answers the next index in order or an unused one at random, and a negative number when there
  // are no more, which ends the loop below.
  const auto pick = [&] { return total == 0 ? source_.PickUnused() : next < total ? next++ : -1; };
  int drawn = 0;
  bool complete = true;
  for (int i = n > 0 ? pick() : -1; i >= 0;) {
    // An entry is used up even when it is then turned down for a missing side or a repeated
    // identifier; otherwise the same one could be picked again and again.
    source_.MarkUsed(i);
    const Entry* entry = source_.HeldEntryAt(i, true);
    if (entry && HasBothSides(*entry) && Admit(*entry)) DrawQuestion(i, *entry);
    // The limit applies to questions, not picks: if 2 of the entries picked for 10 questions are
    // turned down, 12 are picked. A source that runs out first gives a shorter test.
    if (static_cast<int>(drawn_.size()) >= n) break;
    i = pick();
    if (++drawn % kDrawStep == 0) {
      bar.Position = drawn;
      if (progress && !progress(bar)) {
        complete = false;
        break;
      }
    }
  }
  // Identifiers are compared only while drawing, so the index can be emptied now.
  asked_.Clear();
  return complete;
}

// Draws, in this order, the mode, the side if it is left to chance, the line and its variant.
// Another order would give a different test from the same random numbers. The entry must have
// lines on both sides, which both callers check first.
void TestSession::DrawQuestion(int index, const Entry& entry) {
  DrawnQuestion& q = drawn_.emplace_back(
      DrawnQuestion{static_cast<std::uint32_t>(index), 0, 0, AnswerMode::Typed, true, Outcome::NotAnswered});
  // Each allowed mode has the same chance: the draw of the three stored numbers is made again until it names
  // one.
  int mode = 0;
  // Ends only because the constructor made sure that one mode is allowed.
  do mode = random_.Random(3);
  while (!allowedModes_[static_cast<std::size_t>(mode)]);
  q.Mode = static_cast<AnswerMode>(mode);
  confirmDrawn_ = confirmDrawn_ || q.Mode == AnswerMode::Confirm;
  choiceDrawn_ = choiceDrawn_ || q.Mode == AnswerMode::Choice;
  // The source may know the side to ask (the one due for review); otherwise the settings choose it.
  const int dueSide = source_.AnswerSideOf(entry);
  // The due side is the side to answer: 1 becomes case 0 and shows language 2, and 2 becomes case
  // 1 and shows language 1. Zero means that the source has no preference, and askFor_ decides.
  switch (dueSide != 0 ? dueSide - 1 : askFor_) {
    case 0: q.ShowsLang1 = false; break;
    case 1: q.ShowsLang1 = true; break;
    default: q.ShowsLang1 = random_.Random(2) == 1;
  }
  const EntryLines lines = entry.Expressions(q.ShowsLang1 ? 1 : 2);
  q.Line = static_cast<std::uint32_t>(random_.Random(static_cast<int>(lines.size())));
  // Only the draws are stored, not the text; QuestionOf makes the same variant from them whenever
  // the question is needed.
  q.Draws = variants_.Draw(lines[q.Line], random_);
}

const Entry& TestSession::EntryOf(const DrawnQuestion& drawn) {
  // The working source stays open while the test lasts, and it held the entry when it was drawn.
  return *source_.HeldEntryAt(static_cast<int>(drawn.Index), true);
}

// Builds a full question from the compact record without drawing anything, so calling it again
// gives the same text. Alternatives are left empty, and Entry points into the held tables.
Question TestSession::QuestionOf(std::uint32_t number) {
  const DrawnQuestion& drawn = drawn_[number];
  Question q;
  q.Entry = &EntryOf(drawn);
  q.ShowsLang1 = drawn.ShowsLang1;
  q.Mode = drawn.Mode;
  q.Outcome = drawn.Outcome;
  q.QuestionText =
      variants_.Variant(q.Entry->Expressions(q.QuestionSide())[drawn.Line], drawn.Draws, FormOf(q.QuestionSide()));
  return q;
}

// Needs current_ to be a valid position in order_. A typed question is ready at once, one built
// during loading is taken from built_, and another has its accepted answers searched for now. When
// progress stops that search, question_ is set but has no alternatives.
bool TestSession::MakeCurrentQuestion(const SearchProgressCallback& progress) {
  const std::uint32_t number = order_[static_cast<std::size_t>(current_)];
  question_ = QuestionOf(number);
  if (question_.Mode == AnswerMode::Typed) return true;
  if (const auto built = built_.find(number); built != built_.end()) {
    question_.Alternatives = std::move(built->second.Alternatives);
    question_.RightSlot = built->second.RightSlot;
    // Its answers were moved out, so the emptied record must not be found again.
    built_.erase(built);
    return true;
  }
  Accepted accepted;
  if (!CollectAccepted(question_, accepted, progress)) return false;
  BuildAlternatives(question_, accepted);
  return true;
}

// Made on first use, for the sides that the settings can show. If the source's due side leads to a
// question on the other side, the search still finds its entries, but by walking all of them.
PairTextIndex& TestSession::Index() {
  if (!index_) {
    // Questions show side 2 when asked for language 1, side 1 when asked for language 2, else either.
    const int sides = askFor_ == 0 ? 2 : askFor_ == 1 ? 1 : 3;
    index_ = std::make_unique<PairTextIndex>(*context_.Languages, source_, sides);
  }
  return *index_;
}

// Lets the caller file slices while the user is reading; once it answers false, further calls have
// nothing to do.
bool TestSession::PrepareAhead() {
  return Index().Extend();
}

bool TestSession::ForEachAccepting(const Question& q, const std::function<bool(const Entry&)>& visit,
                                   const SearchProgressCallback& progress) {
  PairTextIndex& index = Index();
  // Each search files one slice more, so later searches walk less even when PrepareAhead isn't
  // called.
  static_cast<void>(index.Extend());  // false only when everything is filed
  return index.ForEachAccepting(q.QuestionSide(), q.QuestionText, visit, progress);
}

// Gathers the answer lines of each entry that accepts the question's text, not just those of the
// question's own entry, so that no offered wrong answer is right by another entry. After false the
// list is incomplete and must not be used.
bool TestSession::CollectAccepted(const Question& q, Accepted& accepted, const SearchProgressCallback& progress) {
  return ForEachAccepting(
      q,
      [&](const Entry& entry) {
        for (const std::string_view line : entry.Expressions(q.AnswerSide()))
          accepted.emplace_back(line, FormOf(q.AnswerSide()));
        return true;
      },
      progress);
}

bool TestSession::CollectAllAccepted(std::vector<Accepted>& accepted, LoadProgress& bar,
                                     const LoadProgressCallback& progress) {
  // One walk for all questions: each entry's lines find the questions whose text they accept in the index.
  QuestionTextIndex index(FormOf(1), FormOf(2));
  std::vector<std::uint32_t> offered;
  for (std::uint32_t number = 0; number < drawn_.size(); ++number) {
    if (drawn_[number].Mode == AnswerMode::Typed) continue;
    const Question q = QuestionOf(number);
    // Questions are filed under their place among those with offered answers, not under their
    // number. If the modes are Typed, Confirm, Typed, Choice, questions 1 and 3 get places 0 and 1
    // in accepted. BuildAllOfferedAnswers counts the same way, so both must skip the same
    // questions.
    index.Add(static_cast<int>(offered.size()), q.QuestionSide(), q.QuestionText);
    offered.push_back(number);
  }
  accepted.resize(offered.size());
  const int start = bar.Position;
  std::int64_t looked = 0;
  return WalkPairTables(
      *context_.Languages, source_,
      [&](const Entry& entry) {
        ++looked;
        for (const int side : {1, 2})
          if (index.HasSide(side))
            index.ForEachAccepted(entry.Expressions(side), side, [&](int k) {
              for (const std::string_view line : entry.Expressions(side == 1 ? 2 : 1))
                accepted[static_cast<std::size_t>(k)].emplace_back(line, FormOf(side == 1 ? 2 : 1));
            });
        return true;
      },
      [&](const SearchProgress&) {
        // Ten entries count as one step, and the bar stops at its maximum: from 104 of 187, 500
        // entries lead to 154, while 2000 would lead to 304 and give 187.
        bar.Position = static_cast<int>(std::min<std::int64_t>(bar.Maximum, start + looked / kDrawStep));
        return !progress || progress(bar);
      });
}

// Takes the lists in the order in which CollectAllAccepted numbered them and keeps the finished
// answers in built_ until their question comes up. A stop by progress leaves the rest unbuilt.
bool TestSession::BuildAllOfferedAnswers(std::vector<Accepted>& accepted, LoadProgress& bar,
                                         const LoadProgressCallback& progress) {
  std::size_t j = 0;
  for (std::uint32_t number = 0; number < drawn_.size(); ++number) {
    if (drawn_[number].Mode == AnswerMode::Typed) continue;
    Question q = QuestionOf(number);
    BuildAlternatives(q, accepted[j]);
    // Releases the parsed lines of this question at once, so that memory shrinks as the answers
    // are built.
    accepted[j] = Accepted();
    built_[number] = {std::move(q.Alternatives), q.RightSlot};
    if (++j % kBuildStep == 0) {
      // The step is dropped when it would pass the maximum, as the number of steps was only
      // estimated.
      if (bar.Maximum >= bar.Position + kBuildStep) bar.Position += kBuildStep;
      if (progress && !progress(bar)) return false;
    }
  }
  // Every offered answer is built: the sources of wrong ones are no longer needed.
  confirmSource_ = choiceSource_ = nullptr;
  // Both pointers may refer to this source, so they are cleared before it goes. A question asked
  // again later takes its wrong answers from source_, to which BuildAlternatives turns when they
  // are null.
  allFilesSource_.reset();
  return true;
}

// Bounds the random tries for right and for wrong answers, each counted separately, since an entry
// may have too few different spellings to fill the list. Larger tests get more tries: 10 for 5
// questions, 25 for 15, 55 for 40 and 100 from 41 on.
int TestSession::AttemptLimit(int n) {
  if (n < 6) return 10;
  if (n < 16) return 25;
  if (n < 41) return 55;
  return 100;
}

// Picks a line first and then one of its variants, so each line has the same chance however many
// spellings it has. Without lines the answer is empty, which the offer step in BuildAlternatives
// ignores.
std::string TestSession::RightCandidate(const std::vector<Pattern>& shownLines, TextForm form) {
  if (shownLines.empty()) return {};
  return RandomVariant(shownLines[static_cast<std::size_t>(random_.Random(static_cast<int>(shownLines.size())))],
                       random_, form);
}

// One try for a wrong answer; empty when it fails, which costs the caller one of its tries. The
// picked entry isn't marked as used, so it can be picked again for this question or a later one.
std::string TestSession::WrongCandidate(const Question& q, EntrySource& source, const Accepted& accepted) {
  const int index = source.PickUnused();
  if (index < 0) return {};
  const Entry* entry = source.HeldEntryAt(index, true);
  if (!entry) return {};
  const EntryLines lines = entry->Expressions(q.AnswerSide());
  std::string variant;
  if (!lines.empty()) {
    const auto line = static_cast<std::size_t>(random_.Random(static_cast<int>(lines.size())));
    const TextForm form = FormOf(q.AnswerSide());
    variant = RandomVariant(DisplayExpression(lines[line], form), random_, form);
  }
  // Checked against the lines of all entries that fit the question, so a synonym from another
  // entry isn't offered as wrong.
  for (const ParsedPattern& pattern : accepted)
    if (pattern.Matches(variant)) return {};
  return variant;
}

void TestSession::BuildAlternatives(Question& q, const Accepted& accepted) {
  std::vector<OfferedAnswer>& list = q.Alternatives;
  list.clear();
  const int limit = AttemptLimit(QuestionCount());
  const TextRules& rules = AnswerLanguage(q).Rules();
  const TextForm form = rules.Form();
  // Parsed once here because the loop below may draw from these lines many times.
  std::vector<Pattern> shownLines;
  for (const std::string_view line : q.Entry->Expressions(q.AnswerSide()))
    ParsePattern(DisplayExpression(line, form), shownLines.emplace_back(), form);
  // Takes a text only if it isn't empty and differs from those in the list by more than case, as
  // the answer language folds it.
  const auto offer = [&list, &rules](const std::string& text, bool right) {
    const auto offeredAlready = [&](const OfferedAnswer& offered) {
      return rules.CaseFolded(offered.Text) == rules.CaseFolded(text);
    };
    if (!text.empty() && std::none_of(list.begin(), list.end(), offeredAlready)) list.push_back({text, right});
  };
  if (q.Mode == AnswerMode::Confirm) {
    const std::size_t wanted = static_cast<std::size_t>(answerCount_);
    // Anything from no right answer to all of them. With 5 wanted, 2 right ones drawn and an entry
    // of a single spelling, the tries find just 1, and the second loop adds up to 4 wrong ones;
    // RightSlot still holds 2.
    const int rights = random_.Random(answerCount_ + 1);
    q.RightSlot = rights;
    for (int left = limit; list.size() < static_cast<std::size_t>(rights) && left > 0; --left)
      offer(RightCandidate(shownLines, form), true);
    EntrySource& wrongs = confirmSource_ ? *confirmSource_ : source_;
    for (int left = limit; list.size() < wanted && left > 0; --left) offer(WrongCandidate(q, wrongs, accepted), false);
    const int count = static_cast<int>(list.size());
    // The right answers were added first, so each place in turn has its answer moved to a random
    // one; otherwise their position would give them away.
    for (int k = 0; k < count; ++k)
      MoveElement(list, static_cast<std::size_t>(k), static_cast<std::size_t>(random_.Random(count)));
  } else if (q.Mode == AnswerMode::Choice) {
    EntrySource& wrongs = choiceSource_ ? *choiceSource_ : source_;
    for (int left = limit; list.size() < static_cast<std::size_t>(alternativeCount_) && left > 0; --left)
      offer(WrongCandidate(q, wrongs, accepted), false);
    // One place more than there are wrong answers, so the right one can also come last: with 3
    // wrong ones, 0 to 3.
    const int at = random_.Random(static_cast<int>(list.size()) + 1);
    q.RightSlot = at;
    // Inserted without the check for duplicates, so the right answer is present even when no wrong
    // one was found.
    list.insert(list.begin() + at, {RightCandidate(shownLines, form), true});
  }
}

// The pointers set here don't own their sources: they refer to source_ or to allFilesSource_,
// which must live as long as they are used. The tables of the whole pair are opened only if a
// question of the mode was drawn and its setting asks for them.
void TestSession::ChooseWrongAnswerSources() {
  // The working source already is all tables, read once; two sources of all tables draw alike, so one serves
  // both modes.
  const auto allFiles = [this]() -> EntrySource* {
    if (source_.Kind == source_kind::kAllFiles) return &source_;
    if (!allFilesSource_) {
      allFilesSource_ = std::make_unique<EntrySource>(context_);
      allFilesSource_->SetAllFiles();
      allFilesSource_->CountEntries();
      allFilesSource_->OpenSource();
      allFilesSource_->ShareHeldTables(source_);
    }
    return allFilesSource_.get();
  };
  confirmSource_ = confirmDrawn_ && answersFromAllFiles_ ? allFiles() : &source_;
  choiceSource_ = choiceDrawn_ && alternativesFromAllFiles_ ? allFiles() : &source_;
}

// ---- Asking ----

bool TestSession::NextQuestion(const SearchProgressCallback& progress) {
  ++current_;
  hinted_ = false;
  // The last verdict belongs to the question being left, so it can no longer be claimed as right.
  lastJudged_.reset();
  // current_ keeps growing while questions are asked again; from here on the queue in NextRepeat
  // decides what comes.
  if (current_ >= QuestionCount()) return NextRepeat(progress);
  askedAt_ = std::chrono::steady_clock::now();
  return MakeCurrentQuestion(progress);
}

TextForm TestSession::FormOf(int side) const {
  return context_.Languages->FormOfSide(side);
}

const Language& TestSession::AnswerLanguage(const Question& q) const {
  const LanguageRegistry& reg = *context_.Languages;
  return q.AnswerSide() == 1 ? *reg.Language1 : *reg.Language2;
}

// Tries the question's own entry first, and searches the pair's tables only when that doesn't
// accept the answer. The verdict is then entered in the counts and the queue by Judged, so this
// should be called once for each answer given.
AnswerResult TestSession::CheckAnswer(std::string_view typed, const SearchProgressCallback& progress) {
  if (AtEnd() || !context_.Languages->HasPair()) return {};
  const Question& q = question_;
  AnswerResult result;
  // Taken before any search, so that the time spent looking through the tables isn't counted as
  // the user's.
  result.Time = AnswerTime();
  result.Verdict = Verdict::Right;
  result.YourAnswer = PrepareTypedText(AnswerLanguage(q), typed);
  if (EntryMatches(*q.Entry, result.YourAnswer, q.AnswerSide(), true, AnswerLanguage(q).Rules())) {
    ExplainRight(typed, result);
  } else if (AcceptedElsewhere(q, result.YourAnswer, progress)) {
    result.Verdict = Verdict::RightElsewhere;
    result.Kind = VerdictKind::RightElsewhere;
  } else {
    result.Verdict = Verdict::Wrong;
    ExplainWrong(typed, result);
  }
  Judged(result);
  return result;
}

AnswerResult TestSession::CheckChoice(const std::vector<bool>& ticked) {
  if (AtEnd()) return {};
  AnswerResult result = ChoiceAnswer(question_, ticked);
  result.Time = AnswerTime();
  result.Kind = result.Verdict == Verdict::Right ? VerdictKind::Right : VerdictKind::Wrong;
  Judged(result);
  return result;
}

// Right only if each right answer is ticked and no wrong one is; in a question without right
// answers, ticking nothing is right. Missing ticks count as not ticked. The list is read
// backwards, so with A and C ticked YourAnswer is "C; A".
AnswerResult TestSession::ChoiceAnswer(const Question& q, const std::vector<bool>& ticked) {
  AnswerResult result;
  bool right = true;
  for (std::size_t j = q.Alternatives.size(); j-- > 0;) {
    const bool tick = j < ticked.size() && ticked[j];
    if (tick) {
      if (!result.YourAnswer.empty()) result.YourAnswer += "; ";
      result.YourAnswer += q.Alternatives[j].Text;
    }
    right = right && q.Alternatives[j].Right == tick;
  }
  result.Verdict = right ? Verdict::Right : Verdict::Wrong;
  return result;
}

// Looks for an entry that accepts both the question's text and the answer, and ends at the first
// one. The search's own result is dropped because a hit also stops it; only the flag tells whether
// something was found.
bool TestSession::AcceptedElsewhere(const Question& q, std::string_view answer,
                                    const SearchProgressCallback& progress) {
  bool accepted = false;
  static_cast<void>(ForEachAccepting(
      q,
      [&](const Entry& entry) {
        const EntryLines lines = entry.Expressions(q.AnswerSide());
        const TextForm form = FormOf(q.AnswerSide());
        accepted = std::any_of(lines.begin(), lines.end(),
                               [answer, form](std::string_view line) { return MatchExpression(answer, line, form); });
        return !accepted;
      },
      progress));
  return accepted;
}

// ---- Asking again, hints and claims ----

std::uint32_t TestSession::CurrentNumber() const {
  // The question being asked again stays at the front of the queue until NextRepeat removes it.
  return repeating_ ? repeats_.front() : order_[static_cast<std::size_t>(current_)];
}

void TestSession::ExplainRight(std::string_view typed, AnswerResult& result) const {
  result.Kind = VerdictKind::Right;
  // Only an answer that the language's rules changed can be right by a rule.
  if (SqueezeBlanks(typed, AnswerLanguage(question_).Form()) == result.YourAnswer) return;
  AnswerExplanation e =
      ExplainAnswer(AnswerLanguage(question_), typed, question_.Entry->Expressions(question_.AnswerSide()));
  // With other reasons the verdict stays plainly right and carries no explanation.
  if (e.Reason != AnswerReason::EqualWords && e.Reason != AnswerReason::EqualChars) return;
  result.Kind = VerdictKind::RightByRule;
  result.Explanation = std::move(e);
}

void TestSession::ExplainWrong(std::string_view typed, AnswerResult& result) const {
  result.Kind = VerdictKind::Wrong;
  result.Explanation =
      ExplainAnswer(AnswerLanguage(question_), typed, question_.Entry->Expressions(question_.AnswerSide()));
}

std::chrono::milliseconds TestSession::AnswerTime() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - askedAt_);
}

// Counts use the verdict, outcomes also the hint. If 8 of 10 answers are right, one of them after
// a hint, right_ is 8 and wrong_ is 2, but 3 entries have the outcome Wrong. Only first tries
// change the counts, the stored outcome and missed_.
void TestSession::Judged(AnswerResult& result) {
  const bool right = result.Verdict != Verdict::Wrong;
  if (right && hinted_) result.Kind = VerdictKind::RightAfterHint;
  result.FirstTry = !repeating_;
  const std::uint32_t number = CurrentNumber();
  // A right answer after a hint keeps its entry among the wrong answers, so that it comes back.
  const Outcome outcome = right && !hinted_ ? Outcome::Right : Outcome::Wrong;
  question_.Outcome = outcome;
  if (!repeating_) {
    drawn_[number].Outcome = outcome;
    ++answered_;
    ++(right ? right_ : wrong_);
    if (outcome == Outcome::Wrong) missed_[number] = result.YourAnswer;
  }
  // While questions are being asked again, a wrong one is queued each time until it is answered
  // right without a hint; on the first round repeatWrong_ decides. ClaimRight needs this flag to
  // know whether to take the number back.
  lastQueued_ = outcome == Outcome::Wrong && (repeating_ || repeatWrong_);
  if (lastQueued_) repeats_.push_back(number);
  lastJudged_ = result;
}

bool TestSession::NextRepeat(const SearchProgressCallback& progress) {
  // On the first call the front hasn't been asked again yet, so it must stay. Later the front is
  // the question just answered: if 7 was wrong again the queue is 7, 7, and removing one leaves it
  // waiting.
  if (repeating_) repeats_.pop_front();
  repeating_ = !repeats_.empty();
  // True with repeating_ off means that the test is over, not that a question is ready.
  if (!repeating_) return true;
  const std::uint32_t number = repeats_.front();
  if (repeated_.empty()) repeated_.resize(drawn_.size());
  // Counts questions, not attempts: one asked again three times adds 1 to the summary.
  if (!repeated_[number]) {
    repeated_[number] = true;
    ++repeatedCount_;
  }
  question_ = RepeatOf(number);
  askedAt_ = std::chrono::steady_clock::now();
  if (question_.Mode == AnswerMode::Typed) return true;
  Accepted accepted;
  if (!CollectAccepted(question_, accepted, progress)) return false;
  BuildAlternatives(question_, accepted);
  return true;
}

// Starts from the stored question, whose outcome and direction stay as they are. With askFor_
// above 1 the direction is turned round; as the turn starts from the stored one each time, further
// repeats show the same side and don't alternate. The text is drawn anew because the side, and so
// the lines, may differ.
Question TestSession::RepeatOf(std::uint32_t number) {
  Question q = QuestionOf(number);
  q.Outcome = Outcome::NotAnswered;
  if (askFor_ > 1) q.ShowsLang1 = !q.ShowsLang1;
  const EntryLines lines = q.Entry->Expressions(q.QuestionSide());
  const std::string_view line = lines[static_cast<std::size_t>(random_.Random(static_cast<int>(lines.size())))];
  q.QuestionText = variants_.Variant(line, variants_.Draw(line, random_), FormOf(q.QuestionSide()));
  return q;
}

// Leaves out the question now being asked, which is still at the front.
int TestSession::RepeatsWaiting() const {
  return static_cast<int>(repeats_.size()) - (repeating_ ? 1 : 0);
}

std::string TestSession::Hint(std::string_view typed) {
  if (AtEnd() || question_.Mode != AnswerMode::Typed || !context_.Languages->HasPair()) return {};
  std::string hint =
      HintText(ExplainAnswer(AnswerLanguage(question_), typed, question_.Entry->Expressions(question_.AnswerSide())));
  // An empty hint gave nothing away, so it doesn't affect the verdict.
  if (!hint.empty()) hinted_ = true;
  return hint;
}

// Takes back a wrong verdict on the current question. It works only between the judgement and the
// next question, and once per verdict, because lastJudged_ is emptied.
std::optional<AnswerResult> TestSession::ClaimRight() {
  if (!lastJudged_ || lastJudged_->Verdict != Verdict::Wrong) return std::nullopt;
  AnswerResult claimed = std::move(*lastJudged_);
  lastJudged_.reset();
  const std::uint32_t number = CurrentNumber();
  // Judged put the number at the back, so that is the one to remove; the front may be the same
  // question, still being asked.
  if (lastQueued_) repeats_.pop_back();
  lastQueued_ = false;
  question_.Outcome = Outcome::Right;
  // A repeated question never entered the counts, so only a first try moves from wrong to right;
  // answered_ stays the same.
  if (claimed.FirstTry) {
    drawn_[number].Outcome = Outcome::Right;
    --wrong_;
    ++right_;
    missed_.erase(number);
  }
  claimed.Verdict = Verdict::Right;
  claimed.Kind = VerdictKind::ClaimedRight;
  return claimed;
}

// Lists the first tries that were wrong or needed a hint, in the order of asking and with the
// answer given then; later repeats don't change them.
std::vector<MissedAnswer> TestSession::MissedAnswers() {
  std::vector<MissedAnswer> missed;
  for (const std::uint32_t number : order_)
    if (const auto answer = missed_.find(number); answer != missed_.end())
      missed.push_back({QuestionOf(number), answer->second});
  return missed;
}

std::string TestSession::SolutionText(const Question& q, int side) const {
  const LanguageRegistry& reg = *context_.Languages;
  const Language* language = side == 1 ? reg.Language1 : reg.Language2;
  const std::unique_ptr<TextOrder> order =
      language ? language->Rules().Order(language->Alphabet) : Windows1252Rules().Order(kDefaultAlphabet);
  TextList variants;
  // Asks for one spelling beyond the limit to learn whether there are more: 100 are shown as they
  // are, while 101 are cut to 100 followed by "; ...".
  q.Entry->AllVariants(side, *order, variants, kSolutionLimit + 1, FormOf(side));
  const bool cut = variants.size() > kSolutionLimit;
  if (cut) variants.resize(kSolutionLimit);
  std::string text;
  for (const std::string& variant : variants) {
    if (!text.empty()) text += "; ";
    text += variant;
  }
  if (cut) text += "; ...";
  return text;
}

std::vector<std::string> TestSession::SummaryLines(const InterfaceTextLookup& text,
                                                   std::string_view decimalSeparator) const {
  // Nothing was answered, so there is nothing to divide by in the percentages.
  if (answered_ == 0) return {};
  std::vector<std::string> lines = {text(TextId::TestSummaryAnswers) + " " + std::to_string(answered_),
                                    text(TextId::TestSummaryRight) + " " + std::to_string(right_) + " (" +
                                        Percent(right_, answered_, decimalSeparator) + "%)",
                                    text(TextId::TestSummaryWrong) + " " + std::to_string(wrong_) + " (" +
                                        Percent(wrong_, answered_, decimalSeparator) + "%)"};
  if (repeatedCount_ > 0) lines.push_back(text(TextId::TestSummaryRepeated) + " " + std::to_string(repeatedCount_));
  return lines;
}

// Unanswered questions count only when the test was drawn from the last wrong answers: leaving
// such a test after 3 right answers out of 10 keeps the other 7 entries on the list.
bool TestSession::KeptAsWrong(Outcome outcome) const {
  return outcome == Outcome::Wrong || (outcome == Outcome::NotAnswered && source_.Kind == source_kind::kLastWrong);
}

// Uses the same test as SaveWrongAnswers, so the number shown agrees with the entries written.
int TestSession::WrongEntryCount() const {
  return static_cast<int>(std::count_if(order_.begin(), order_.end(),
                                        [this](std::uint32_t number) { return KeptAsWrong(drawn_[number].Outcome); }));
}

bool TestSession::SaveWrongAnswers(const fs::path& path) {
  RefList refs;
  for (const std::uint32_t number : order_)
    if (KeptAsWrong(drawn_[number].Outcome)) RefFromEntry(EntryOf(drawn_[number]), refs);
  return WriteRefList(refs, path);
}

// Writes all drawn questions, answered or not, in the order of drawing, which for a shuffled test
// isn't the order of asking.
bool TestSession::SaveQuestionList(const fs::path& path) {
  RefList refs;
  refs.reserve(drawn_.size());
  for (const DrawnQuestion& drawn : drawn_) RefFromEntry(EntryOf(drawn), refs);
  return WriteRefList(refs, path);
}

}  // namespace nalo
