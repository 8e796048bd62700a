//! A panic of the core reaches the user with exactly its message. The one
//! that can be provoked from outside is the missing `CARGO_MANIFEST_DIR`,
//! which cargo always sets, so this compiles a snippet with rustc directly,
//! against the macro library that cargo built for these tests.

use std::path::PathBuf;
use std::process::Command;

/// The newest build of the macro library beside this test binary.
fn macro_library() -> PathBuf {
    let deps = std::env::current_exe()
        .unwrap()
        .parent()
        .unwrap()
        .to_path_buf();
    let prefix = format!("{}zent_reflect_derive-", std::env::consts::DLL_PREFIX);
    let newest = std::fs::read_dir(&deps)
        .unwrap()
        .filter_map(|e| e.ok())
        .filter(|e| {
            let name = e.file_name().to_string_lossy().into_owned();
            name.starts_with(&prefix) && name.ends_with(std::env::consts::DLL_SUFFIX)
        })
        .max_by_key(|e| e.metadata().and_then(|m| m.modified()).ok());
    match newest {
        Some(entry) => entry.path(),
        None => panic!("no build of zent_reflect_derive in {}", deps.display()),
    }
}

#[test]
fn missing_manifest_dir_is_reported_with_its_message() {
    let dir = std::env::temp_dir().join(format!("zent-panic-message-{}", std::process::id()));
    std::fs::create_dir_all(&dir).unwrap();
    let source = dir.join("snippet.rs");
    std::fs::write(
        &source,
        "#[derive(zent_reflect_derive::TypePath)]\npub struct Foo;\n",
    )
    .unwrap();

    let rustc = std::env::var_os("RUSTC").unwrap_or_else(|| "rustc".into());
    let output = Command::new(rustc)
        .args([
            "--edition",
            "2021",
            "--crate-type",
            "lib",
            "--crate-name",
            "snippet",
        ])
        .arg("--extern")
        .arg(format!("zent_reflect_derive={}", macro_library().display()))
        .arg("--out-dir")
        .arg(&dir)
        .arg(&source)
        .env_remove("CARGO_MANIFEST_DIR")
        .output()
        .expect("rustc runs");
    std::fs::remove_dir_all(&dir).ok();

    let stderr = String::from_utf8_lossy(&output.stderr);
    assert!(!output.status.success(), "{stderr}");
    assert!(
        stderr.contains("error: proc-macro derive panicked"),
        "{stderr}"
    );
    assert!(
        stderr
            .lines()
            .any(|l| l.trim() == "= help: message: CARGO_MANIFEST_DIR is not defined."),
        "{stderr}"
    );
}
