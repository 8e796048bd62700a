// What the `#[reflect(...)]` lists on one field or enum variant say: whether
// it takes part in reflection and serialization, how the generated clone
// method clones it, how a missing value is made, which wrapper type reflects
// it, and its custom attributes.
#pragma once

#include <cstdint>

#include "custom_attributes.hpp"
#include "syntax/expr/expr.hpp"
#include "syntax/items/attr.hpp"
#include "syntax/parse/parse_stream.hpp"
#include "syntax/support/maybe.hpp"
#include "syntax/support/vec.hpp"
#include "syntax/types/types.hpp"

namespace zent::derive {

enum class ReflectIgnoreBehavior : uint8_t {
  NotIgnored,            // reflected and serialized
  SerializationSkipped,  // reflected, skipped by serialization
  FullyIgnored,          // not reflected: no reflection index
};

constexpr bool is_active(ReflectIgnoreBehavior b) { return b != ReflectIgnoreBehavior::FullyIgnored; }
constexpr bool is_ignored(ReflectIgnoreBehavior b) { return !is_active(b); }

// How the generated `reflect_clone` clones the field.
struct CloneBehavior {
  enum Kind : uint8_t {
    ViaReflect,     // through the field's own reflection
    ViaCloneTrait,  // `clone`: the field type's Clone
    ViaFunction,    // `clone = "path"`: that function
  };
  Kind kind = ViaReflect;
  // ViaFunction: an expression path, every token at the string's span.
  syntax::Expr function;
};

// How a value is made for a field that is missing or ignored.
struct DefaultBehavior {
  enum Kind : uint8_t {
    Mandatory,        // no default available
    ViaDefaultTrait,  // `default`: the field type's Default
    ViaFunction,      // `default = "path"`: that function
  };
  Kind kind = Mandatory;
  syntax::Expr function;  // as in CloneBehavior
};

struct FieldAttributes {
  ReflectIgnoreBehavior ignore_behavior = ReflectIgnoreBehavior::NotIgnored;
  CloneBehavior clone_behavior;
  DefaultBehavior default_behavior;
  CustomAttributes custom_attributes;
  syntax::Maybe<syntax::Type> remote_type;

  // Reads every `reflect` attribute among `attributes` (others are passed
  // over) into one record. Each faulty attribute contributes its first
  // error, and all of them are thrown together, in attribute order.
  static FieldAttributes parse_attributes(const syntax::Vec<syntax::Attribute>& attributes);

  // One list item, recognised by its first token.
  void parse_field_attribute(syntax::ParseStream& input);

  // Each checks the record before consuming its keyword, so a refusal
  // points at the keyword.
  void parse_custom_attribute(syntax::ParseStream& input) { custom_attributes.parse_custom_attribute(input); }
  void parse_ignore(syntax::ParseStream& input);
  void parse_skip_serializing(syntax::ParseStream& input);
  void parse_clone(syntax::ParseStream& input);
  void parse_default(syntax::ParseStream& input);
  void parse_remote(syntax::ParseStream& input);
};

}  // namespace zent::derive
