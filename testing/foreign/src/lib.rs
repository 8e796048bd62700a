//! Types of another crate, which the tests reflect through wrappers since they
//! can neither derive for them nor implement the framework's traits on them:
//! a struct with named fields, a tuple struct, an enum, a generic struct and
//! an opaque type. Each holds heap memory and [`Tracked`] values, which count
//! how many of them were made and dropped, so that a conversion that copies
//! or drops one too many shows.
#![deny(warnings)]

use std::cell::Cell;

thread_local! {
    // Per thread: tests run side by side, each on a thread of its own.
    static MADE: Cell<usize> = const { Cell::new(0) };
    static DROPPED: Cell<usize> = const { Cell::new(0) };
}

/// How many `Tracked` values this thread has made and dropped so far.
pub fn tracked_counts() -> (usize, usize) {
    (MADE.with(Cell::get), DROPPED.with(Cell::get))
}

/// A value whose constructions (`new`, `clone`) and drops are counted, with
/// a name on the heap. Its field is private: only its own crate sees inside.
#[derive(Debug, PartialEq)]
pub struct Tracked {
    name: String,
}

impl Tracked {
    pub fn new(name: &str) -> Self {
        MADE.with(|made| made.set(made.get() + 1));
        Tracked {
            name: name.to_owned(),
        }
    }

    pub fn name(&self) -> &str {
        &self.name
    }

    pub fn rename(&mut self, name: &str) {
        self.name = name.to_owned();
    }
}

impl Clone for Tracked {
    fn clone(&self) -> Self {
        Tracked::new(&self.name)
    }
}

impl Drop for Tracked {
    fn drop(&mut self) {
        DROPPED.with(|dropped| dropped.set(dropped.get() + 1));
    }
}

#[derive(Clone, Debug, PartialEq)]
pub struct Config {
    pub name: String,
    pub tags: Vec<String>,
    pub guard: Tracked,
}

#[derive(Clone, Debug, PartialEq)]
pub struct Labels(pub Vec<String>, pub Tracked);

#[derive(Clone, Debug, PartialEq)]
pub enum Event {
    Idle,
    Named(String, Tracked),
    Moved { guard: Tracked, path: Vec<String> },
}

#[derive(Clone, Debug, Default, PartialEq)]
pub struct Pair<T> {
    pub left: T,
    pub right: T,
}
