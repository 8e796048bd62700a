// `#[reflect_remote(path::to::Remote<T>)]`: a type of another crate reflected
// through a transparent wrapper. The annotated struct or enum mirrors the
// remote type; it is replaced by the wrapper, which gets the reflection the
// mirror's shape would get, the conversions to and from the remote type, and
// a check that the mirror matches the remote type.
#pragma once

#include "derive_data.hpp"
#include "syntax/items/derive_input.hpp"
#include "syntax/parse/parse_stream.hpp"
#include "syntax/tokens/token.hpp"
#include "syntax/types/types.hpp"

namespace zent::derive {

// The attribute's argument: one type path, qualified or not, whose last
// segment may carry the parenthesized arguments of `Fn(A) -> B`.
struct RemoteArgs {
  syntax::TypePath remote_ty;

  static RemoteArgs parse(syntax::ParseStream& input);
};

namespace remote {

// The whole expansion: the wrapper, then one anonymous constant. Throws
// syntax::Error for faulty arguments, item or attributes; nothing else is
// written then.
syntax::TokenStream reflect_remote(const syntax::TokenStream& args, const syntax::TokenStream& input);

}  // namespace remote

// `#[repr(transparent)] #[doc(hidden)] pub struct Mirror<T>(pub R) where ..;`
// with the item's attributes but `reflect` before it.
void generate_remote_wrapper(const syntax::DeriveInput& input, const syntax::TypePath& remote_ty,
                             syntax::TokenStream& out);
// `impl P::ReflectRemote for Mirror`: the views and moves between the
// wrapper and the remote value.
void impl_reflect_remote(const ReflectDerive& derive, const syntax::TypePath& remote_ty, syntax::TokenStream& out);
// A function never called that assigns a value of each mirrored field's type
// to the remote value's field of that name, so that the compiler reports a
// missing field or a field of another type at the mirrored field; for an
// enum, a match of every mirrored variant without a wildcard. A remote path
// without an expression form gives its compile error instead.
void generate_remote_definition_assertions(const ReflectDerive& derive, syntax::TokenStream& out);

}  // namespace zent::derive
