// A reader-writer lock whose writer can become a reader without letting
// another writer in between, which the standard library's shared_mutex
// cannot do. Waiting writers hold back new readers, so a steady stream of
// readers cannot starve a writer.
//
// Guards release on scope exit, also when an exception unwinds through them;
// a holder that failed leaves the lock as usable as one that returned.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace zent::macro_utils {

class RwLock {
 public:
  RwLock() = default;
  RwLock(const RwLock&) = delete;
  RwLock& operator=(const RwLock&) = delete;

  void lock_shared();
  void unlock_shared();
  void lock();
  void unlock();
  // The writer becomes one reader in a single step.
  void downgrade();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  uint32_t readers_ = 0;
  uint32_t writers_waiting_ = 0;
  bool writer_ = false;
};

class ReadGuard {
 public:
  explicit ReadGuard(RwLock& lock) : lock_(&lock) { lock.lock_shared(); }
  ReadGuard(const ReadGuard&) = delete;
  ReadGuard& operator=(const ReadGuard&) = delete;
  ReadGuard(ReadGuard&& other) noexcept : lock_(other.lock_) { other.lock_ = nullptr; }
  ~ReadGuard() { release(); }

  void release() {
    if (lock_) lock_->unlock_shared();
    lock_ = nullptr;
  }

 private:
  friend class WriteGuard;
  struct Adopt {};
  ReadGuard(RwLock& lock, Adopt) : lock_(&lock) {}
  RwLock* lock_;
};

class WriteGuard {
 public:
  explicit WriteGuard(RwLock& lock) : lock_(&lock) { lock.lock(); }
  WriteGuard(const WriteGuard&) = delete;
  WriteGuard& operator=(const WriteGuard&) = delete;
  ~WriteGuard() {
    if (lock_) lock_->unlock();
  }

  // Gives up writing but keeps reading; this guard no longer holds anything.
  ReadGuard downgrade() && {
    RwLock* lock = lock_;
    lock_ = nullptr;
    lock->downgrade();
    return ReadGuard(*lock, ReadGuard::Adopt{});
  }

 private:
  RwLock* lock_;
};

}  // namespace zent::macro_utils
