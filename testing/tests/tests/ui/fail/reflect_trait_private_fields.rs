// The function pointers of the type data are private to the trait's module.

mod speech {
    #[zent_reflect::reflect_trait]
    pub trait Speak {
        fn speak(&self) -> String;
    }
}

fn main() {
    fn fields(data: &speech::ReflectSpeak) {
        let _ = data.get_func;
    }
    let _ = fields;
}
