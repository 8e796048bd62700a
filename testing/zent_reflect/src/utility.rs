//! Static cells through which `Typed` and `TypePath` implementations hand
//! out values built at run time, once.

use crate::TypeInfo;
use std::any::TypeId;
use std::collections::BTreeMap;
use std::sync::{OnceLock, RwLock};

/// The type information of a type without type or const parameters.
pub struct NonGenericTypeInfoCell(OnceLock<TypeInfo>);

impl NonGenericTypeInfoCell {
    pub const fn new() -> Self {
        NonGenericTypeInfoCell(OnceLock::new())
    }

    /// Runs `f` on the first call only.
    pub fn get_or_set<F: FnOnce() -> TypeInfo>(&self, f: F) -> &TypeInfo {
        self.0.get_or_init(f)
    }
}

impl Default for NonGenericTypeInfoCell {
    fn default() -> Self {
        Self::new()
    }
}

/// One value per concrete type behind one `static`: a `static` in a generic
/// implementation is shared by every instantiation, so the values are kept
/// apart by the type asking.
pub struct GenericTypeCell<T: CellValue + ?Sized>(RwLock<BTreeMap<TypeId, &'static T>>);

pub type GenericTypeInfoCell = GenericTypeCell<TypeInfo>;
pub type GenericTypePathCell = GenericTypeCell<str>;

/// What a cell hands out, and how it keeps what its closure made.
pub trait CellValue: 'static {
    type Made;
    fn leak(made: Self::Made) -> &'static Self;
}

impl CellValue for TypeInfo {
    type Made = TypeInfo;
    fn leak(made: TypeInfo) -> &'static TypeInfo {
        Box::leak(Box::new(made))
    }
}

impl CellValue for str {
    type Made = String;
    fn leak(made: String) -> &'static str {
        Box::leak(made.into_boxed_str())
    }
}

impl<T: CellValue + ?Sized> GenericTypeCell<T> {
    pub const fn new() -> Self {
        GenericTypeCell(RwLock::new(BTreeMap::new()))
    }

    /// The value of `G`, made by `f` if `G` has none yet. `f` runs without
    /// the lock held: building the path of `Foo<Foo<u8>>` asks the same cell
    /// for `Foo<u8>`. Should two threads race, the first stored value wins
    /// and every caller gets that one.
    pub fn get_or_insert<G: ?Sized + 'static, F: FnOnce() -> T::Made>(&self, f: F) -> &'static T {
        let id = TypeId::of::<G>();
        if let Some(&value) = self.0.read().unwrap_or_else(|e| e.into_inner()).get(&id) {
            return value;
        }
        let made = T::leak(f());
        let mut values = self.0.write().unwrap_or_else(|e| e.into_inner());
        let stored: &&'static T = values.entry(id).or_insert(made);
        stored
    }
}

impl<T: CellValue + ?Sized> Default for GenericTypeCell<T> {
    fn default() -> Self {
        Self::new()
    }
}
