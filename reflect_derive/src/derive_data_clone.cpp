#include "derive_data.hpp"

#include "syntax/items/derive_input.hpp"
#include "syntax/quote/quote.hpp"

namespace zent::derive {

using syntax::TokenStream;

TokenStream StructField::field_id(const TokenStream& zent_reflect_path) const {
  const TokenStream& p = zent_reflect_path;
  if (syntax_field->ident) {
    syntax::Literal name = syntax::str_lit(syntax_field->ident->text);
    return ZENT_QUOTED("#p::FieldId::Named(#p::__macro_exports::alloc_utils::Cow::Borrowed(#name))", p, name);
  }
  syntax::Literal index = syntax::usize_lit(declaration_index);
  return ZENT_QUOTED("#p::FieldId::Unnamed(#index)", p, index);
}

}  // namespace zent::derive
