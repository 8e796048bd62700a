// An item parsed from text together with its derive model. The model points
// into the item, so the two live together and the pair is never copied.
#pragma once

#include <optional>

#include "derive_data.hpp"
#include "syntax/items/derive_input.hpp"
#include "tests/cpp/model_test_util.hpp"

namespace zent::derive::testing {

struct AnalysedItem {
  Source source;
  syntax::DeriveInput input;
  std::optional<ReflectDerive> derive;

  // The item alone; the model is left for the caller to build.
  explicit AnalysedItem(const char* text) : source(text) {
    input = syntax::parse_all(source.tokens, syntax::parse_derive_input);
  }
  AnalysedItem(const char* text, ReflectProvenance provenance) : AnalysedItem(text) {
    derive = ReflectDerive::from_input(input, provenance);
  }
};

// A remote type path parsed from text, as `reflect_remote` hands it over.
struct Remote {
  Source source;
  syntax::Type type;
  explicit Remote(const char* text) : source(text) { type = syntax::parse_all(source.tokens, syntax::parse_type); }
  RemoteType remote() const { return RemoteType(*type.as<syntax::TypePath>()); }
};

}  // namespace zent::derive::testing
