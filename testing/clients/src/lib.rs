//! A user's crate: every macro of `zent_reflect_derive` in every form its
//! tests use, written the way a user would. CI runs clippy (pedantic, warnings
//! denied) and rustdoc (warnings denied) on it, so that what the expansions
//! add draws no lint and no documentation warning.
#![deny(warnings, missing_docs)]

// The absolute paths of the function-like macros' foreign forms name this
// crate as others would.
extern crate self as zent_clients;

pub mod derives;
pub mod enums;
pub mod function_like;
pub mod generated;
pub mod traits;
pub mod type_data;
