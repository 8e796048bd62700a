//! Compiles the C++ core into the macro crate.
//!
//! Every user pays for this on a first build, so it is laid out for wall
//! time:
//! - No build dependency: the compiler and the archiver are run from here.
//!   The `cc` crate took 0.7 s to compile before the first C++ file could
//!   start, and its `parallel` feature needs two more crates.
//! - The sources are compiled as one unity file per job that cargo grants,
//!   all at once, as child processes (threads would make this script dearer
//!   to compile). Every file of the core includes the same syntax-tree
//!   headers, whose parsing and template instantiation cost as much as most
//!   files' own code; a chunk pays them once for all its files. The files are
//!   dealt out by their measured cost (`compile_costs.txt`) so the chunks
//!   finish together. Should files that compile alone clash inside a chunk
//!   (two internal helpers of one name), that chunk's files are compiled one
//!   by one instead, slower but correct.
//! - No debug info, and -Og: with the syntax tree's templates it compiles
//!   faster than -O0 (which emits every instantiated inline function as
//!   written) and about a third faster than -O1 on the largest files, and its
//!   code runs about four times faster than -O0's (1.5 times slower than
//!   -O1's), which every expansion of every build pays for.

use std::ffi::OsString;
use std::path::{Path, PathBuf};
use std::process::{Command, Stdio};

/// Source folders of the core, relative to the repository root.
const SOURCE_DIRS: &[&str] = &[
    "syntax",
    "macro_utils/src",
    "reflect_derive/src",
    "reflect_derive/src/impls",
];

const LIBRARY: &str = "zent_core";

fn main() {
    let manifest_dir = PathBuf::from(
        std::env::var_os("CARGO_MANIFEST_DIR").expect("cargo sets CARGO_MANIFEST_DIR"),
    );
    let root = manifest_dir
        .parent()
        .expect("the crate lives one level below the repository root")
        .to_path_buf();
    let out_dir = PathBuf::from(std::env::var_os("OUT_DIR").expect("cargo sets OUT_DIR"));

    let mut flags: Vec<OsString> = [
        "-std=c++17",
        "-Og",
        "-g0",
        "-fPIC",
        "-fvisibility=hidden",
        "-ffunction-sections",
        "-fdata-sections",
        "-pipe",
        // Warnings belong to the CMake build; users of the crate cannot act on them.
        "-w",
    ]
    .iter()
    .map(OsString::from)
    .collect();
    flags.push(include_flag(&root));
    let toml = toml_library();
    for (name, value) in &toml.defines {
        flags.push(match value {
            Some(v) => format!("-D{}={}", name, v).into(),
            None => format!("-D{}", name).into(),
        });
    }
    for dir in &toml.include_dirs {
        flags.push(include_flag(dir));
    }
    flags.extend(env_flags("CXXFLAGS"));

    let mut sources = Vec::new();
    for dir in SOURCE_DIRS {
        let dir = root.join(dir);
        println!("cargo:rerun-if-changed={}", dir.display());
        sources.extend(cpp_files(&dir));
    }
    println!("cargo:rerun-if-changed=build.rs");

    let compiler = Compiler {
        program: tool("CXX", "c++"),
        flags,
    };
    let objects = compile_all(&compiler, &root, &out_dir, sources);
    archive(&out_dir, &objects);

    println!("cargo:rustc-link-search=native={}", out_dir.display());
    println!("cargo:rustc-link-lib=static={}", LIBRARY);
    println!("cargo:rustc-link-lib=dylib={}", cxx_runtime());
    for dir in &toml.link_dirs {
        println!("cargo:rustc-link-search=native={}", dir.display());
    }
    println!("cargo:rustc-link-lib=dylib=tomlplusplus");
}

struct Compiler {
    program: OsString,
    flags: Vec<OsString>,
}

/// A compiler run in flight, or why it could not start.
type Run = Result<(std::process::Child, String), String>;

impl Compiler {
    fn spawn(&self, src: &Path, object: &Path) -> Run {
        let mut cmd = Command::new(&self.program);
        cmd.args(&self.flags)
            .arg("-c")
            .arg(src)
            .arg("-o")
            .arg(object)
            .stdout(Stdio::piped())
            .stderr(Stdio::piped());
        match cmd.spawn() {
            Ok(child) => Ok((child, src.display().to_string())),
            Err(e) => Err(format!("{}: cannot run {:?}: {}", src.display(), cmd, e)),
        }
    }

    fn wait(run: Run) -> Result<(), String> {
        let (child, src) = run?;
        match child.wait_with_output() {
            Ok(out) if out.status.success() => Ok(()),
            Ok(out) => Err(format!(
                "{}\n{}{}",
                src,
                String::from_utf8_lossy(&out.stdout),
                String::from_utf8_lossy(&out.stderr)
            )),
            Err(e) => Err(format!("{}: {}", src, e)),
        }
    }
}

/// A tool named by `<VAR>_<target>`, `<VAR>_<target with underscores>` or
/// `<VAR>`, as the usual build conventions have it, else `default`.
fn tool(var: &str, default: &str) -> OsString {
    let target = std::env::var("TARGET").unwrap_or_default();
    for name in [
        format!("{}_{}", var, target),
        format!("{}_{}", var, target.replace('-', "_")),
        var.to_string(),
    ] {
        println!("cargo:rerun-if-env-changed={}", name);
        if let Some(value) = std::env::var_os(&name).filter(|v| !v.is_empty()) {
            return value;
        }
    }
    default.into()
}

/// Extra compiler flags from the environment, split at white space.
fn env_flags(var: &str) -> Vec<OsString> {
    let value = tool(var, "");
    value
        .to_string_lossy()
        .split_whitespace()
        .map(OsString::from)
        .collect()
}

fn include_flag(dir: &Path) -> OsString {
    let mut flag = OsString::from("-I");
    flag.push(dir);
    flag
}

/// The C++ standard library the platform's compiler links by default.
fn cxx_runtime() -> &'static str {
    let os = std::env::var("CARGO_CFG_TARGET_OS").unwrap_or_default();
    match os.as_str() {
        "macos" | "ios" | "freebsd" | "openbsd" | "netbsd" => "c++",
        _ => "stdc++",
    }
}

fn archive(out_dir: &Path, objects: &[PathBuf]) {
    let lib = out_dir.join(format!("lib{}.a", LIBRARY));
    let _ = std::fs::remove_file(&lib);
    let mut cmd = Command::new(tool("AR", "ar"));
    cmd.arg("crs").arg(&lib).args(objects);
    match cmd.status() {
        Ok(status) if status.success() => {}
        Ok(status) => panic!("{:?} failed: {}", cmd, status),
        Err(e) => panic!("cannot run {:?}: {}", cmd, e),
    }
}

/// What a file costs to compile, in millions of compiler instructions: its
/// headers, paid once per chunk, and its own code.
#[derive(Clone, Copy)]
struct Cost {
    headers: u64,
    body: u64,
}

/// Measured costs (`bench/compile_cost.sh --table` writes the table). Files
/// the table does not know yet get an estimate from their size: only the
/// balance of the chunks depends on these figures, never what is built.
fn costs(root: &Path, sources: &[PathBuf]) -> Vec<Cost> {
    let table_path = root.join("reflect_derive/compile_costs.txt");
    println!("cargo:rerun-if-changed={}", table_path.display());
    let table = std::fs::read_to_string(&table_path).unwrap_or_default();
    let known: Vec<(&str, Cost)> = table
        .lines()
        .filter_map(|line| {
            let mut fields = line.split_whitespace();
            let body = fields.next()?.parse().ok()?;
            let headers = fields.next()?.parse().ok()?;
            Some((fields.next()?, Cost { headers, body }))
        })
        .collect();
    let typical_headers = {
        let mut h: Vec<u64> = known.iter().map(|k| k.1.headers).collect();
        h.sort_unstable();
        h.get(h.len() / 2).copied().unwrap_or(1500)
    };
    sources
        .iter()
        .map(|src| {
            let relative = src.strip_prefix(root).unwrap_or(src).to_string_lossy().replace('\\', "/");
            known
                .iter()
                .find(|k| k.0 == relative)
                .map(|k| k.1)
                .unwrap_or_else(|| Cost {
                    headers: typical_headers,
                    body: std::fs::metadata(src).map(|m| m.len() / 6).unwrap_or(500),
                })
        })
        .collect()
}

/// Deals the sources out into at most `jobs` chunks of about the same cost.
/// A chunk pays the dearest header set among its files once and every file's
/// own code; each file, dearest first, goes where the chunk grows least.
fn plan_chunks(sources: Vec<PathBuf>, costs: &[Cost], jobs: usize) -> Vec<Vec<PathBuf>> {
    let mut order: Vec<usize> = (0..sources.len()).collect();
    order.sort_by_key(|&i| std::cmp::Reverse(costs[i].headers + costs[i].body));
    struct Chunk {
        headers: u64,
        body: u64,
        files: Vec<usize>,
    }
    let mut chunks: Vec<Chunk> = Vec::new();
    for i in order {
        let c = costs[i];
        let grown = |k: &Chunk| k.headers.max(c.headers) + k.body + c.body;
        let best = chunks.iter().enumerate().min_by_key(|(_, k)| grown(k)).map(|(n, k)| (n, grown(k)));
        match best {
            // A new chunk while jobs are left, unless sharing costs no more.
            Some((n, cost)) if chunks.len() >= jobs || cost <= c.headers + c.body => {
                let k = &mut chunks[n];
                k.headers = k.headers.max(c.headers);
                k.body += c.body;
                k.files.push(i);
            }
            _ => chunks.push(Chunk { headers: c.headers, body: c.body, files: vec![i] }),
        }
    }
    // Dearest first, in case the jobs run fewer at a time than asked.
    chunks.sort_by_key(|k| std::cmp::Reverse(k.headers + k.body));
    let mut sources: Vec<Option<PathBuf>> = sources.into_iter().map(Some).collect();
    chunks
        .into_iter()
        .map(|k| k.files.into_iter().filter_map(|i| sources[i].take()).collect())
        .collect()
}

/// Compiles the sources as one unity file per chunk, all chunks at once.
fn compile_all(
    compiler: &Compiler,
    root: &Path,
    out_dir: &Path,
    sources: Vec<PathBuf>,
) -> Vec<PathBuf> {
    let jobs = std::env::var("NUM_JOBS")
        .ok()
        .and_then(|n| n.parse::<usize>().ok())
        .or_else(|| std::thread::available_parallelism().ok().map(|n| n.get()))
        .unwrap_or(1)
        .max(1);
    let costs = costs(root, &sources);
    let chunks = plan_chunks(sources, &costs, jobs);

    let mut running = Vec::new();
    for (i, files) in chunks.iter().enumerate() {
        let unity = out_dir.join(format!("core_chunk_{}.cpp", i));
        let object = unity.with_extension("o");
        let text: String = files
            .iter()
            .map(|f| format!("#include \"{}\"\n", f.display()))
            .collect();
        std::fs::write(&unity, text).expect("OUT_DIR is writable");
        running.push((compiler.spawn(&unity, &object), object));
    }
    let mut objects = Vec::new();
    let mut one_by_one = Vec::new();
    for ((child, object), files) in running.into_iter().zip(&chunks) {
        match Compiler::wait(child) {
            Ok(()) => objects.push(object),
            Err(_) => one_by_one.extend(files.iter().cloned()),
        }
    }

    // Should files that compile alone clash inside a chunk (two internal
    // helpers of one name), those files are compiled one by one.
    let mut running = Vec::new();
    for src in &one_by_one {
        let relative = src.strip_prefix(root).unwrap_or(src);
        let name = relative.to_string_lossy().replace(['/', '\\'], "__");
        let object = out_dir.join(name).with_extension("o");
        running.push((compiler.spawn(src, &object), object));
    }
    let mut failures = Vec::new();
    for (child, object) in running {
        match Compiler::wait(child) {
            Ok(()) => objects.push(object),
            Err(e) => failures.push(e),
        }
    }
    if !failures.is_empty() {
        for failure in &failures {
            eprintln!("{}", failure);
        }
        panic!("{} C++ file(s) of the core did not compile", failures.len());
    }
    objects.sort();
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
