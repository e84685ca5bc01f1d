#include "core/training/TestSession.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/data/EntryList.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/PairFolders.h"
#include "core/data/TableFile.h"
#include "core/matching/AnswerCheck.h"
#include "core/text/AnsiText.h"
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

// Removes the element at from and inserts it at to.
template <typename T>
void MoveElement(std::vector<T>& list, std::size_t from, std::size_t to) {
  T element = std::move(list[from]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), std::move(element));
}

// Fixed notation with two decimals whatever the process locale says, then the separator asked for.
std::string Percent(int part, int whole, std::string_view decimalSeparator) {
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
      source_(context) {
  // The settings dialog never stores a profile without an answer mode; one written otherwise would make
  // drawing a mode loop forever.
  if (!typeAnswers_ && !confirmAnswers_ && !multipleChoice_) typeAnswers_ = true;
  source_.Assign(profile.EntrySource);
}

TestSession::~TestSession() = default;

// ---- Loading ----

bool TestSession::LoadQuestions(const LoadProgressCallback& progress) {
  LoadProgress bar{LoadPhase::Drawing, 0, 100};
  const auto report = [&] { return !progress || progress(bar); };
  const int n = allEntries_ ? source_.TotalEntries() : std::max(questionCount_, 0);
  const int offered = (confirmAnswers_ ? 1 : 0) + (multipleChoice_ ? 1 : 0);
  const int extra =
      offered == 0
          ? 0
          : static_cast<int>(std::lround(static_cast<double>(n) / (offered + (typeAnswers_ ? 1 : 0)) * offered * 1.25));
  bar.Maximum = n + (allEntries_ ? 4 : 3) + extra;
  askedIDs_.reserve(static_cast<std::size_t>(n));
  questions_.reserve(static_cast<std::size_t>(n));
  bool go = report();
  if (go && allEntries_) {
    for (int i = 0; go && i < n; ++i) {
      if (std::optional<Entry> entry = source_.EntryAt(i, true)) AddQuestion(std::move(*entry));
      if ((i + 1) % kDrawStep == 0) {
        bar.Position = i + 1;
        go = report();
      }
    }
    // Fisher-Yates: every order equally likely, in one pass.
    for (std::size_t k = questions_.size(); go && k > 1; --k)
      std::swap(questions_[k - 1], questions_[static_cast<std::size_t>(random_.Random(static_cast<int>(k)))]);
    ++bar.Position;
  } else if (go) {
    source_.ClearUsed();
    int drawn = 0;
    for (int i = n > 0 ? source_.PickUnused() : -1; go && i >= 0;) {
      source_.MarkUsed(i);
      if (std::optional<Entry> entry = source_.EntryAt(i, true)) AddQuestion(std::move(*entry));
      if (static_cast<int>(questions_.size()) >= n) break;
      i = source_.PickUnused();
      if (++drawn % kDrawStep == 0) {
        bar.Position = drawn;
        go = report();
      }
    }
  }
  if (go) {
    bar.Phase = LoadPhase::Collecting;
    go = report() && CollectAccepted(bar, progress);
    ++bar.Position;
  }
  if (go) {
    source_.ClearUsed();
    ChooseWrongAnswerSources();
    ++bar.Position;
    bar.Phase = LoadPhase::Building;
    go = report();
  }
  for (std::size_t j = 0; go && j < choiceQuestions_.size(); ++j) {
    BuildAlternatives(*choiceQuestions_[j]);
    if ((j + 1) % kBuildStep == 0) {
      if (bar.Maximum >= bar.Position + kBuildStep) bar.Position += kBuildStep;
      go = report();
    }
  }
  if (go) bar.Position = bar.Maximum;
  FinishLoading();
  bar.Phase = LoadPhase::Done;
  if (progress) progress(bar);
  return go;
}

bool TestSession::AddQuestion(Entry entry) {
  if (entry.Expressions1().empty() || entry.Expressions2().empty()) return false;
  if (!askedIDs_.insert({entry.ID1, entry.ID2, entry.ID3}).second) return false;
  const Entry& asked = questionEntries_.emplace_back(std::move(entry));
  auto q = std::make_unique<Question>();
  q->Entry = &asked;
  // Each allowed mode has the same chance.
  while (true) {
    const int r = random_.Random(3);
    if (r == 0 && typeAnswers_) {
      q->Mode = AnswerMode::Typed;
      break;
    }
    if (r == 1 && confirmAnswers_) {
      q->Mode = AnswerMode::Confirm;
      break;
    }
    if (r == 2 && multipleChoice_) {
      q->Mode = AnswerMode::Choice;
      break;
    }
  }
  if (q->Mode != AnswerMode::Typed) choiceQuestions_.push_back(q.get());
  switch (askFor_) {
    case 0: q->ShowsLang1 = false; break;
    case 1: q->ShowsLang1 = true; break;
    default: q->ShowsLang1 = random_.Random(2) == 1;
  }
  const EntryLines lines = asked.Expressions(q->QuestionSide());
  const auto line = static_cast<std::size_t>(random_.Random(static_cast<int>(lines.size())));
  q->QuestionText = RandomVariant(DisplayExpression(lines[line]), random_);
  questions_.push_back(std::move(q));
  return true;
}

bool TestSession::CollectAccepted(LoadProgress& bar, const LoadProgressCallback& progress) {
  if (choiceQuestions_.empty()) return true;
  // The typed questions ride along: what they need for answers accepted elsewhere comes from the same walk.
  QuestionTextIndex index;
  std::vector<Question*> asked;
  elsewhere_.emplace();
  for (const auto& q : questions_) {
    index.Add(static_cast<int>(asked.size()), q->QuestionSide(), q->QuestionText);
    asked.push_back(q.get());
    if (q->Mode == AnswerMode::Typed) (*elsewhere_)[q.get()];
  }
  const bool walked = WalkPairEntries(
      index,
      [this, &asked](const Entry& entry, int number) {
        Question* q = asked[static_cast<std::size_t>(number)];
        const EntryLines lines = entry.Expressions(q->AnswerSide());
        if (q->Mode == AnswerMode::Typed) {
          (*elsewhere_)[q].push_back(lines.ToList());
          return;
        }
        std::vector<ParsedPattern>& accepted = accepted_[q];
        for (const std::string_view line : lines) accepted.emplace_back(line);
      },
      [&](const SearchProgress& walk) {
        if (walk.EntriesDone == 0) return true;
        if (bar.Position < bar.Maximum) ++bar.Position;
        return !progress || progress(bar);
      });
  if (!walked) elsewhere_.reset();
  return walked;
}

bool TestSession::WalkPairEntries(const QuestionTextIndex& index,
                                  const std::function<void(const Entry&, int question)>& found,
                                  const std::function<bool(const SearchProgress&)>& progress) {
  LanguageRegistry& reg = *context_.Languages;
  if (!reg.HasPair()) return true;
  std::vector<fs::path> paths;
  ListTablePaths(reg, *reg.Language1, *reg.Language2, paths);
  SearchProgress walk;
  walk.Tables = static_cast<int>(paths.size());
  Entries entries;
  for (std::size_t t = 0; t < paths.size(); ++t) {
    walk.TablesDone = static_cast<int>(t);
    // A damaged table is skipped whole: half a table would accept answers its damaged part refuses.
    if (!ReadTable(reg, paths[t], entries).ok) continue;
    walk.Table = paths[t];
    walk.Entries = static_cast<int>(entries.size());
    walk.EntriesDone = 0;
    if (!progress(walk)) return false;
    for (std::size_t e = 0; e < entries.size(); ++e) {
      const Entry& entry = entries[e];
      for (const int side : {1, 2})
        if (index.HasSide(side))
          index.ForEachAccepted(entry.Expressions(side), side, [&](int question) { found(entry, question); });
      if ((e + 1) % kDrawStep == 0) {
        walk.EntriesDone = static_cast<int>(e + 1);
        if (!progress(walk)) return false;
      }
    }
  }
  return true;
}

int TestSession::AttemptLimit(int n) {
  if (n < 6) return 10;
  if (n < 16) return 25;
  if (n < 41) return 55;
  return 100;
}

const std::vector<Pattern>& TestSession::ShownAnswerLines(const Question& q) {
  auto [it, inserted] = shownAnswers_.try_emplace(&q);
  if (inserted)
    for (const std::string_view line : q.Entry->Expressions(q.AnswerSide()))
      ParsePattern(DisplayExpression(line), it->second.emplace_back());
  return it->second;
}

std::string TestSession::RightCandidate(const Question& q) {
  const std::vector<Pattern>& lines = ShownAnswerLines(q);
  if (lines.empty()) return {};
  return RandomVariant(lines[static_cast<std::size_t>(random_.Random(static_cast<int>(lines.size())))], random_);
}

std::string TestSession::WrongCandidate(const Question& q, EntrySource& source) {
  const int index = source.PickUnused();
  if (index < 0) return {};
  const std::optional<Entry> entry = source.EntryAt(index, true);
  if (!entry) return {};
  const EntryLines lines = entry->Expressions(q.AnswerSide());
  std::string variant;
  if (!lines.empty()) {
    const auto line = static_cast<std::size_t>(random_.Random(static_cast<int>(lines.size())));
    variant = RandomVariant(DisplayExpression(lines[line]), random_);
  }
  if (const auto accepted = accepted_.find(&q); accepted != accepted_.end())
    for (const ParsedPattern& pattern : accepted->second)
      if (pattern.Matches(variant)) return {};
  return variant;
}

bool TestSession::IsOffered(const std::vector<OfferedAnswer>& list, std::string_view text) const {
  return std::any_of(list.begin(), list.end(),
                     [text](const OfferedAnswer& offered) { return SameTextNoCase(offered.Text, text); });
}

void TestSession::BuildAlternatives(Question& q) {
  std::vector<OfferedAnswer>& list = q.Alternatives;
  list.clear();
  const int limit = AttemptLimit(static_cast<int>(questions_.size()));
  const auto offer = [this, &list](const std::string& text, bool right) {
    if (!text.empty() && !IsOffered(list, text)) list.push_back({text, right});
  };
  if (q.Mode == AnswerMode::Confirm) {
    const std::size_t wanted = static_cast<std::size_t>(answerCount_);
    const int rights = random_.Random(answerCount_ + 1);
    q.RightSlot = rights;
    for (int left = limit; list.size() < static_cast<std::size_t>(rights) && left > 0; --left)
      offer(RightCandidate(q), true);
    EntrySource& wrongs = confirmSource_ ? *confirmSource_ : source_;
    for (int left = limit; list.size() < wanted && left > 0; --left) offer(WrongCandidate(q, wrongs), false);
    const int count = static_cast<int>(list.size());
    for (int k = 0; k < count; ++k)
      MoveElement(list, static_cast<std::size_t>(k), static_cast<std::size_t>(random_.Random(count)));
  } else if (q.Mode == AnswerMode::Choice) {
    EntrySource& wrongs = choiceSource_ ? *choiceSource_ : source_;
    for (int left = limit; list.size() < static_cast<std::size_t>(alternativeCount_) && left > 0; --left)
      offer(WrongCandidate(q, wrongs), false);
    const int at = random_.Random(static_cast<int>(list.size()) + 1);
    q.RightSlot = at;
    list.insert(list.begin() + at, {RightCandidate(q), true});
  }
}

void TestSession::ChooseWrongAnswerSources() {
  const bool confirm = std::any_of(choiceQuestions_.begin(), choiceQuestions_.end(),
                                   [](const Question* q) { return q->Mode == AnswerMode::Confirm; });
  const bool choice = std::any_of(choiceQuestions_.begin(), choiceQuestions_.end(),
                                  [](const Question* q) { return q->Mode == AnswerMode::Choice; });
  // The working source already is all tables, read once; two sources of all tables draw alike, so one serves
  // both modes.
  const auto allFiles = [this]() -> EntrySource* {
    if (source_.Kind == source_kind::kAllFiles) return &source_;
    if (!allFilesSource_) {
      allFilesSource_ = std::make_unique<EntrySource>(context_);
      allFilesSource_->SetAllFiles();
      allFilesSource_->CountEntries();
      allFilesSource_->OpenSource();
    }
    return allFilesSource_.get();
  };
  confirmSource_ = confirm && answersFromAllFiles_ ? allFiles() : &source_;
  choiceSource_ = choice && alternativesFromAllFiles_ ? allFiles() : &source_;
}

void TestSession::FinishLoading() {
  confirmSource_ = choiceSource_ = nullptr;
  allFilesSource_.reset();
  accepted_.clear();
  shownAnswers_.clear();
  choiceQuestions_.clear();
  current_ = 0;
  answered_ = right_ = wrong_ = 0;
}

// ---- Asking ----

const Language& TestSession::AnswerLanguage(const Question& q) const {
  const LanguageRegistry& reg = *context_.Languages;
  return q.AnswerSide() == 1 ? *reg.Language1 : *reg.Language2;
}

AnswerResult TestSession::CheckAnswer(std::string_view typed, const SearchProgressCallback& progress) {
  if (AtEnd() || !context_.Languages->HasPair()) return {};
  Question& q = *questions_[static_cast<std::size_t>(current_)];
  ++answered_;
  AnswerResult result{Verdict::Right, PrepareTypedText(AnswerLanguage(q), typed)};
  if (EntryMatches(*q.Entry, result.YourAnswer, q.AnswerSide(), true)) {
    q.Outcome = Outcome::Right;
    ++right_;
    return result;
  }
  // An answer that another entry accepts counts right, yet the question stays among the wrong answers.
  q.Outcome = Outcome::Wrong;
  if (AcceptedElsewhere(q, result.YourAnswer, progress)) {
    ++right_;
    result.Verdict = Verdict::RightElsewhere;
  } else {
    ++wrong_;
    result.Verdict = Verdict::Wrong;
  }
  return result;
}

AnswerResult TestSession::CheckChoice(const std::vector<bool>& ticked) {
  if (AtEnd()) return {};
  Question& q = *questions_[static_cast<std::size_t>(current_)];
  ++answered_;
  AnswerResult result = ChoiceAnswer(q, ticked);
  if (result.Verdict == Verdict::Right) {
    q.Outcome = Outcome::Right;
    ++right_;
  } else {
    q.Outcome = Outcome::Wrong;
    ++wrong_;
  }
  return result;
}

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

bool TestSession::AcceptedElsewhere(const Question& q, std::string_view answer,
                                    const SearchProgressCallback& progress) {
  if (!elsewhere_) {
    QuestionTextIndex index;
    std::vector<const Question*> asked;
    std::unordered_map<const Question*, std::vector<TextList>> found;
    for (const auto& typed : questions_) {
      if (typed->Mode != AnswerMode::Typed) continue;
      index.Add(static_cast<int>(asked.size()), typed->QuestionSide(), typed->QuestionText);
      asked.push_back(typed.get());
      found[typed.get()];
    }
    WalkPairEntries(
        index,
        [&](const Entry& entry, int number) {
          const Question* typed = asked[static_cast<std::size_t>(number)];
          found[typed].push_back(entry.Expressions(typed->AnswerSide()).ToList());
        },
        [&progress](const SearchProgress& walk) {
          if (progress) progress(walk);
          return true;
        });
    elsewhere_ = std::move(found);
  }
  const auto entries = elsewhere_->find(&q);
  if (entries == elsewhere_->end()) return false;
  for (const TextList& lines : entries->second)
    for (const std::string& line : lines)
      if (MatchExpression(answer, line)) return true;
  return false;
}

std::string TestSession::SolutionText(const Question& q, int side) const {
  const LanguageRegistry& reg = *context_.Languages;
  const Language* language = side == 1 ? reg.Language1 : reg.Language2;
  const AlphabetOrder order(language ? std::string_view(language->Alphabet) : kDefaultAlphabet);
  TextList variants;
  q.Entry->AllVariants(side, order, variants, kSolutionLimit + 1);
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
  if (answered_ == 0) return {};
  return {text(TextId::TestSummaryAnswers) + " " + std::to_string(answered_),
          text(TextId::TestSummaryRight) + " " + std::to_string(right_) + " (" +
              Percent(right_, answered_, decimalSeparator) + "%)",
          text(TextId::TestSummaryWrong) + " " + std::to_string(wrong_) + " (" +
              Percent(wrong_, answered_, decimalSeparator) + "%)"};
}

bool TestSession::SaveWrongAnswers(const fs::path& path) const {
  RefList refs;
  for (const auto& q : questions_)
    if (q->Outcome == Outcome::Wrong) RefFromEntry(*q->Entry, refs);
  return WriteRefList(refs, path);
}

bool TestSession::SaveQuestionList(const fs::path& path) const {
  RefList refs;
  for (const Entry& entry : questionEntries_) RefFromEntry(entry, refs);
  return WriteRefList(refs, path);
}

}  // namespace nalo
