// The input of `impl_reflect_opaque!` and `impl_from_reflect_opaque!`:
// attributes, an optional custom path, the type's path and generics, and an
// optional parenthesized list of container attributes.
#pragma once

#include <optional>

#include "container_attributes.hpp"
#include "provenance.hpp"
#include "syntax/generics/generics.hpp"
#include "syntax/items/attr.hpp"
#include "syntax/parse/parse_stream.hpp"
#include "syntax/paths/path.hpp"
#include "syntax/support/maybe.hpp"
#include "syntax/support/vec.hpp"
#include "type_path.hpp"
#include "type_path_def.hpp"

namespace zent::derive {

struct ReflectOpaqueDef {
  // Accepted and never used.
  syntax::Vec<syntax::Attribute> outer_attrs;
  syntax::Path type_path;  // module style, leading `::` allowed
  syntax::Generics generics;  // the where clause included
  syntax::Maybe<ContainerAttributes> container_attrs;
  syntax::Maybe<CustomPathDef> custom_path;

  // `trait` decides how the list's `from_reflect` and `type_path` are stored.
  static ReflectOpaqueDef parse(syntax::ParseStream& input, ReflectTraitToImpl trait);
  static ReflectOpaqueDef parse_reflect(syntax::ParseStream& input) { return parse(input, ReflectTraitToImpl::Reflect); }
  static ReflectOpaqueDef parse_from_reflect(syntax::ParseStream& input) {
    return parse(input, ReflectTraitToImpl::FromReflect);
  }

  // How the macros name the type. A path without a leading `::` and without
  // a custom path is the primitive of its last identifier, its generics
  // unused; for `impl_from_reflect_opaque!` only when it has no generic
  // parameter either. Anything else is the foreign path, reported under the
  // custom path completed with the last identifier. Takes the custom path;
  // the record must outlive the result.
  ReflectTypePath take_reflect_type_path() { return take_type_path(false); }
  ReflectTypePath take_from_reflect_type_path() { return take_type_path(true); }
  // The written list, or the default attributes.
  ContainerAttributes take_container_attrs();

 private:
  ReflectTypePath take_type_path(bool generics_make_foreign);
};

}  // namespace zent::derive
