//! Depends on `zent` alone, so every expansion here must name the framework
//! as `::zent::reflect`: a `zent_reflect::...` path would not resolve.

use zent::reflect::{CreateTypeData, Reflect, TypePath};

pub mod shapes {
    #[derive(zent::reflect::TypePath)]
    pub struct Square;

    #[derive(zent::reflect::TypePath)]
    pub struct Grid<T, const N: usize>(pub [[T; N]; N]);

    pub struct Circle;
}

zent::reflect::impl_type_path!((in geometry) shapes::Circle);

#[zent::reflect::reflect_trait]
pub trait Area {
    fn area(&self) -> f64;
}

/// The side of a square, as the framework reflects it.
impl Area for u32 {
    fn area(&self) -> f64 {
        f64::from(*self).powi(2)
    }
}

/// The area of a reflected value, if its type is a registered `Area`.
pub fn area_of_square(value: &dyn Reflect) -> Option<f64> {
    let data = <ReflectArea as CreateTypeData<u32>>::create_type_data(());
    data.get(value).map(Area::area)
}

// A submission as the derive writes it, from a crate that reaches the
// registration crate only through the framework.
::zent::reflect::__macro_exports::auto_register::inventory::submit! {
    ::zent::reflect::__macro_exports::auto_register::AutomaticReflectRegistrations(<u32 as ::zent::reflect::__macro_exports::auto_register::RegisterForReflection>::__register)
}

/// What the framework reports for the types above.
pub fn reported() -> [&'static str; 3] {
    [
        shapes::Square::type_path(),
        shapes::Grid::<u8, 2>::type_path(),
        shapes::Circle::type_path(),
    ]
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn expansions_name_the_framework_through_the_umbrella() {
        assert_eq!(
            reported(),
            [
                "zent_path_via_zent::shapes::Square",
                "zent_path_via_zent::shapes::Grid<u8, 2>",
                "geometry::Circle"
            ]
        );
        assert_eq!(area_of_square(&3u32), Some(9.0));
        assert_eq!(area_of_square(&3u8), None);
        let mut registry = zent::reflect::TypeRegistry::new();
        registry.register_derived_types();
        assert!(registry.contains(std::any::TypeId::of::<u32>()));
    }
}
