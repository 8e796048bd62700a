// The path by which generated code names the runtime reflection crate, found
// in the manifest of the crate being compiled.
//
// A crate that depends on `zent_reflect` names it `zent_reflect`; one that
// depends on the umbrella crate `zent` names it `::zent::reflect`. The parsed
// manifest is kept in a process-wide cache shared by every macro call and
// rebuilt when the file's modification time changes. Every failure here is a
// fault of the build environment and ends the macro call with zent::Panic.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "syntax/tokens/token.hpp"

namespace zent::macro_utils {

// The framework path; every token carries the call-site span.
syntax::TokenStream get_zent_reflect_path();

// What ZentManifest::try_parse_str accepts: a path (an optional leading `::`
// and identifiers separated by `::`) or a single segment (one identifier).
enum class PathKind : uint8_t { Path, Segment };

// A modification time as the operating system reports it. Only ever compared
// for equality: a file set back in time must count as changed too.
struct ModifiedTime {
  int64_t seconds = 0;
  int64_t nanoseconds = 0;
  friend bool operator==(const ModifiedTime& a, const ModifiedTime& b) {
    return a.seconds == b.seconds && a.nanoseconds == b.nanoseconds;
  }
  friend bool operator!=(const ModifiedTime& a, const ModifiedTime& b) { return !(a == b); }
};

// An errno value, shown as Rust shows an operating-system `std::io::Error`
// with `{:?}`: `Os { code: 2, kind: NotFound, message: "No such file or directory" }`.
std::string io_error_debug(int code);

struct ModifiedTimeResult {
  ModifiedTime time;
  int error = 0;  // errno when the time is unavailable, else 0
};

class ZentManifest {
 public:
  // The parsed TOML document together with its source text.
  struct Document;

  // Takes ownership of `document`.
  ZentManifest(Document* document, ModifiedTime modified_time);
  ZentManifest(ZentManifest&&) noexcept;
  ZentManifest& operator=(ZentManifest&&) noexcept;
  ~ZentManifest();

  const Document& document() const { return *document_; }
  ModifiedTime modified_time() const { return modified_time_; }

  // Calls `function(const ZentManifest&)` on the current manifest of the crate
  // and returns its result. The function runs under the cache's read lock, so
  // it must not call back into the cache.
  template <class F>
  static auto shared(F&& function);

  // `$CARGO_MANIFEST_DIR/Cargo.toml`; panics when the variable is unset or
  // nothing exists there.
  static std::string get_manifest_path();
  // The file's modification time, following symbolic links.
  static ModifiedTimeResult get_manifest_modified_time(const std::string& path);
  // The time, or the panic for a manifest without one.
  static ModifiedTime expect_modified_time(const ModifiedTimeResult& result);
  // Reads and parses the file; panics when it cannot be read, is not UTF-8
  // or is not TOML. The caller owns the result.
  static Document* read_manifest(const std::string& path);

  // The path under which the crate `name` is reachable: as found in the
  // dependency tables, else `name` itself with `-` replaced by `_`.
  syntax::TokenStream get_path(std::string_view name) const;
  std::optional<syntax::TokenStream> maybe_get_path(std::string_view name) const;

  // The tokens of `text` if they form exactly the wanted kind, all with the
  // call-site span.
  static std::optional<syntax::TokenStream> try_parse_str(std::string_view text, PathKind kind);
  // As try_parse_str; panics when the text is not of that kind.
  static syntax::TokenStream parse_str(std::string_view text, PathKind kind);

 private:
  using Visitor = void (*)(void* context, const ZentManifest& manifest);
  static void shared_with(Visitor visit, void* context);

  // Owned. A plain pointer keeps <memory> out of the files that resolve the
  // framework's path.
  Document* document_ = nullptr;
  ModifiedTime modified_time_;
};

template <class F>
auto ZentManifest::shared(F&& function) {
  using Result = std::invoke_result_t<F&, const ZentManifest&>;
  if constexpr (std::is_void_v<Result>) {
    auto call = [&](const ZentManifest& manifest) { function(manifest); };
    shared_with([](void* c, const ZentManifest& m) { (*static_cast<decltype(call)*>(c))(m); }, &call);
  } else {
    std::optional<Result> result;
    auto call = [&](const ZentManifest& manifest) { result.emplace(function(manifest)); };
    shared_with([](void* c, const ZentManifest& m) { (*static_cast<decltype(call)*>(c))(m); }, &call);
    return std::move(*result);
  }
}

namespace detail {
// How many times a manifest was read and parsed (attempts, failed ones too).
uint64_t manifest_read_count();
}  // namespace detail

}  // namespace zent::macro_utils
