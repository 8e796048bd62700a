/*
 * Works out the tokens by which generated code names a crate, from the manifest in
 * CARGO_MANIFEST_DIR. shared_with takes the file's modification time, then visits the cached
 * manifest under a read lock, or first reads, parses and stores a new one. The visitor calls
 * get_path, which searches `dependencies`, then `dev-dependencies`, then falls back to the crate's
 * own name; try_parse_str turns the chosen text into tokens. A failed read or parse throws before
 * the cache is touched, so an older entry stays as it was.
 */
#include "macro_utils/zent_manifest.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "macro_utils/manifest_toml.hpp"
#include "macro_utils/panic.hpp"
#include "macro_utils/rw_lock.hpp"
#include "syntax/parse/error.hpp"
#include "syntax/parse/parse_stream.hpp"
#include "syntax/support/vec.hpp"
#include "syntax/tokens/lexer.hpp"

namespace zent::macro_utils {

struct ZentManifest::Document {
  std::string source;
  ManifestTablePtr table;
};

namespace {

// Relaxed order is enough, since the count guards no other data.
std::atomic<uint64_t> manifest_reads{0};

// One entry per manifest path. A crate build sees one or two paths, so a
// vector beats any map.
struct Entry {
  std::string path;
  ZentManifest manifest;
};

struct Cache {
  RwLock lock;
  syntax::Vec<Entry> entries;

  // Call with the lock held and drop the pointer before releasing it: it leads into the vector,
  // where a later push_back may move the entries.
  const ZentManifest* find(const std::string& path) const {
    for (const Entry& e : entries)
      if (e.path == path) return &e.manifest;
    return nullptr;
  }
};

// Leaked on purpose: no destructor may run when the library is unloaded.
Cache& manifests() {
  static Cache* cache = new Cache;
  return *cache;
}

// Length of the invalid sequence at the start of `s` (which is not empty),
// or 0 when a valid character starts there. An invalid sequence is the
// longest prefix that could still have begun a valid character, or one byte.
size_t utf8_error_len(std::string_view s, size_t* valid_len) {
  // Plain char may be signed, which would make bytes from 0x80 up compare as negative.
  auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char lead = byte(0);
  if (lead < 0x80) {
    *valid_len = 1;
    return 0;
  }
  size_t need;
  unsigned char lo = 0x80, hi = 0xBF;
  // Lead bytes 0x80 to 0xC1 and 0xF5 to 0xFF match no branch and count as one invalid byte each.
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2;
    // Only the second byte has a narrowed range. After 0xE0 it starts at 0xA0, because lower
    // values would encode a character that fits in two bytes.
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;  // beyond U+10FFFF
  } else {
    return 1;
  }
  size_t i = 1;
  // For E2 82 41 the loop accepts 82 and stops at 41, returning 2: the first two bytes are one
  // invalid sequence and 41 is examined afresh. Input that ends early returns the bytes it had.
  for (; i <= need; ++i) {
    if (i >= s.size()) return i;
    unsigned char b = byte(i);
    if (i == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF)) return i;
  }
  *valid_len = i;
  return 0;
}

bool is_utf8(std::string_view s) {
  while (!s.empty()) {
    size_t len = 0;
    // When the result is 0, `len` is at least 1, so the loop always advances.
    if (utf8_error_len(s, &len) != 0) return false;
    s.remove_prefix(len);
  }
  return true;
}

// A path as Rust displays it: invalid UTF-8 becomes U+FFFD.
std::string display(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  while (!path.empty()) {
    size_t len = 0;
    if (size_t bad = utf8_error_len(path, &len)) {
      // One replacement character stands for the whole invalid sequence, not for each of its
      // bytes.
      out += "\xEF\xBF\xBD";
      path.remove_prefix(bad);
    } else {
      out.append(path.substr(0, len));
      path.remove_prefix(len);
    }
  }
  return out;
}

// strerror_r comes in a GNU and an XSI flavour; accept either.
[[maybe_unused]] const char* strerror_text(int rc, const char* buffer) { return rc == 0 ? buffer : ""; }
// The return type of strerror_r selects the overload. The GNU flavour may return a string outside
// the buffer, so its pointer is the one to use.
[[maybe_unused]] const char* strerror_text(const char* text, const char*) { return text; }

std::string_view error_kind(int code) {
  switch (code) {
    case E2BIG: return "ArgumentListTooLong";
    case EADDRINUSE: return "AddrInUse";
    case EADDRNOTAVAIL: return "AddrNotAvailable";
    case EBUSY: return "ResourceBusy";
    case ECONNABORTED: return "ConnectionAborted";
    case ECONNREFUSED: return "ConnectionRefused";
    case ECONNRESET: return "ConnectionReset";
    case EDEADLK: return "Deadlock";
    case EDQUOT: return "QuotaExceeded";
    case EEXIST: return "AlreadyExists";
    case EFBIG: return "FileTooLarge";
    case EHOSTUNREACH: return "HostUnreachable";
    case EINTR: return "Interrupted";
    case EINVAL: return "InvalidInput";
    case EISDIR: return "IsADirectory";
    case ELOOP: return "FilesystemLoop";
    case ENOENT: return "NotFound";
    case ENOMEM: return "OutOfMemory";
    case ENOSPC: return "StorageFull";
    case ENOSYS: return "Unsupported";
    case EOPNOTSUPP: return "Unsupported";
    case EMLINK: return "TooManyLinks";
    case ENAMETOOLONG: return "InvalidFilename";
    case ENETDOWN: return "NetworkDown";
    case ENETUNREACH: return "NetworkUnreachable";
    case ENOTCONN: return "NotConnected";
    case ENOTDIR: return "NotADirectory";
    case ENOTEMPTY: return "DirectoryNotEmpty";
    case EPIPE: return "BrokenPipe";
    case EROFS: return "ReadOnlyFilesystem";
    case ESPIPE: return "NotSeekable";
    case ESTALE: return "StaleNetworkFileHandle";
    case ETIMEDOUT: return "TimedOut";
    case ETXTBSY: return "ExecutableFileBusy";
    case EXDEV: return "CrossesDevices";
    case EINPROGRESS: return "InProgress";
    case EACCES:
    case EPERM: return "PermissionDenied";
    // On Linux EWOULDBLOCK has the same value, so a case of its own would be a duplicate label.
    case EAGAIN: return "WouldBlock";
    default: return "Uncategorized";
  }
}

bool read_file(const std::string& path, std::string& out) {
  int fd;
  // A signal can interrupt the call before it opens anything, so EINTR means try again.
  do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  struct stat st;
  // The size is only a hint for reserving; the loop below reads until end of file, whatever the
  // size was.
  if (::fstat(fd, &st) == 0 && st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
  char buffer[16384];
  bool ok = true;
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // Opening a directory succeeds on Linux and fails only here. On failure `out` keeps what was
    // read so far, so callers must check the result; leaving by break still closes the descriptor.
    if (n < 0) ok = false;
    if (n <= 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return ok;
}

// A path segment's identifier: any non-keyword, and the few keywords that
// may begin or make up a path.
bool is_segment_ident(syntax::Cursor c) {
  if (!c.is_ident()) return false;
  std::string_view t = c.text();
  // A raw identifier passes whatever word it wraps.
  if (syntax::is_raw_ident(t) || !syntax::is_keyword(t)) return true;
  return t == "super" || t == "self" || t == "Self" || t == "crate" || t == "try";
}

syntax::TokenStream relative_path(std::string_view name) {
  return ZentManifest::parse_str(name, PathKind::Path);
}

// The path a dependency table gives for the crate: its own name when listed
// directly, through the umbrella crate when only that is listed.
std::optional<syntax::TokenStream> search_dependency_table(const ManifestTable& manifest, std::string_view table,
                                                           std::string_view name, std::string_view replaced) {
  // The manifest is searched for the name as written, since keys may hold hyphens, while the
  // tokens come from `replaced`, since identifiers may not.
  switch (find_dependency(manifest, table, name, "zent")) {
    case DependencyListing::Absent:
      return std::nullopt;
    case DependencyListing::Direct:
      return relative_path(replaced);
    case DependencyListing::ThroughUmbrella:
      break;
  }
  syntax::TokenStream path = ZentManifest::parse_str("::zent", PathKind::Path);
  constexpr std::string_view kPrefix = "zent_";
  // `zent_reflect` becomes `::zent::reflect`; a name without the prefix yields `::zent` alone.
  if (replaced.substr(0, kPrefix.size()) == kPrefix) {
    path.op("::");
    path.append(ZentManifest::parse_str(replaced.substr(kPrefix.size()), PathKind::Segment));
  }
  return path;
}

std::string replace_hyphens(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c == '-') c = '_';
  return out;
}

}  // namespace

std::string io_error_debug(int code) {
  char buffer[256];
  buffer[0] = '\0';
  const char* message = strerror_text(strerror_r(code, buffer, sizeof buffer), buffer);
  std::string out = "Os { code: " + std::to_string(code) + ", kind: ";
  out += error_kind(code);
  out += ", message: \"";
  for (const char* p = message; *p; ++p) {
    // Quotes and backslashes are escaped so that the message stays one quoted string.
    if (*p == '"' || *p == '\\') out += '\\';
    out += *p;
  }
  out += "\" }";
  return out;
}

ZentManifest::ZentManifest(Document* document, ModifiedTime modified_time)
    : document_(document), modified_time_(modified_time) {}
// The source is left with a null document: its destructor then deletes nothing, but it must not be
// asked for paths.
ZentManifest::ZentManifest(ZentManifest&& other) noexcept
    : document_(other.document_), modified_time_(other.modified_time_) {
  other.document_ = nullptr;
}
ZentManifest& ZentManifest::operator=(ZentManifest&& other) noexcept {
  // Without this test, assigning a manifest to itself would delete the document it goes on to use.
  if (this != &other) {
    delete document_;
    document_ = other.document_;
    modified_time_ = other.modified_time_;
    other.document_ = nullptr;
  }
  return *this;
}
ZentManifest::~ZentManifest() { delete document_; }

std::string ZentManifest::get_manifest_path() {
  const char* dir = std::getenv("CARGO_MANIFEST_DIR");
  if (!dir) zent::panic("CARGO_MANIFEST_DIR is not defined.");
  std::string path = dir;
  // `/a` and `/a/` give the same path and so share one cache entry. An empty variable gives the
  // relative `Cargo.toml`, not one at the root.
  if (!path.empty() && path.back() != '/') path += '/';
  path += "Cargo.toml";
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) zent::panic("Cargo manifest does not exist at path " + display(path));
  return path;
}

ModifiedTimeResult ZentManifest::get_manifest_modified_time(const std::string& path) {
  struct stat st;
  // This can fail even after get_manifest_path succeeded, if the file vanishes in between.
  if (::stat(path.c_str(), &st) != 0) return {{}, errno};
  return {{static_cast<int64_t>(st.st_mtim.tv_sec), static_cast<int64_t>(st.st_mtim.tv_nsec)}, 0};
}

ModifiedTime ZentManifest::expect_modified_time(const ModifiedTimeResult& result) {
  if (result.error != 0) zent::panic("The Cargo.toml should have a modified time: " + io_error_debug(result.error));
  return result.time;
}

ZentManifest::Document* ZentManifest::read_manifest(const std::string& path) {
  manifest_reads.fetch_add(1, std::memory_order_relaxed);
  // Held by unique_ptr until the end, so a panic on the way frees the document.
  auto document = std::make_unique<Document>();
  if (!read_file(path, document->source) || !is_utf8(document->source))
    zent::panic("Unable to read cargo manifest: " + display(path));
  document->table = parse_manifest_toml(document->source, path);
  if (!document->table) zent::panic("Failed to parse cargo manifest: " + display(path));
  return document.release();
}

void ZentManifest::shared_with(Visitor visit, void* context) {
  std::string path = get_manifest_path();
  // The time is taken before the file is read. If the file changes in between, the new content is
  // stored under the old time, and the next call sees a mismatch and reads again.
  ModifiedTime time = expect_modified_time(get_manifest_modified_time(path));
  Cache& cache = manifests();
  {
    ReadGuard reading(cache.lock);
    const ZentManifest* found = cache.find(path);
    if (found && found->modified_time_ == time) {
      visit(context, *found);
      return;
    }
  }
  // Parse with no lock held; racing threads may each parse and insert, the
  // later entry replacing the earlier, and each reads its own entry below.
  ZentManifest fresh(read_manifest(path), time);
  WriteGuard writing(cache.lock);
  bool replaced = false;
  // Searched again because another thread may have added the path since the read lock was
  // released; replacing in place keeps one entry per path.
  for (Entry& e : cache.entries) {
    if (e.path == path) {
      // This deletes the old document, which the write lock makes possible: no visitor can still
      // be reading it.
      e.manifest = std::move(fresh);
      replaced = true;
      break;
    }
  }
  if (!replaced) cache.entries.push_back(Entry{path, std::move(fresh)});
  // No other writer gets in between storing and visiting, so the find below cannot return null and
  // its entry cannot move during the visit.
  ReadGuard reading = std::move(writing).downgrade();
  visit(context, *cache.find(path));
}

std::optional<syntax::TokenStream> ZentManifest::maybe_get_path(std::string_view name) const {
  std::string replaced = replace_hyphens(name);
  const ManifestTable& manifest = *document_->table;
  // The first table wins even with a weaker match: the umbrella in `dependencies` beats the crate
  // itself in `dev-dependencies`.
  if (auto path = search_dependency_table(manifest, "dependencies", name, replaced)) return path;
  return search_dependency_table(manifest, "dev-dependencies", name, replaced);
}

syntax::TokenStream ZentManifest::get_path(std::string_view name) const {
  if (auto path = maybe_get_path(name)) return std::move(*path);
  // A crate listed nowhere is still named: `foo-bar` gives `foo_bar`.
  return relative_path(replace_hyphens(name));
}

std::optional<syntax::TokenStream> ZentManifest::try_parse_str(std::string_view text, PathKind kind) {
  syntax::TokenStream tokens;
  try {
    tokens = syntax::lex(text);  // without a source map: call-site spans
  } catch (const syntax::Error&) {
    return std::nullopt;
  }
  syntax::TokenStream out;
  syntax::Cursor c = tokens.begin();
  if (kind == PathKind::Path && c.is_op("::")) {
    out.op("::");
    c = c.advance(2);
  }
  for (;;) {
    // A segment must follow every `::`, so empty text and `a::` are refused.
    if (!is_segment_ident(c)) return std::nullopt;
    out.ident(c.text());
    c = c.next();
    if (kind == PathKind::Segment || !c.is_op("::")) break;
    out.op("::");
    c = c.advance(2);
  }
  // Leftover tokens refuse the text: `a b` as either kind, and `a::b` as a Segment, where the loop
  // stops after `a`.
  if (!c.eof()) return std::nullopt;
  return out;
}

syntax::TokenStream ZentManifest::parse_str(std::string_view text, PathKind kind) {
  if (auto parsed = try_parse_str(text, kind)) return std::move(*parsed);
  // The wording is that of Rust's own panic for unwrapping a None.
  zent::panic("called `Option::unwrap()` on a `None` value");
}

syntax::TokenStream get_zent_reflect_path() {
  return ZentManifest::shared([](const ZentManifest& manifest) { return manifest.get_path("zent_reflect"); });
}

namespace detail {
uint64_t manifest_read_count() { return manifest_reads.load(std::memory_order_relaxed); }
}  // namespace detail

}  // namespace zent::macro_utils
