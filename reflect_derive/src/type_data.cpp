#include "type_data.hpp"

#include "container_attributes.hpp"
#include "macro_utils/parser.hpp"

namespace zent::derive {

TypeDataRegistration TypeDataRegistration::parse(syntax::ParseStream& input) {
  TypeDataRegistration registration;
  registration.path_ = syntax::parse_path(input, syntax::PathStyle::Type);
  registration.reflect_path_ = get_reflect_path(registration.path_);
  if (input.peek_group(syntax::Delimiter::Parenthesis)) {
    syntax::ParseStream content = input.parse_group(syntax::Delimiter::Parenthesis);
    macro_utils::parse_terminated(content, ",", [&](syntax::ParseStream& in) {
      registration.args_.push_back(syntax::parse_expr(in));
    });
  }
  return registration;
}

}  // namespace zent::derive
