//! The client crate's items work as its users expect.

use zent_clients::derives::{Fields, Keyed, Pair};
use zent_clients::enums::Shape;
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
}
