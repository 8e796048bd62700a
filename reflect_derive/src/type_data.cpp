#include "type_data.hpp"

#include "container_attributes.hpp"

namespace zent::derive {

TypeDataRegistration TypeDataRegistration::parse(syntax::ParseStream& input) {
  TypeDataRegistration registration;
  registration.path_ = syntax::parse_path(input, syntax::PathStyle::Type);
  registration.reflect_path_ = get_reflect_path(registration.path_);
  if (input.peek_group(syntax::Delimiter::Parenthesis)) {
    syntax::ParseStream content = input.parse_group(syntax::Delimiter::Parenthesis);
    // The commas are kept: a trailing one makes the data's input a tuple.
    while (!content.is_empty()) {
      registration.args_.push_back(syntax::parse_expr(content));
      if (content.is_empty()) break;
      registration.arg_separators_.push_back(content.parse_punct(","));
    }
  }
  return registration;
}

}  // namespace zent::derive
