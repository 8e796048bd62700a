/*
 * Turns an annotated mirror item and the path of a remote type into the tokens of a transparent
 * wrapper and its impls. The arguments and the item are parsed first, the derive model is built
 * from the item and told the remote type, and the generators then append their pieces to token
 * streams. The wrapper is written first and stays outside the anonymous constant that holds the
 * impls and the compile-time checks.
 */
#include "remote.hpp"

#include <optional>
#include <string>
#include <utility>

#include "impls/assertions.hpp"
#include "impls/by_kind.hpp"
#include "impls/impl_context.hpp"
#include "syntax/items/attr.hpp"
#include "syntax/paths/path.hpp"
#include "syntax/quote/quote.hpp"

namespace zent::derive {

using macro_utils::FQOption;
using syntax::Ident;
using syntax::TokenStream;

// Lets parse_qpath read the path and, if it stops in front of a parenthesized group, attaches that
// group to the last segment, as for `Fn(A) -> B`. A path with a qualified self, or one whose last
// segment already has arguments, leaves the group unread.
RemoteArgs RemoteArgs::parse(syntax::ParseStream& input) {
  auto [qself, path] = syntax::parse_qpath(input, syntax::PathStyle::Type);
  if (!qself && !path.segments.empty() && path.segments.items.back().arguments.is_none() &&
      input.peek_group(syntax::Delimiter::Parenthesis))
    path.segments.items.back().arguments.value = syntax::parse_parenthesized_arguments(input);
  return RemoteArgs{syntax::TypePath{std::move(qself), std::move(path)}};
}

namespace remote {

TokenStream reflect_remote(const TokenStream& args, const TokenStream& input) {
  const RemoteArgs remote_args = syntax::parse_all(args, RemoteArgs::parse);
  const syntax::TypePath& remote_ty = remote_args.remote_ty;
  const syntax::DeriveInput item = syntax::parse_all(input, syntax::parse_derive_input);
  ReflectDerive derive = ReflectDerive::from_input(
      item, ReflectProvenance{ReflectImplSource::RemoteAttribute, ReflectTraitToImpl::Reflect});
  // Has to precede the generators: generate_remote_definition_assertions dereferences the model's
  // remote type, which must be set by then.
  derive.set_remote(RemoteType(remote_ty));

  TokenStream assertions;
  impl_assertions(derive, assertions);
  // If the remote path has no expression form, this stream holds the compile error, and the
  // wrapper and impls are still emitted beside it.
  TokenStream definition_check;
  generate_remote_definition_assertions(derive, definition_check);

  TokenStream out;
  generate_remote_wrapper(item, remote_ty, out);
  auto items = [&](TokenStream& o) {
    impl_reflect_remote(derive, remote_ty, o);
    impl_by_kind(derive, o);
    o.append(definition_check);
    o.append(assertions);
  };
  ZENT_QUOTE(out, "const _: () = { #items };", items);
  return out;
}

}  // namespace remote

// Of the mirror only the name, visibility, generics and attributes survive here; its fields give
// way to the single remote value.
void generate_remote_wrapper(const syntax::DeriveInput& input, const syntax::TypePath& remote_ty, TokenStream& out) {
  for (const syntax::Attribute& attr : input.attrs)
    if (!attr.path_is(kReflectAttributeName)) syntax::to_tokens(attr, out);
  const RemoteType R(remote_ty);
  const syntax::Visibility& vis = input.vis;
  const Ident& ident = input.ident;
  const syntax::Generics& generics = input.generics;
  // Quoted apart from the generics because a tuple struct takes its where clause after the field
  // list.
  const syntax::WhereClause* where_clause = generics.where_clause ? &*generics.where_clause : nullptr;
  ZENT_QUOTE(out, "#[repr(transparent)] #[doc(hidden)] #vis struct #ident #generics (pub #R) #where_clause;", vis,
             ident, generics, R, where_clause);
}

void impl_reflect_remote(const ReflectDerive& derive, const syntax::TypePath& remote_ty, TokenStream& out) {
  const WhereClauseOptions where_clause_options = derive.where_clause_options();
  const ImplContext ctx(derive.meta(), where_clause_options);
  const RemoteType R(remote_ty);
  // The moves need no layout argument: the wrapper has no Drop of its own,
  // so its field moves out and in like any other. The references are cast:
  // SAFETY: the wrapper is `#[repr(transparent)]` over its one field, the
  // remote value, so a reference to that value is one to a wrapper, with the
  // same lifetime and mutability.
  ZENT_QUOTE_IN(ctx, out,
                "impl #IG #P::ReflectRemote for #T #TG #WC {"
                "  type Remote = #R;"
                "  fn as_remote(&self) -> &Self::Remote { &self.0 }"
                "  fn as_remote_mut(&mut self) -> &mut Self::Remote { &mut self.0 }"
                "  fn into_remote(self) -> Self::Remote { self.0 }"
                "  fn as_wrapper(remote: &Self::Remote) -> &Self {"
                "    unsafe { &*(remote as *const Self::Remote as *const Self) }"
                "  }"
                "  fn as_wrapper_mut(remote: &mut Self::Remote) -> &mut Self {"
                "    unsafe { &mut *(remote as *mut Self::Remote as *mut Self) }"
                "  }"
                "  fn into_wrapper(remote: Self::Remote) -> Self { Self(remote) }"
                "}",
                R);
}

namespace {

// `__remote__.M = (|| -> Option<FT> { None })().unwrap();` per field.
void struct_checks(const ReflectStruct& reflect_struct, TokenStream& out) {
  for (const StructField& field : reflect_struct.fields()) {
    // A field `x: u32` gives `__remote__.x = (|| -> Option<u32> { None })().unwrap();`. The
    // closure yields an expression of the field's type without needing a way to build a value, and
    // the unwrap cannot panic because the function around it is never called.
    const macro_utils::Member M = field.to_member();
    const syntax::Type& FT = field.syntax_field->ty;
    ZENT_QUOTE_SPANNED(out, create_assertion_span(span_of(FT)),
                       "__remote__.#M = (|| -> #FQOption<#FT> { #FQOption::None })().unwrap();", M, FT, FQOption{});
  }
}

// One arm per field, `E::V { M: mut B, .. } => { B = ...; }`, or `E::V => {}`
// for a variant without fields.
void enum_arms(const ReflectEnum& reflect_enum, const ExprPath& E, TokenStream& out) {
  for (const EnumVariant& variant : reflect_enum.variants()) {
    const Ident& V = variant.syntax_variant->ident;
    // Without this arm a fieldless variant would be missing from the match, which has no wildcard
    // to cover it.
    if (variant.fields().empty()) {
      ZENT_QUOTE(out, "#E::#V => {}", E, V);
      continue;
    }
    // A variant with two fields gives two arms for the same variant. The second is unreachable but
    // still type-checked, which is why the enclosing function allows unreachable patterns.
    for (const StructField& field : variant.fields()) {
      const macro_utils::Member M = field.to_member();
      const syntax::Type& FT = field.syntax_field->ty;
      // The prefix makes an identifier out of a tuple index: field 0 binds as `field_0`, a field
      // `x` as `field_x`.
      const Ident B =
          syntax::ident("field_" + (M.named ? std::string(ident_fragment(*M.named)) : std::to_string(M.index)), M.span);
      ZENT_QUOTE_SPANNED(out, create_assertion_span(span_of(FT)),
                         "#E::#V { #M: mut #B, .. } => { #B = (|| -> #FQOption<#FT> { #FQOption::None })().unwrap(); }",
                         E, V, M, B, FT, FQOption{});
    }
  }
}

}  // namespace

void generate_remote_definition_assertions(const ReflectDerive& derive, TokenStream& out) {
  const RemoteType& R = *derive.remote_ty();
  const std::optional<ExprPath> E = R.try_expr_path(&out);
  // By now try_expr_path has been given `out` for its error, so there is nothing more to write.
  if (!E) return;
  const WhereClauseOptions where_clause_options = derive.where_clause_options();
  const ImplContext ctx(derive.meta(), where_clause_options);
  auto body = [&](TokenStream& o) {
    if (const ReflectEnum* reflect_enum = derive.as_enum()) {
      auto arms = [&](TokenStream& a) { enum_arms(*reflect_enum, *E, a); };
      ZENT_QUOTE(o, "match __remote__ { #arms }", arms);
    } else if (const ReflectStruct* reflect_struct = derive.as_struct()) {
      struct_checks(*reflect_struct, o);
    }
  };
  // The parameter is `mut` because the struct checks assign to its fields. Those values are never
  // read, hence the allowed unused variables and assignments.
  ZENT_QUOTE_IN(ctx, out,
                "const _: () = {"
                "  #[allow(non_snake_case)]"
                "  #[allow(unused_variables)]"
                "  #[allow(unused_assignments)]"
                "  #[allow(unreachable_patterns)]"
                "  #[allow(clippy::multiple_bound_locations)]"
                "  fn assert_wrapper_definition_matches_remote_type #IG (mut __remote__: #R) #WC { #body }"
                "};",
                R, body);
}

}  // namespace zent::derive
