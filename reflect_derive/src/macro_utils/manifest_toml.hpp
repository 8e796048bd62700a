// The part of the manifest reader that sees toml++: parsing a manifest and
// asking its dependency tables about a crate. The toml++ headers cost more
// to parse than any other the core includes, so only manifest_toml.cpp
// includes them, and it includes nothing of the syntax tree: the unity build
// can then pair it with light files.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace zent::macro_utils {

// A parsed manifest, defined where toml++ is included.
struct ManifestTable;
struct ManifestTableDeleter {
  void operator()(ManifestTable* table) const noexcept;
};
using ManifestTablePtr = std::unique_ptr<ManifestTable, ManifestTableDeleter>;

// Null when `source` is not TOML. `path` names the file in the parser's
// source positions.
ManifestTablePtr parse_manifest_toml(std::string_view source, std::string_view path);

// How a dependency table lists a crate.
enum class DependencyListing : uint8_t {
  Absent,           // no such table, not a table, or neither name in it
  Direct,           // the crate's own name is a key
  ThroughUmbrella,  // only the umbrella crate's name is
};
DependencyListing find_dependency(const ManifestTable& manifest, std::string_view table, std::string_view name,
                                  std::string_view umbrella);

}  // namespace zent::macro_utils
