//! Compiles the C++ core into the macro crate, and writes the shell's side of
//! the C ABI from the tables that the core expands (`src/entries.def`, the
//! macros; `src/records.def`, the buffers' record tags).
//!
//! Everything it compiles lives inside this crate (`src/`), listed in
//! `core_build.txt`. Whatever is missing on the machine (a source folder, the
//! C++ compiler, toml++) stops the build with a message that says what to
//! do: a crate built without the core's symbols would only fail later, when
//! rustc cannot load it.
//!
//! Every user pays for this on a first build, so it is laid out for CPU and
//! wall time (the means are written down in `docs/compile_cost.md`):
//! - No build dependency: the compiler and the archiver are run from here.
//!   This script is itself compiled first, so it is written plainly: loops
//!   rather than closures and sorts, whose generic code costs compile time.
//! - The sources are compiled as one unity file per job that cargo grants
//!   (up to `max_chunks` of `core_build.txt`), dealt out by their measured
//!   cost (`compile_costs.txt`) so the chunks finish together, as child
//!   processes that take their turns from cargo's job server. Should files
//!   that compile alone clash inside a chunk, that chunk's files are compiled
//!   one by one instead, slower but correct.

use std::env;
use std::fs;
use std::io::{ErrorKind, Read, Write};
use std::path::Path;
use std::process::{Child, Command, Stdio};

const LIBRARY: &str = "zent_core";

/// Compiler output shown for a file that does not compile: the first errors
/// say what is wrong, the rest is mostly their consequences.
const SHOWN_ERROR_LINES: usize = 40;

fn main() {
    let crate_dir = env::var("CARGO_MANIFEST_DIR").expect("cargo sets CARGO_MANIFEST_DIR");
    let out_dir = env::var("OUT_DIR").expect("cargo sets OUT_DIR");
    println!("cargo:rerun-if-changed=build.rs");
    println!("cargo:rerun-if-changed=src");

    write_shell_tables(&crate_dir, &out_dir);
    let settings = read_settings(&crate_dir);
    let mut flags: Vec<String> = Vec::new();
    flags.push(format!("-std=c++{}", settings.standard));
    for flag in &settings.flags {
        flags.push(flag.clone());
    }
    flags.push(format!("-I{}/src", crate_dir));
    let toml = toml_library();
    for flag in &toml.compile_flags {
        flags.push(flag.clone());
    }
    for flag in tool("CXXFLAGS", "").split_whitespace() {
        flags.push(flag.to_string());
    }

    let mut sources = Vec::new();
    for dir in &settings.source_dirs {
        add_cpp_files(&crate_dir, dir, &mut sources);
    }
    sort(&mut sources);

    let compiler = Compiler {
        program: tool("CXX", "c++"),
        flags,
    };
    let mut objects = compile_all(&compiler, &crate_dir, &out_dir, sources, settings.max_chunks);
    sort(&mut objects);
    archive(&out_dir, &objects);

    println!("cargo:rustc-link-search=native={}", out_dir);
    println!("cargo:rustc-link-lib=static={}", LIBRARY);
    if let Some(stdlib) = cxx_stdlib() {
        println!("cargo:rustc-link-lib=dylib={}", stdlib);
    }
    for dir in &toml.link_dirs {
        println!("cargo:rustc-link-search=native={}", dir);
    }
    println!("cargo:rustc-link-lib=dylib=tomlplusplus");
}

/// Stops the build with `message`, shown by cargo as the build script's
/// error.
fn fail(message: &str) -> ! {
    eprintln!("error: {}", message);
    std::process::exit(1)
}

/// What `core_build.txt` says.
struct Settings {
    standard: String,
    source_dirs: Vec<String>,
    flags: Vec<String>,
    max_chunks: usize,
}

fn read_settings(crate_dir: &str) -> Settings {
    let path = format!("{}/core_build.txt", crate_dir);
    println!("cargo:rerun-if-changed={}", path);
    let text = match fs::read_to_string(&path) {
        Ok(text) => text,
        Err(e) => fail(&format!(
            "cannot read {} ({}): the list of the C++ core's sources is missing from this copy of zent_reflect_derive",
            path, e
        )),
    };
    let mut settings = Settings {
        standard: String::new(),
        source_dirs: Vec::new(),
        flags: Vec::new(),
        max_chunks: 0,
    };
    for line in text.lines() {
        let line = line.trim();
        if line.is_empty() || line.starts_with('#') {
            continue;
        }
        let (key, value) = line.split_once(' ').unwrap_or((line, ""));
        match key {
            "standard" => settings.standard = value.trim().to_string(),
            "sources" => settings.source_dirs.push(value.trim().to_string()),
            "flag" => settings.flags.push(value.trim().to_string()),
            "max_chunks" => match value.trim().parse::<u64>() {
                Ok(n) if n > 0 => settings.max_chunks = n as usize,
                _ => fail(&format!("{}: `{}` is not a number of chunks", path, line)),
            },
            _ => fail(&format!("{}: unknown line `{}`", path, line)),
        }
    }
    if settings.standard.is_empty() || settings.source_dirs.is_empty() {
        fail(&format!("{} names no language standard or no source folder", path));
    }
    settings
}

/// One entry of a `.def` table: its macro name and its arguments as written.
struct Row {
    line: usize,
    name: String,
    args: Vec<String>,
}

/// The entries of the X-macro table `file` (relative to the crate), which
/// holds comment lines, preprocessor lines and one `NAME(arguments)` a line.
fn read_table(crate_dir: &str, file: &str) -> Vec<Row> {
    let path = format!("{}/{}", crate_dir, file);
    println!("cargo:rerun-if-changed={}", path);
    let text = match fs::read_to_string(&path) {
        Ok(text) => text,
        Err(e) => fail(&format!(
            "cannot read {} ({}): the table of the C ABI between the macros and their C++ core is missing from this copy of zent_reflect_derive",
            path, e
        )),
    };
    let mut rows = Vec::new();
    for (n, line) in text.lines().enumerate() {
        let line = line.trim();
        if line.is_empty() || line.starts_with("//") || line.starts_with('#') {
            continue;
        }
        match parse_row(line) {
            Ok((name, args)) => rows.push(Row { line: n + 1, name, args }),
            Err(e) => fail(&format!("{}:{}: {}: `{}`", path, n + 1, e, line)),
        }
    }
    if rows.is_empty() {
        fail(&format!("{} has no entry", path));
    }
    rows
}

/// Splits `NAME(a, (b, c), "d, e") // comment` into its name and arguments.
fn parse_row(line: &str) -> Result<(String, Vec<String>), &'static str> {
    let Some(open) = line.find('(') else {
        return Err("expected `NAME(arguments)`");
    };
    let name = line[..open].trim();
    if !is_identifier(name) {
        return Err("expected `NAME(arguments)`");
    }
    let bytes = line.as_bytes();
    let mut args = Vec::new();
    let mut depth = 0;
    let mut in_string = false;
    let mut escaped = false;
    let mut start = open + 1;
    let mut close = None;
    for i in open + 1..bytes.len() {
        let c = bytes[i];
        if in_string {
            if escaped {
                escaped = false;
            } else if c == b'\\' {
                escaped = true;
            } else if c == b'"' {
                in_string = false;
            }
        } else if c == b'"' {
            in_string = true;
        } else if c == b'(' {
            depth += 1;
        } else if c == b',' && depth == 0 {
            args.push(line[start..i].trim().to_string());
            start = i + 1;
        } else if c == b')' {
            if depth == 0 {
                args.push(line[start..i].trim().to_string());
                close = Some(i);
                break;
            }
            depth -= 1;
        }
    }
    let Some(close) = close else {
        return Err("unclosed `(` (an entry takes one line)");
    };
    let rest = line[close + 1..].trim();
    if !rest.is_empty() && !rest.starts_with("//") {
        return Err("unexpected text after the entry");
    }
    Ok((name.to_string(), args))
}

fn is_identifier(text: &str) -> bool {
    for (i, c) in text.bytes().enumerate() {
        if !(c == b'_' || c.is_ascii_alphabetic() || (i > 0 && c.is_ascii_digit())) {
            return false;
        }
    }
    !text.is_empty()
}

/// `text` without its first and last characters when they are `open` and
/// `close`.
fn strip_around(text: &str, open: char, close: char) -> Option<&str> {
    if text.len() >= 2 && text.starts_with(open) && text.ends_with(close) {
        Some(&text[1..text.len() - 1])
    } else {
        None
    }
}

/// Stops the build at an entry of `file` that does not fit its table.
fn bad_row(crate_dir: &str, file: &str, row: &Row, what: &str) -> ! {
    fail(&format!("{}/{}:{}: `{}`: {}", crate_dir, file, row.line, row.name, what))
}

/// The argument `index` of `row`, which must be an identifier.
fn identifier_arg<'a>(crate_dir: &str, file: &str, row: &'a Row, index: usize) -> &'a str {
    let arg = &row.args[index];
    if !is_identifier(arg) {
        bad_row(crate_dir, file, row, &format!("argument {} is not an identifier: `{}`", index + 1, arg));
    }
    arg
}

/// The text of a string-literal argument (`\"` and `\\` are its only escapes).
fn string_arg(crate_dir: &str, file: &str, row: &Row, index: usize) -> String {
    let arg = &row.args[index];
    let inner = match strip_around(arg, '"', '"') {
        Some(inner) => inner,
        None => bad_row(crate_dir, file, row, &format!("argument {} is not a string literal: `{}`", index + 1, arg)),
    };
    let mut text = String::new();
    let mut escaped = false;
    for c in inner.chars() {
        if escaped {
            if c != '"' && c != '\\' {
                bad_row(crate_dir, file, row, "a string may only escape `\"` and `\\`");
            }
            text.push(c);
            escaped = false;
        } else if c == '\\' {
            escaped = true;
        } else {
            text.push(c);
        }
    }
    text
}

/// `#[proc_macro_derive(Trait, attributes(helper, ...))]` of a ZENT_DERIVE.
fn derive_attribute(crate_dir: &str, file: &str, row: &Row) -> String {
    let trait_name = identifier_arg(crate_dir, file, row, 1);
    let helpers = &row.args[2];
    let Some(list) = strip_around(helpers, '(', ')') else {
        bad_row(crate_dir, file, row, &format!("the helper attributes are not a `(list)`: `{}`", helpers))
    };
    if list.trim().is_empty() {
        return format!("#[proc_macro_derive({})]", trait_name);
    }
    let mut names = String::new();
    for helper in list.split(',') {
        let helper = helper.trim();
        if !is_identifier(helper) {
            bad_row(crate_dir, file, row, &format!("helper attribute `{}` is not an identifier", helper));
        }
        if !names.is_empty() {
            names.push_str(", ");
        }
        names.push_str(helper);
    }
    format!("#[proc_macro_derive({}, attributes({}))]", trait_name, names)
}

/// Writes into `out_dir` the shell's side of the C ABI from the tables the
/// core expands: `entries.rs` (the macros, at the crate's root),
/// `entry_symbols.rs` (the core's entries they call) and `record_tags.rs`
/// (the tags of the buffers' records).
fn write_shell_tables(crate_dir: &str, out_dir: &str) {
    let file = "src/entries.def";
    let mut macros = String::from("// Written by build.rs from src/entries.def.\n");
    let mut symbols = String::from("// Written by build.rs from src/entries.def.\nextern \"C\" {\n");
    for row in read_table(crate_dir, file) {
        let (arity, params, streams) = match row.name.as_str() {
            "ZENT_DERIVE" => (4, "item: TokenStream", "item"),
            "ZENT_ATTRIBUTE" => (2, "args: TokenStream, item: TokenStream", "args, item"),
            "ZENT_FUNCTION_LIKE" => (2, "input: TokenStream", "input"),
            _ => bad_row(crate_dir, file, &row, "expected ZENT_DERIVE, ZENT_ATTRIBUTE or ZENT_FUNCTION_LIKE"),
        };
        if row.args.len() != arity {
            bad_row(crate_dir, file, &row, &format!("takes {} arguments, not {}", arity, row.args.len()));
        }
        let name = identifier_arg(crate_dir, file, &row, 0);
        let doc = string_arg(crate_dir, file, &row, arity - 1);
        let attribute = match row.name.as_str() {
            "ZENT_DERIVE" => derive_attribute(crate_dir, file, &row),
            "ZENT_ATTRIBUTE" => "#[proc_macro_attribute]".to_string(),
            _ => "#[proc_macro]".to_string(),
        };
        macros.push_str(&format!(
            "\n/// {}\n{}\npub fn {}({}) -> TokenStream {{\n    bridge::expand(ffi::zent_{}, [{}])\n}}\n",
            doc, attribute, name, params, name, streams
        ));
        symbols.push_str(&format!(
            "    pub fn zent_{}(input: *const u8, len: usize) -> ZentBuffer;\n",
            name
        ));
    }
    symbols.push_str("}\n");

    let file = "src/records.def";
    let mut tags = String::from("// Written by build.rs from src/records.def.\n");
    let mut seen: Vec<(bool, u64)> = Vec::new();
    for row in read_table(crate_dir, file) {
        let prefix = match row.name.as_str() {
            "ZENT_RECORD" => "",
            "ZENT_RESULT" => "RESULT_",
            _ => bad_row(crate_dir, file, &row, "expected ZENT_RECORD or ZENT_RESULT"),
        };
        if row.args.len() != 2 {
            bad_row(crate_dir, file, &row, &format!("takes 2 arguments, not {}", row.args.len()));
        }
        let name = identifier_arg(crate_dir, file, &row, 0);
        let tag = match row.args[1].parse::<u64>() {
            Ok(tag) if tag <= 255 => tag,
            _ => bad_row(crate_dir, file, &row, &format!("the tag is not a number from 0 to 255: `{}`", row.args[1])),
        };
        let result = !prefix.is_empty();
        for s in &seen {
            if *s == (result, tag) {
                bad_row(crate_dir, file, &row, &format!("tag {} is taken by an earlier {}", tag, row.name));
            }
        }
        seen.push((result, tag));
        tags.push_str(&format!("const {}{}: u8 = {};\n", prefix, screaming_case(name), tag));
    }

    write_file(&format!("{}/entries.rs", out_dir), &macros);
    write_file(&format!("{}/entry_symbols.rs", out_dir), &symbols);
    write_file(&format!("{}/record_tags.rs", out_dir), &tags);
}

/// `TypeGroup` as `TYPE_GROUP`.
fn screaming_case(name: &str) -> String {
    let mut out = String::new();
    for (i, c) in name.chars().enumerate() {
        if i > 0 && c.is_ascii_uppercase() {
            out.push('_');
        }
        out.push(c.to_ascii_uppercase());
    }
    out
}

fn write_file(path: &str, text: &str) {
    if let Err(e) = fs::write(path, text) {
        fail(&format!("cannot write {}: {}", path, e));
    }
}

struct Compiler {
    program: String,
    flags: Vec<String>,
}

/// One compiler run: a source, its object, and the file that catches the
/// compiler's messages (a file rather than a pipe, so that a run with many
/// errors never waits for us to read them).
struct Unit {
    src: String,
    object: String,
    log: String,
}

impl Compiler {
    fn spawn(&self, unit: &Unit) -> Result<Child, String> {
        let log = match fs::File::create(&unit.log) {
            Ok(log) => log,
            Err(e) => return Err(format!("cannot write {}: {}", unit.log, e)),
        };
        let mut cmd = Command::new(&self.program);
        cmd.args(&self.flags);
        cmd.args(["-c", &unit.src, "-o", &unit.object]);
        cmd.stdin(Stdio::null());
        match log.try_clone() {
            Ok(out) => cmd.stdout(out),
            Err(_) => cmd.stdout(Stdio::null()),
        };
        cmd.stderr(log);
        match cmd.spawn() {
            Ok(child) => Ok(child),
            Err(e) if e.kind() == ErrorKind::NotFound => Err(format!(
                "no C++ compiler: `{}` was not found. zent_reflect_derive compiles its C++17 core when it is built; \
                 install one (Debian/Ubuntu: `apt-get install g++`) or name it in the CXX environment variable",
                self.program
            )),
            Err(e) => Err(format!("cannot run the C++ compiler `{}` (set by CXX): {}", self.program, e)),
        }
    }

    /// Runs every unit, as many at once as `slots` grant, and returns for
    /// each unit what the compiler said if it failed.
    fn run_all(&self, units: &[Unit], slots: &mut Slots) -> Vec<Option<String>> {
        let mut failed: Vec<Option<String>> = vec![None; units.len()];
        let mut running: Vec<(Child, usize)> = Vec::new();
        let mut next = 0;
        let mut spawn_error = None;
        loop {
            let mut i = 0;
            while i < running.len() {
                let outcome = running[i].0.try_wait();
                if let Ok(None) = outcome {
                    i += 1;
                    continue;
                }
                let n = running.swap_remove(i).1;
                if !matches!(outcome, Ok(Some(status)) if status.success()) {
                    failed[n] = Some(compiler_messages(&units[n]));
                }
            }
            while spawn_error.is_none() && next < units.len() && slots.grant(running.len()) {
                match self.spawn(&units[next]) {
                    Ok(child) => running.push((child, next)),
                    Err(e) => spawn_error = Some(e),
                }
                next += 1;
            }
            slots.keep(running.len());
            if running.is_empty() {
                break;
            }
            std::thread::sleep(std::time::Duration::from_millis(2));
        }
        if let Some(e) = spawn_error {
            fail(&e);
        }
        failed
    }
}

/// What the compiler said about `unit`, cut to the first lines.
fn compiler_messages(unit: &Unit) -> String {
    let text = fs::read_to_string(&unit.log).unwrap_or_default();
    format!("{}:\n{}", unit.src, first_lines(&text, SHOWN_ERROR_LINES))
}

/// How many compilers may run at once. Under cargo's job server (the
/// `--jobserver-auth` of `CARGO_MAKEFLAGS`, a pipe or a named FIFO) one runs
/// on the token cargo holds for this script and every other one on a token
/// taken from the server and handed back as soon as it is not needed, so
/// that our compilers and the rest of the build share the machine. Without
/// one, `NUM_JOBS` compilers run at once.
struct Slots {
    server: Option<fs::File>,
    tokens: Vec<u8>,
    limit: usize,
}

impl Slots {
    fn new(limit: usize) -> Slots {
        Slots {
            server: job_server(),
            tokens: Vec::new(),
            limit: limit.max(1),
        }
    }

    /// Whether one more compiler may start beside `running` ones.
    fn grant(&mut self, running: usize) -> bool {
        if running <= self.tokens.len() {
            return true;
        }
        if running >= self.limit {
            return false;
        }
        let Some(server) = &self.server else {
            return true;
        };
        let mut byte = [0u8];
        match (&*server).read(&mut byte) {
            Ok(1) => {
                self.tokens.push(byte[0]);
                true
            }
            _ => false,
        }
    }

    /// Hands back the tokens that `running` compilers no longer need.
    fn keep(&mut self, running: usize) {
        while self.tokens.len() > running.saturating_sub(1) {
            let byte = self.tokens.pop().unwrap_or(b'+');
            if let Some(server) = &self.server {
                let _ = (&*server).write(&[byte]);
            }
        }
    }
}

/// Cargo's job server, opened anew (non-blocking, so that waiting for a
/// token never stops us from seeing a compiler finish). Only on Linux, where
/// `/proc` reopens an inherited pipe; elsewhere `NUM_JOBS` bounds the
/// compilers.
#[cfg(target_os = "linux")]
fn job_server() -> Option<fs::File> {
    use std::os::unix::fs::OpenOptionsExt;
    #[cfg(any(target_arch = "mips", target_arch = "mips64", target_arch = "mips32r6", target_arch = "mips64r6"))]
    const O_NONBLOCK: i32 = 0x80;
    #[cfg(any(target_arch = "sparc", target_arch = "sparc64"))]
    const O_NONBLOCK: i32 = 0x4000;
    #[cfg(not(any(
        target_arch = "mips",
        target_arch = "mips64",
        target_arch = "mips32r6",
        target_arch = "mips64r6",
        target_arch = "sparc",
        target_arch = "sparc64"
    )))]
    const O_NONBLOCK: i32 = 0o4000;

    let flags = env::var("CARGO_MAKEFLAGS").ok()?;
    let mut auth = None;
    for word in flags.split_whitespace() {
        if let Some(value) = word.strip_prefix("--jobserver-auth=").or_else(|| word.strip_prefix("--jobserver-fds=")) {
            auth = Some(value);
        }
    }
    let auth = auth?;
    let path = match auth.strip_prefix("fifo:") {
        Some(path) => path.to_string(),
        None => {
            let (read, _) = auth.split_once(',')?;
            let fd: u64 = read.parse().ok()?;
            let path = format!("/proc/self/fd/{}", fd);
            // A number inherited from an outer make may name any file by now.
            if !fs::read_link(&path).ok()?.to_string_lossy().starts_with("pipe:") {
                return None;
            }
            path
        }
    };
    fs::OpenOptions::new().read(true).write(true).custom_flags(O_NONBLOCK).open(path).ok()
}

#[cfg(not(target_os = "linux"))]
fn job_server() -> Option<fs::File> {
    None
}

fn first_lines(text: &str, count: usize) -> String {
    let mut out = String::new();
    let mut lines = text.lines();
    for line in lines.by_ref().take(count) {
        out.push_str(line);
        out.push('\n');
    }
    if lines.next().is_some() {
        out.push_str("...\n");
    }
    out
}

/// The value of `<VAR>_<target>`, `<VAR>_<target with underscores>` or
/// `<VAR>`, as the usual build conventions have it; None when none is set.
fn tool_setting(var: &str) -> Option<String> {
    let target = env::var("TARGET").unwrap_or_default();
    let names = [
        format!("{}_{}", var, target),
        format!("{}_{}", var, target.replace('-', "_")),
        var.to_string(),
    ];
    let mut found = None;
    for name in &names {
        println!("cargo:rerun-if-env-changed={}", name);
        if found.is_none() {
            if let Ok(value) = env::var(name) {
                found = Some(value);
            }
        }
    }
    found
}

/// A tool or flag setting, `default` when unset or empty.
fn tool(var: &str, default: &str) -> String {
    match tool_setting(var) {
        Some(value) if !value.is_empty() => value,
        _ => default.to_string(),
    }
}

/// The C++ standard library to link: `CXXSTDLIB` when set (empty meaning
/// none), else the one the target's toolchain uses by default.
fn cxx_stdlib() -> Option<String> {
    if let Some(value) = tool_setting("CXXSTDLIB") {
        return if value.is_empty() { None } else { Some(value) };
    }
    let target = env::var("TARGET").unwrap_or_default();
    let os = env::var("CARGO_CFG_TARGET_OS").unwrap_or_default();
    if target.contains("msvc") {
        return None;
    }
    match os.as_str() {
        "macos" | "ios" | "tvos" | "watchos" | "visionos" | "freebsd" | "openbsd" | "netbsd" | "dragonfly" => {
            Some("c++".to_string())
        }
        "android" => Some("c++_shared".to_string()),
        _ => Some("stdc++".to_string()),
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
        Ok(status) => fail(&format!("the archiver `{}` failed: {}", ar, status)),
        Err(e) => fail(&format!(
            "cannot run the archiver `{}` (set by AR): {}; it comes with the C++ toolchain (Debian/Ubuntu: binutils)",
            ar, e
        )),
    }
}

/// What a file costs to compile, in millions of compiler instructions: its
/// own code; its headers, which a chunk pays once for all its files; and
/// `extra`, the part of those headers that the core's common ones leave
/// out (toml++, <mutex>), which a chunk pays for each file that brings one
/// of them first. `includes` marks the include lines that bring it, one bit
/// per line the table names.
#[derive(Clone, Copy)]
struct Cost {
    body: u64,
    headers: u64,
    extra: u64,
    includes: u64,
}

/// Measured costs (`bench/compile_cost.sh --table` writes the table). Files
/// the table does not know yet get an estimate from their size: only the
/// balance of the chunks depends on these figures, never what is built.
fn costs(crate_dir: &str, sources: &[String]) -> Vec<Cost> {
    let table_path = format!("{}/compile_costs.txt", crate_dir);
    println!("cargo:rerun-if-changed={}", table_path);
    let table = fs::read_to_string(&table_path).unwrap_or_default();
    // Lines of `body headers [extra [include...]] path`.
    let mut known: Vec<(&str, Cost)> = Vec::new();
    let mut include_names: Vec<&str> = Vec::new();
    for line in table.lines() {
        let mut numbers = [0u64; 3];
        let mut count = 0;
        let mut words: Vec<&str> = Vec::new();
        for field in line.split_whitespace() {
            match field.parse() {
                Ok(n) if count < 3 && words.is_empty() => {
                    numbers[count] = n;
                    count += 1;
                }
                _ => words.push(field),
            }
        }
        let Some((&path, includes)) = words.split_last() else { continue };
        if count < 2 {
            continue;
        }
        // Past 64 distinct lines a file's extra is simply paid again.
        let mut bits = 0u64;
        for &name in includes {
            let bit = match include_names.iter().position(|&n| n == name) {
                Some(i) => i,
                None => {
                    include_names.push(name);
                    include_names.len() - 1
                }
            };
            if bit < 64 {
                bits |= 1 << bit;
            } else {
                bits = 0;
                break;
            }
        }
        let extra = numbers[2].min(numbers[1]);
        known.push((path, Cost { body: numbers[0], headers: numbers[1], extra, includes: bits }));
    }
    // Unknown files are assumed to include what the dearest known file does.
    let mut most_headers = 1500;
    for k in &known {
        most_headers = most_headers.max(k.1.headers - k.1.extra);
    }
    let mut costs = Vec::new();
    for src in sources {
        let relative = src.strip_prefix(crate_dir).unwrap_or(src).trim_start_matches('/');
        let mut cost = None;
        for k in &known {
            if k.0 == relative {
                cost = Some(k.1);
            }
        }
        costs.push(cost.unwrap_or(Cost {
            body: fs::metadata(src).map(|m| m.len() / 6).unwrap_or(500),
            headers: most_headers,
            extra: 0,
            includes: 0,
        }));
    }
    costs
}

/// A chunk being planned: the dearest common headers among its files, the
/// extra headers, the include lines that brought them and the code of all
/// of them.
#[derive(Clone, Copy, Default)]
struct Load {
    headers: u64,
    extra: u64,
    includes: u64,
    body: u64,
}

impl Load {
    fn with(self, c: Cost) -> Load {
        // A file whose extra include lines the chunk has already (the
        // manifest cache's file and its lock's, both bringing <mutex>) adds
        // no extra of its own. Files are dealt out dearest first, so the
        // file that includes more usually comes first.
        let shared = c.includes != 0 && c.includes & !self.includes == 0;
        Load {
            headers: self.headers.max(c.headers - c.extra),
            extra: self.extra + if shared { 0 } else { c.extra },
            includes: self.includes | c.includes,
            body: self.body + c.body,
        }
    }

    /// Measured, a chunk's files share a tenth of their code's cost (the
    /// templates they instantiate alike).
    fn cost(self) -> u64 {
        self.headers + self.extra + self.body * 9 / 10
    }
}

/// Deals the sources out into at most `jobs` chunks of about the same cost:
/// each file, dearest first, goes where the chunk grows least, or opens a
/// chunk of its own while jobs are left and that is cheaper.
fn plan_chunks(sources: &[String], costs: &[Cost], jobs: usize) -> Vec<Vec<String>> {
    let mut placed = vec![false; sources.len()];
    let mut chunks: Vec<(Load, Vec<String>)> = Vec::new();
    for _ in 0..sources.len() {
        let mut next = 0;
        let mut next_cost = 0;
        for (i, c) in costs.iter().enumerate() {
            let alone = Load::default().with(*c).cost();
            if !placed[i] && (next_cost == 0 || alone > next_cost) {
                next = i;
                next_cost = alone;
            }
        }
        placed[next] = true;
        let c = costs[next];
        let mut best = None;
        let mut best_cost = 0;
        for (n, k) in chunks.iter().enumerate() {
            let grown = k.0.with(c).cost();
            if best.is_none() || grown < best_cost {
                best = Some(n);
                best_cost = grown;
            }
        }
        match best {
            Some(n) if chunks.len() >= jobs || best_cost <= next_cost => {
                let k = &mut chunks[n];
                k.0 = k.0.with(c);
                k.1.push(sources[next].clone());
            }
            _ => chunks.push((Load::default().with(c), vec![sources[next].clone()])),
        }
    }
    let mut files = Vec::new();
    for k in chunks {
        files.push(k.1);
    }
    files
}

/// Compiles the sources as one unity file per chunk.
fn compile_all(compiler: &Compiler, crate_dir: &str, out_dir: &str, sources: Vec<String>, max_chunks: usize) -> Vec<String> {
    let mut jobs = 1;
    if let Ok(n) = env::var("NUM_JOBS") {
        jobs = n.parse::<u64>().unwrap_or(1) as usize;
    } else if let Ok(n) = std::thread::available_parallelism() {
        jobs = n.get();
    }
    let mut slots = Slots::new(jobs);
    let costs = costs(crate_dir, &sources);
    let mut chunks = jobs.max(1);
    if max_chunks > 0 {
        chunks = chunks.min(max_chunks);
    }
    let chunks = plan_chunks(&sources, &costs, chunks);

    let mut units = Vec::new();
    for (i, files) in chunks.iter().enumerate() {
        let unity = format!("{}/core_chunk_{}.cpp", out_dir, i);
        let mut text = String::new();
        for file in files {
            text.push_str(&format!("#include \"{}\"\n", file));
        }
        write_file(&unity, &text);
        units.push(Unit {
            src: unity,
            object: format!("{}/core_chunk_{}.o", out_dir, i),
            log: format!("{}/core_chunk_{}.log", out_dir, i),
        });
    }
    let failed = compiler.run_all(&units, &mut slots);
    let mut objects = Vec::new();
    let mut one_by_one = Vec::new();
    for (n, unit) in units.into_iter().enumerate() {
        match failed[n] {
            None => objects.push(unit.object),
            Some(_) => one_by_one.extend_from_slice(&chunks[n]),
        }
    }
    if one_by_one.is_empty() {
        return objects;
    }

    // Should files that compile alone clash inside a chunk (two internal
    // helpers of one name), those files are compiled one by one; a file that
    // does not compile alone either shows its errors.
    let mut units = Vec::new();
    for src in &one_by_one {
        let relative = src.strip_prefix(crate_dir).unwrap_or(src).trim_start_matches('/');
        let name = format!("{}/{}", out_dir, relative.replace('/', "__"));
        units.push(Unit {
            src: src.clone(),
            object: format!("{}.o", name),
            log: format!("{}.log", name),
        });
    }
    let failed = compiler.run_all(&units, &mut slots);
    let mut errors = None;
    let mut failures = 0;
    for (n, unit) in units.into_iter().enumerate() {
        match &failed[n] {
            None => objects.push(unit.object),
            Some(e) => {
                errors.get_or_insert(e.clone());
                failures += 1;
            }
        }
    }
    if let Some(errors) = errors {
        fail(&format!(
            "{} C++ file(s) of the core did not compile with `{}`; the first:\n{}",
            failures, compiler.program, errors
        ));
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

/// Adds the `.cpp` files directly inside `crate_dir/dir` to `into`; a
/// folder that is missing or holds none means a damaged copy of the crate.
fn add_cpp_files(crate_dir: &str, dir: &str, into: &mut Vec<String>) {
    let path = format!("{}/{}", crate_dir, dir);
    let entries = match fs::read_dir(&path) {
        Ok(entries) => entries,
        Err(e) => fail(&format!(
            "the C++ source folder {} of zent_reflect_derive cannot be read ({}); this copy of the crate is incomplete",
            path, e
        )),
    };
    let before = into.len();
    for entry in entries.flatten() {
        let path = entry.path();
        if path.is_file() && path.extension().is_some_and(|x| x == "cpp") {
            into.push(path.to_string_lossy().into_owned());
        }
    }
    if into.len() == before {
        fail(&format!(
            "the C++ source folder {} of zent_reflect_derive holds no .cpp file; this copy of the crate is incomplete",
            path
        ));
    }
}

const TOML_NEEDED: &str = "toml++ (pkg-config `tomlplusplus`; Debian/Ubuntu: libtomlplusplus-dev) is needed to build \
     zent_reflect_derive";

/// The folder under `prefix` that holds the toml++ library: `lib`, `lib64`
/// or a multiarch folder such as `lib/x86_64-linux-gnu`.
fn toml_library_dir(prefix: &str) -> Option<String> {
    let mut dirs = vec![format!("{}/lib", prefix), format!("{}/lib64", prefix)];
    if let Ok(entries) = fs::read_dir(format!("{}/lib", prefix)) {
        for entry in entries.flatten() {
            if entry.path().is_dir() {
                dirs.push(entry.path().to_string_lossy().into_owned());
            }
        }
    }
    for dir in dirs {
        for name in ["libtomlplusplus.so", "libtomlplusplus.dylib", "libtomlplusplus.a"] {
            if Path::new(&format!("{}/{}", dir, name)).exists() {
                return Some(dir);
            }
        }
    }
    None
}

/// How to compile and link against the shared toml++ library.
struct TomlLibrary {
    compile_flags: Vec<String>,
    link_dirs: Vec<String>,
}

/// Asks pkg-config, else looks where distributions install toml++; not
/// finding it stops the build.
fn toml_library() -> TomlLibrary {
    println!("cargo:rerun-if-env-changed=PKG_CONFIG_PATH");
    let mut lib = TomlLibrary {
        compile_flags: Vec::new(),
        link_dirs: Vec::new(),
    };
    let mut found = false;
    let output = Command::new("pkg-config")
        .args(["--cflags", "--libs", "tomlplusplus"])
        .output();
    if let Ok(out) = output {
        if out.status.success() {
            found = true;
            for flag in String::from_utf8_lossy(&out.stdout).split_whitespace() {
                if let Some(dir) = flag.strip_prefix("-L") {
                    lib.link_dirs.push(dir.to_string());
                } else if flag.starts_with("-D") || flag.starts_with("-I") {
                    lib.compile_flags.push(flag.to_string());
                }
            }
        }
    }
    if !found {
        let prefixes = ["/usr", "/usr/local", "/opt/homebrew", "/opt/local"];
        for prefix in prefixes {
            if found || !Path::new(&format!("{}/include/toml++/toml.h", prefix)).is_file() {
                continue;
            }
            if let Some(dir) = toml_library_dir(prefix) {
                found = true;
                if prefix != "/usr" {
                    lib.compile_flags.push(format!("-I{}/include", prefix));
                }
                lib.link_dirs.push(dir);
            }
        }
    }
    if !found {
        fail(TOML_NEEDED);
    }
    // The compiled library, not the header-only build: one translation unit
    // with the header-only parser costs seconds.
    let mut header_only_set = false;
    let mut shared_set = false;
    for flag in &lib.compile_flags {
        header_only_set |= flag.starts_with("-DTOML_HEADER_ONLY");
        shared_set |= flag.starts_with("-DTOML_SHARED_LIB");
    }
    if !header_only_set {
        lib.compile_flags.push("-DTOML_HEADER_ONLY=0".to_string());
    }
    if !shared_set {
        lib.compile_flags.push("-DTOML_SHARED_LIB=1".to_string());
    }
    lib
}
