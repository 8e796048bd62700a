pub use zent_reflect as reflect;
