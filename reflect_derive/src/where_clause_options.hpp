// The where clause of every generated implementation and check function: the
// type's own predicates plus the bounds reflection needs on the type itself,
// on its type parameters and on the reflected field types that mention them.
#pragma once

#include <optional>
#include <string_view>

#include "syntax/generics/generics.hpp"
#include "syntax/support/vec.hpp"
#include "syntax/tree/ordered_set.hpp"
#include "syntax/types/types.hpp"
#include "type_path.hpp"

namespace zent::derive {

// What the clause reads from the derive model, lent for the options' lifetime.
struct WhereClauseInputs {
  const ReflectTypePath& type_path;
  // The framework path as generated code writes it.
  const syntax::TokenStream& zent_reflect_path;
  // `should_auto_derive()` of the container's `from_reflect` and `type_path`
  // switches.
  bool from_reflect_auto = true;
  bool type_path_auto = true;
  bool no_field_bounds = false;
  // `#[reflect(where ...)]`, null when not given.
  const syntax::WhereClause* custom_where = nullptr;
};

class WhereClauseOptions {
 public:
  // No field bounds, whatever the fields are.
  explicit WhereClauseOptions(WhereClauseInputs inputs) : inputs_(inputs) {}
  // `active_types`: the reflected types of the active fields, each once.
  WhereClauseOptions(WhereClauseInputs inputs, syntax::OrderedSet<syntax::Type> active_types)
      : inputs_(inputs), active_types_(std::move(active_types)) {}

  static WhereClauseOptions make(WhereClauseInputs inputs) { return WhereClauseOptions(inputs); }
  static WhereClauseOptions make_with_types(WhereClauseInputs inputs, syntax::OrderedSet<syntax::Type> active_types) {
    return WhereClauseOptions(inputs, std::move(active_types));
  }

  const WhereClauseInputs& inputs() const { return inputs_; }
  const syntax::OrderedSet<syntax::Type>& active_types() const { return active_types_; }

  // `where`, always, then the bound on the type itself, the type's own
  // predicates `where_clause` (each followed by a comma) and predicates().
  syntax::TokenStream extend_where_clause(const syntax::WhereClause* where_clause) const;

  // The reflection predicates, to be printed separated by commas: the type
  // parameter bounds, the field bounds, and the custom clause as one item
  // printed as written.
  syntax::Vec<syntax::TokenStream> predicates() const;
  // `T: P::TypePath` per type parameter; absent when TypePath derivation is off.
  std::optional<syntax::Vec<syntax::TokenStream>> type_param_predicates() const;
  // A bound per active type that mentions a type parameter; absent with
  // `no_field_bounds`.
  std::optional<syntax::Vec<syntax::TokenStream>> active_field_predicates() const;
  // `P::FromReflect`, or `P::PartialReflect` when FromReflect derivation is off.
  syntax::TokenStream reflect_bound() const;
  // `P::TypePath`, absent when TypePath derivation is off.
  std::optional<syntax::TokenStream> type_path_bound() const;

 private:
  WhereClauseInputs inputs_;
  syntax::OrderedSet<syntax::Type> active_types_;
};

// The texts of some identifiers, sorted once, so that looking a stream up
// costs a search per identifier in it and not a pass over them all.
class IdentNames {
 public:
  IdentNames() = default;
  IdentNames(const syntax::Vec<syntax::Ident>& idents);  // NOLINT: the list stands for its names
  bool empty() const { return sorted_.empty(); }
  bool contains(std::string_view text) const;

 private:
  // Views of the identifiers' texts, which must outlive this.
  syntax::Vec<std::string_view> sorted_;
};

// True when an identifier of `tokens`, at any depth of groups, has the text
// of one of `idents`. Any identifier counts, a path segment or a lifetime's
// name spelled like a parameter too.
bool is_any_ident_in_token_stream(const IdentNames& idents, const syntax::TokenStream& tokens);

}  // namespace zent::derive
