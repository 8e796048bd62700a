/*
 * Writes an enum's `from_reflect`: a match on the reflected variant's name whose arms each build
 * one variant. The variant builder returns names and constructor expressions as parallel lists,
 * and the template pairs entry i of one with entry i of the other. A reflected value of another
 * kind, or a name without an arm, yields `None`.
 */
#include "impls/from_reflect_enum.hpp"

#include <string>

#include "impls/impl_context.hpp"
#include "impls/variant_builders.hpp"
#include "syntax/quote/quote.hpp"
#include "syntax/support/vec.hpp"

namespace zent::derive::from_reflect {

using syntax::TokenStream;

void impl_enum(const ReflectEnum& reflect_enum, TokenStream& out) {
  const WhereClauseOptions where_clause_options = reflect_enum.where_clause_options();
  const ImplContext ctx(reflect_enum.meta(), where_clause_options);
  const syntax::Ident param = syntax::ident("__param0");
  // The generated `if let` binds this same name again, so inside the arms it means the enum view
  // and no longer the `&dyn PartialReflect` parameter.
  VariantConstructionOutput built = FromReflectVariantBuilder(reflect_enum).build(param);
  syntax::Vec<syntax::Literal> names;
  names.reserve(built.variant_names.size());
  for (const std::string& name : built.variant_names) names.push_back(syntax::str_lit(name));
  const syntax::Vec<TokenStream>& constructors = built.variant_constructors;
  auto arms = [&](TokenStream& o) {
    // A wrapper's `Self` is a tuple struct around the remote enum, so the built variant has to be
    // wrapped once more.
    if (ctx.meta.is_remote_wrapper())
      ZENT_QUOTE_IN(ctx, o, "#(#names => #FQOption::Some(Self(#constructors)),)*", names, constructors);
    else
      ZENT_QUOTE_IN(ctx, o, "#(#names => #FQOption::Some(#constructors),)*", names, constructors);
  };
  ZENT_QUOTE_IN(ctx, out,
                "impl #IG #P::FromReflect for #T #TG #WC {"
                "  fn from_reflect(#param: &dyn #P::PartialReflect) -> #FQOption<Self> {"
                "    if let #P::ReflectRef::Enum(#param) = #P::PartialReflect::reflect_ref(#param) {"
                "      match #P::enums::Enum::variant_name(#param) {"
                "        #arms"
                "        __name => #FQOption::None,"
                "      }"
                "    } else {"
                "      #FQOption::None"
                "    }"
                "  }"
                "}",
                param, arms);
}

}  // namespace zent::derive::from_reflect
