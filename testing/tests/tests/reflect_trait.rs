//! A trait made usable as type data: a registered type is reached as the
//! trait through its reflected value, any other type is refused.

use zent_reflect::{CreateTypeData, Reflect};

#[zent_reflect::reflect_trait]
pub trait Speak {
    fn speak(&self) -> String;
    fn rename(&mut self, name: &str);
}

#[derive(Debug, PartialEq, zent_reflect::TypePath)]
struct Dog {
    name: String,
}

zent_tests::reflect_by_hand!(Dog);

impl Speak for Dog {
    fn speak(&self) -> String {
        format!("{} says woof", self.name)
    }
    fn rename(&mut self, name: &str) {
        self.name = name.to_owned();
    }
}

#[derive(Debug, PartialEq, zent_reflect::TypePath)]
struct Rock;

zent_tests::reflect_by_hand!(Rock);

fn dog_data() -> ReflectSpeak {
    <ReflectSpeak as CreateTypeData<Dog>>::create_type_data(())
}

#[test]
fn registered_type_is_reached_as_the_trait() {
    let data = dog_data();
    let mut dog = Dog { name: "Rex".into() };

    let value: &dyn Reflect = &dog;
    assert_eq!(
        data.get(value).map(|s| s.speak()).as_deref(),
        Some("Rex says woof")
    );

    let value: &mut dyn Reflect = &mut dog;
    data.get_mut(value).expect("a dog").rename("Fido");
    assert_eq!(dog.name, "Fido");

    let boxed: Box<dyn Reflect> = Box::new(dog);
    let speaker: Box<dyn Speak> = data.get_boxed(boxed).expect("a dog");
    assert_eq!(speaker.speak(), "Fido says woof");

    // The type data is cloneable and keeps working.
    let copy = data.clone();
    assert!(copy.get(&Dog { name: "Max".into() }).is_some());
}

#[test]
fn another_type_is_refused_and_the_box_handed_back() {
    let data = dog_data();
    let mut rock = Rock;
    assert!(data.get(&rock).is_none());
    assert!(data.get_mut(&mut rock).is_none());
    let back = match data.get_boxed(Box::new(Rock)) {
        Ok(_) => panic!("a rock does not speak"),
        Err(back) => back,
    };
    assert_eq!(back.downcast::<Rock>().ok().map(|b| *b), Some(Rock));
}

mod visibility {
    // The struct takes the trait's visibility; the accessors stay public.
    pub mod inner {
        #[zent_reflect::reflect_trait]
        pub(crate) trait Count {
            fn count(&self) -> usize;
        }

        #[zent_reflect::reflect_trait]
        trait Private {}

        impl Count for super::Items {
            fn count(&self) -> usize {
                self.0.len()
            }
        }
        impl Private for super::Items {}

        pub(crate) fn private_data_works() -> bool {
            let data =
                <ReflectPrivate as zent_reflect::CreateTypeData<super::Items>>::create_type_data(());
            data.get(&super::Items(vec![])).is_some()
        }
    }

    #[derive(zent_reflect::TypePath)]
    pub struct Items(pub Vec<u8>);

    zent_tests::reflect_by_hand!(Items);

    #[test]
    fn crate_visible_trait_gives_a_crate_visible_struct() {
        let data =
            <inner::ReflectCount as zent_reflect::CreateTypeData<Items>>::create_type_data(());
        assert_eq!(data.get(&Items(vec![1, 2, 3])).map(|c| c.count()), Some(3));
        assert!(inner::private_data_works());
    }
}
