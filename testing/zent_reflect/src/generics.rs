use crate::type_info::Type;
use crate::{PartialReflect, TypePath};
use std::borrow::Cow;
use std::sync::Arc;

/// The type and const parameters of a generic type, in declaration order.
#[derive(Clone, Debug, Default)]
pub struct Generics(Box<[GenericInfo]>);

impl Generics {
    pub fn new() -> Self {
        Generics::default()
    }

    // Also named inherently, so that the call resolves without the trait in
    // scope.
    #[allow(clippy::should_implement_trait)]
    pub fn from_iter<I: IntoIterator<Item = GenericInfo>>(iter: I) -> Self {
        Generics(iter.into_iter().collect())
    }

    pub fn get_named(&self, name: &str) -> Option<&GenericInfo> {
        self.0.iter().find(|info| info.name() == name)
    }

    pub fn iter(&self) -> std::slice::Iter<'_, GenericInfo> {
        self.0.iter()
    }

    pub fn len(&self) -> usize {
        self.0.len()
    }

    pub fn is_empty(&self) -> bool {
        self.0.is_empty()
    }
}

impl FromIterator<GenericInfo> for Generics {
    fn from_iter<I: IntoIterator<Item = GenericInfo>>(iter: I) -> Self {
        Generics(iter.into_iter().collect())
    }
}

/// One generic parameter.
#[derive(Clone, Debug)]
pub enum GenericInfo {
    Type(TypeParamInfo),
    Const(ConstParamInfo),
}

impl GenericInfo {
    pub fn name(&self) -> &str {
        match self {
            GenericInfo::Type(info) => info.name(),
            GenericInfo::Const(info) => info.name(),
        }
    }

    pub fn ty(&self) -> &Type {
        match self {
            GenericInfo::Type(info) => info.ty(),
            GenericInfo::Const(info) => info.ty(),
        }
    }

    pub fn is_const(&self) -> bool {
        matches!(self, GenericInfo::Const(_))
    }
}

/// A type parameter: the type it stands for in this instantiation.
#[derive(Clone, Debug)]
pub struct TypeParamInfo {
    name: Cow<'static, str>,
    ty: Type,
    default: Option<Type>,
}

impl TypeParamInfo {
    pub fn new<T: TypePath + ?Sized>(name: Cow<'static, str>) -> Self {
        TypeParamInfo {
            name,
            ty: Type::of::<T>(),
            default: None,
        }
    }

    pub fn with_default<T: TypePath + ?Sized>(self) -> Self {
        TypeParamInfo {
            default: Some(Type::of::<T>()),
            ..self
        }
    }

    pub fn name(&self) -> &str {
        &self.name
    }

    pub fn ty(&self) -> &Type {
        &self.ty
    }

    pub fn default(&self) -> Option<&Type> {
        self.default.as_ref()
    }
}

/// A const parameter: its type and its default value, if written.
#[derive(Clone, Debug)]
pub struct ConstParamInfo {
    name: Cow<'static, str>,
    ty: Type,
    default: Option<Arc<dyn PartialReflect>>,
}

impl ConstParamInfo {
    pub fn new<T: TypePath + ?Sized>(name: Cow<'static, str>) -> Self {
        ConstParamInfo {
            name,
            ty: Type::of::<T>(),
            default: None,
        }
    }

    pub fn with_default<T: PartialReflect>(self, default: T) -> Self {
        ConstParamInfo {
            default: Some(Arc::new(default)),
            ..self
        }
    }

    pub fn name(&self) -> &str {
        &self.name
    }

    pub fn ty(&self) -> &Type {
        &self.ty
    }

    pub fn default(&self) -> Option<&dyn PartialReflect> {
        self.default.as_deref()
    }
}
