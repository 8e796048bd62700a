//! What `reflect_remote` and `derive(Reflect)` write for
//!
//! ```text
//! #[reflect_remote(ext::Size)]
//! pub struct SizeWrapper {
//!     pub w: u8,
//!     pub h: u8,
//! }
//!
//! #[derive(Reflect, Debug, PartialEq)]
//! pub struct Window {
//!     pub title: String,
//!     #[reflect(remote = SizeWrapper)]
//!     pub size: ext::Size,
//! }
//! ```
//!
//! written out by hand: the wrapper of a type from elsewhere, and a field
//! reflected through it.

pub mod ext {
    /// Stands for a type of another crate, which cannot be derived.
    #[derive(Clone, Debug, Default, PartialEq)]
    pub struct Size {
        pub w: u8,
        pub h: u8,
    }
}

#[derive(zent_reflect::TypePath)]
#[repr(transparent)]
#[doc(hidden)]
pub struct SizeWrapper(pub ext::Size);

#[derive(zent_reflect::TypePath, Debug, PartialEq)]
pub struct Window {
    pub title: String,
    pub size: ext::Size,
}

const _: () = {
    impl zent_reflect::ReflectRemote for SizeWrapper where {
        type Remote = ext::Size;
        fn as_remote(&self) -> &Self::Remote {
            &self.0
        }
        fn as_remote_mut(&mut self) -> &mut Self::Remote {
            &mut self.0
        }
        fn into_remote(self) -> Self::Remote {
            self.0
        }
        fn as_wrapper(remote: &Self::Remote) -> &Self {
            // SAFETY: the wrapper is `repr(transparent)` over the remote type.
            unsafe { &*(remote as *const Self::Remote as *const Self) }
        }
        fn as_wrapper_mut(remote: &mut Self::Remote) -> &mut Self {
            // SAFETY: as above.
            unsafe { &mut *(remote as *mut Self::Remote as *mut Self) }
        }
        fn into_wrapper(remote: Self::Remote) -> Self {
            Self(remote)
        }
    }

    impl zent_reflect::GetTypeRegistration for SizeWrapper where {
        fn get_type_registration() -> zent_reflect::TypeRegistration {
            let mut registration = zent_reflect::TypeRegistration::of::<Self>();
            registration.insert(<zent_reflect::ReflectFromPtr as zent_reflect::CreateTypeData::<Self>>::create_type_data(()));
            registration.insert(<zent_reflect::ReflectFromReflect as zent_reflect::CreateTypeData<Self>>::create_type_data(()));
            registration
        }
        #[inline(never)]
        fn register_type_dependencies(registry: &mut zent_reflect::TypeRegistry) {
            <u8 as zent_reflect::__macro_exports::RegisterForReflection>::__register(registry);
        }
    }

    impl zent_reflect::Typed for SizeWrapper where {
        #[inline(never)]
        fn type_info() -> &'static zent_reflect::TypeInfo {
            static CELL: zent_reflect::utility::NonGenericTypeInfoCell = zent_reflect::utility::NonGenericTypeInfoCell::new();
            CELL.get_or_set(#[inline(never)] || {
                zent_reflect::TypeInfo::Struct(zent_reflect::structs::StructInfo::new::<Self>(&[zent_reflect::NamedField::new::<u8>("w"), zent_reflect::NamedField::new::<u8>("h")]))
            })
        }
    }

    impl zent_reflect::Reflect for SizeWrapper where {
        #[inline]
        fn into_any(self: zent_reflect::__macro_exports::alloc_utils::Box<Self>) -> zent_reflect::__macro_exports::alloc_utils::Box<dyn ::core::any::Any> {
            zent_reflect::__macro_exports::alloc_utils::Box::new(self.0)
        }
        #[inline]
        fn as_any(&self) -> &dyn ::core::any::Any {
            &self.0
        }
        #[inline]
        fn as_any_mut(&mut self) -> &mut dyn ::core::any::Any {
            &mut self.0
        }
        #[inline]
        fn into_reflect(self: zent_reflect::__macro_exports::alloc_utils::Box<Self>) -> zent_reflect::__macro_exports::alloc_utils::Box<dyn zent_reflect::Reflect> {
            self
        }
        #[inline]
        fn as_reflect(&self) -> &dyn zent_reflect::Reflect {
            self
        }
        #[inline]
        fn as_reflect_mut(&mut self) -> &mut dyn zent_reflect::Reflect {
            self
        }
        #[inline]
        fn set(&mut self, value: zent_reflect::__macro_exports::alloc_utils::Box<dyn zent_reflect::Reflect>) -> ::core::result::Result<(), zent_reflect::__macro_exports::alloc_utils::Box<dyn zent_reflect::Reflect>> {
            *self = <dyn zent_reflect::Reflect>::take(value)?;
            ::core::result::Result::Ok(())
        }
    }

    zent_reflect::__macro_exports::auto_register::inventory::submit! { zent_reflect::__macro_exports::auto_register::AutomaticReflectRegistrations(<SizeWrapper as zent_reflect::__macro_exports::auto_register::RegisterForReflection>::__register) }

    impl zent_reflect::structs::Struct for SizeWrapper where {
        fn field(&self, name: &str) -> ::core::option::Option<&dyn zent_reflect::PartialReflect> {
            match name {
                "w" => ::core::option::Option::Some(&self.0.w),
                "h" => ::core::option::Option::Some(&self.0.h),
                _ => ::core::option::Option::None,
            }
        }
        fn field_mut(&mut self, name: &str) -> ::core::option::Option<&mut dyn zent_reflect::PartialReflect> {
            match name {
                "w" => ::core::option::Option::Some(&mut self.0.w),
                "h" => ::core::option::Option::Some(&mut self.0.h),
                _ => ::core::option::Option::None,
            }
        }
        fn field_at(&self, index: usize) -> ::core::option::Option<&dyn zent_reflect::PartialReflect> {
            match index {
                0usize => ::core::option::Option::Some(&self.0.w),
                1usize => ::core::option::Option::Some(&self.0.h),
                _ => ::core::option::Option::None,
            }
        }
        fn field_at_mut(&mut self, index: usize) -> ::core::option::Option<&mut dyn zent_reflect::PartialReflect> {
            match index {
                0usize => ::core::option::Option::Some(&mut self.0.w),
                1usize => ::core::option::Option::Some(&mut self.0.h),
                _ => ::core::option::Option::None,
            }
        }
        fn name_at(&self, index: usize) -> ::core::option::Option<&str> {
            match index {
                0usize => ::core::option::Option::Some("w"),
                1usize => ::core::option::Option::Some("h"),
                _ => ::core::option::Option::None,
            }
        }
        fn index_of_name(&self, name: &str) -> ::core::option::Option<usize> {
            match name {
                "w" => ::core::option::Option::Some(0usize),
                "h" => ::core::option::Option::Some(1usize),
                _ => ::core::option::Option::None,
            }
        }
        fn field_len(&self) -> usize {
            2usize
        }
        fn iter_fields(&self) -> zent_reflect::structs::FieldIter {
            zent_reflect::structs::FieldIter::new(self)
        }
        fn to_dynamic_struct(&self) -> ::core::result::Result<zent_reflect::structs::DynamicStruct, zent_reflect::ReflectCloneError> {
            let mut dynamic: zent_reflect::structs::DynamicStruct = ::core::default::Default::default();
            dynamic.set_represented_type(zent_reflect::PartialReflect::get_represented_type_info(self));
            dynamic.insert_boxed("w", zent_reflect::PartialReflect::to_dynamic(&self.0.w)?);
            dynamic.insert_boxed("h", zent_reflect::PartialReflect::to_dynamic(&self.0.h)?);
            ::core::result::Result::Ok(dynamic)
        }
    }

    impl zent_reflect::PartialReflect for SizeWrapper where {
        #[inline]
        fn get_represented_type_info(&self) -> ::core::option::Option<&'static zent_reflect::TypeInfo> {
            ::core::option::Option::Some(<Self as zent_reflect::Typed>::type_info())
        }
        #[inline]
        fn try_apply(&mut self, value: &dyn zent_reflect::PartialReflect) -> ::core::result::Result<(), zent_reflect::ApplyError> {
            if let zent_reflect::ReflectRef::Struct(struct_value) = zent_reflect::PartialReflect::reflect_ref(value) {
                for (name, value) in zent_reflect::structs::Struct::iter_fields(struct_value) {
                    if let ::core::option::Option::Some(v) = zent_reflect::structs::Struct::field_mut(self, name) {
                        zent_reflect::PartialReflect::try_apply(v, value)?;
                    }
                }
            } else {
                return ::core::result::Result::Err(zent_reflect::ApplyError::MismatchedKinds { from_kind: zent_reflect::PartialReflect::reflect_kind(value), to_kind: zent_reflect::ReflectKind::Struct });
            }
            ::core::result::Result::Ok(())
        }
        #[inline]
        fn reflect_kind(&self) -> zent_reflect::ReflectKind {
            zent_reflect::ReflectKind::Struct
        }
        #[inline]
        fn reflect_ref(&self) -> zent_reflect::ReflectRef {
            zent_reflect::ReflectRef::Struct(self)
        }
        #[inline]
        fn reflect_mut(&mut self) -> zent_reflect::ReflectMut {
            zent_reflect::ReflectMut::Struct(self)
        }
        #[inline]
        fn reflect_owned(self: zent_reflect::__macro_exports::alloc_utils::Box<Self>) -> zent_reflect::ReflectOwned {
            zent_reflect::ReflectOwned::Struct(self)
        }
        #[inline]
        fn try_into_reflect(self: zent_reflect::__macro_exports::alloc_utils::Box<Self>) -> ::core::result::Result<zent_reflect::__macro_exports::alloc_utils::Box<dyn zent_reflect::Reflect>, zent_reflect::__macro_exports::alloc_utils::Box<dyn zent_reflect::PartialReflect>> {
            ::core::result::Result::Ok(self)
        }
        #[inline]
        fn try_as_reflect(&self) -> ::core::option::Option<&dyn zent_reflect::Reflect> {
            ::core::option::Option::Some(self)
        }
        #[inline]
        fn try_as_reflect_mut(&mut self) -> ::core::option::Option<&mut dyn zent_reflect::Reflect> {
            ::core::option::Option::Some(self)
        }
        #[inline]
        fn into_partial_reflect(self: zent_reflect::__macro_exports::alloc_utils::Box<Self>) -> zent_reflect::__macro_exports::alloc_utils::Box<dyn zent_reflect::PartialReflect> {
            self
        }
        #[inline]
        fn as_partial_reflect(&self) -> &dyn zent_reflect::PartialReflect {
            self
        }
        #[inline]
        fn as_partial_reflect_mut(&mut self) -> &mut dyn zent_reflect::PartialReflect {
            self
        }
        fn reflect_partial_eq(&self, value: &dyn zent_reflect::PartialReflect) -> ::core::option::Option<bool> {
            (zent_reflect::structs::struct_partial_eq)(self, value)
        }
        fn reflect_partial_cmp(&self, value: &dyn zent_reflect::PartialReflect) -> ::core::option::Option<::core::cmp::Ordering> {
            (zent_reflect::structs::struct_partial_cmp)(self, value)
        }
        #[inline]
        #[allow(unreachable_code, reason = "Ignored fields without a `clone` attribute will early-return with an error")]
        fn reflect_clone(&self) -> ::core::result::Result<zent_reflect::__macro_exports::alloc_utils::Box<dyn zent_reflect::Reflect>, zent_reflect::ReflectCloneError> {
            ::core::result::Result::Ok(zent_reflect::__macro_exports::alloc_utils::Box::new(Self(ext::Size { w: <u8 as zent_reflect::PartialReflect>::reflect_clone_and_take(&self.0.w)?, h: <u8 as zent_reflect::PartialReflect>::reflect_clone_and_take(&self.0.h)?, })))
        }
    }

    impl zent_reflect::FromReflect for SizeWrapper where {
        fn from_reflect(reflect: &dyn zent_reflect::PartialReflect) -> ::core::option::Option<Self> {
            if let zent_reflect::ReflectRef::Struct(__ref_struct) = zent_reflect::PartialReflect::reflect_ref(reflect) {
                let __this = ext::Size {
                    w: <u8 as zent_reflect::FromReflect>::from_reflect(zent_reflect::structs::Struct::field(__ref_struct, "w")?)?,
                    h: <u8 as zent_reflect::FromReflect>::from_reflect(zent_reflect::structs::Struct::field(__ref_struct, "h")?)?,
                };
                ::core::option::Option::Some(Self(__this))
            } else {
                ::core::option::Option::None
            }
        }
    }

    const _: () = {
        #[allow(non_snake_case)]
        #[allow(unused_variables)]
        #[allow(unused_assignments)]
        #[allow(unreachable_patterns)]
        #[allow(clippy::multiple_bound_locations)]
        fn assert_wrapper_definition_matches_remote_type(mut __remote__: ext::Size) where {
            __remote__.w = (|| -> ::core::option::Option<u8> { ::core::option::Option::None })().unwrap();
            __remote__.h = (|| -> ::core::option::Option<u8> { ::core::option::Option::None })().unwrap();
        }
    };
};

const _: () = {
    impl zent_reflect::GetTypeRegistration for Window where {
        fn get_type_registration() -> zent_reflect::TypeRegistration {
            let mut registration = zent_reflect::TypeRegistration::of::<Self>();
            registration.insert(<zent_reflect::ReflectFromPtr as zent_reflect::CreateTypeData::<Self>>::create_type_data(()));
            registration.insert(<zent_reflect::ReflectFromReflect as zent_reflect::CreateTypeData<Self>>::create_type_data(()));
            registration
        }
        #[inline(never)]
        fn register_type_dependencies(registry: &mut zent_reflect::TypeRegistry) {
            <String as zent_reflect::__macro_exports::RegisterForReflection>::__register(registry);
            <SizeWrapper as zent_reflect::__macro_exports::RegisterForReflection>::__register(registry);
        }
    }

    impl zent_reflect::Typed for Window where {
        #[inline(never)]
        fn type_info() -> &'static zent_reflect::TypeInfo {
            static CELL: zent_reflect::utility::NonGenericTypeInfoCell = zent_reflect::utility::NonGenericTypeInfoCell::new();
            CELL.get_or_set(#[inline(never)] || {
                zent_reflect::TypeInfo::Struct(zent_reflect::structs::StructInfo::new::<Self>(&[zent_reflect::NamedField::new::<String>("title"), zent_reflect::NamedField::new::<SizeWrapper>("size")]))
            })
        }
    }

    impl zent_reflect::Reflect for Window where {
        #[inline]
        fn into_any(self: zent_reflect::__macro_exports::alloc_utils::Box<Self>) -> zent_reflect::__macro_exports::alloc_utils::Box<dyn ::core::any::Any> {
            self
        }
        #[inline]
        fn as_any(&self) -> &dyn ::core::any::Any {
            self
        }
        #[inline]
        fn as_any_mut(&mut self) -> &mut dyn ::core::any::Any {
            self
        }
        #[inline]
        fn into_reflect(self: zent_reflect::__macro_exports::alloc_utils::Box<Self>) -> zent_reflect::__macro_exports::alloc_utils::Box<dyn zent_reflect::Reflect> {
            self
        }
        #[inline]
        fn as_reflect(&self) -> &dyn zent_reflect::Reflect {
            self
        }
        #[inline]
        fn as_reflect_mut(&mut self) -> &mut dyn zent_reflect::Reflect {
            self
        }
        #[inline]
        fn set(&mut self, value: zent_reflect::__macro_exports::alloc_utils::Box<dyn zent_reflect::Reflect>) -> ::core::result::Result<(), zent_reflect::__macro_exports::alloc_utils::Box<dyn zent_reflect::Reflect>> {
            *self = <dyn zent_reflect::Reflect>::take(value)?;
            ::core::result::Result::Ok(())
        }
    }

    zent_reflect::__macro_exports::auto_register::inventory::submit! { zent_reflect::__macro_exports::auto_register::AutomaticReflectRegistrations(<Window as zent_reflect::__macro_exports::auto_register::RegisterForReflection>::__register) }

    impl zent_reflect::structs::Struct for Window where {
        fn field(&self, name: &str) -> ::core::option::Option<&dyn zent_reflect::PartialReflect> {
            match name {
                "title" => ::core::option::Option::Some(&self.title),
                "size" => ::core::option::Option::Some(<SizeWrapper as zent_reflect::ReflectRemote>::as_wrapper(&self.size)),
                _ => ::core::option::Option::None,
            }
        }
        fn field_mut(&mut self, name: &str) -> ::core::option::Option<&mut dyn zent_reflect::PartialReflect> {
            match name {
                "title" => ::core::option::Option::Some(&mut self.title),
                "size" => ::core::option::Option::Some(<SizeWrapper as zent_reflect::ReflectRemote>::as_wrapper_mut(&mut self.size)),
                _ => ::core::option::Option::None,
            }
        }
        fn field_at(&self, index: usize) -> ::core::option::Option<&dyn zent_reflect::PartialReflect> {
            match index {
                0usize => ::core::option::Option::Some(&self.title),
                1usize => ::core::option::Option::Some(<SizeWrapper as zent_reflect::ReflectRemote>::as_wrapper(&self.size)),
                _ => ::core::option::Option::None,
            }
        }
        fn field_at_mut(&mut self, index: usize) -> ::core::option::Option<&mut dyn zent_reflect::PartialReflect> {
            match index {
                0usize => ::core::option::Option::Some(&mut self.title),
                1usize => ::core::option::Option::Some(<SizeWrapper as zent_reflect::ReflectRemote>::as_wrapper_mut(&mut self.size)),
                _ => ::core::option::Option::None,
            }
        }
        fn name_at(&self, index: usize) -> ::core::option::Option<&str> {
            match index {
                0usize => ::core::option::Option::Some("title"),
                1usize => ::core::option::Option::Some("size"),
                _ => ::core::option::Option::None,
            }
        }
        fn index_of_name(&self, name: &str) -> ::core::option::Option<usize> {
            match name {
                "title" => ::core::option::Option::Some(0usize),
                "size" => ::core::option::Option::Some(1usize),
                _ => ::core::option::Option::None,
            }
        }
        fn field_len(&self) -> usize {
            2usize
        }
        fn iter_fields(&self) -> zent_reflect::structs::FieldIter {
            zent_reflect::structs::FieldIter::new(self)
        }
        fn to_dynamic_struct(&self) -> ::core::result::Result<zent_reflect::structs::DynamicStruct, zent_reflect::ReflectCloneError> {
            let mut dynamic: zent_reflect::structs::DynamicStruct = ::core::default::Default::default();
            dynamic.set_represented_type(zent_reflect::PartialReflect::get_represented_type_info(self));
            dynamic.insert_boxed("title", zent_reflect::PartialReflect::to_dynamic(&self.title)?);
            dynamic.insert_boxed("size", zent_reflect::PartialReflect::to_dynamic(<SizeWrapper as zent_reflect::ReflectRemote>::as_wrapper(&self.size))?);
            ::core::result::Result::Ok(dynamic)
        }
    }

    impl zent_reflect::PartialReflect for Window where {
        #[inline]
        fn get_represented_type_info(&self) -> ::core::option::Option<&'static zent_reflect::TypeInfo> {
            ::core::option::Option::Some(<Self as zent_reflect::Typed>::type_info())
        }
        #[inline]
        fn try_apply(&mut self, value: &dyn zent_reflect::PartialReflect) -> ::core::result::Result<(), zent_reflect::ApplyError> {
            if let zent_reflect::ReflectRef::Struct(struct_value) = zent_reflect::PartialReflect::reflect_ref(value) {
                for (name, value) in zent_reflect::structs::Struct::iter_fields(struct_value) {
                    if let ::core::option::Option::Some(v) = zent_reflect::structs::Struct::field_mut(self, name) {
                        zent_reflect::PartialReflect::try_apply(v, value)?;
                    }
                }
            } else {
                return ::core::result::Result::Err(zent_reflect::ApplyError::MismatchedKinds { from_kind: zent_reflect::PartialReflect::reflect_kind(value), to_kind: zent_reflect::ReflectKind::Struct });
            }
            ::core::result::Result::Ok(())
        }
        #[inline]
        fn reflect_kind(&self) -> zent_reflect::ReflectKind {
            zent_reflect::ReflectKind::Struct
        }
        #[inline]
        fn reflect_ref(&self) -> zent_reflect::ReflectRef {
            zent_reflect::ReflectRef::Struct(self)
        }
        #[inline]
        fn reflect_mut(&mut self) -> zent_reflect::ReflectMut {
            zent_reflect::ReflectMut::Struct(self)
        }
        #[inline]
        fn reflect_owned(self: zent_reflect::__macro_exports::alloc_utils::Box<Self>) -> zent_reflect::ReflectOwned {
            zent_reflect::ReflectOwned::Struct(self)
        }
        #[inline]
        fn try_into_reflect(self: zent_reflect::__macro_exports::alloc_utils::Box<Self>) -> ::core::result::Result<zent_reflect::__macro_exports::alloc_utils::Box<dyn zent_reflect::Reflect>, zent_reflect::__macro_exports::alloc_utils::Box<dyn zent_reflect::PartialReflect>> {
            ::core::result::Result::Ok(self)
        }
        #[inline]
        fn try_as_reflect(&self) -> ::core::option::Option<&dyn zent_reflect::Reflect> {
            ::core::option::Option::Some(self)
        }
        #[inline]
        fn try_as_reflect_mut(&mut self) -> ::core::option::Option<&mut dyn zent_reflect::Reflect> {
            ::core::option::Option::Some(self)
        }
        #[inline]
        fn into_partial_reflect(self: zent_reflect::__macro_exports::alloc_utils::Box<Self>) -> zent_reflect::__macro_exports::alloc_utils::Box<dyn zent_reflect::PartialReflect> {
            self
        }
        #[inline]
        fn as_partial_reflect(&self) -> &dyn zent_reflect::PartialReflect {
            self
        }
        #[inline]
        fn as_partial_reflect_mut(&mut self) -> &mut dyn zent_reflect::PartialReflect {
            self
        }
        fn reflect_partial_eq(&self, value: &dyn zent_reflect::PartialReflect) -> ::core::option::Option<bool> {
            (zent_reflect::structs::struct_partial_eq)(self, value)
        }
        fn reflect_partial_cmp(&self, value: &dyn zent_reflect::PartialReflect) -> ::core::option::Option<::core::cmp::Ordering> {
            (zent_reflect::structs::struct_partial_cmp)(self, value)
        }
        #[inline]
        #[allow(unreachable_code, reason = "Ignored fields without a `clone` attribute will early-return with an error")]
        fn reflect_clone(&self) -> ::core::result::Result<zent_reflect::__macro_exports::alloc_utils::Box<dyn zent_reflect::Reflect>, zent_reflect::ReflectCloneError> {
            ::core::result::Result::Ok(zent_reflect::__macro_exports::alloc_utils::Box::new(Self { title: <String as zent_reflect::PartialReflect>::reflect_clone_and_take(&self.title)?, size: <SizeWrapper as zent_reflect::PartialReflect>::reflect_clone_and_take(<SizeWrapper as zent_reflect::ReflectRemote>::as_wrapper(&self.size))?, }))
        }
    }

    impl zent_reflect::FromReflect for Window where {
        fn from_reflect(reflect: &dyn zent_reflect::PartialReflect) -> ::core::option::Option<Self> {
            if let zent_reflect::ReflectRef::Struct(__ref_struct) = zent_reflect::PartialReflect::reflect_ref(reflect) {
                let __this = Self {
                    title: <String as zent_reflect::FromReflect>::from_reflect(zent_reflect::structs::Struct::field(__ref_struct, "title")?)?,
                    size: ::core::option::Option::Some({ let wrapper: SizeWrapper = <SizeWrapper as zent_reflect::FromReflect>::from_reflect(zent_reflect::structs::Struct::field(__ref_struct, "size")?)?; let remote: ext::Size = <SizeWrapper as zent_reflect::ReflectRemote>::into_remote(wrapper); remote })?,
                };
                ::core::option::Option::Some(__this)
            } else {
                ::core::option::Option::None
            }
        }
    }

    struct RemoteFieldAssertions;
    impl RemoteFieldAssertions {
        #[allow(non_snake_case)]
        #[allow(clippy::multiple_bound_locations)]
        fn assert__size__is_valid_remote() where {
            let _: <SizeWrapper as zent_reflect::ReflectRemote>::Remote = (|| -> ::core::option::Option<ext::Size> { ::core::option::Option::None })().unwrap();
        }
    }
};
