/*
 * Emits the `GetTypeRegistration` implementation of a derived type. Structs, enums and bare
 * metadata each enter through their own member function and funnel into
 * impl_get_type_registration, differing only in the serialization data and dependency types they
 * hand over. That function renders its optional pieces into separate token streams first and then
 * splices them into one template, so a piece that does not apply is just an empty stream.
 */
#include "impls/type_registration.hpp"

#include "derive_data.hpp"

namespace zent::derive {

using syntax::TokenStream;

namespace {

// One argument whatever the count: `()`, `(x)` or the tuple `(x, y)`, the
// commas as written.
void type_data_input(const TypeDataRegistration& registration, TokenStream& out) {
  const syntax::Vec<syntax::Expr>& args = registration.args();
  if (args.empty()) {
    // At the path, where the compiler reports data that takes arguments.
    TokenStream path;
    to_tokens(registration.reflect_path(), path);
    // A path that renders to no tokens has no first span to borrow, so the macro's call site
    // stands in; `path[0]` is read only when it exists.
    syntax::Span span = path.empty() ? syntax::Span::call_site() : path[0].span;
    out.close(out.open(syntax::Delimiter::Parenthesis, span), span);
    return;
  }
  const syntax::Vec<syntax::Span>& commas = registration.arg_separators();
  uint32_t group = out.open(syntax::Delimiter::Parenthesis);
  for (size_t i = 0; i < args.size(); ++i) {
    to_tokens(args[i], out);
    // For `x, y` with one comma, i = 0 writes it and i = 1 finds none left. A comma list as long
    // as the arguments yields a trailing comma, which in Rust makes `(x,)` a one-element tuple
    // instead of a parenthesised value.
    if (i < commas.size()) out.punct(',', syntax::Spacing::Alone, commas[i]);
  }
  out.close(group);
}

void type_data_registrations(const ImplContext& ctx, TokenStream& out) {
  for (const TypeDataRegistration& registration : ctx.meta.attrs.type_data()) {
    const syntax::Path& data = registration.reflect_path();
    auto input = [&](TokenStream& o) { type_data_input(registration, o); };
    ZENT_QUOTE_IN(ctx, out, "__registration.register_type_data_with::<#data, Self, _>(#input);", data, input);
  }
}

}  // namespace

void impl_get_type_registration(const ImplContext& ctx, const SerializationDataDef* serialization_data,
                                const syntax::OrderedSet<syntax::Type>* dependency_types, TokenStream& out) {
  TokenStream from_reflect, serialization, dependencies;
  if (ctx.meta.from_reflect().should_auto_derive())
    ZENT_QUOTE_IN(ctx, from_reflect,
                  "__registration.insert(<#P::ReflectFromReflect as #P::CreateTypeData<Self>>::create_type_data(()));");
  if (serialization_data) {
    TokenStream data = serialization_data->as_serialization_data(ctx.P);
    ZENT_QUOTE_IN(ctx, serialization, "__registration.insert::<#P::serde::SerializationData>(#data);", data);
  }
  if (dependency_types) {
    // The types come from a set, so a type shared by two fields gets one `__register` call.
    const syntax::Vec<syntax::Type>& types = dependency_types->items();
    ZENT_QUOTE_IN(ctx, dependencies,
                  "#[inline(never)]"
                  "fn register_type_dependencies(__registry: &mut #P::TypeRegistry) {"
                  "  #(<#types as #P::__macro_exports::RegisterForReflection>::__register(__registry);)*"
                  "}",
                  types);
  }
  auto type_data = [&](TokenStream& o) { type_data_registrations(ctx, o); };
  ZENT_QUOTE_IN(ctx, out,
                "impl #IG #P::GetTypeRegistration for #T #TG #WC {"
                "  fn get_type_registration() -> #P::TypeRegistration {"
                "    let mut __registration = #P::TypeRegistration::of::<Self>();"
                "    __registration.insert(<#P::ReflectFromPtr as #P::CreateTypeData::<Self>>::create_type_data(()));"
                "    #from_reflect"
                "    #serialization"
                "    #type_data"
                "    __registration"
                "  }"
                "  #dependencies"
                "}",
                from_reflect, serialization, type_data, dependencies);
}

void ReflectStruct::get_type_registration(const ImplContext& ctx, TokenStream& out) const {
  syntax::OrderedSet<syntax::Type> types = active_types();
  // Only the address of `types` is passed, so the set has to be a local that outlives the call.
  impl_get_type_registration(ctx, serialization_data(), &types, out);
}

void ReflectEnum::get_type_registration(const ImplContext& ctx, TokenStream& out) const {
  syntax::OrderedSet<syntax::Type> types = active_types();
  // An enum passes no serialization data, but its active field types are still registered as
  // dependencies.
  impl_get_type_registration(ctx, nullptr, &types, out);
}

void ReflectMeta::get_type_registration(const ImplContext& ctx, TokenStream& out) const {
  impl_get_type_registration(ctx, nullptr, nullptr, out);
}

}  // namespace zent::derive
