//! Traits made usable as type data.

/// A trait reflected as type data.
#[zent_reflect::reflect_trait]
pub trait Speak {
    /// What it says.
    fn speak(&self) -> String;
}

/// The attribute's arguments are ignored; the umbrella crate's path works too.
///
/// # Safety
/// Nothing to uphold: the trait only marks types.
#[zent::reflect::reflect_trait(anything, goes = "here")]
pub unsafe trait Marker {}

/// A crate-visible trait gives a crate-visible type data struct.
#[zent_reflect::reflect_trait]
pub(crate) trait Counted {
    /// How many.
    fn count(&self) -> usize;
}

/// A type that speaks.
#[derive(zent_reflect::Reflect)]
#[reflect(Speak)]
pub struct Dog;

impl Speak for Dog {
    fn speak(&self) -> String {
        String::from("woof")
    }
}

impl Counted for Dog {
    fn count(&self) -> usize {
        1
    }
}

/// How many a reflected value says it has, through its type data.
#[must_use]
pub fn count_of(value: &dyn zent_reflect::Reflect) -> Option<usize> {
    let data = <ReflectCounted as zent_reflect::CreateTypeData<Dog>>::create_type_data(());
    data.get(value).map(Counted::count)
}
