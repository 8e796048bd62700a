use crate::ReflectKind;
use std::borrow::Cow;
use std::fmt;

/// Why `try_apply` could not make a value match another.
#[derive(Clone, Debug, PartialEq, Eq)]
pub enum ApplyError {
    MismatchedKinds {
        from_kind: ReflectKind,
        to_kind: ReflectKind,
    },
    MismatchedTypes {
        from_type: Box<str>,
        to_type: Box<str>,
    },
    UnknownVariant {
        enum_name: Box<str>,
        variant_name: Box<str>,
    },
    MissingEnumField {
        variant_name: Box<str>,
        field_name: Box<str>,
    },
}

impl fmt::Display for ApplyError {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        match self {
            ApplyError::MismatchedKinds { from_kind, to_kind } => {
                write!(f, "cannot apply a value of kind {from_kind} to one of kind {to_kind}")
            }
            ApplyError::MismatchedTypes { from_type, to_type } => {
                write!(f, "cannot apply a value of type {from_type} to one of type {to_type}")
            }
            ApplyError::UnknownVariant {
                enum_name,
                variant_name,
            } => write!(f, "{enum_name} has no variant {variant_name}"),
            ApplyError::MissingEnumField {
                variant_name,
                field_name,
            } => write!(f, "variant {variant_name} lacks its field {field_name}"),
        }
    }
}

impl std::error::Error for ApplyError {}

/// A field of a struct or variant: its name, or its declaration index.
#[derive(Clone, Debug, PartialEq, Eq, Hash)]
pub enum FieldId {
    Named(Cow<'static, str>),
    Unnamed(usize),
}

impl fmt::Display for FieldId {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        match self {
            FieldId::Named(name) => f.write_str(name),
            FieldId::Unnamed(index) => write!(f, "{index}"),
        }
    }
}

/// Why `reflect_clone` could not copy a value.
#[derive(Clone, Debug, PartialEq, Eq)]
pub enum ReflectCloneError {
    /// The type has no way to copy itself.
    NotImplemented { type_path: Cow<'static, str> },
    /// A field that reflection does not see has no way to be copied.
    FieldNotCloneable {
        field: FieldId,
        variant: Option<Cow<'static, str>>,
        container_type_path: Cow<'static, str>,
    },
    /// The copy was not of the type asked for.
    FailedDowncast {
        expected: Cow<'static, str>,
        received: Cow<'static, str>,
    },
}

impl fmt::Display for ReflectCloneError {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        match self {
            ReflectCloneError::NotImplemented { type_path } => {
                write!(f, "{type_path} cannot be cloned through reflection")
            }
            ReflectCloneError::FieldNotCloneable {
                field,
                variant: Some(variant),
                container_type_path,
            } => write!(
                f,
                "field {field} of variant {variant} of {container_type_path} cannot be cloned"
            ),
            ReflectCloneError::FieldNotCloneable {
                field,
                variant: None,
                container_type_path,
            } => write!(f, "field {field} of {container_type_path} cannot be cloned"),
            ReflectCloneError::FailedDowncast { expected, received } => {
                write!(f, "expected a clone of type {expected}, got {received}")
            }
        }
    }
}

impl std::error::Error for ReflectCloneError {}
