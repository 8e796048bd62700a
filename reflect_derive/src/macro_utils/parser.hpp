// Comma-separated attribute lists driven by an item parser. The first failing
// item ends the list, so later items are never examined.
#pragma once

#include <string_view>

#include "syntax/parse/parse_stream.hpp"

namespace zent::macro_utils {

// Parses `item (sep item)* sep?` until the stream is empty. `item` consumes
// one item or throws; a missing separator is "expected `,`" at the token that
// follows the item.
template <class F>
void parse_terminated(syntax::ParseStream& input, std::string_view separator, F&& item) {
  while (!input.is_empty()) {
    item(input);
    if (input.is_empty()) return;
    input.parse_punct(separator);
  }
}

}  // namespace zent::macro_utils
