// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A program folder with a table of 20,000 entries and a review log of 1,000,000 reviews over the two directions
// of each (generated when made, which takes a while), for the benchmarks of spaced repetition.

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "GeneratedTable.h"
#include "core/review/ReviewLog.h"

namespace nalo::bench {

constexpr std::size_t kEntries = 20'000;
constexpr int kReviewsPerDirection = 25;  // 20,000 entries x 2 sides x 25 = 1,000,000 reviews
constexpr int kToday = 20'500;
constexpr const char* kTable = "words.dat";

struct ReviewFolder {
  BenchFolder folder;
  std::vector<EntryKey> entries;

  ReviewFolder() {
    if (!folder.WriteTable(kTable, kEntries)) std::abort();
    EntryMaker maker(7);  // the table's entries again, for their identifiers
    for (std::size_t i = 0; i < kEntries; ++i) entries.push_back(EntryKey::Of(maker.Next()));
    WriteLog();
  }
  ProgramState& State() { return folder.State(); }
  ReviewPair Pair() { return ReviewPair::Of(*State().Languages.Language1, *State().Languages.Language2); }
  std::filesystem::path LogPath() const { return folder.Folder() / ReviewLog::kFileName; }

  // Each direction: 25 reviews over up to three years that end somewhere in the last year and a half, mostly
  // right, so that a part of them is due today.
  void WriteLog() {
    ReviewLog log(LogPath(), ReviewLog::Access::Write);
    std::mt19937 random(11);
    std::vector<ReviewAnswer> answers;
    for (const EntryKey& entry : entries) {
      for (const int side : {1, 2}) {
        const int end = kToday - static_cast<int>(random() % 550);
        std::vector<int> days;
        for (int i = 0; i < kReviewsPerDirection; ++i) days.push_back(end - static_cast<int>(random() % 1000));
        std::sort(days.begin(), days.end());
        for (const int day : days) {
          ReviewAnswer answer;
          answer.Entry = entry;
          answer.Side = side;
          answer.Day = day;
          answer.Time = UtcTime(std::chrono::days(day) + std::chrono::hours(12));
          const unsigned roll = random() % 10;
          answer.Grade = roll == 0 ? Grade::Again : roll == 1 ? Grade::Hard : roll == 2 ? Grade::Easy : Grade::Good;
          answer.Verdict = answer.Grade == Grade::Again ? VerdictKind::Wrong : VerdictKind::Right;
          answer.AnswerMs = 2000 + static_cast<int>(random() % 5000);
          answers.push_back(answer);
        }
      }
      if (answers.size() >= 50'000) {
        if (!log.RecordAll(Pair(), answers)) std::abort();
        answers.clear();
      }
    }
    if (!log.RecordAll(Pair(), answers)) std::abort();
  }
};

}  // namespace nalo::bench
