//! `Option<T>` as an enum, reflected by the macro that reflects a type
//! declared elsewhere.

use crate::impl_reflect;

impl_reflect! {
    #[type_path = "core::option"]
    enum Option<T> {
        None,
        Some(T),
    }
}
