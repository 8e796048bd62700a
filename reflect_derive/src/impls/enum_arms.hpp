// The match arms of the enum accessors: one per variant, and one per active
// field for the field lookups, each list in variant order and, within a
// variant, in field order.
#pragma once

#include <cstdint>

#include "derive_data.hpp"
#include "syntax/support/vec.hpp"
#include "syntax/tokens/token.hpp"

namespace zent::derive {

// One list per accessor of the `Enum` implementation.
struct EnumImplArms {
  syntax::Vec<syntax::TokenStream> field;
  syntax::Vec<syntax::TokenStream> field_mut;
  syntax::Vec<syntax::TokenStream> field_at;
  syntax::Vec<syntax::TokenStream> field_at_mut;
  syntax::Vec<syntax::TokenStream> index_of;
  syntax::Vec<syntax::TokenStream> name_at;
  syntax::Vec<syntax::TokenStream> field_len;
  syntax::Vec<syntax::TokenStream> variant_name;
  syntax::Vec<syntax::TokenStream> variant_index;
  syntax::Vec<syntax::TokenStream> variant_type;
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
