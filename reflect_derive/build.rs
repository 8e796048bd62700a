//! Compiles the C++ core into the macro crate.
//!
//! Every user pays for this on a first build, so it is laid out for wall
//! time: no debug info, and the files compiled side by side, largest first.
//! The compiler processes are started here rather than through cc's
//! `parallel` feature, whose job-server support needs two more crates (libc,
//! jobserver) built one after the other before the first C++ file can start
//! (about 0.8 s); cc still picks the compiler and its flags and makes the
//! archive.
//!
//! -Og: with the syntax tree's templates it compiles faster than -O0 (which
//! emits every instantiated inline function as written) and about a third
//! faster than -O1 on the largest files, and its code runs about four times
//! faster than -O0's (1.5 times slower than -O1's), which every expansion of
//! every build pays for.

use std::path::{Path, PathBuf};
use std::process::Command;
use std::sync::atomic::{AtomicUsize, Ordering};
use std::sync::Mutex;

/// Source folders of the core, relative to the repository root.
const SOURCE_DIRS: &[&str] = &[
    "syntax",
    "macro_utils/src",
    "reflect_derive/src",
    "reflect_derive/src/impls",
];

fn main() {
    let manifest_dir = PathBuf::from(
        std::env::var_os("CARGO_MANIFEST_DIR").expect("cargo sets CARGO_MANIFEST_DIR"),
    );
    let root = manifest_dir
        .parent()
        .expect("the crate lives one level below the repository root")
        .to_path_buf();
    let out_dir = PathBuf::from(std::env::var_os("OUT_DIR").expect("cargo sets OUT_DIR"));

    let mut build = cc::Build::new();
    build
        .cpp(true)
        .flag("-std=c++20")
        .include(&root)
        .opt_level_str("g")
        .debug(false)
        // Warnings belong to the CMake build; users of the crate cannot act on them.
        .warnings(false)
        .extra_warnings(false)
        .flag("-fvisibility=hidden")
        .flag("-pipe");
    let toml = toml_library();
    for (name, value) in &toml.defines {
        build.define(name, value.as_deref());
    }
    for dir in &toml.include_dirs {
        build.include(dir);
    }

    let mut sources = Vec::new();
    for dir in SOURCE_DIRS {
        let dir = root.join(dir);
        println!("cargo:rerun-if-changed={}", dir.display());
        sources.extend(cpp_files(&dir));
    }
    println!("cargo:rerun-if-changed=build.rs");

    let objects = compile_all(&build.get_compiler(), &root, &out_dir, sources);
    for object in &objects {
        build.object(object);
    }
    // Archives the objects; also links the C++ standard library.
    build.compile("zent_core");

    for dir in &toml.link_dirs {
        println!("cargo:rustc-link-search=native={}", dir.display());
    }
    println!("cargo:rustc-link-lib=dylib=tomlplusplus");
}

/// Compiles every source on as many threads as cargo grants jobs, largest
/// file first so the longest compile does not start last.
fn compile_all(
    compiler: &cc::Tool,
    root: &Path,
    out_dir: &Path,
    mut sources: Vec<PathBuf>,
) -> Vec<PathBuf> {
    sources.sort_by_key(|p| std::cmp::Reverse(std::fs::metadata(p).map(|m| m.len()).unwrap_or(0)));
    let objects: Vec<PathBuf> = sources
        .iter()
        .map(|src| {
            let relative = src.strip_prefix(root).unwrap_or(src);
            let name = relative.to_string_lossy().replace(['/', '\\'], "__");
            out_dir.join(name).with_extension("o")
        })
        .collect();
    let jobs = std::env::var("NUM_JOBS")
        .ok()
        .and_then(|n| n.parse::<usize>().ok())
        .or_else(|| std::thread::available_parallelism().ok().map(|n| n.get()))
        .unwrap_or(1)
        .clamp(1, sources.len().max(1));

    let next = AtomicUsize::new(0);
    let failures = Mutex::new(Vec::new());
    std::thread::scope(|scope| {
        for _ in 0..jobs {
            scope.spawn(|| loop {
                let i = next.fetch_add(1, Ordering::Relaxed);
                let Some(src) = sources.get(i) else { break };
                let mut cmd = compiler.to_command();
                cmd.arg("-c").arg(src).arg("-o").arg(&objects[i]);
                match cmd.output() {
                    Ok(out) if out.status.success() => {}
                    Ok(out) => failures.lock().unwrap().push(format!(
                        "{}\n{}{}",
                        src.display(),
                        String::from_utf8_lossy(&out.stdout),
                        String::from_utf8_lossy(&out.stderr)
                    )),
                    Err(e) => failures.lock().unwrap().push(format!(
                        "{}: cannot run {:?}: {}",
                        src.display(),
                        cmd,
                        e
                    )),
                }
            });
        }
    });
    let failures = failures.into_inner().unwrap();
    if !failures.is_empty() {
        for failure in &failures {
            eprintln!("{}", failure);
        }
        panic!("{} C++ file(s) of the core did not compile", failures.len());
    }
    objects
}
/// The `.cpp` files directly inside `dir`, in a stable order.
fn cpp_files(dir: &Path) -> Vec<PathBuf> {
    let Ok(entries) = std::fs::read_dir(dir) else {
        return Vec::new();
    };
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
    let mut lib = TomlLibrary {
        defines: Vec::new(),
        include_dirs: Vec::new(),
        link_dirs: Vec::new(),
    };
    let output = Command::new("pkg-config")
        .args(["--cflags", "--libs", "tomlplusplus"])
        .output();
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
        lib.defines
            .push(("TOML_HEADER_ONLY".into(), Some("0".into())));
    }
    if !lib.defines.iter().any(|(n, _)| n == "TOML_SHARED_LIB") {
        lib.defines
            .push(("TOML_SHARED_LIB".into(), Some("1".into())));
    }
    println!("cargo:rerun-if-env-changed=PKG_CONFIG_PATH");
    lib
}
