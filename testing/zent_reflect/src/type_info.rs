use crate::attributes::CustomAttributes;
use crate::enums::EnumInfo;
use crate::structs::StructInfo;
use crate::tuple_struct::TupleStructInfo;
use crate::{Generics, ReflectKind, TypePath};
use std::any::TypeId;
use std::fmt;

/// A type without a value of it: its identity and its paths.
#[derive(Clone, Copy)]
pub struct Type {
    id: TypeId,
    path: &'static str,
    short_path: &'static str,
}

impl Type {
    pub fn of<T: TypePath + ?Sized>() -> Self {
        Type {
            id: TypeId::of::<T>(),
            path: T::type_path(),
            short_path: T::short_type_path(),
        }
    }

    pub fn id(&self) -> TypeId {
        self.id
    }

    pub fn path(&self) -> &'static str {
        self.path
    }

    pub fn short_path(&self) -> &'static str {
        self.short_path
    }

    pub fn is<T: ?Sized + 'static>(&self) -> bool {
        self.id == TypeId::of::<T>()
    }
}

impl PartialEq for Type {
    fn eq(&self, other: &Self) -> bool {
        self.id == other.id
    }
}

impl Eq for Type {}

impl fmt::Debug for Type {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.write_str(self.path)
    }
}

/// What the framework knows about a type without a value of it.
#[derive(Debug)]
pub enum TypeInfo {
    Struct(StructInfo),
    TupleStruct(TupleStructInfo),
    Enum(EnumInfo),
    Opaque(OpaqueInfo),
}

impl TypeInfo {
    pub fn ty(&self) -> &Type {
        match self {
            TypeInfo::Struct(info) => info.ty(),
            TypeInfo::TupleStruct(info) => info.ty(),
            TypeInfo::Enum(info) => info.ty(),
            TypeInfo::Opaque(info) => info.ty(),
        }
    }

    pub fn type_id(&self) -> TypeId {
        self.ty().id()
    }

    pub fn type_path(&self) -> &'static str {
        self.ty().path()
    }

    pub fn is<T: ?Sized + 'static>(&self) -> bool {
        self.ty().is::<T>()
    }

    pub fn kind(&self) -> ReflectKind {
        match self {
            TypeInfo::Struct(_) => ReflectKind::Struct,
            TypeInfo::TupleStruct(_) => ReflectKind::TupleStruct,
            TypeInfo::Enum(_) => ReflectKind::Enum,
            TypeInfo::Opaque(_) => ReflectKind::Opaque,
        }
    }

    pub fn generics(&self) -> &Generics {
        match self {
            TypeInfo::Struct(info) => info.generics(),
            TypeInfo::TupleStruct(info) => info.generics(),
            TypeInfo::Enum(info) => info.generics(),
            TypeInfo::Opaque(info) => info.generics(),
        }
    }

    /// Opaque types carry no custom attributes.
    pub fn custom_attributes(&self) -> Option<&CustomAttributes> {
        match self {
            TypeInfo::Struct(info) => Some(info.custom_attributes()),
            TypeInfo::TupleStruct(info) => Some(info.custom_attributes()),
            TypeInfo::Enum(info) => Some(info.custom_attributes()),
            TypeInfo::Opaque(_) => None,
        }
    }

    pub fn as_struct(&self) -> Option<&StructInfo> {
        match self {
            TypeInfo::Struct(info) => Some(info),
            _ => None,
        }
    }

    pub fn as_tuple_struct(&self) -> Option<&TupleStructInfo> {
        match self {
            TypeInfo::TupleStruct(info) => Some(info),
            _ => None,
        }
    }

    pub fn as_enum(&self) -> Option<&EnumInfo> {
        match self {
            TypeInfo::Enum(info) => Some(info),
            _ => None,
        }
    }

    pub fn as_opaque(&self) -> Option<&OpaqueInfo> {
        match self {
            TypeInfo::Opaque(info) => Some(info),
            _ => None,
        }
    }
}

/// A type with static type information.
pub trait Typed: TypePath {
    fn type_info() -> &'static TypeInfo;
}

/// A type that may have static type information: every `Typed` type does.
pub trait MaybeTyped {
    fn maybe_type_info() -> Option<&'static TypeInfo> {
        None
    }
}

impl<T: Typed> MaybeTyped for T {
    fn maybe_type_info() -> Option<&'static TypeInfo> {
        Some(T::type_info())
    }
}

/// A type seen as one value, without fields or variants.
#[derive(Debug)]
pub struct OpaqueInfo {
    ty: Type,
    generics: Generics,
}

impl OpaqueInfo {
    pub fn new<T: TypePath + ?Sized>() -> Self {
        OpaqueInfo {
            ty: Type::of::<T>(),
            generics: Generics::new(),
        }
    }

    pub fn with_generics(self, generics: Generics) -> Self {
        OpaqueInfo { generics, ..self }
    }

    pub fn ty(&self) -> &Type {
        &self.ty
    }

    pub fn type_path(&self) -> &'static str {
        self.ty.path()
    }

    pub fn generics(&self) -> &Generics {
        &self.generics
    }
}
