/*
 * Spells a path under `::core` as tokens, one identifier per segment: `any::Any` is cut at its
 * `::` and comes out as `::core::any::Any`.
 */
#include "macro_utils/fq_std.hpp"

namespace zent::macro_utils {

void append_core_path(syntax::TokenStream& out, std::string_view path) {
  out.op("::");
  out.ident("core");
  size_t start = 0;
  while (start <= path.size()) {
    size_t sep = path.find("::", start);
    std::string_view segment = path.substr(start, sep == std::string_view::npos ? std::string_view::npos : sep - start);
    out.op("::");
    out.ident(segment);
    if (sep == std::string_view::npos) break;
    start = sep + 2;
  }
}

}  // namespace zent::macro_utils
