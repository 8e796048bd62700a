// The input of `impl_reflect_opaque!` and `impl_from_reflect_opaque!`:
// attributes, an optional custom path, the type's path and generics, and an
// optional parenthesized list of container attributes.
#pragma once

#include <optional>
#include <vector>

#include "reflect_derive/src/container_attributes.hpp"
#include "reflect_derive/src/provenance.hpp"
#include "reflect_derive/src/type_path_def.hpp"
#include "syntax/attr.hpp"
#include "syntax/generics.hpp"
#include "syntax/parse_stream.hpp"
#include "syntax/path.hpp"

namespace zent::derive {

struct ReflectOpaqueDef {
  // Accepted and never used.
  std::vector<syntax::Attribute> outer_attrs;
  syntax::Path type_path;  // module style, leading `::` allowed
  syntax::Generics generics;  // the where clause included
  std::optional<ContainerAttributes> container_attrs;
  std::optional<CustomPathDef> custom_path;

  // `trait` decides how the list's `from_reflect` and `type_path` are stored.
  static ReflectOpaqueDef parse(syntax::ParseStream& input, ReflectTraitToImpl trait);
  static ReflectOpaqueDef parse_reflect(syntax::ParseStream& input) { return parse(input, ReflectTraitToImpl::Reflect); }
  static ReflectOpaqueDef parse_from_reflect(syntax::ParseStream& input) {
    return parse(input, ReflectTraitToImpl::FromReflect);
  }
};

}  // namespace zent::derive
