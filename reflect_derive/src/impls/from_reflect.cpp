/*
 * Generates from_reflect for structs and tuple structs, turning a reflected value into an optional
 * concrete one. impl_struct_internal prepares pairs of a member and the expression that yields its
 * value, then picks one of two bodies. With ReflectDefault on the container it overwrites fields
 * of a default value; otherwise it fills a struct literal, ignored fields included. The active
 * expressions are Options that may contain ?, and the two bodies differ in how far that ? reaches.
 */
#include "impls/from_reflect.hpp"

#include <optional>
#include <string>
#include <utility>

#include "impls/impl_context.hpp"
#include "macro_utils/panic.hpp"
#include "syntax/items/derive_input.hpp"

namespace zent::derive {

using macro_utils::FQDefault;
using macro_utils::FQOption;
using syntax::TokenStream;

namespace {

// `CONV(x)` wrapped for a remote field: the wrapper converted back into the
// field's own type.
void convert(const StructField& field, const TokenStream& p, syntax::QuoteArg reflected, TokenStream& out) {
  // The expression written is an Option of the field's own type in both branches, so callers need
  // not know about wrappers.
  const syntax::Type& ty = field.reflected_type();
  if (!field.attrs.remote_type) {
    ZENT_QUOTE(out, "<#ty as #p::FromReflect>::from_reflect(#reflected)", ty, p, reflected);
    return;
  }
  const syntax::Type& ft = field.syntax_field->ty;
  // A failed wrapper conversion leaves through ? before into_remote runs; the block has to sit in
  // a function or closure that returns an Option.
  ZENT_QUOTE(out,
             "#FQOption::Some({"
             "  let __wrapper: #ty = <#ty as #p::FromReflect>::from_reflect(#reflected)?;"
             "  let __remote: #ft = <#ty as #p::ReflectRemote>::into_remote(__wrapper);"
             "  __remote"
             "})",
             FQOption{}, ty, p, reflected, ft);
}

// The two bodies: a default value filled field by field, or the constructor.
void default_mode(const ImplContext& ctx, const MemberValuePair& active, const TokenStream& self_ty,
                  const TokenStream& ret, TokenStream& out) {
  const syntax::Vec<macro_utils::Member>& members = active.members;
  const syntax::Vec<TokenStream>& values = active.values;
  // Each expression runs in its own closure, so a ? inside it ends the closure, not from_reflect:
  // a mandatory field that is missing, or a field that fails to convert, keeps the value from
  // default(). Ignored fields are not assigned and keep theirs too.
  ZENT_QUOTE_IN(ctx, out,
                "let mut __this = <#self_ty as #FQDefault>::default();"
                "#(if let #FQOption::Some(__field) = (|| #values)() { __this.#members = __field; })*"
                "#FQOption::Some(#ret)",
                self_ty, values, members, ret);
}

void constructor_mode(const ImplContext& ctx, const MemberValuePair& active, const MemberValuePair& ignored,
                      const TokenStream& ctor_path, const TokenStream& ret, TokenStream& out) {
  const syntax::Vec<macro_utils::Member>& members = active.members;
  const syntax::Vec<TokenStream>& values = active.values;
  const syntax::Vec<macro_utils::Member>& ignored_members = ignored.members;
  const syntax::Vec<TokenStream>& ignored_values = ignored.values;
  // Here ? leaves from_reflect itself, so one active field without a value makes the whole result
  // None. The literal must list the ignored fields as well, whose expressions are plain values and
  // take no ?. Braces with numeric members, as in Self { 0: a }, also build tuple structs.
  ZENT_QUOTE_IN(ctx, out,
                "let __this = #ctor_path {"
                "  #(#members: #values?,)*"
                "  #(#ignored_members: #ignored_values,)*"
                "};"
                "#FQOption::Some(#ret)",
                ctor_path, members, values, ignored_members, ignored_values, ret);
}

}  // namespace

syntax::Literal get_field_accessor(const syntax::Field& field, uint32_t reflection_index, bool is_tuple) {
  // The literal carries no type suffix, so for index 1 the call reads field(__ref_struct, 1) and
  // Rust infers the integer type; a named field x gives "x".
  if (is_tuple) return syntax::unsuffixed(reflection_index);
  if (field.ident) return syntax::str_lit(field.ident->text);
  return syntax::str_lit(std::to_string(reflection_index));
}

MemberValuePair get_active_fields(const ReflectStruct& reflect_struct, const syntax::Ident& ref_struct_ident,
                                  const TokenStream& trait_path, bool is_tuple) {
  const TokenStream& p = reflect_struct.meta().zent_reflect_path;
  MemberValuePair pair;
  for (const StructField* field : reflect_struct.active_fields()) {
    if (!field->reflection_index) panic("field should be active");
    syntax::Literal key = get_field_accessor(*field->syntax_field, *field->reflection_index, is_tuple);
    TokenStream get;
    ZENT_QUOTE(get, "#p::#trait_path::field(#ref_struct_ident, #key)", p, trait_path, ref_struct_ident, key);
    TokenStream value;
    const DefaultBehavior& behavior = field->attrs.default_behavior;
    if (behavior.kind == DefaultBehavior::Mandatory) {
      // The ? is applied to the lookup, so an absent field ends the enclosing closure or function
      // before any conversion.
      auto reflected = [&](TokenStream& o) { ZENT_QUOTE(o, "#get?", get); };
      convert(*field, p, reflected, value);
    } else {
      auto field_value = [&](TokenStream& o) {
        convert(*field, p, [](TokenStream& x) { ZENT_QUOTE(x, "__field"); }, o);
      };
      // The substitute skips convert, so for a remote field it must have the field's own type and
      // not the wrapper's.
      auto missing = [&](TokenStream& o) {
        if (behavior.kind == DefaultBehavior::ViaFunction) {
          const syntax::Expr& f = behavior.function;
          ZENT_QUOTE(o, "#f()", f);
        } else {
          ZENT_QUOTE(o, "#FQDefault::default()", FQDefault{});
        }
      };
      // The default stands in for an absent field only; a field that is present but fails to
      // convert still gives None.
      ZENT_QUOTE(value, "if let #FQOption::Some(__field) = #get { #field_value } else { #FQOption::Some(#missing) }",
                 FQOption{}, get, field_value, missing);
    }
    pair.members.push_back(field->to_member());
    pair.values.push_back(std::move(value));
  }
  return pair;
}

MemberValuePair get_ignored_fields(const ReflectStruct& reflect_struct) {
  MemberValuePair pair;
  for (const StructField* field : reflect_struct.ignored_fields()) {
    TokenStream value;
    const DefaultBehavior& behavior = field->attrs.default_behavior;
    if (behavior.kind == DefaultBehavior::ViaFunction) {
      const syntax::Expr& f = behavior.function;
      ZENT_QUOTE(value, "#f()", f);
    } else {
      ZENT_QUOTE(value, "#FQDefault::default()", FQDefault{});
    }
    pair.members.push_back(field->to_member());
    pair.values.push_back(std::move(value));
  }
  return pair;
}

// is_tuple settles the key type, the trait whose field method is called and the ReflectRef case,
// which have to agree for the generated lookup to compile.
void impl_struct_internal(const ReflectStruct& reflect_struct, bool is_tuple, TokenStream& out) {
  const ReflectMeta& meta = reflect_struct.meta();
  std::optional<ExprPath> remote;
  if (meta.remote_ty) {
    // No expression form: its error is the whole output.
    remote = meta.remote_ty->try_expr_path(&out);
    if (!remote) return;
  }
  const syntax::Ident ref_struct = syntax::ident("__ref_struct");
  const syntax::Ident kind = syntax::ident(is_tuple ? "TupleStruct" : "Struct");
  const TokenStream trait_path = is_tuple ? ZENT_QUOTED("tuple_struct::TupleStruct") : ZENT_QUOTED("structs::Struct");
  const MemberValuePair active = get_active_fields(reflect_struct, ref_struct, trait_path, is_tuple);

  TokenStream self_ty, ctor_path, ret;
  // For a remote type the value is built as that type and then put into the wrapper by
  // Self(__this); ctor_path holds the expression form because a generic type in a struct literal
  // is written Foo::<T>, not Foo<T>.
  if (remote) {
    const syntax::TypePath& written = meta.remote_ty->type_path();
    syntax::qpath_to_tokens(written.qself, written.path, self_ty);
    to_tokens(*remote, ctor_path);
    ZENT_QUOTE(ret, "Self(__this)");
  } else {
    ZENT_QUOTE(self_ty, "Self");
    ZENT_QUOTE(ctor_path, "Self");
    ZENT_QUOTE(ret, "__this");
  }

  const WhereClauseOptions where_clause_options = reflect_struct.where_clause_options();
  const ImplContext ctx(meta, where_clause_options);
  auto inner = [&](TokenStream& o) {
    if (meta.attrs.contains("ReflectDefault"))
      default_mode(ctx, active, self_ty, ret, o);
    else
      constructor_mode(ctx, active, get_ignored_fields(reflect_struct), ctor_path, ret, o);
  };
  // A value of another reflected kind gives None without a look at its fields.
  ZENT_QUOTE_IN(ctx, out,
                "impl #IG #P::FromReflect for #T #TG #WC {"
                "  fn from_reflect(__reflect: &dyn #P::PartialReflect) -> #FQOption<Self> {"
                "    if let #P::ReflectRef::#kind(#ref_struct) = #P::PartialReflect::reflect_ref(__reflect) {"
                "      #inner"
                "    } else {"
                "      #FQOption::None"
                "    }"
                "  }"
                "}",
                kind, ref_struct, inner);
}

namespace from_reflect {

void impl_struct(const ReflectStruct& reflect_struct, TokenStream& out) {
  impl_struct_internal(reflect_struct, false, out);
}

void impl_tuple_struct(const ReflectStruct& reflect_struct, TokenStream& out) {
  impl_struct_internal(reflect_struct, true, out);
}

}  // namespace from_reflect

}  // namespace zent::derive
