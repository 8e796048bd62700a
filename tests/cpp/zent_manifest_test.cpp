/*
 * Checks how the path of the framework crate is found from the Cargo.toml in CARGO_MANIFEST_DIR,
 * how that manifest is cached, and which panic each fault gives. A CrateDir supplies the directory
 * and manifest, `resolved` runs the lookup and prints the tokens, and `panic_of` turns a panic
 * into its message. The environment variable and the read counter belong to the whole process, so
 * the caching tests compare the counter with a value taken earlier. The last two tests drive the
 * reader-writer lock directly with threads.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "macro_utils/panic.hpp"
#include "macro_utils/rw_lock.hpp"
#include "macro_utils/zent_manifest.hpp"
#include "tests/cpp/framework_crate.hpp"

using namespace zent::macro_utils;
using zent::testing::CrateDir;
using zent::syntax::Spacing;
using zent::syntax::TokenKind;
using zent::syntax::TokenStream;

namespace {

// Tokens with their exact spacing: a joint punct is glued to what follows,
// everything else is separated by one space. Any span other than the call
// site shows as `@bits`.
std::string exact(const TokenStream& ts) {
  // For `::zent` the first colon is joint and the second is not, so the result is ":: zent". A
  // joint colon in the wrong place would show as a missing space.
  std::string out;
  for (uint32_t i = 0; i < ts.size(); ++i) {
    const auto& t = ts[i];
    out += ts.text(i);
    // Expected texts contain no `@`, so every comparison also checks that all spans are at the
    // call site.
    if (!t.span.is_call_site()) out += "@" + std::to_string(t.span.bits());
    bool glued = t.kind == TokenKind::Punct && t.spacing() == Spacing::Joint;
    if (!glued && i + 1 < ts.size()) out += ' ';
  }
  return out;
}

// The path `::zent::reflect` in the notation of `exact`.
const char* const kUmbrella = ":: zent :: reflect";

// The message of the panic that `f` ends with, or "" when it returns.
template <class F>
std::string panic_of(F&& f) {
  // Only a Panic is caught; any other exception leaves the function and fails the calling test.
  try {
    f();
  } catch (const zent::Panic& p) {
    return p.message;
  }
  return "";
}

// Takes the public entry, so a call depends on the environment variable, the manifest's time and
// the cache, and it can panic.
std::string resolved() { return exact(get_zent_reflect_path()); }

}  // namespace

TEST(ZentManifest, DependencyTablesDecideThePath) {
  struct Case {
    const char* manifest;
    const char* path;
  };
  // `[dependencies]` is searched before `[dev-dependencies]`, and within a table `zent_reflect`
  // wins over `zent`. A table with either key settles the answer: `zent` there beats
  // `zent_reflect` in the second table, while a table with only `serde` passes the search on. If
  // neither table helps, the crate's own name is the result.
  const Case cases[] = {
      {"[dependencies]\nzent_reflect = \"1\"\n", "zent_reflect"},
      {"[dependencies]\nzent = \"1\"\n", kUmbrella},
      {"[dependencies]\nzent = \"1\"\nzent_reflect = \"1\"\n", "zent_reflect"},
      {"[dependencies]\nzent = \"1\"\n[dev-dependencies]\nzent_reflect = \"1\"\n", kUmbrella},
      {"[dependencies]\nserde = \"1\"\n[dev-dependencies]\nzent_reflect = \"1\"\n", "zent_reflect"},
      {"[dev-dependencies]\nzent = \"1\"\n", kUmbrella},
      {"[dependencies]\nserde = \"1\"\n", "zent_reflect"},
      {"[package]\nname = \"demo\"\n", "zent_reflect"},
      {"", "zent_reflect"},
      // Keys are compared as written: a hyphenated key is some other crate.
      {"[dependencies]\nzent-reflect = \"1\"\n[dev-dependencies]\nzent = \"1\"\n", kUmbrella},
      // Only the key counts, whatever its value says.
      {"[dependencies]\nzent = { version = \"1\", package = \"other\" }\n", kUmbrella},
      {"[dependencies]\nzent.workspace = true\n", kUmbrella},
      {"[dependencies.zent]\nversion = \"1\"\n", kUmbrella},
      {"dependencies = { zent = \"1\" }\n", kUmbrella},
      {"[dependencies]\nreflection = { package = \"zent_reflect\", version = \"1\" }\n", "zent_reflect"},
      // Tables other than the crate's own two are not looked at.
      {"[target.'cfg(unix)'.dependencies]\nzent = \"1\"\n", "zent_reflect"},
      {"[workspace.dependencies]\nzent = \"1\"\n", "zent_reflect"},
      {"[build-dependencies]\nzent = \"1\"\n", "zent_reflect"},
      // A dependency item that is no table has no keys.
      {"dependencies = \"zent\"\n[dev-dependencies]\nzent = \"1\"\n", kUmbrella},
      {"[[dependencies]]\nzent = \"1\"\n", "zent_reflect"},
  };
  for (const Case& c : cases) {
    CrateDir crate(c.manifest);
    EXPECT_EQ(resolved(), c.path) << c.manifest;
  }
}

TEST(ZentManifest, OtherCrateNamesMapHyphensAndTheUmbrellaPrefix) {
  struct Case {
    const char* manifest;
    const char* name;
    const char* path;
  };
  // The lookup uses the name as given, but the resulting path has underscores. In the third case
  // the key `my_crate` does not match `my-crate`, so `zent` in the second table decides. Under the
  // umbrella, `zent-ecs` loses its prefix and becomes the segment `ecs`, while a name without the
  // prefix leaves the umbrella path alone.
  const Case cases[] = {
      {"[dependencies]\nmy-crate = \"1\"\n", "my-crate", "my_crate"},
      {"[dependencies]\nserde = \"1\"\n", "my-crate", "my_crate"},
      {"[dependencies]\nmy_crate = \"1\"\n[dev-dependencies]\nzent = \"1\"\n", "my-crate", ":: zent"},
      {"[dependencies]\nzent = \"1\"\n", "zent-ecs", ":: zent :: ecs"},
      {"[dependencies]\nzent = \"1\"\n", "serde", ":: zent"},
  };
  for (const Case& c : cases) {
    CrateDir crate(c.manifest);
    std::string name = c.name;
    // The string is made inside the callback, so nothing that refers to the manifest is used after
    // `shared` returns.
    std::string got = ZentManifest::shared([&](const ZentManifest& m) { return exact(m.get_path(name)); });
    EXPECT_EQ(got, c.path) << c.manifest << " / " << c.name;
  }
}

TEST(ZentManifest, TryParseStrAcceptsOnlyTheWantedKind) {
  struct Case {
    const char* text;
    PathKind kind;
    const char* tokens;  // nullptr: not of that kind
  };
  // The whole text has to be consumed. A path may start with `::`, whose two colons must touch, so
  // `: :a` is refused, and so is `:::a`. A segment is a single name. `self` and `crate` may be
  // segments, but `fn` and `_` may not. Text that does not lex, such as an unclosed quote, gives
  // an empty result and no exception.
  const Case cases[] = {
      {"zent_reflect", PathKind::Path, "zent_reflect"},
      {"::zent", PathKind::Path, ":: zent"},
      {" a :: b::c ", PathKind::Path, "a :: b :: c"},
      {"self::x", PathKind::Path, "self :: x"},
      {"crate::x", PathKind::Path, "crate :: x"},
      {"r#type", PathKind::Path, "r#type"},
      {"reflect", PathKind::Segment, "reflect"},
      {"::zent", PathKind::Segment, nullptr},
      {"a::b", PathKind::Segment, nullptr},
      {"", PathKind::Path, nullptr},
      {"", PathKind::Segment, nullptr},
      {"a::", PathKind::Path, nullptr},
      {"::", PathKind::Path, nullptr},
      {":::a", PathKind::Path, nullptr},
      {": :a", PathKind::Path, nullptr},
      {"a b", PathKind::Path, nullptr},
      {"a-b", PathKind::Path, nullptr},
      {"fn", PathKind::Path, nullptr},
      {"a::fn", PathKind::Path, nullptr},
      {"_", PathKind::Segment, nullptr},
      {"1a", PathKind::Path, nullptr},
      {"a<T>", PathKind::Path, nullptr},
      {"z\xc3\xabnt::a /* note */", PathKind::Path, "z\xc3\xabnt :: a"},
      {"\"a\"", PathKind::Path, nullptr},
      {"(a)", PathKind::Path, nullptr},
      {"a\"", PathKind::Path, nullptr},
  };
  for (const Case& c : cases) {
    auto parsed = ZentManifest::try_parse_str(c.text, c.kind);
    if (c.tokens) {
      // ASSERT and not EXPECT, because the next line dereferences the optional.
      ASSERT_TRUE(parsed.has_value()) << c.text;
      EXPECT_EQ(exact(*parsed), c.tokens) << c.text;
    } else {
      EXPECT_FALSE(parsed.has_value()) << c.text;
    }
  }
  // `parse_str` accepts the same texts but panics where `try_parse_str` returns an empty optional.
  EXPECT_EQ(panic_of([] { ZentManifest::parse_str("a b", PathKind::Path); }),
            "called `Option::unwrap()` on a `None` value");
}

TEST(ZentManifest, ReadsAgainOnlyWhenTheModifiedTimeChanges) {
  CrateDir crate("[dependencies]\nzent = \"1\"\n");
  // Pins the time to a known value so that the later write can reuse exactly the same one.
  crate.touch(1'000'000'000);
  uint64_t reads = detail::manifest_read_count();
  EXPECT_EQ(resolved(), kUmbrella);
  EXPECT_EQ(resolved(), kUmbrella);
  // Two calls, one read: the second was answered from the cache.
  EXPECT_EQ(detail::manifest_read_count(), reads + 1);

  // New contents under the same time stay unseen: the time is the only test.
  crate.write("[dependencies]\nzent_reflect = \"1\"\n", 1'000'000'000);
  EXPECT_EQ(resolved(), kUmbrella);
  EXPECT_EQ(detail::manifest_read_count(), reads + 1);

  // One nanosecond later counts as changed, and so does going back in time.
  crate.touch(1'000'000'000, 1);
  // `touch` changes only the time, so the new path comes from the contents written before it,
  // which are read only now.
  EXPECT_EQ(resolved(), "zent_reflect");
  EXPECT_EQ(detail::manifest_read_count(), reads + 2);
  crate.write("[dependencies]\nzent = \"1\"\n", 900'000'000);
  EXPECT_EQ(resolved(), kUmbrella);
  EXPECT_EQ(resolved(), kUmbrella);
  EXPECT_EQ(detail::manifest_read_count(), reads + 3);
}

TEST(ZentManifest, ManifestDirectoryWithTrailingSlashAndSymlinkedManifest) {
  // Made without contents, which leaves the manifest's name free for the symbolic link below.
  CrateDir crate;
  std::string target = crate.dir() + "/real.toml";
  FILE* f = std::fopen(target.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("[dependencies]\nzent = \"1\"\n", f);
  std::fclose(f);
  // The link text is relative, so it is resolved from the directory that holds the link.
  ASSERT_EQ(symlink("real.toml", crate.manifest().c_str()), 0);
  std::string slashed = crate.dir() + "/";
  setenv("CARGO_MANIFEST_DIR", slashed.c_str(), 1);
  // The trailing slash must not be doubled when "Cargo.toml" is appended; the result equals the
  // path without it.
  EXPECT_EQ(ZentManifest::get_manifest_path(), crate.manifest());
  EXPECT_EQ(resolved(), kUmbrella);

  // The link's target is what is dated.
  uint64_t reads = detail::manifest_read_count();
  timespec times[2] = {{5, 0}, {5, 0}};
  // Sets both access and modification time to 5 seconds after the epoch, on the target and not
  // through the link. The next call must notice this although the link itself is unchanged.
  ASSERT_EQ(utimensat(AT_FDCWD, target.c_str(), times, 0), 0);
  EXPECT_EQ(ZentManifest::get_manifest_modified_time(crate.manifest()).time, (ModifiedTime{5, 0}));
  EXPECT_EQ(resolved(), kUmbrella);
  EXPECT_EQ(detail::manifest_read_count(), reads + 1);
}

TEST(ZentManifest, EnvironmentFaultsPanicWithTheirMessages) {
  CrateDir crate;
  unsetenv("CARGO_MANIFEST_DIR");
  EXPECT_EQ(panic_of(resolved), "CARGO_MANIFEST_DIR is not defined.");

  setenv("CARGO_MANIFEST_DIR", crate.dir().c_str(), 1);
  EXPECT_EQ(panic_of(resolved), "Cargo manifest does not exist at path " + crate.manifest());
  // A dangling link counts as a missing manifest, since the existence check follows it to the
  // target.
  ASSERT_EQ(symlink("missing.toml", crate.manifest().c_str()), 0);
  EXPECT_EQ(panic_of(resolved), "Cargo manifest does not exist at path " + crate.manifest());
  ASSERT_EQ(unlink(crate.manifest().c_str()), 0);

  // The file can vanish between the existence check and the dating.
  ModifiedTimeResult missing = ZentManifest::get_manifest_modified_time(crate.manifest());
  EXPECT_EQ(missing.error, ENOENT);
  EXPECT_EQ(panic_of([&] { ZentManifest::expect_modified_time(missing); }),
            "The Cargo.toml should have a modified time: "
            "Os { code: 2, kind: NotFound, message: \"No such file or directory\" }");

  // A directory in the manifest's place exists and has a modified time, so the fault shows up only
  // when it is read.
  ASSERT_EQ(mkdir(crate.manifest().c_str(), 0755), 0);
  EXPECT_EQ(panic_of(resolved), "Unable to read cargo manifest: " + crate.manifest());
  ASSERT_EQ(rmdir(crate.manifest().c_str()), 0);

  // Three kinds of invalid UTF-8: a byte that never occurs, an encoded surrogate, and a three-byte
  // sequence cut short. They are reported as a failed read, before any TOML parsing.
  for (const char* bad : {"name = \"\xff\"\n", "name = \"\xed\xa0\x80\"\n", "name = \"\xe2\x82\"\n"}) {
    crate.write(bad);
    EXPECT_EQ(panic_of(resolved), "Unable to read cargo manifest: " + crate.manifest()) << bad;
  }

  crate.write("[dependencies\nzent = \"1\"\n");
  EXPECT_EQ(panic_of(resolved), "Failed to parse cargo manifest: " + crate.manifest());
  // TOML forbids defining a key twice, so this well-formed looking table is a parse error.
  crate.write("[dependencies]\nzent = \"1\"\nzent = \"2\"\n");
  EXPECT_EQ(panic_of(resolved), "Failed to parse cargo manifest: " + crate.manifest());
}

// An invalid subpart is the longest start of a valid sequence. `e2 82` before `z` could have been
// completed, so the two bytes give one mark. After `e0` only `a0` to `bf` may follow, so in `e0 9f
// bf` each byte stands alone and gives three.
TEST(ZentManifest, PathsInMessagesShowInvalidUtf8AsReplacementCharacters) {
  // Each maximal invalid subpart becomes one U+FFFD (written "?" here); the
  // edges of every range of the encoding on either side.
  const std::pair<const char*, const char*> names[] = {
      {"a\xff\xe2\x82z", "a??z"},
      {"\x7f\xc2\x80\xdf\xbf", "\x7f\xc2\x80\xdf\xbf"},
      {"\x80\xc1\xbf\xc0\x80", "?????"},
      {"\xe0\xa0\x80\xed\x9f\xbf\xef\xbf\xbf", "\xe0\xa0\x80\xed\x9f\xbf\xef\xbf\xbf"},
      {"\xe0\x9f\xbf", "???"},
      {"\xed\xa0\x80", "???"},
      {"\xe1\xc0", "??"},
      {"\xe1\x80\xc0", "??"},
      {"\xf0\x90\x80\x80\xf4\x8f\xbf\xbf", "\xf0\x90\x80\x80\xf4\x8f\xbf\xbf"},
      {"\xf0\x8f\xbf\xbf", "????"},
      {"\xf4\x90\x80\x80", "????"},
      {"\xf5\x80", "??"},
      {"\xf1\x80\x80z", "?z"},
  };
  CrateDir crate;
  for (const auto& [name, shown] : names) {
    std::string odd = crate.dir() + "/" + name;
    // The directory is created without a manifest, so the lookup ends in the message that prints
    // the path.
    ASSERT_EQ(mkdir(odd.c_str(), 0755), 0) << name;
    setenv("CARGO_MANIFEST_DIR", odd.c_str(), 1);
    std::string expected = crate.dir() + "/";
    // Expands each "?" to the three bytes of U+FFFD, which means that a name in the table cannot
    // contain a real question mark.
    for (const char* c = shown; *c; ++c) expected += *c == '?' ? std::string("\xEF\xBF\xBD") : std::string(1, *c);
    EXPECT_EQ(panic_of(resolved), "Cargo manifest does not exist at path " + expected + "/Cargo.toml") << name;
  }
}

// The numbers and message texts are those of Linux. An errno value without a known kind prints as
// Uncategorized.
TEST(ZentManifest, IoErrorsPrintAsRustDebugsThem) {
  EXPECT_EQ(io_error_debug(EACCES), "Os { code: 13, kind: PermissionDenied, message: \"Permission denied\" }");
  EXPECT_EQ(io_error_debug(ENOTDIR), "Os { code: 20, kind: NotADirectory, message: \"Not a directory\" }");
  EXPECT_EQ(io_error_debug(ELOOP),
            "Os { code: 40, kind: FilesystemLoop, message: \"Too many levels of symbolic links\" }");
  EXPECT_EQ(io_error_debug(9999), "Os { code: 9999, kind: Uncategorized, message: \"Unknown error 9999\" }");
}

TEST(ZentManifest, FailedReadLeavesTheCacheAsItWas) {
  CrateDir crate;
  crate.write("[dependencies]\nzent = \"1\"\n", 2'000'000'000);
  EXPECT_EQ(resolved(), kUmbrella);

  // The later time forces a new read, and the broken table header makes it fail.
  crate.write("[dependencies\n", 2'000'000'001);
  EXPECT_EQ(panic_of(resolved), "Failed to parse cargo manifest: " + crate.manifest());

  // Back to the cached file and time: still the entry from before.
  crate.write("[dependencies]\nzent = \"1\"\n", 2'000'000'000);
  uint64_t reads = detail::manifest_read_count();
  EXPECT_EQ(resolved(), kUmbrella);
  // An unchanged counter shows that the failed attempt neither replaced nor dropped the entry for
  // the earlier time.
  EXPECT_EQ(detail::manifest_read_count(), reads);

  // Nothing cached from the start: the first good call reads, the next not.
  CrateDir fresh("not toml");
  EXPECT_NE(panic_of(resolved), "");
  fresh.write("[dependencies]\nzent_reflect = \"1\"\n", 3'000'000'000);
  // Taken again after the failed call, so that only the reads of the two good calls are counted.
  reads = detail::manifest_read_count();
  EXPECT_EQ(resolved(), "zent_reflect");
  EXPECT_EQ(resolved(), "zent_reflect");
  EXPECT_EQ(detail::manifest_read_count(), reads + 1);
}

TEST(ZentManifest, AThrowingFunctionLeavesTheCacheUsable) {
  CrateDir crate("[dependencies]\nzent = \"1\"\n");
  // The return type is spelled out because the body only throws and would otherwise be deduced as
  // void.
  auto boom = [](const ZentManifest&) -> int { throw zent::Panic{"boom"}; };
  // Once on a miss (under the downgraded lock), once on a hit.
  EXPECT_EQ(panic_of([&] { ZentManifest::shared(boom); }), "boom");
  EXPECT_EQ(panic_of([&] { ZentManifest::shared(boom); }), "boom");
  // A rebuild needs the write lock, so it would hang on a leaked reader.
  crate.touch(4'000'000'000);
  EXPECT_EQ(resolved(), kUmbrella);
}

// Many macro calls resolve while the manifest is rewritten and touched under
// them: every call must see a whole manifest and give the same path.
TEST(ZentManifest, ConcurrentCallsWhileTheManifestChanges) {
  // Both texts lead to the same path, one through `[dependencies]` and the other through
  // `[dev-dependencies]`. An empty or cut-off manifest would give `zent_reflect` or a panic, so
  // any mixture counts as a failure.
  const std::string a = "[dependencies]\nzent = \"1\"\n";
  const std::string b = "# rewritten\n[dev-dependencies]\nzent = { version = \"1\" }\n";
  CrateDir crate(a);
  uint64_t reads = detail::manifest_read_count();

  std::atomic<bool> stop{false};
  std::atomic<int> failures{0};
  std::atomic<uint64_t> calls{0};
  std::vector<std::thread> readers;
  for (int i = 0; i < 8; ++i) {
    readers.emplace_back([&] {
      while (!stop.load()) {
        try {
          if (resolved() != kUmbrella) failures.fetch_add(1);
        } catch (...) {
          failures.fetch_add(1);
        }
        calls.fetch_add(1);
      }
    });
  }
  std::thread writer([&] {
    int64_t second = 1'500'000'000;
    for (int i = 0; !stop.load(); ++i) {
      // Steps run in turns of write, write, touch: `a`, `b`, touch, `b`, `a`, touch. `second++`
      // gives every step a new time, so each one makes the cached entry stale.
      if (i % 3 == 2) {
        crate.touch(second++);
      } else {
        crate.write(i % 2 ? b : a, second++);
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  stop.store(true);
  // All threads are joined before the checks, as they refer to locals of this test.
  writer.join();
  for (auto& t : readers) t.join();

  EXPECT_EQ(failures.load(), 0);
  // These two guard against a test that passes by doing nothing: many calls must have run, and the
  // manifest must have been read at least twice.
  EXPECT_GT(calls.load(), 100u);
  EXPECT_GT(detail::manifest_read_count(), reads + 1);
}

// The writer that downgrades keeps seeing its own value: no other writer gets
// in between. Readers never see a half-done write.
TEST(ManifestRwLock, DowngradeLetsNoWriterIn) {
  RwLock lock;
  // Plain integers on purpose: the lock is the only thing that orders access to them.
  int64_t first = 0, second = 0;  // a writer changes both; readers see them equal
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int w = 1; w <= 4; ++w) {
    threads.emplace_back([&, w] {
      for (int i = 0; i < 2000; ++i) {
        WriteGuard writing(lock);
        // The value names its writer: `i` stays below 2000, so writer 1 uses 100000 to 101999 and
        // writer 2 starts at 200000. A foreign value is therefore always noticed.
        first = w * 100000 + i;
        second = first;
        // Downgrading consumes the write guard, so from here on only `reading` holds the lock.
        ReadGuard reading = std::move(writing).downgrade();
        // Gives the other threads a chance to run while only the read lock is held, which is when
        // a writer could wrongly slip in.
        std::this_thread::yield();
        if (first != w * 100000 + i || second != first) failures.fetch_add(1);
      }
    });
  }
  for (int r = 0; r < 4; ++r) {
    threads.emplace_back([&] {
      for (int i = 0; i < 4000; ++i) {
        ReadGuard reading(lock);
        if (first != second) failures.fetch_add(1);
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(failures.load(), 0);
}

// Readers that wait behind a writer get in once it unlocks without
// downgrading. If they stay stuck, the test fails instead of hanging and
// leaves them their state.
TEST(ManifestRwLock, UnlockLetsWaitingReadersIn) {
  struct State {
    RwLock lock;
    // `waiting` is raised before the lock is requested and `entered` after it is granted, so the
    // difference is the readers still held up.
    std::atomic<int> waiting{0}, entered{0};
  };
  // On the heap, because detached readers may still use it after the test function has returned.
  auto* state = new State;
  // Locked without a guard so that the release below is a plain `unlock` and no downgrade takes
  // part.
  state->lock.lock();
  std::vector<std::thread> readers;
  for (int r = 0; r < 2; ++r) {
    // Captures the pointer by value; a reference to the local variable would dangle once the
    // threads are detached.
    readers.emplace_back([state] {
      state->waiting.fetch_add(1);
      ReadGuard reading(state->lock);
      state->entered.fetch_add(1);
    });
  }
  while (state->waiting.load() < 2) std::this_thread::yield();
  // A reader counts itself just before it asks for the lock, so this pause gives both time to
  // really block.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(state->entered.load(), 0);
  state->lock.unlock();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (state->entered.load() < 2 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (state->entered.load() < 2) {
    // Destroying a joinable thread ends the process, so the threads are detached before FAIL
    // returns. The state is kept for them.
    for (auto& t : readers) t.detach();
    FAIL() << "readers still wait after the writer unlocked";
  }
  // Joined first, since the readers release their guards on the lock inside the state that is
  // deleted next.
  for (auto& t : readers) t.join();
  delete state;
}
