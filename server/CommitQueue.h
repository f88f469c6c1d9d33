// CommitQueue: group commit for a store that syncs its file on every commit. Work handed in while a
// commit is under way waits and goes into the next one, so many callers share one sync of the disk; each
// piece is still applied one after another inside its batch, so limits stay exact.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

template <typename Work>
class CommitQueue {
 public:
  // Queues `work` and returns once a batch holding it was committed: `commitBatch(batch)` runs on one of
  // the waiting callers for everything queued so far. Safe to call from many threads at once.
  template <typename CommitBatch>
  void submit(Work& work, CommitBatch&& commitBatch) {
    Entry entry{&work, false, false, {}};
    std::unique_lock lock(mutex_);
    queue_.push_back(&entry);
    // A caller that finds no commit running commits everything queued so far, its own work among it; the
    // others wait for the commit that takes theirs. The first in the queue when a commit ends leads the
    // next, so exactly the threads that can go on are woken.
    if (committing_) {
      entry.wake.wait(lock, [&] { return entry.done || entry.leads; });
      if (entry.done) return;
    }
    committing_ = true;
    std::vector<Entry*> taken(queue_.begin(), queue_.end());
    queue_.clear();
    lock.unlock();
    std::vector<Work*> batch;
    for (Entry* each : taken) batch.push_back(each->work);
    commitBatch(batch);
    lock.lock();
    for (Entry* each : taken) {
      each->done = true;
      if (each != &entry) each->wake.notify_one();
    }
    if (queue_.empty()) {
      committing_ = false;
    } else {
      queue_.front()->leads = true;
      queue_.front()->wake.notify_one();
    }
  }

 private:
  struct Entry {
    Work* work;
    // Its batch was committed, or it is to commit the next batch itself.
    bool done = false;
    bool leads = false;
    // Each waiter is woken alone: for its answer, or to lead.
    std::condition_variable wake;
  };

  std::mutex mutex_;
  std::deque<Entry*> queue_;
  bool committing_ = false;
};
