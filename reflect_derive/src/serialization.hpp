// The fields of a struct that serialization skips, each with a closure that
// makes its default value, and the runtime value that records them.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "syntax/support/vec.hpp"
#include "syntax/tokens/token.hpp"

namespace zent::derive {

struct StructField;

struct SkippedFieldDef {
  // `|| { P::__macro_exports::alloc_utils::Box::new(...) }`
  syntax::TokenStream default_factory;

  static SkippedFieldDef make(const StructField& field, const syntax::TokenStream& zent_reflect_path);
};

class SerializationDataDef {
 public:
  // Nothing when no field is skipped for serialization. Throws syntax::Error
  // for a skipped field without a reflection index, which the model never
  // builds.
  static std::optional<SerializationDataDef> make(const syntax::Vec<StructField>& fields,
                                                  const syntax::TokenStream& zent_reflect_path);

  // By reflection index, ascending.
  const syntax::Vec<std::pair<uint32_t, SkippedFieldDef>>& skipped_fields() const { return skipped_fields_; }

  // `P::serde::SerializationData::new(::core::iter::IntoIterator::into_iter([...]))`
  syntax::TokenStream as_serialization_data(const syntax::TokenStream& zent_reflect_path) const;

 private:
  syntax::Vec<std::pair<uint32_t, SkippedFieldDef>> skipped_fields_;
};

}  // namespace zent::derive
