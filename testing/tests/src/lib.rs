//! Hosts the integration and UI tests under `tests/`.
