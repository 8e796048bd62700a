#[reflect_remote(other::Config<T>)]
#[derive(Clone)]
#[reflect(Debug, where T: Default)]
pub struct ConfigW<T> where T: Clone {
    pub name: String,
    #[reflect(remote = TrackedW)]
    pub guard: Tracked,
    #[reflect(ignore, default = "other::tracked")]
    pub(crate) spare: T,
}

#[reflect_remote(::other::Labels)]
pub struct LabelsW(pub Vec<String>, #[reflect(remote = other::W<u8>)] pub Tracked);

#[reflect_remote(other::Event)]
pub enum EventW {
    Idle,
    Named(String, #[reflect(remote = TrackedW)] Tracked),
    Moved { #[reflect(remote = TrackedW)] guard: Tracked, path: Vec<String> },
}

#[derive(Reflect)]
pub enum Slot {
    Held(#[reflect(remote = ConfigW<u8>)] Config<u8>),
}

impl_reflect! {
    #[type_path = "zent_tests::remote"]
    pub struct Ported { #[reflect(remote = TrackedW)] pub guard: Tracked }
}
