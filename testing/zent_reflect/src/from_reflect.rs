use crate::{CreateTypeData, PartialReflect, Reflect};

/// A type that can be built from any reflected value of its shape, dynamic
/// ones included.
pub trait FromReflect: Reflect + Sized {
    /// `None` when the value does not fit.
    fn from_reflect(reflect: &dyn PartialReflect) -> Option<Self>;

    /// Takes the value itself when it is a `Self`, else builds one; the box
    /// is handed back when neither works.
    fn take_from_reflect(
        reflect: Box<dyn PartialReflect>,
    ) -> Result<Self, Box<dyn PartialReflect>> {
        match reflect.try_take::<Self>() {
            Ok(value) => Ok(value),
            Err(reflect) => Self::from_reflect(&*reflect).ok_or(reflect),
        }
    }
}

/// Type data that builds a value of its type from a reflected value.
#[derive(Clone)]
pub struct ReflectFromReflect {
    from_reflect: fn(&dyn PartialReflect) -> Option<Box<dyn Reflect>>,
}

impl ReflectFromReflect {
    pub fn from_reflect(&self, reflect: &dyn PartialReflect) -> Option<Box<dyn Reflect>> {
        (self.from_reflect)(reflect)
    }
}

impl<T: FromReflect> CreateTypeData<T> for ReflectFromReflect {
    fn create_type_data(_input: ()) -> Self {
        ReflectFromReflect {
            from_reflect: |reflect| T::from_reflect(reflect).map(|value| Box::new(value) as _),
        }
    }
}
