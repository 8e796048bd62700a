use crate::enums::Enum;
use crate::structs::Struct;
use crate::tuple_struct::TupleStruct;
use crate::PartialReflect;
use std::fmt;

/// The shape of a reflected value.
#[derive(Clone, Copy, Debug, PartialEq, Eq, Hash)]
pub enum ReflectKind {
    Struct,
    TupleStruct,
    Enum,
    Opaque,
}

impl fmt::Display for ReflectKind {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.write_str(match self {
            ReflectKind::Struct => "struct",
            ReflectKind::TupleStruct => "tuple struct",
            ReflectKind::Enum => "enum",
            ReflectKind::Opaque => "opaque",
        })
    }
}

/// A shared view of a value through its shape.
pub enum ReflectRef<'a> {
    Struct(&'a dyn Struct),
    TupleStruct(&'a dyn TupleStruct),
    Enum(&'a dyn Enum),
    Opaque(&'a dyn PartialReflect),
}

/// A mutable view of a value through its shape.
pub enum ReflectMut<'a> {
    Struct(&'a mut dyn Struct),
    TupleStruct(&'a mut dyn TupleStruct),
    Enum(&'a mut dyn Enum),
    Opaque(&'a mut dyn PartialReflect),
}

/// An owned value, by its shape.
pub enum ReflectOwned {
    Struct(Box<dyn Struct>),
    TupleStruct(Box<dyn TupleStruct>),
    Enum(Box<dyn Enum>),
    Opaque(Box<dyn PartialReflect>),
}

macro_rules! kind_of {
    ($($view:ident $(<$a:lifetime>)?),*) => {$(
        impl$(<$a>)? $view$(<$a>)? {
            pub fn kind(&self) -> ReflectKind {
                match self {
                    $view::Struct(_) => ReflectKind::Struct,
                    $view::TupleStruct(_) => ReflectKind::TupleStruct,
                    $view::Enum(_) => ReflectKind::Enum,
                    $view::Opaque(_) => ReflectKind::Opaque,
                }
            }
        }
    )*};
}

kind_of!(ReflectRef<'a>, ReflectMut<'a>, ReflectOwned);
