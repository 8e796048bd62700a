#include "macro_utils/rw_lock.hpp"

namespace zent::macro_utils {

void RwLock::lock_shared() {
  std::unique_lock<std::mutex> held(mutex_);
  changed_.wait(held, [this] { return !writer_ && writers_waiting_ == 0; });
  ++readers_;
}

void RwLock::unlock_shared() {
  std::lock_guard<std::mutex> held(mutex_);
  // Only a writer can be waiting for the last reader to leave.
  if (--readers_ == 0 && writers_waiting_ != 0) changed_.notify_all();
}

void RwLock::lock() {
  std::unique_lock<std::mutex> held(mutex_);
  ++writers_waiting_;
  changed_.wait(held, [this] { return !writer_ && readers_ == 0; });
  --writers_waiting_;
  writer_ = true;
}

void RwLock::unlock() {
  std::lock_guard<std::mutex> held(mutex_);
  writer_ = false;
  changed_.notify_all();
}

void RwLock::downgrade() {
  std::lock_guard<std::mutex> held(mutex_);
  writer_ = false;
  readers_ = 1;
  // Readers may join only when no other writer waits; either way they and
  // the writers must re-check.
  changed_.notify_all();
}

}  // namespace zent::macro_utils
