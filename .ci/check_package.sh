#!/bin/sh
# The crate as a user gets it: packed as for a registry, unpacked outside the
# repository, built (with clang++, the second supported compiler) under a
# copy of the framework stand-in by a fresh crate that depends on nothing
# here, and run.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/zent-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
cargo() { CARGO_TARGET_DIR="$work/target" sh "$root/scripts/cargo-offline.sh" "$@"; }

# --allow-dirty so that the check also runs on a work tree with changes; CI
# runs it on a clean clone.
cargo package --quiet --allow-dirty --no-verify -p zent_reflect_derive --manifest-path "$root/Cargo.toml"
version=$(awk -F'"' '/^version = / { print $2; exit }' "$root/Cargo.toml")
tar -xzf "$work/target/package/zent_reflect_derive-$version.crate" -C "$work"
mv "$work/zent_reflect_derive-$version" "$work/zent_reflect_derive"

# The stand-in, its dependency pointed at the unpacked package and its
# workspace settings written out.
cp -r "$root/testing/zent_reflect" "$work/zent_reflect"
sed -i \
  -e 's|path = "../../reflect_derive"|path = "../zent_reflect_derive"|' \
  -e "s|^version.workspace = true|version = \"$version\"|" \
  -e 's|^edition.workspace = true|edition = "2021"|' \
  -e 's|^license.workspace = true|license = "MIT OR Apache-2.0"|' \
  "$work/zent_reflect/Cargo.toml"
grep -q 'path = "../zent_reflect_derive"' "$work/zent_reflect/Cargo.toml"
if grep -n 'workspace\|\.\./\.\./' "$work/zent_reflect/Cargo.toml"; then
  echo "the stand-in's manifest still points into the repository"
  exit 1
fi

mkdir -p "$work/user/src"
cat > "$work/user/Cargo.toml" <<'TOML'
[package]
name = "user"
version = "0.0.0"
edition = "2021"
publish = false

[dependencies]
zent_reflect = { path = "../zent_reflect" }

[workspace]
TOML
cat > "$work/user/src/main.rs" <<'RUST'
use zent_reflect::structs::Struct;
use zent_reflect::TypePath;

mod shapes {
    #[derive(zent_reflect::Reflect)]
    pub struct Circle<T> {
        pub radius: T,
    }
}

fn main() {
    let circle = shapes::Circle { radius: 1.5f32 };
    let radius = circle.field("radius").and_then(|r| r.try_downcast_ref::<f32>());
    assert_eq!(radius, Some(&1.5));
    println!("{}", <shapes::Circle<f32> as TypePath>::type_path());
}
RUST

CXX=${ZENT_PACKAGE_CXX:-clang++} cargo build --quiet --manifest-path "$work/user/Cargo.toml"
printed=$("$work/target/debug/user")
if [ "$printed" != "user::shapes::Circle<f32>" ]; then
  echo "the packaged crate printed \`$printed\`, not \`user::shapes::Circle<f32>\`"
  exit 1
fi
echo "the packaged crate builds with clang++ outside the repository and prints $printed"

# A damaged copy or a machine without a compiler fails the build with a
# message that says why: $1 what is broken, $2 the text expected among the
# build's messages; the crate to build is $work/broken.
expect_failure() {
  if CARGO_TARGET_DIR="$work/target-broken" sh "$root/scripts/cargo-offline.sh" build --quiet \
    --manifest-path "$work/broken/Cargo.toml" >"$work/broken.log" 2>&1; then
    echo "$1: the build succeeded"
    exit 1
  fi
  if ! grep -qF -- "$2" "$work/broken.log"; then
    cat "$work/broken.log"
    echo "$1: the build failed without saying \`$2\`"
    exit 1
  fi
  echo "$1: $(grep -F -- "$2" "$work/broken.log" | head -n 1 | sed 's/^ *//')"
}
fresh_copy() {
  rm -rf "$work/broken"
  cp -r "$work/zent_reflect_derive" "$work/broken"
  printf '\n[workspace]\n' >>"$work/broken/Cargo.toml"
}

fresh_copy
rm -r "$work/broken/src/syntax/types"
expect_failure "a missing source folder" "src/syntax/types of zent_reflect_derive cannot be read"

fresh_copy
printf 'this is not C++;\n' >>"$work/broken/src/syntax/paths/path.cpp"
expect_failure "a file that does not compile" "path.cpp:"
grep -q "error" "$work/broken.log"

fresh_copy
rm "$work/broken/src/records.def"
expect_failure "a missing table of the C ABI" "broken/src/records.def ("

fresh_copy
printf 'ZENT_FUNCTION_LIKE(half_an_entry, "doc"\n' >>"$work/broken/src/entries.def"
expect_failure "a malformed table of the C ABI" "broken/src/entries.def:"

fresh_copy
CXX=no-such-c++ expect_failure "no C++ compiler" "no C++ compiler: \`no-such-c++\` was not found"
