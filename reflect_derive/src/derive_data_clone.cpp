/*
 * Generates the `reflect_clone` method of a struct, along with the expressions it needs to reach a
 * field and to name one in an error. `get_clone_impl` first lets the container's attributes supply
 * the method, then writes a struct expression with one entry per field. `clone_entry` chooses each
 * entry from the field's attributes, reading the field either as a bare place or through
 * `access_for_field`, which applies the remote wrapper. Both routes start from `field_place`, so
 * the `self.0.` form for remote types is decided in one spot.
 */
#include "derive_data.hpp"

#include <optional>

#include "macro_utils/fq_std.hpp"
#include "syntax/items/derive_input.hpp"
#include "syntax/quote/quote.hpp"

namespace zent::derive {

using macro_utils::FQClone;
using macro_utils::FQOption;
using macro_utils::FQResult;
using syntax::TokenStream;

namespace {

// `self.M`, or `self.0.M` inside a remote type's wrapper.
void field_place(const ReflectMeta& meta, const StructField& field, TokenStream& out) {
  macro_utils::Member m = field.to_member();
  if (meta.is_remote_wrapper()) {
    // `0.` as one token, the way `self.0.` lexes.
    syntax::Literal zero{"0.", syntax::Span::call_site()};
    ZENT_QUOTE(out, "self.#zero #m", zero, m);
  } else {
    ZENT_QUOTE(out, "self.#m", m);
  }
}

// `M: VALUE,`, the value by the field's clone behaviour.
void clone_entry(const ReflectStruct& reflect_struct, const StructField& field, TokenStream& out) {
  const TokenStream& p = reflect_struct.meta().zent_reflect_path;
  macro_utils::Member m = field.to_member();
  auto ref = [&](TokenStream& o) { o.append(reflect_struct.access_for_field(field, false)); };
  const CloneBehavior& behavior = field.attrs.clone_behavior;
  // An explicit clone attribute is tested before the ignore state, so an ignored field marked
  // `clone` is still copied. Swapping the tests would turn such a field into an error.
  if (behavior.kind == CloneBehavior::ViaCloneTrait) {
    // The field's own `Clone`, so the place itself, never a wrapper's view
    // of it, whose clone would be the wrapper.
    auto place = [&](TokenStream& o) { field_place(reflect_struct.meta(), field, o); };
    ZENT_QUOTE(out, "#m: #FQClone::clone(&#place),", m, FQClone{}, place);
  } else if (behavior.kind == CloneBehavior::ViaFunction) {
    const syntax::Expr& f = behavior.function;
    ZENT_QUOTE(out, "#m: #f(#ref),", m, f, ref);
  } else if (is_ignored(field.attrs.ignore_behavior)) {
    // Nothing reflects the field, so nothing can clone it.
    TokenStream id = field.field_id(p);
    // `return` has the never type, so it fits as the value of a field of any type. The generated
    // method then leaves with the error once it reaches this entry.
    ZENT_QUOTE(out,
               "#m: return #FQResult::Err(#p::ReflectCloneError::FieldNotCloneable {"
               "  field: #id,"
               "  variant: #FQOption::None,"
               "  container_type_path: #p::__macro_exports::alloc_utils::Cow::Borrowed("
               "    <Self as #p::TypePath>::type_path()"
               "  )"
               "}),",
               m, FQResult{}, p, id, FQOption{});
  } else {
    const syntax::Type& ty = field.reflected_type();
    // The `?` ends the generated method at the first field that fails, in the order the entries
    // are written.
    ZENT_QUOTE(out, "#m: <#ty as #p::PartialReflect>::reflect_clone_and_take(#ref)?,", m, ty, p, ref);
  }
}

}  // namespace

TokenStream ReflectStruct::access_for_field(const StructField& field, bool is_mutable) const {
  const TokenStream& p = meta_.zent_reflect_path;
  TokenStream place;
  field_place(meta_, field, place);
  TokenStream out;
  // With remote type `W` and field `a`, the shared form is `<W as
  // P::ReflectRemote>::as_wrapper(&self.a)`; without one it is just `&self.a`.
  if (const syntax::Type* w = field.attrs.remote_type ? &*field.attrs.remote_type : nullptr) {
    if (is_mutable)
      ZENT_QUOTE(out, "<#w as #p::ReflectRemote>::as_wrapper_mut(&mut #place)", w, p, place);
    else
      ZENT_QUOTE(out, "<#w as #p::ReflectRemote>::as_wrapper(&#place)", w, p, place);
  } else if (is_mutable) {
    ZENT_QUOTE(out, "&mut #place", place);
  } else {
    ZENT_QUOTE(out, "&#place", place);
  }
  return out;
}

void ReflectStruct::get_clone_impl(TokenStream& out) const {
  const TokenStream& p = meta_.zent_reflect_path;
  // A true result means the method is already settled, and writing another would define
  // `reflect_clone` twice.
  if (meta_.attrs.get_clone_impl(p, out)) return;
  std::optional<ExprPath> remote;
  if (meta_.remote_ty) {
    // A path without an expression form builds nothing; the FromReflect
    // implementation reports it.
    remote = meta_.remote_ty->try_expr_path();
    if (!remote) return;
  }
  auto entries = [&](TokenStream& o) {
    // Ignored fields are visited too, because a Rust struct expression must give a value to every
    // field.
    for (const StructField& field : fields_) clone_entry(*this, field, o);
  };
  auto copy = [&](TokenStream& o) {
    if (remote)
      ZENT_QUOTE(o, "Self(#remote { #entries })", remote, entries);
    else
      ZENT_QUOTE(o, "Self { #entries }", entries);
  };
  ZENT_QUOTE(out,
             "#[inline]"
             "#[allow(unreachable_code, reason = \"Ignored fields without a `clone` attribute will early-return with an "
             "error\")]"
             "fn reflect_clone(&self)"
             "    -> #FQResult<#p::__macro_exports::alloc_utils::Box<dyn #p::Reflect>, #p::ReflectCloneError> {"
             "  #FQResult::Ok(#p::__macro_exports::alloc_utils::Box::new(#copy))"
             "}",
             FQResult{}, p, copy);
}

TokenStream StructField::field_id(const TokenStream& zent_reflect_path) const {
  const TokenStream& p = zent_reflect_path;
  if (syntax_field->ident) {
    syntax::Literal name = syntax::str_lit(syntax_field->ident->text);
    return ZENT_QUOTED("#p::FieldId::Named(#p::__macro_exports::alloc_utils::Cow::Borrowed(#name))", p, name);
  }
  // The declaration index is used because an ignored field has no reflection index. In `(u32,
  // #[reflect(ignore)] T)` the second field becomes `Unnamed(1)`.
  syntax::Literal index = syntax::usize_lit(declaration_index);
  return ZENT_QUOTED("#p::FieldId::Unnamed(#index)", p, index);
}

}  // namespace zent::derive
