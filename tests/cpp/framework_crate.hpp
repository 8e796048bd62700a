// Crate directories under /tmp, named by CARGO_MANIFEST_DIR while a test runs.
// A FrameworkCrate's manifest depends on the umbrella crate, so the framework
// path resolves to `::zent::reflect`: distinct from the default
// `zent_reflect`, which shows that generated code took the resolved path.
#pragma once

#include <fcntl.h>
#include <ftw.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace zent::testing {

// A crate directory of its own; each test takes a fresh one because the
// manifest cache outlives tests. The directory goes away with all it holds.
class CrateDir {
 public:
  CrateDir() {
    if (const char* before = std::getenv("CARGO_MANIFEST_DIR")) before_ = before;
    char name[] = "/tmp/zent_crate_XXXXXX";
    if (!mkdtemp(name)) std::abort();
    dir_ = name;
    setenv("CARGO_MANIFEST_DIR", dir_.c_str(), 1);
  }
  explicit CrateDir(const std::string& contents) : CrateDir() { write(contents); }
  CrateDir(const CrateDir&) = delete;
  CrateDir& operator=(const CrateDir&) = delete;
  ~CrateDir() {
    if (before_) {
      setenv("CARGO_MANIFEST_DIR", before_->c_str(), 1);
    } else {
      unsetenv("CARGO_MANIFEST_DIR");
    }
    if (nftw(dir_.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS) != 0) std::perror(dir_.c_str());
  }

  const std::string& dir() const { return dir_; }
  std::string manifest() const { return dir_ + "/Cargo.toml"; }

  // Replaces the manifest in one step, so a concurrent reader sees either the
  // old file or the new one; `seconds` > 0 sets its modification time first.
  void write(const std::string& contents, int64_t seconds = 0, int64_t nanoseconds = 0) {
    std::string tmp = dir_ + "/Cargo.toml.new";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(contents.data(), 1, contents.size(), f);
    std::fclose(f);
    if (seconds > 0) set_time(tmp, seconds, nanoseconds);
    ASSERT_EQ(std::rename(tmp.c_str(), manifest().c_str()), 0);
  }

  void touch(int64_t seconds, int64_t nanoseconds = 0) { set_time(manifest(), seconds, nanoseconds); }

 private:
  static void set_time(const std::string& path, int64_t seconds, int64_t nanoseconds) {
    timespec times[2] = {{static_cast<time_t>(seconds), static_cast<long>(nanoseconds)},
                         {static_cast<time_t>(seconds), static_cast<long>(nanoseconds)}};
    if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) std::abort();
  }

  static int remove_entry(const char* path, const struct stat*, int, FTW*) { return std::remove(path); }

  std::string dir_;
  std::optional<std::string> before_;
};

class FrameworkCrate : public CrateDir {
 public:
  FrameworkCrate() : CrateDir("[dependencies]\nzent = \"1\"\n") {}
};

}  // namespace zent::testing
