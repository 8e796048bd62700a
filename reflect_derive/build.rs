//! Compiles the C++ core into the macro crate.
//!
//! Every user pays for this on a first build, so the flags favour compile
//! time: no debug info, light optimisation, and the files compiled side by side
//! under cargo's job server.

use std::path::{Path, PathBuf};
use std::process::Command;

/// Source folders of the core, relative to the repository root.
const SOURCE_DIRS: &[&str] = &["syntax", "macro_utils/src", "reflect_derive/src", "reflect_derive/src/impls"];

fn main() {
    let manifest_dir = PathBuf::from(std::env::var_os("CARGO_MANIFEST_DIR").expect("cargo sets CARGO_MANIFEST_DIR"));
    let root = manifest_dir.parent().expect("the crate lives one level below the repository root").to_path_buf();

    let mut build = cc::Build::new();
    build
        .cpp(true)
        .flag("-std=c++20")
        .include(&root)
        .opt_level(1)
        .debug(false)
        // Warnings belong to the CMake build; users of the crate cannot act on them.
        .warnings(false)
        .extra_warnings(false)
        .flag_if_supported("-fvisibility=hidden")
        .flag_if_supported("-pipe");

    let toml = toml_library();
    for (name, value) in &toml.defines {
        build.define(name, value.as_deref());
    }
    for dir in &toml.include_dirs {
        build.include(dir);
    }

    for dir in SOURCE_DIRS {
        let dir = root.join(dir);
        println!("cargo:rerun-if-changed={}", dir.display());
        build.files(cpp_files(&dir));
    }
    println!("cargo:rerun-if-changed=build.rs");

    // Also links the C++ standard library.
    build.compile("zent_core");

    for dir in &toml.link_dirs {
        println!("cargo:rustc-link-search=native={}", dir.display());
    }
    println!("cargo:rustc-link-lib=dylib=tomlplusplus");
}

/// The `.cpp` files directly inside `dir`, in a stable order.
fn cpp_files(dir: &Path) -> Vec<PathBuf> {
    let Ok(entries) = std::fs::read_dir(dir) else { return Vec::new() };
    let mut files: Vec<PathBuf> = entries
        .filter_map(|e| e.ok().map(|e| e.path()))
        .filter(|p| p.extension().is_some_and(|x| x == "cpp") && p.is_file())
        .collect();
    files.sort();
    files
}

struct TomlLibrary {
    defines: Vec<(String, Option<String>)>,
    include_dirs: Vec<PathBuf>,
    link_dirs: Vec<PathBuf>,
}

/// How to compile against the shared toml++ library: asks pkg-config, and
/// falls back to the system paths where the distribution installs it.
fn toml_library() -> TomlLibrary {
    let mut lib = TomlLibrary { defines: Vec::new(), include_dirs: Vec::new(), link_dirs: Vec::new() };
    let output = Command::new("pkg-config").args(["--cflags", "--libs", "tomlplusplus"]).output();
    match output {
        Ok(out) if out.status.success() => {
            for flag in String::from_utf8_lossy(&out.stdout).split_whitespace() {
                if let Some(define) = flag.strip_prefix("-D") {
                    let (name, value) = match define.split_once('=') {
                        Some((n, v)) => (n.to_string(), Some(v.to_string())),
                        None => (define.to_string(), None),
                    };
                    lib.defines.push((name, value));
                } else if let Some(dir) = flag.strip_prefix("-I") {
                    lib.include_dirs.push(PathBuf::from(dir));
                } else if let Some(dir) = flag.strip_prefix("-L") {
                    lib.link_dirs.push(PathBuf::from(dir));
                }
            }
        }
        _ => {}
    }
    // The compiled library, not the header-only build: one translation unit
    // with the header-only parser costs seconds.
    if !lib.defines.iter().any(|(n, _)| n == "TOML_HEADER_ONLY") {
        lib.defines.push(("TOML_HEADER_ONLY".into(), Some("0".into())));
    }
    if !lib.defines.iter().any(|(n, _)| n == "TOML_SHARED_LIB") {
        lib.defines.push(("TOML_SHARED_LIB".into(), Some("1".into())));
    }
    println!("cargo:rerun-if-env-changed=PKG_CONFIG_PATH");
    lib
}
