//! Static cells through which `Typed` and `TypePath` implementations hand
//! out values built at run time, once; the hasher of reflected values.

use crate::TypeInfo;
use std::any::TypeId;
use std::collections::BTreeMap;
use std::hash::DefaultHasher;
use std::sync::{OnceLock, RwLock};

/// The hasher behind every `reflect_hash`: the same keys in every run, so
/// that equal values hash alike across processes.
pub fn reflect_hasher() -> DefaultHasher {
    DefaultHasher::new()
}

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
/// apart by the type asking, each in a slot of its own.
pub struct GenericTypeCell<T: CellValue + ?Sized>(RwLock<BTreeMap<TypeId, Slot<T>>>);

type Slot<T> = &'static OnceLock<&'static T>;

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

    /// The value of `G`, made by `f` the first time `G` asks. The map's lock
    /// is held only to find or add the slot, never while `f` runs: building
    /// the path of `Foo<Foo<u8>>` asks the same cell for `Foo<u8>`.
    pub fn get_or_insert<G: ?Sized + 'static, F: FnOnce() -> T::Made>(&self, f: F) -> &'static T {
        self.slot(TypeId::of::<G>()).get_or_init(|| T::leak(f()))
    }

    fn slot(&self, id: TypeId) -> Slot<T> {
        if let Some(&slot) = self.0.read().unwrap_or_else(|e| e.into_inner()).get(&id) {
            return slot;
        }
        let mut slots = self.0.write().unwrap_or_else(|e| e.into_inner());
        slots
            .entry(id)
            .or_insert_with(|| Box::leak(Box::new(OnceLock::new())))
    }
}

impl<T: CellValue + ?Sized> Default for GenericTypeCell<T> {
    fn default() -> Self {
        Self::new()
    }
}

#[cfg(test)]
mod tests {
    use super::GenericTypePathCell;
    use std::sync::atomic::{AtomicUsize, Ordering};

    static CELL: GenericTypePathCell = GenericTypePathCell::new();
    static BUILDS: AtomicUsize = AtomicUsize::new(0);

    fn path_of<T: 'static>(name: &str) -> &'static str {
        CELL.get_or_insert::<T, _>(|| {
            BUILDS.fetch_add(1, Ordering::SeqCst);
            // Building one value may ask the same cell for another type.
            if name == "outer" {
                format!("outer<{}>", path_of::<u8>("inner"))
            } else {
                name.to_owned()
            }
        })
    }

    #[test]
    fn one_build_per_type_across_threads_and_nesting() {
        let threads: Vec<_> = (0..8)
            .map(|_| std::thread::spawn(|| path_of::<u16>("outer").as_ptr() as usize))
            .collect();
        let pointers: Vec<usize> = threads.into_iter().map(|t| t.join().unwrap()).collect();
        assert!(pointers.iter().all(|&p| p == pointers[0]));
        assert_eq!(path_of::<u16>("ignored"), "outer<inner>");
        assert_eq!(path_of::<u8>("ignored"), "inner");
        assert_eq!(BUILDS.load(Ordering::SeqCst), 2);
    }
}
