use crate::enums::{enum_hash, enum_partial_cmp, enum_partial_eq, Enum, VariantFieldIter, VariantType};
use crate::structs::{DynamicStruct, Struct};
use crate::tuple_struct::{DynamicTupleStruct, TupleStruct};
use crate::{
    ApplyError, DynamicTypePath, PartialReflect, Reflect, ReflectCloneError, ReflectKind, ReflectMut,
    ReflectOwned, ReflectRef, TypeInfo,
};
use std::borrow::Cow;
use std::cmp::Ordering;
use std::fmt;

/// The fields of a dynamic enum's current variant.
#[derive(Default)]
pub enum DynamicVariant {
    #[default]
    Unit,
    Tuple(DynamicTupleStruct),
    Struct(DynamicStruct),
}

impl DynamicVariant {
    pub fn variant_type(&self) -> VariantType {
        match self {
            DynamicVariant::Unit => VariantType::Unit,
            DynamicVariant::Tuple(_) => VariantType::Tuple,
            DynamicVariant::Struct(_) => VariantType::Struct,
        }
    }
}

impl From<()> for DynamicVariant {
    fn from(_: ()) -> Self {
        DynamicVariant::Unit
    }
}

impl From<DynamicTupleStruct> for DynamicVariant {
    fn from(fields: DynamicTupleStruct) -> Self {
        DynamicVariant::Tuple(fields)
    }
}

impl From<DynamicStruct> for DynamicVariant {
    fn from(fields: DynamicStruct) -> Self {
        DynamicVariant::Struct(fields)
    }
}

/// An enum value built at run time, optionally standing for a concrete enum
/// type.
#[derive(Default, crate::TypePath)]
pub struct DynamicEnum {
    represented_type: Option<&'static TypeInfo>,
    variant_name: Cow<'static, str>,
    variant_index: usize,
    variant: DynamicVariant,
}

impl DynamicEnum {
    /// The variant at index 0, unless a represented type says otherwise.
    pub fn new(variant_name: impl Into<Cow<'static, str>>, variant: impl Into<DynamicVariant>) -> Self {
        Self::new_with_index(0, variant_name, variant)
    }

    pub fn new_with_index(
        variant_index: usize,
        variant_name: impl Into<Cow<'static, str>>,
        variant: impl Into<DynamicVariant>,
    ) -> Self {
        DynamicEnum {
            represented_type: None,
            variant_name: variant_name.into(),
            variant_index,
            variant: variant.into(),
        }
    }

    /// A dynamic copy of the value's current variant.
    pub fn try_from_ref<T: Enum + ?Sized>(value: &T) -> Result<Self, ReflectCloneError> {
        let variant = match value.variant_type() {
            VariantType::Unit => DynamicVariant::Unit,
            VariantType::Tuple => {
                let mut fields = DynamicTupleStruct::default();
                for field in value.iter_fields() {
                    fields.insert_boxed(field.value().to_dynamic()?);
                }
                DynamicVariant::Tuple(fields)
            }
            VariantType::Struct => {
                let mut fields = DynamicStruct::default();
                for field in value.iter_fields() {
                    let name = field.name().unwrap_or_default().to_owned();
                    fields.insert_boxed(name, field.value().to_dynamic()?);
                }
                DynamicVariant::Struct(fields)
            }
        };
        Ok(DynamicEnum {
            represented_type: value
                .get_represented_type_info()
                .filter(|info| info.as_enum().is_some()),
            variant_name: value.variant_name().to_owned().into(),
            variant_index: value.variant_index(),
            variant,
        })
    }

    /// Panics when the information is not that of an enum.
    pub fn set_represented_type(&mut self, represented_type: Option<&'static TypeInfo>) {
        if let Some(info) = represented_type {
            assert!(
                info.as_enum().is_some(),
                "expected the type information of an enum, got that of {}",
                info.type_path()
            );
        }
        self.represented_type = represented_type;
        self.update_index();
    }

    /// Switches to another variant; its index comes from the represented type.
    pub fn set_variant(&mut self, name: impl Into<Cow<'static, str>>, variant: impl Into<DynamicVariant>) {
        self.variant_name = name.into();
        self.variant = variant.into();
        self.update_index();
    }

    pub fn set_variant_with_index(
        &mut self,
        variant_index: usize,
        name: impl Into<Cow<'static, str>>,
        variant: impl Into<DynamicVariant>,
    ) {
        self.variant_name = name.into();
        self.variant_index = variant_index;
        self.variant = variant.into();
    }

    pub fn variant(&self) -> &DynamicVariant {
        &self.variant
    }

    fn update_index(&mut self) {
        let index = self
            .represented_type
            .and_then(TypeInfo::as_enum)
            .and_then(|info| info.index_of(&self.variant_name));
        if let Some(index) = index {
            self.variant_index = index;
        }
    }
}

impl Enum for DynamicEnum {
    fn field(&self, name: &str) -> Option<&dyn PartialReflect> {
        match &self.variant {
            DynamicVariant::Struct(fields) => Struct::field(fields, name),
            _ => None,
        }
    }

    fn field_at(&self, index: usize) -> Option<&dyn PartialReflect> {
        match &self.variant {
            DynamicVariant::Struct(fields) => fields.field_at(index),
            DynamicVariant::Tuple(fields) => TupleStruct::field(fields, index),
            DynamicVariant::Unit => None,
        }
    }

    fn field_mut(&mut self, name: &str) -> Option<&mut dyn PartialReflect> {
        match &mut self.variant {
            DynamicVariant::Struct(fields) => Struct::field_mut(fields, name),
            _ => None,
        }
    }

    fn field_at_mut(&mut self, index: usize) -> Option<&mut dyn PartialReflect> {
        match &mut self.variant {
            DynamicVariant::Struct(fields) => fields.field_at_mut(index),
            DynamicVariant::Tuple(fields) => TupleStruct::field_mut(fields, index),
            DynamicVariant::Unit => None,
        }
    }

    fn index_of(&self, name: &str) -> Option<usize> {
        match &self.variant {
            DynamicVariant::Struct(fields) => fields.index_of(name),
            _ => None,
        }
    }

    fn name_at(&self, index: usize) -> Option<&str> {
        match &self.variant {
            DynamicVariant::Struct(fields) => fields.name_at(index),
            _ => None,
        }
    }

    fn iter_fields(&self) -> VariantFieldIter<'_> {
        VariantFieldIter::new(self)
    }

    fn field_len(&self) -> usize {
        match &self.variant {
            DynamicVariant::Struct(fields) => Struct::field_len(fields),
            DynamicVariant::Tuple(fields) => TupleStruct::field_len(fields),
            DynamicVariant::Unit => 0,
        }
    }

    fn variant_name(&self) -> &str {
        &self.variant_name
    }

    fn variant_index(&self) -> usize {
        self.variant_index
    }

    fn variant_type(&self) -> VariantType {
        self.variant.variant_type()
    }

    fn to_dynamic_enum(&self) -> Result<DynamicEnum, ReflectCloneError> {
        DynamicEnum::try_from_ref(self)
    }
}

impl PartialReflect for DynamicEnum {
    fn get_represented_type_info(&self) -> Option<&'static TypeInfo> {
        self.represented_type
    }

    fn into_partial_reflect(self: Box<Self>) -> Box<dyn PartialReflect> {
        self
    }

    fn as_partial_reflect(&self) -> &dyn PartialReflect {
        self
    }

    fn as_partial_reflect_mut(&mut self) -> &mut dyn PartialReflect {
        self
    }

    fn try_into_reflect(self: Box<Self>) -> Result<Box<dyn Reflect>, Box<dyn PartialReflect>> {
        Err(self)
    }

    fn try_as_reflect(&self) -> Option<&dyn Reflect> {
        None
    }

    fn try_as_reflect_mut(&mut self) -> Option<&mut dyn Reflect> {
        None
    }

    /// Within the same variant the fields are applied; another variant is
    /// copied whole, keeping the value unchanged when that fails.
    fn try_apply(&mut self, value: &dyn PartialReflect) -> Result<(), ApplyError> {
        let ReflectRef::Enum(value) = value.reflect_ref() else {
            return Err(ApplyError::MismatchedKinds {
                from_kind: value.reflect_kind(),
                to_kind: ReflectKind::Enum,
            });
        };
        if self.variant_name() != value.variant_name() || self.variant_type() != value.variant_type() {
            let copy = DynamicEnum::try_from_ref(value).map_err(|_| ApplyError::MismatchedTypes {
                from_type: value.reflect_type_path().into(),
                to_type: self.reflect_type_path().into(),
            })?;
            self.set_variant_with_index(copy.variant_index, copy.variant_name, copy.variant);
            return Ok(());
        }
        for (index, field) in value.iter_fields().enumerate() {
            let own = match field.name() {
                Some(name) => self.field_mut(name),
                None => self.field_at_mut(index),
            };
            if let Some(own) = own {
                own.try_apply(field.value())?;
            }
        }
        Ok(())
    }

    fn reflect_kind(&self) -> ReflectKind {
        ReflectKind::Enum
    }

    fn reflect_ref(&self) -> ReflectRef<'_> {
        ReflectRef::Enum(self)
    }

    fn reflect_mut(&mut self) -> ReflectMut<'_> {
        ReflectMut::Enum(self)
    }

    fn reflect_owned(self: Box<Self>) -> ReflectOwned {
        ReflectOwned::Enum(self)
    }

    fn reflect_hash(&self) -> Option<u64> {
        enum_hash(self)
    }

    fn reflect_partial_eq(&self, value: &dyn PartialReflect) -> Option<bool> {
        enum_partial_eq(self, value)
    }

    fn reflect_partial_cmp(&self, value: &dyn PartialReflect) -> Option<Ordering> {
        enum_partial_cmp(self, value)
    }

    fn is_dynamic(&self) -> bool {
        true
    }
}

impl fmt::Debug for DynamicEnum {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        self.debug(f)
    }
}
