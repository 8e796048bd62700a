//! Compiles the C++ core into the macro crate.
//!
//! Every user pays for this on a first build, so it is laid out for wall
//! time:
//! - No build dependency: the compiler and the archiver are run from here.
//!   The `cc` crate took 0.7 s to compile before the first C++ file could
//!   start, and its `parallel` feature needs two more crates. This script is
//!   itself compiled first, so it is written plainly: loops rather than
//!   closures and sorts, whose generic code would cost it a quarter second.
//! - The sources are compiled as one unity file per job that cargo grants,
//!   all at once, as child processes. Every file of the core includes the
//!   same standard and syntax-tree headers, whose parsing costs as much as
//!   most files' own code; a chunk pays them once for all its files. The
//!   files are dealt out by their measured cost (`compile_costs.txt`) so the
//!   chunks finish together. Should files that compile alone clash inside a
//!   chunk (two internal helpers of one name), that chunk's files are
//!   compiled one by one instead, slower but correct.
//! - No debug info, and -Og: with the syntax tree's templates it compiles
//!   faster than -O0 (which emits every instantiated inline function as
//!   written) and about a third faster than -O1 on the largest files, and its
//!   code runs about four times faster than -O0's (1.5 times slower than
//!   -O1's), which every expansion of every build pays for.

use std::env;
use std::fs;
use std::process::{Child, Command, Stdio};

/// Source folders of the core, relative to the repository root.
const SOURCE_DIRS: [&str; 4] = [
    "syntax",
    "macro_utils/src",
    "reflect_derive/src",
    "reflect_derive/src/impls",
];

const FLAGS: [&str; 9] = [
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
];

const LIBRARY: &str = "zent_core";

fn main() {
    let manifest_dir = env::var("CARGO_MANIFEST_DIR").expect("cargo sets CARGO_MANIFEST_DIR");
    let root = match manifest_dir.rfind('/') {
        Some(end) => manifest_dir[..end].to_string(),
        None => panic!("the crate lives one level below the repository root"),
    };
    let out_dir = env::var("OUT_DIR").expect("cargo sets OUT_DIR");

    let mut flags: Vec<String> = Vec::new();
    for flag in FLAGS {
        flags.push(flag.to_string());
    }
    flags.push(format!("-I{}", root));
    let toml = toml_library();
    flags.extend(toml.compile_flags);
    for flag in tool("CXXFLAGS", "").split_whitespace() {
        flags.push(flag.to_string());
    }

    let mut sources = Vec::new();
    for dir in SOURCE_DIRS {
        let dir = format!("{}/{}", root, dir);
        println!("cargo:rerun-if-changed={}", dir);
        add_cpp_files(&dir, &mut sources);
    }
    sort(&mut sources);
    println!("cargo:rerun-if-changed=build.rs");

    let compiler = Compiler {
        program: tool("CXX", "c++"),
        flags,
    };
    let mut objects = compile_all(&compiler, &root, &out_dir, sources);
    sort(&mut objects);
    archive(&out_dir, &objects);

    println!("cargo:rustc-link-search=native={}", out_dir);
    println!("cargo:rustc-link-lib=static={}", LIBRARY);
    println!("cargo:rustc-link-lib=dylib={}", cxx_runtime());
    for dir in &toml.link_dirs {
        println!("cargo:rustc-link-search=native={}", dir);
    }
    println!("cargo:rustc-link-lib=dylib=tomlplusplus");
}

struct Compiler {
    program: String,
    flags: Vec<String>,
}

/// A compiler run in flight (with the source it compiles), or why it could
/// not start.
type Run = Result<(Child, String), String>;

impl Compiler {
    fn spawn(&self, src: &str, object: &str) -> Run {
        let mut cmd = Command::new(&self.program);
        cmd.args(&self.flags);
        cmd.args(["-c", src, "-o", object]);
        cmd.stdout(Stdio::piped()).stderr(Stdio::piped());
        match cmd.spawn() {
            Ok(child) => Ok((child, src.to_string())),
            Err(e) => Err(format!("{}: cannot run {}: {}", src, self.program, e)),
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
fn tool(var: &str, default: &str) -> String {
    let target = env::var("TARGET").unwrap_or_default();
    let names = [
        format!("{}_{}", var, target),
        format!("{}_{}", var, target.replace('-', "_")),
        var.to_string(),
    ];
    for name in &names {
        println!("cargo:rerun-if-env-changed={}", name);
        if let Ok(value) = env::var(name) {
            if !value.is_empty() {
                return value;
            }
        }
    }
    default.to_string()
}

/// The C++ standard library the platform's compiler links by default.
fn cxx_runtime() -> &'static str {
    let os = env::var("CARGO_CFG_TARGET_OS").unwrap_or_default();
    match os.as_str() {
        "macos" | "ios" | "freebsd" | "openbsd" | "netbsd" => "c++",
        _ => "stdc++",
    }
}

fn archive(out_dir: &str, objects: &[String]) {
    let lib = format!("{}/lib{}.a", out_dir, LIBRARY);
    let _ = fs::remove_file(&lib);
    let ar = tool("AR", "ar");
    let mut cmd = Command::new(&ar);
    cmd.arg("crs").arg(&lib).args(objects);
    match cmd.status() {
        Ok(status) if status.success() => {}
        Ok(status) => panic!("{} failed: {}", ar, status),
        Err(e) => panic!("cannot run {}: {}", ar, e),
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
fn costs(root: &str, sources: &[String]) -> Vec<Cost> {
    let table_path = format!("{}/reflect_derive/compile_costs.txt", root);
    println!("cargo:rerun-if-changed={}", table_path);
    let table = fs::read_to_string(&table_path).unwrap_or_default();
    let mut known: Vec<(&str, Cost)> = Vec::new();
    for line in table.lines() {
        let mut fields = line.split_whitespace();
        let (Some(body), Some(headers), Some(path)) = (fields.next(), fields.next(), fields.next()) else {
            continue;
        };
        if let (Ok(body), Ok(headers)) = (body.parse(), headers.parse()) {
            known.push((path, Cost { headers, body }));
        }
    }
    // Unknown files are assumed to include what the dearest known file does.
    let mut most_headers = 1500;
    for k in &known {
        most_headers = most_headers.max(k.1.headers);
    }
    let mut costs = Vec::new();
    for src in sources {
        let relative = src.strip_prefix(root).unwrap_or(src).trim_start_matches('/');
        let mut cost = None;
        for k in &known {
            if k.0 == relative {
                cost = Some(k.1);
            }
        }
        costs.push(cost.unwrap_or(Cost {
            headers: most_headers,
            body: fs::metadata(src).map(|m| m.len() / 6).unwrap_or(500),
        }));
    }
    costs
}

/// Deals the sources out into at most `jobs` chunks of about the same cost.
/// A chunk pays the dearest header set among its files once and every file's
/// own code; each file, dearest first, goes where the chunk grows least, or
/// opens a chunk of its own while jobs are left.
fn plan_chunks(sources: &[String], costs: &[Cost], jobs: usize) -> Vec<Vec<String>> {
    let mut placed = vec![false; sources.len()];
    // Per chunk: dearest headers, code, files.
    let mut chunks: Vec<(u64, u64, Vec<String>)> = Vec::new();
    for _ in 0..sources.len() {
        let mut next = 0;
        let mut next_cost = 0;
        for (i, c) in costs.iter().enumerate() {
            if !placed[i] && (next_cost == 0 || c.headers + c.body > next_cost) {
                next = i;
                next_cost = c.headers + c.body;
            }
        }
        placed[next] = true;
        let c = costs[next];
        let mut best = None;
        let mut best_cost = 0;
        for (n, k) in chunks.iter().enumerate() {
            let grown = k.0.max(c.headers) + k.1 + c.body;
            if best.is_none() || grown < best_cost {
                best = Some(n);
                best_cost = grown;
            }
        }
        match best {
            Some(n) if chunks.len() >= jobs || best_cost <= c.headers + c.body => {
                let k = &mut chunks[n];
                k.0 = k.0.max(c.headers);
                k.1 += c.body;
                k.2.push(sources[next].clone());
            }
            _ => chunks.push((c.headers, c.body, vec![sources[next].clone()])),
        }
    }
    let mut files = Vec::new();
    for k in chunks {
        files.push(k.2);
    }
    files
}

/// Compiles the sources as one unity file per chunk, all chunks at once.
fn compile_all(compiler: &Compiler, root: &str, out_dir: &str, sources: Vec<String>) -> Vec<String> {
    let mut jobs = 1;
    if let Ok(n) = env::var("NUM_JOBS") {
        jobs = n.parse().unwrap_or(1);
    } else if let Ok(n) = std::thread::available_parallelism() {
        jobs = n.get();
    }
    let costs = costs(root, &sources);
    let chunks = plan_chunks(&sources, &costs, jobs.max(1));

    let mut running = Vec::new();
    for (i, files) in chunks.iter().enumerate() {
        let unity = format!("{}/core_chunk_{}.cpp", out_dir, i);
        let object = format!("{}/core_chunk_{}.o", out_dir, i);
        let mut text = String::new();
        for file in files {
            text.push_str(&format!("#include \"{}\"\n", file));
        }
        fs::write(&unity, text).expect("OUT_DIR is writable");
        running.push((compiler.spawn(&unity, &object), object));
    }
    let mut objects = Vec::new();
    let mut one_by_one = Vec::new();
    for (n, (run, object)) in running.into_iter().enumerate() {
        match Compiler::wait(run) {
            Ok(()) => objects.push(object),
            Err(_) => one_by_one.extend_from_slice(&chunks[n]),
        }
    }

    // Should files that compile alone clash inside a chunk (two internal
    // helpers of one name), those files are compiled one by one.
    let mut running = Vec::new();
    for src in &one_by_one {
        let relative = src.strip_prefix(root).unwrap_or(src).trim_start_matches('/');
        let object = format!("{}/{}.o", out_dir, relative.replace('/', "__"));
        running.push((compiler.spawn(src, &object), object));
    }
    let mut failures = 0;
    for (run, object) in running {
        match Compiler::wait(run) {
            Ok(()) => objects.push(object),
            Err(e) => {
                eprintln!("{}", e);
                failures += 1;
            }
        }
    }
    if failures > 0 {
        panic!("{} C++ file(s) of the core did not compile", failures);
    }
    objects
}

/// Puts a few dozen names in order. The slice sorts are generic code that
/// would cost this script more to compile than it ever spends sorting.
fn sort(names: &mut [String]) {
    for i in 1..names.len() {
        let mut j = i;
        while j > 0 && names[j - 1] > names[j] {
            names.swap(j - 1, j);
            j -= 1;
        }
    }
}

/// Adds the `.cpp` files directly inside `dir` to `into`.
fn add_cpp_files(dir: &str, into: &mut Vec<String>) {
    let Ok(entries) = fs::read_dir(dir) else {
        return;
    };
    for entry in entries.flatten() {
        let path = entry.path();
        if path.is_file() && path.extension().is_some_and(|x| x == "cpp") {
            into.push(path.to_string_lossy().into_owned());
        }
    }
}

/// How to compile and link against the shared toml++ library.
struct TomlLibrary {
    compile_flags: Vec<String>,
    link_dirs: Vec<String>,
}

/// Asks pkg-config, and falls back to the system paths where the
/// distribution installs it.
fn toml_library() -> TomlLibrary {
    let mut lib = TomlLibrary {
        compile_flags: Vec::new(),
        link_dirs: Vec::new(),
    };
    let mut header_only_set = false;
    let mut shared_set = false;
    let output = Command::new("pkg-config")
        .args(["--cflags", "--libs", "tomlplusplus"])
        .output();
    if let Ok(out) = output {
        if out.status.success() {
            for flag in String::from_utf8_lossy(&out.stdout).split_whitespace() {
                if let Some(dir) = flag.strip_prefix("-L") {
                    lib.link_dirs.push(dir.to_string());
                } else if flag.starts_with("-D") || flag.starts_with("-I") {
                    header_only_set |= flag.starts_with("-DTOML_HEADER_ONLY");
                    shared_set |= flag.starts_with("-DTOML_SHARED_LIB");
                    lib.compile_flags.push(flag.to_string());
                }
            }
        }
    }
    // The compiled library, not the header-only build: one translation unit
    // with the header-only parser costs seconds.
    if !header_only_set {
        lib.compile_flags.push("-DTOML_HEADER_ONLY=0".to_string());
    }
    if !shared_set {
        lib.compile_flags.push("-DTOML_SHARED_LIB=1".to_string());
    }
    println!("cargo:rerun-if-env-changed=PKG_CONFIG_PATH");
    lib
}
