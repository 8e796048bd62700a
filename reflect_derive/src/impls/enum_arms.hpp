// The match arms of the enum accessors: one per variant, and one per active
// field for the field lookups, each list in variant order and, within a
// variant, in field order.
#pragma once

#include <cstdint>
#include <vector>

#include "derive_data.hpp"
#include "syntax/tokens/token.hpp"

namespace zent::derive {

// One list per accessor of the `Enum` implementation.
struct EnumImplArms {
  std::vector<syntax::TokenStream> field;
  std::vector<syntax::TokenStream> field_mut;
  std::vector<syntax::TokenStream> field_at;
  std::vector<syntax::TokenStream> field_at_mut;
  std::vector<syntax::TokenStream> index_of;
  std::vector<syntax::TokenStream> name_at;
  std::vector<syntax::TokenStream> field_len;
  std::vector<syntax::TokenStream> variant_name;
  std::vector<syntax::TokenStream> variant_index;
  std::vector<syntax::TokenStream> variant_type;
};

// The arms of every variant; the guards compare with the parameters
// `index_param` and `name_param`.
EnumImplArms generate_impls(const ReflectEnum& reflect_enum, const syntax::Ident& index_param,
                            const syntax::Ident& name_param);

// Calls `f` on each active field of `fields`, in order; returns how many
// there were.
template <class F>
uint32_t process_fields(const syntax::Vec<StructField>& fields, F&& f) {
  uint32_t count = 0;
  for (const StructField& field : fields) {
    if (!is_active(field.attrs.ignore_behavior)) continue;
    f(field);
    ++count;
  }
  return count;
}

// The value an accessor hands out for a field bound as `binding`: the
// binding itself, or its wrapper for a field with `remote = W`, shared or
// mutable by `is_mutable`.
void process_field_value(const syntax::Ident& binding, const StructField& field, bool is_mutable,
                         const syntax::TokenStream& zent_reflect_path, syntax::TokenStream& out);

}  // namespace zent::derive
