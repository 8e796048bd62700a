use super::size::{ext, SizeWrapper, Window};
use crate::structs::{DynamicStruct, Struct};
use crate::{FromReflect, PartialReflect, Reflect, ReflectRemote, TypePath, TypeRegistry, Typed};
use std::any::TypeId;

fn size(w: u8, h: u8) -> ext::Size {
    ext::Size { w, h }
}

#[test]
fn a_wrapper_is_itself_and_the_remote_value_it_holds() {
    let mut wrapper = SizeWrapper(size(1, 2));
    assert_eq!(wrapper.field("h").and_then(|f| f.try_downcast_ref::<u8>()), Some(&2));
    wrapper.apply(&SizeWrapper(size(3, 4)));
    assert_eq!(wrapper.0, size(3, 4));

    let value: &mut dyn Reflect = &mut wrapper;
    assert!(value.is::<SizeWrapper>() && value.is::<ext::Size>());
    assert_eq!(value.downcast_ref::<ext::Size>(), Some(&size(3, 4)));
    value.downcast_mut::<ext::Size>().unwrap().w = 5;
    assert!(value.set(Box::new(SizeWrapper(size(6, 7)))).is_ok());
    assert_eq!(wrapper.0, size(6, 7));

    let boxed: Box<dyn Reflect> = Box::new(SizeWrapper(size(8, 9)));
    assert_eq!(boxed.take::<ext::Size>().ok(), Some(size(8, 9)));
    let copy = wrapper.reflect_clone().unwrap();
    assert_eq!(copy.take::<SizeWrapper>().ok().map(ReflectRemote::into_remote), Some(size(6, 7)));

    let mut dynamic = DynamicStruct::default();
    dynamic.insert("w", 1u8);
    dynamic.insert("h", 1u8);
    assert_eq!(SizeWrapper::from_reflect(&dynamic).map(|w| w.0), Some(size(1, 1)));
    assert_eq!(<SizeWrapper as ReflectRemote>::as_wrapper(&size(2, 2)).0, size(2, 2));
}

#[test]
fn a_remote_field_is_reflected_through_its_wrapper() {
    let mut window = Window {
        title: "main".into(),
        size: size(10, 20),
    };
    let field = window.field("size").unwrap();
    assert_eq!(field.reflect_type_path(), SizeWrapper::type_path());
    assert_eq!(field.try_downcast_ref::<ext::Size>(), Some(&size(10, 20)));

    let mut new_size = DynamicStruct::default();
    new_size.insert("w", 30u8);
    let mut patch = DynamicStruct::default();
    patch.insert("size", new_size);
    window.apply(&patch);
    assert_eq!(window.size, size(30, 20));

    let copy = window.reflect_clone().unwrap().take::<Window>().ok();
    assert_eq!(copy.as_ref(), Some(&window));
    let dynamic = window.to_dynamic().unwrap();
    assert_eq!(Window::from_reflect(&*dynamic).as_ref(), Some(&window));

    let info = Window::type_info().as_struct().unwrap();
    assert_eq!(info.field("size").unwrap().type_path(), SizeWrapper::type_path());
    let mut registry = TypeRegistry::new();
    registry.register::<Window>();
    for id in [TypeId::of::<SizeWrapper>(), TypeId::of::<u8>(), TypeId::of::<String>()] {
        assert!(registry.contains(id));
    }
}
