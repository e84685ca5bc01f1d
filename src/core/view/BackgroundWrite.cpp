// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view/BackgroundWrite.h"

#include "core/WriterLock.h"

namespace nalo {
namespace fs = std::filesystem;

// Runs one file write at a time on its own thread and hands the result back through done_. The
// thread compares the file's stamp under the writers' lock, so no writer that honours the lock can
// change the file between check and write. Wait joins before it reads done_, which is why the two
// threads need no mutex.
void BackgroundWrite::Start(fs::path path, std::string bytes, FileStamp expected, fs::path lockFolder,
                            std::chrono::milliseconds lockWait, std::function<void()> finished) {
  static_cast<void>(Wait());
  // Failed stands unless a branch below replaces it; path is copied here because the next
  // statement moves it.
  done_ = {path, Result::Failed, {}};
  thread_ = std::thread([this, path = std::move(path), bytes = std::move(bytes), expected,
                         lockFolder = std::move(lockFolder), lockWait, finished = std::move(finished)] {
    WriterLock writers(lockFolder);
    writers.Wait = lockWait;
    {
      const WriterLockHold hold(writers);
      if (!hold) {
        done_.Outcome = Result::WritersBusy;
      } else if (StampOf(path) != expected) {
        done_.Outcome = Result::ChangedOnDisk;
      } else if (WriteFileWith(path, [&bytes](ByteSink& out) {
                   out.Put(bytes);
                   return true;
                 })) {
        // Taken before the lock goes, so that a later writer's version never counts as the view's own.
        done_.Stamp = StampOf(path);
        done_.Outcome = Result::Written;
      }
    }
    // Called after the lock is released but still on this thread, so finished must not call Wait:
    // the thread would join itself.
    if (finished) finished();
  });
}

std::optional<BackgroundWrite::Done> BackgroundWrite::Wait() {
  if (!thread_.joinable()) return std::nullopt;
  thread_.join();
  return done_;
}

}  // namespace nalo
