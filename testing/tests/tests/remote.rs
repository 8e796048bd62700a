//! Types of another crate reflected through `reflect_remote` wrappers, and
//! fields of such types reflected through them by `#[reflect(remote = W)]`:
//! fields read and written through the wrapper, the `Any` views, apply,
//! conversion and clone. Every wrapper conversion is also counted: the
//! remote values hold heap memory and `Tracked` values, and no conversion may
//! make, drop or lose one on the way (this file also runs under
//! AddressSanitizer).
#![deny(warnings)]

use zent_foreign::{tracked_counts, Config, Event, Labels, Pair, Tracked};
use zent_reflect::enums::{DynamicEnum, Enum};
use zent_reflect::structs::{DynamicStruct, Struct};
use zent_reflect::tuple_struct::{DynamicTupleStruct, TupleStruct};
use zent_reflect::{
    impl_reflect, reflect_remote, FromReflect, PartialReflect, Reflect, ReflectRemote, TypePath,
    TypeRegistry, Typed,
};

#[reflect_remote(zent_foreign::Tracked)]
#[derive(Clone)]
#[reflect(opaque, Clone)]
pub struct TrackedW;

#[reflect_remote(zent_foreign::Config)]
pub struct ConfigW {
    pub name: String,
    pub tags: Vec<String>,
    #[reflect(remote = TrackedW)]
    pub guard: Tracked,
}

#[reflect_remote(zent_foreign::Labels)]
pub struct LabelsW(pub Vec<String>, #[reflect(remote = TrackedW)] pub Tracked);

#[reflect_remote(zent_foreign::Event)]
pub enum EventW {
    Idle,
    Named(String, #[reflect(remote = TrackedW)] Tracked),
    Moved {
        #[reflect(remote = TrackedW)]
        guard: Tracked,
        path: Vec<String>,
    },
}

#[reflect_remote(zent_foreign::Pair<T>)]
pub struct PairW<T> {
    pub left: T,
    pub right: T,
}

/// A type of this crate with fields of the other crate's types.
#[derive(Reflect, Debug, PartialEq)]
pub struct Settings {
    #[reflect(remote = ConfigW)]
    pub config: Config,
    #[reflect(remote = EventW)]
    pub last: Event,
    pub count: u32,
}

/// An enum of this crate holding one, in a variant.
#[derive(Reflect, Debug, PartialEq)]
pub enum Slot {
    Empty,
    Held(#[reflect(remote = ConfigW)] Config),
}

/// A struct reflected by `impl_reflect!`, which checks its remote field as
/// the derive does.
#[derive(Debug, PartialEq)]
pub struct Ported {
    pub guard: Tracked,
}

impl_reflect! {
    #[type_path = "zent_tests::remote"]
    pub struct Ported {
        #[reflect(remote = TrackedW)]
        pub guard: Tracked,
    }
}

fn config(name: &str) -> Config {
    Config {
        name: name.to_owned(),
        tags: vec![format!("{name}-tag")],
        guard: Tracked::new(name),
    }
}

fn moved(name: &str) -> Event {
    Event::Moved {
        guard: Tracked::new(name),
        path: vec![name.to_owned(), "b".to_owned()],
    }
}

fn named(fill: impl FnOnce(&mut DynamicStruct)) -> DynamicStruct {
    let mut dynamic = DynamicStruct::default();
    fill(&mut dynamic);
    dynamic
}

fn string(field: Option<&dyn PartialReflect>) -> Option<&String> {
    field.and_then(|f| f.try_downcast_ref::<String>())
}

/// The `Tracked` values made and dropped on this thread since it was taken.
struct Ledger((usize, usize));

impl Ledger {
    fn open() -> Self {
        Ledger(tracked_counts())
    }

    fn since(&self) -> (usize, usize) {
        let (made, dropped) = tracked_counts();
        (made - self.0 .0, dropped - self.0 .1)
    }
}

#[test]
fn a_remote_struct_is_read_and_written_through_its_wrapper() {
    let mut wrapper = ConfigW(config("a"));
    assert_eq!(string(wrapper.field("name")), Some(&"a".to_owned()));
    assert_eq!(wrapper.field_len(), 3);
    let guard = wrapper.field("guard").unwrap();
    assert_eq!(guard.reflect_type_path(), TrackedW::type_path());
    assert_eq!(
        guard.try_downcast_ref::<Tracked>().map(Tracked::name),
        Some("a")
    );
    *wrapper
        .field_mut("name")
        .unwrap()
        .try_downcast_mut::<String>()
        .unwrap() = "b".to_owned();
    assert_eq!(wrapper.0.name, "b");

    // The `Any` views are the remote value.
    let value: &dyn Reflect = &wrapper;
    assert!(value.as_any().is::<Config>());
    assert_eq!(
        value.downcast_ref::<Config>().map(|c| c.name.as_str()),
        Some("b")
    );

    let patch = named(|d| {
        d.insert("tags", vec!["x".to_owned()]);
        d.insert("guard", TrackedW(Tracked::new("c")));
    });
    wrapper.try_apply(&patch).unwrap();
    assert_eq!(wrapper.0.tags, ["x"]);
    assert_eq!(wrapper.0.guard.name(), "c");

    let dynamic = wrapper.to_dynamic().unwrap();
    let back = ConfigW::from_reflect(&*dynamic).map(ReflectRemote::into_remote);
    assert_eq!(back.as_ref(), Some(&wrapper.0));
    let copy = wrapper.reflect_clone().unwrap().take::<Config>().ok();
    assert_eq!(copy.as_ref(), Some(&wrapper.0));
    assert_eq!(
        ConfigW::type_info()
            .as_struct()
            .unwrap()
            .field("guard")
            .unwrap()
            .type_path(),
        TrackedW::type_path()
    );
}

#[test]
fn a_remote_tuple_struct_is_read_and_written_through_its_wrapper() {
    let mut wrapper = LabelsW(Labels(vec!["a".to_owned()], Tracked::new("a")));
    assert_eq!(wrapper.field_len(), 2);
    assert_eq!(
        wrapper
            .field(1)
            .and_then(|f| f.try_downcast_ref::<Tracked>())
            .map(Tracked::name),
        Some("a")
    );
    wrapper
        .field_mut(1)
        .unwrap()
        .try_downcast_mut::<Tracked>()
        .unwrap()
        .rename("b");
    assert_eq!(wrapper.0 .1.name(), "b");

    let mut patch = DynamicTupleStruct::default();
    patch.insert(vec!["c".to_owned()]);
    wrapper.try_apply(&patch).unwrap();
    assert_eq!(wrapper.0 .0, ["c"]);

    let dynamic = wrapper.to_dynamic().unwrap();
    assert_eq!(
        LabelsW::from_reflect(&*dynamic).map(|w| w.0),
        Some(wrapper.0.clone())
    );
    let boxed: Box<dyn Reflect> = Box::new(LabelsW(wrapper.0.clone()));
    assert_eq!(boxed.take::<Labels>().ok().as_ref(), Some(&wrapper.0));
}

#[test]
fn a_remote_enum_switches_variants_through_its_wrapper() {
    let mut wrapper = EventW(Event::Named("a".to_owned(), Tracked::new("a")));
    assert_eq!(
        (wrapper.variant_name(), wrapper.variant_index()),
        ("Named", 1)
    );
    assert_eq!(
        wrapper
            .field_at(1)
            .and_then(|f| f.try_downcast_ref::<Tracked>())
            .map(Tracked::name),
        Some("a")
    );
    wrapper
        .field_at_mut(1)
        .unwrap()
        .try_downcast_mut::<Tracked>()
        .unwrap()
        .rename("b");
    assert_eq!(wrapper.0, Event::Named("a".to_owned(), Tracked::new("b")));

    // Another variant is built whole from the patch.
    let mut fields = DynamicStruct::default();
    fields.insert("guard", TrackedW(Tracked::new("c")));
    fields.insert("path", vec!["c".to_owned()]);
    wrapper
        .try_apply(&DynamicEnum::new("Moved", fields))
        .unwrap();
    assert_eq!(
        wrapper.0,
        Event::Moved {
            guard: Tracked::new("c"),
            path: vec!["c".to_owned()]
        }
    );
    assert_eq!(
        wrapper
            .field("path")
            .and_then(|f| f.try_downcast_ref::<Vec<String>>()),
        Some(&vec!["c".to_owned()])
    );

    wrapper.try_apply(&DynamicEnum::new("Idle", ())).unwrap();
    assert_eq!(wrapper.0, Event::Idle);

    let original = EventW(moved("d"));
    let dynamic = original.to_dynamic().unwrap();
    assert_eq!(
        EventW::from_reflect(&*dynamic).map(|w| w.0),
        Some(moved("d"))
    );
    assert_eq!(
        original.reflect_clone().unwrap().take::<Event>().ok(),
        Some(moved("d"))
    );
    let value: &dyn Reflect = &original;
    assert!(value.is::<Event>());
}

#[test]
fn a_remote_opaque_type_is_replaced_and_copied_whole() {
    let mut wrapper = TrackedW(Tracked::new("a"));
    wrapper.try_apply(&TrackedW(Tracked::new("b"))).unwrap();
    assert_eq!(wrapper.0.name(), "b");
    assert!(wrapper.try_apply(&1u8).is_err());
    assert_eq!(
        TrackedW::from_reflect(&wrapper).map(|w| w.0),
        Some(Tracked::new("b"))
    );
    assert_eq!(
        wrapper.reflect_clone().unwrap().take::<Tracked>().ok(),
        Some(Tracked::new("b"))
    );
    let value: &dyn Reflect = &wrapper;
    assert_eq!(
        value.downcast_ref::<Tracked>().map(Tracked::name),
        Some("b")
    );
}

#[test]
fn a_generic_remote_type_is_reflected_per_argument() {
    let mut wrapper = PairW(Pair {
        left: 1u32,
        right: 2,
    });
    *wrapper
        .field_mut("right")
        .unwrap()
        .try_downcast_mut::<u32>()
        .unwrap() = 3;
    assert_eq!(wrapper.0, Pair { left: 1, right: 3 });
    assert_eq!(
        PairW::<u32>::type_path(),
        format!("{}::PairW<u32>", module_path!())
    );
    let text = PairW(Pair {
        left: "a".to_owned(),
        right: "b".to_owned(),
    });
    let dynamic = text.to_dynamic().unwrap();
    assert_eq!(
        PairW::<String>::from_reflect(&*dynamic).map(|w| w.0),
        Some(text.0.clone())
    );
    assert_eq!(
        text.reflect_clone().unwrap().take::<Pair<String>>().ok(),
        Some(text.0)
    );
}

#[test]
fn a_remote_field_is_reflected_through_its_wrapper() {
    let mut settings = Settings {
        config: config("a"),
        last: moved("a"),
        count: 1,
    };
    let field = settings.field("config").unwrap();
    assert_eq!(field.reflect_type_path(), ConfigW::type_path());
    assert_eq!(field.try_downcast_ref::<Config>(), Some(&config("a")));
    assert_eq!(
        settings.field_at(1).unwrap().reflect_type_path(),
        EventW::type_path()
    );

    let patch = named(|d| d.insert("config", named(|c| c.insert("name", "b".to_owned()))));
    settings.try_apply(&patch).unwrap();
    assert_eq!(settings.config.name, "b");

    let dynamic = settings.to_dynamic().unwrap();
    assert_eq!(Settings::from_reflect(&*dynamic).as_ref(), Some(&settings));
    assert_eq!(
        settings
            .reflect_clone()
            .unwrap()
            .take::<Settings>()
            .ok()
            .as_ref(),
        Some(&settings)
    );

    let mut slot = Slot::Held(config("c"));
    assert_eq!(
        slot.field_at(0).unwrap().reflect_type_path(),
        ConfigW::type_path()
    );
    slot.field_at_mut(0)
        .unwrap()
        .try_downcast_mut::<Config>()
        .unwrap()
        .name = "d".to_owned();
    let dynamic = slot.to_dynamic().unwrap();
    assert_eq!(
        Slot::from_reflect(&*dynamic),
        Some(Slot::Held(Config {
            name: "d".to_owned(),
            ..config("c")
        }))
    );
    assert_eq!(
        slot.reflect_clone().unwrap().take::<Slot>().ok().as_ref(),
        Some(&slot)
    );

    let ported = Ported {
        guard: Tracked::new("e"),
    };
    assert_eq!(
        ported.field("guard").unwrap().reflect_type_path(),
        TrackedW::type_path()
    );
    assert_eq!(
        Ported::from_reflect(&*ported.to_dynamic().unwrap()),
        Some(Ported {
            guard: Tracked::new("e")
        })
    );

    let info = Settings::type_info().as_struct().unwrap();
    assert_eq!(info.field("last").unwrap().type_path(), EventW::type_path());
    let mut registry = TypeRegistry::new();
    registry.register::<Settings>();
    for id in [
        std::any::TypeId::of::<ConfigW>(),
        std::any::TypeId::of::<EventW>(),
        std::any::TypeId::of::<TrackedW>(),
    ] {
        assert!(registry.contains(id));
    }
}

// Soundness: each conversion moves or borrows the remote value, never copies
// or drops it; the counts say so, and AddressSanitizer sees the memory.

#[test]
fn moving_into_and_out_of_a_wrapper_makes_and_drops_nothing() {
    let ledger = Ledger::open();
    let wrapper = <ConfigW as ReflectRemote>::into_wrapper(config("a"));
    let remote = wrapper.into_remote();
    let wrapper = EventW::into_wrapper(moved("b"));
    let event = wrapper.into_remote();
    assert_eq!(ledger.since(), (2, 0));
    assert_eq!((remote.name.as_str(), remote.guard.name()), ("a", "a"));
    assert_eq!(
        event,
        Event::Moved {
            guard: Tracked::new("b"),
            path: vec!["b".to_owned(), "b".to_owned()]
        }
    );
    drop((remote, event));
    assert_eq!(ledger.since(), (3, 3));
}

#[test]
fn borrowing_a_remote_value_as_its_wrapper_makes_and_drops_nothing() {
    let ledger = Ledger::open();
    let mut remote = config("a");
    let wrapper = ConfigW::as_wrapper(&remote);
    assert_eq!(wrapper.as_remote().guard.name(), "a");
    assert!(std::ptr::eq(wrapper.as_remote(), &remote));
    let wrapper = ConfigW::as_wrapper_mut(&mut remote);
    wrapper.as_remote_mut().tags.push("b".to_owned());
    wrapper
        .field_mut("guard")
        .unwrap()
        .try_downcast_mut::<Tracked>()
        .unwrap()
        .rename("c");
    let mut labels = Labels(Vec::new(), Tracked::new("d"));
    LabelsW::as_wrapper_mut(&mut labels)
        .0
         .0
        .push("e".to_owned());
    assert_eq!(ledger.since(), (2, 0));
    assert_eq!((remote.tags.len(), remote.guard.name()), (2, "c"));
    assert_eq!(labels.0, ["e"]);
    drop((remote, labels));
    assert_eq!(ledger.since(), (2, 2));
}

#[test]
fn a_clone_taken_through_a_wrapper_is_one_new_value() {
    let ledger = Ledger::open();
    let remote = config("a");
    let copy: Config = ConfigW::as_wrapper(&remote)
        .reflect_clone_and_take()
        .unwrap();
    assert_eq!(ledger.since(), (2, 0));
    let event = moved("b");
    let event_copy: Event = EventW::as_wrapper(&event).reflect_clone_and_take().unwrap();
    let guard: Tracked = TrackedW::as_wrapper(&remote.guard)
        .reflect_clone_and_take()
        .unwrap();
    assert_eq!(ledger.since(), (5, 0));
    assert_eq!((copy, event_copy, guard.name()), (remote, event, "a"));
    drop(guard);
    assert_eq!(ledger.since(), (5, 5));
}

#[test]
fn taking_a_boxed_wrapper_moves_the_remote_value_out() {
    let ledger = Ledger::open();
    let boxed: Box<dyn Reflect> = Box::new(ConfigW(config("a")));
    let remote = boxed.take::<Config>().ok().unwrap();
    let boxed: Box<dyn Reflect> = Box::new(TrackedW(Tracked::new("b")));
    let guard = boxed.take::<Tracked>().ok().unwrap();
    assert_eq!(ledger.since(), (2, 0));
    assert_eq!((remote.guard.name(), guard.name()), ("a", "b"));
    // A box of another type comes back whole and is dropped once.
    let boxed: Box<dyn Reflect> = Box::new(EventW(moved("c")));
    let back = boxed.take::<Config>().err().unwrap();
    drop((remote, guard, back));
    assert_eq!(ledger.since(), (3, 3));
}

#[test]
fn a_remote_field_converts_and_clones_without_extra_values() {
    let ledger = Ledger::open();
    let settings = Settings {
        config: config("a"),
        last: moved("b"),
        count: 1,
    };
    let copy = settings
        .reflect_clone()
        .unwrap()
        .take::<Settings>()
        .ok()
        .unwrap();
    assert_eq!(ledger.since(), (4, 0));
    let dynamic = settings.to_dynamic().unwrap();
    let made = ledger.since().0;
    let built = Settings::from_reflect(&*dynamic).unwrap();
    // The dynamic copy holds the guards as opaque clones; building takes one
    // more clone of each and wraps and unwraps nothing else.
    assert_eq!(ledger.since(), (made + 2, 0));
    assert_eq!((&copy, &built), (&settings, &settings));
    drop((settings, copy, built, dynamic));
    let (made, dropped) = ledger.since();
    assert_eq!(made, dropped);
}
