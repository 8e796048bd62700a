//! The client crate's items work as its users expect.

use zent_clients::derives::{Fields, Keyed, Pair};
use zent_clients::enums::Shape;
use zent_clients::remote::{fresh, no_labels, ConfigW, PairW, Settings, Slot};
use zent_foreign::{Config, Event, Tracked};
use zent_clients::traits::{count_of, Dog, ReflectSpeak};
use zent_reflect::structs::Struct;
use zent_reflect::{CreateTypeData, FromReflect, PartialReflect, Reflect, TypePath};

#[test]
fn the_expansions_work() {
    let fields = Fields {
        a: 1,
        ..Fields::default()
    };
    assert_eq!(fields.field_len(), 4);
    assert_eq!(<Fields as TypePath>::type_path(), "clients::samples::Sample");
    assert_eq!(Pair::from_reflect(&Pair(1, 2)), Some(Pair(1, 0)));
    assert_eq!(Keyed { key: 1 }.reflect_partial_eq(&Keyed { key: 1 }), Some(true));
    let shape = Shape::Rect {
        w: 2,
        h: 3,
        note: String::from("n"),
    };
    let clone = shape.reflect_clone().unwrap().take::<Shape>().unwrap();
    assert_eq!(
        clone,
        Shape::Rect {
            w: 4,
            h: 3,
            note: String::from("n")
        }
    );
    let speak = <ReflectSpeak as CreateTypeData<Dog>>::create_type_data(());
    assert_eq!(speak.get(&Dog).unwrap().speak(), "woof");
    assert_eq!(count_of(Dog.as_reflect()), Some(1));

    let settings = Settings {
        config: Config {
            name: String::from("a"),
            tags: Vec::new(),
            guard: Tracked::new("a"),
        },
        guard: Tracked::new("b"),
        spare: fresh(),
        hidden: fresh(),
        pair: zent_foreign::Pair { left: 1, right: 2 },
        labels: no_labels(),
    };
    assert_eq!(
        settings.field("config").unwrap().reflect_type_path(),
        <ConfigW as TypePath>::type_path()
    );
    assert_eq!(
        settings.field("pair").unwrap().reflect_type_path(),
        <PairW<u8> as TypePath>::type_path()
    );
    let clone = settings.reflect_clone().unwrap().take::<Settings>().unwrap();
    assert_eq!(clone, settings);
    let slot = Slot::Held(Event::Idle);
    assert_eq!(Slot::from_reflect(&slot), Some(Slot::Held(Event::Idle)));
}
