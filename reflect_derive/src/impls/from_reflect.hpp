// The `FromReflect` implementations: a value of the type built from any
// reflected value of its shape.
#pragma once

#include <cstdint>

#include "derive_data.hpp"
#include "macro_utils/member.hpp"
#include "syntax/support/vec.hpp"
#include "syntax/tokens/token.hpp"

namespace zent::syntax {
struct Field;
}

namespace zent::derive {

// Members and their value expressions, entry i of one belonging to entry i
// of the other.
struct MemberValuePair {
  syntax::Vec<macro_utils::Member> members;
  syntax::Vec<syntax::TokenStream> values;
};

namespace from_reflect {

// Each appends one implementation, or, for a remote type path without an
// expression form, that path's compile error instead.
void impl_struct(const ReflectStruct& reflect_struct, syntax::TokenStream& out);
void impl_tuple_struct(const ReflectStruct& reflect_struct, syntax::TokenStream& out);

}  // namespace from_reflect

// Both struct kinds: fields read by name, or by position when `is_tuple`.
void impl_struct_internal(const ReflectStruct& reflect_struct, bool is_tuple, syntax::TokenStream& out);

// The optional value of each active field, read from the reflected struct
// bound to `ref_struct_ident` through the trait `trait_path` (under `P`).
MemberValuePair get_active_fields(const ReflectStruct& reflect_struct, const syntax::Ident& ref_struct_ident,
                                  const syntax::TokenStream& trait_path, bool is_tuple);
// The value of each fully ignored field: its default function or `Default`.
MemberValuePair get_ignored_fields(const ReflectStruct& reflect_struct);
// The key a reflected struct answers the field under: its name, or its
// reflection index for a tuple struct.
syntax::Literal get_field_accessor(const syntax::Field& field, uint32_t reflection_index, bool is_tuple);

}  // namespace zent::derive
