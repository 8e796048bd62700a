/*
 * Picks the generators for an enum, tuple struct, plain struct or opaque type, first for the
 * reflection implementations and then, through the same chain of tests in the nested namespace,
 * for FromReflect.
 */
#include "impls/by_kind.hpp"

#include "impls/enums.hpp"
#include "impls/from_reflect.hpp"
#include "impls/from_reflect_enum.hpp"
#include "impls/from_reflect_opaque.hpp"
#include "impls/opaque.hpp"
#include "impls/structs.hpp"
#include "impls/tuple_structs.hpp"

namespace zent::derive {

using syntax::TokenStream;

void impl_by_kind(const ReflectDerive& derive, TokenStream& out) {
  // The tuple struct test must precede as_struct(), which also answers for tuple structs and would
  // send them to impl_struct.
  if (const ReflectEnum* reflect_enum = derive.as_enum())
    impl_enum(*reflect_enum, out);
  else if (derive.kind() == ReflectDeriveKind::TupleStruct)
    impl_tuple_struct(*derive.as_struct(), out);
  else if (const ReflectStruct* reflect_struct = derive.as_struct())
    impl_struct(*reflect_struct, out);
  else
    impl_opaque(derive.meta(), out);
  // The qualified name matters: an unqualified impl_by_kind here would be this same function and
  // recurse without end.
  if (derive.meta().from_reflect().should_auto_derive()) from_reflect::impl_by_kind(derive, out);
}

namespace from_reflect {

void impl_by_kind(const ReflectDerive& derive, TokenStream& out) {
  if (const ReflectEnum* reflect_enum = derive.as_enum())
    from_reflect::impl_enum(*reflect_enum, out);
  else if (derive.kind() == ReflectDeriveKind::TupleStruct)
    from_reflect::impl_tuple_struct(*derive.as_struct(), out);
  else if (const ReflectStruct* reflect_struct = derive.as_struct())
    from_reflect::impl_struct(*reflect_struct, out);
  else
    from_reflect::impl_opaque(derive.meta(), out);
}

}  // namespace from_reflect

}  // namespace zent::derive
