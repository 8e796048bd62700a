// A crate directory whose manifest depends on the umbrella crate, named by
// CARGO_MANIFEST_DIR while a test runs, so the framework path resolves to
// `::zent::reflect`: distinct from the default `zent_reflect`, which shows
// that generated code took the resolved path.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace zent::testing {

class FrameworkCrate {
 public:
  FrameworkCrate() {
    if (const char* before = std::getenv("CARGO_MANIFEST_DIR")) before_ = before;
    char name[] = "/tmp/zent_framework_XXXXXX";
    if (!mkdtemp(name)) std::abort();
    dir_ = name;
    std::string manifest = dir_ + "/Cargo.toml";
    FILE* f = std::fopen(manifest.c_str(), "wb");
    if (!f) std::abort();
    std::fputs("[dependencies]\nzent = \"1\"\n", f);
    std::fclose(f);
    setenv("CARGO_MANIFEST_DIR", dir_.c_str(), 1);
  }
  FrameworkCrate(const FrameworkCrate&) = delete;
  FrameworkCrate& operator=(const FrameworkCrate&) = delete;
  ~FrameworkCrate() {
    if (before_)
      setenv("CARGO_MANIFEST_DIR", before_->c_str(), 1);
    else
      unsetenv("CARGO_MANIFEST_DIR");
    std::remove((dir_ + "/Cargo.toml").c_str());
    rmdir(dir_.c_str());
  }

 private:
  std::string dir_;
  std::optional<std::string> before_;
};

}  // namespace zent::testing
