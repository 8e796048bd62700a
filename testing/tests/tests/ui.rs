//! Expansions and diagnostics seen by a user of the macros, in real
//! compilations. `TRYBUILD=overwrite` rewrites the expected `.stderr` files.

#[test]
fn ui() {
    let t = trybuild::TestCases::new();
    t.pass("tests/ui/pass/*.rs");
    t.compile_fail("tests/ui/fail/*.rs");
}
