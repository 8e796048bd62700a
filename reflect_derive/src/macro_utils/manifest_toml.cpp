/*
 * Keeps a parsed TOML document behind an opaque type and tells whether one of its top-level tables
 * has a crate, or else its umbrella crate, as a key.
 */
#include "macro_utils/manifest_toml.hpp"

#include <toml++/toml.h>

namespace zent::macro_utils {

struct ManifestTable {
  toml::table root;
};

// Deleting needs the complete type, which only this side of the header has.
void ManifestTableDeleter::operator()(ManifestTable* table) const noexcept { delete table; }

ManifestTablePtr parse_manifest_toml(std::string_view source, std::string_view path) {
  ManifestTablePtr table(new ManifestTable);
  try {
    table->root = toml::parse(source, path);
  } catch (const toml::parse_error&) {
    return nullptr;
  }
  return table;
}

DependencyListing find_dependency(const ManifestTable& manifest, std::string_view table, std::string_view name,
                                  std::string_view umbrella) {
  const toml::node* item = manifest.root.get(table);
  // Standard and inline tables alike.
  const toml::table* dependencies = item ? item->as_table() : nullptr;
  if (!dependencies) return DependencyListing::Absent;
  // The crate's own name is tested first, so a table listing both names yields Direct.
  if (dependencies->contains(name)) return DependencyListing::Direct;
  if (dependencies->contains(umbrella)) return DependencyListing::ThroughUmbrella;
  return DependencyListing::Absent;
}

}  // namespace zent::macro_utils
