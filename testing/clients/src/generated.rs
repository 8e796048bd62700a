//! Items written by a declarative macro, whose fragments reach the derives
//! as invisible groups.

/// A struct and its attributes from fragments.
macro_rules! reflected_struct {
    ($(#[$m:meta])* $v:vis struct $name:ident<$t:ident> { $($(#[$fm:meta])* $fv:vis $f:ident: $ft:ty $(= $default:literal)?),* }) => {
        $(#[$m])*
        #[derive(zent_reflect::Reflect, Debug, PartialEq)]
        #[type_path = "clients::generated"]
        $v struct $name<$t> {
            $($(#[$fm])* $(#[reflect(default = $default)])? $fv $f: $ft,)*
        }
    };
}

/// The default of [`Made::count`].
#[must_use]
pub fn three() -> u8 {
    3
}

reflected_struct! {
    /// A struct written by a macro.
    pub struct Made<T> {
        /// A generic field.
        pub value: T,
        /// A counted field.
        pub count: u8 = "three"
    }
}

/// An enum and a trait from fragments.
macro_rules! reflected_enum {
    ($name:ident, $variant:ident($t:ty), $tr:ident, $ret:ty) => {
        /// An enum written by a macro.
        #[derive(zent_reflect::Reflect, Debug, PartialEq)]
        pub enum $name {
            /// Its one variant.
            $variant($t),
        }

        /// A trait written by a macro.
        #[zent_reflect::reflect_trait]
        pub trait $tr {
            /// What it gives.
            fn give(&self) -> $ret;
        }
    };
}

reflected_enum!(MadeEnum, Only(u16), Give, u32);
