//! Type paths, reflected structs, enums and opaque types and a reflected
//! trait, as a user of the framework sees them.

use zent_reflect::enums::{DynamicEnum, Enum};
use zent_reflect::structs::{DynamicStruct, Struct};
use zent_reflect::tuple_struct::TupleStruct;
use zent_reflect::{
    CreateTypeData, FromReflect, PartialReflect, Reflect, ReflectFromReflect, TypeInfo,
    TypePath, TypeRegistry, Typed,
};

mod inventory {
    /// A plain type: its strings are constants.
    #[derive(zent_reflect::TypePath)]
    pub struct Apple;

    /// A generic type with a const parameter: its paths are built from its
    /// arguments the first time they are asked for.
    #[derive(zent_reflect::TypePath)]
    pub struct Crate<T, const N: usize>(pub [T; N]);

    /// Reported under a path of its own choosing.
    #[derive(zent_reflect::TypePath)]
    #[type_path = "orchard::fruit"]
    #[type_name = "Pear"]
    pub struct LocalPear;
}

/// Named as if it lived in another crate.
pub struct Basket;
zent_reflect::impl_type_path!((in market::stalls as WickerBasket) Basket);

fn show<T: TypePath + ?Sized>(how: &str) {
    println!("{how}");
    println!("  type_path        {}", T::type_path());
    println!("  short_type_path  {}", T::short_type_path());
    println!("  type_ident       {:?}", T::type_ident());
    println!("  crate_name       {:?}", T::crate_name());
    println!("  module_path      {:?}", T::module_path());
}

#[zent_reflect::reflect_trait]
pub trait Describe {
    fn describe(&self) -> String;
}

/// Names, as the framework reflects them.
impl Describe for String {
    fn describe(&self) -> String {
        format!("a dog called {self}")
    }
}

/// Type data that `#[reflect(Default)]` registers: makes a default value.
#[derive(Clone)]
pub struct ReflectDefault(fn() -> Box<dyn Reflect>);

impl<T: Reflect + Default> CreateTypeData<T> for ReflectDefault {
    fn create_type_data(_input: ()) -> Self {
        ReflectDefault(|| Box::new(T::default()))
    }
}

/// A struct reflected field by field.
#[derive(Reflect, Default, Debug, Clone, PartialEq)]
#[reflect(Default, Debug)]
pub struct Player {
    pub name: String,
    pub level: u8,
    #[reflect(ignore)]
    pub session: u32,
    #[reflect(skip_serializing)]
    pub score: u32,
}

/// A tuple struct and a generic one.
#[derive(Reflect, Debug, PartialEq)]
pub struct Position(pub i32, pub i32);

#[derive(Reflect, Debug)]
pub struct Tagged<T> {
    pub tag: String,
    pub value: T,
}

fn describe_fields(info: &TypeInfo) {
    match info {
        TypeInfo::Struct(s) => {
            for field in s.iter() {
                println!("    {}: {}", field.name(), field.type_path());
            }
        }
        TypeInfo::TupleStruct(t) => {
            for (i, field) in t.iter().enumerate() {
                println!("    {}: {}", i, field.type_path());
            }
        }
        _ => {}
    }
    for generic in info.generics().iter() {
        println!("    generic {} = {}", generic.name(), generic.ty().path());
    }
}

fn show_structs() {
    println!();
    println!("#[derive(Reflect)] struct Player {{ name, level, #[reflect(ignore)] session, #[reflect(skip_serializing)] score }}");
    let mut player = Player {
        name: "ann".into(),
        level: 3,
        session: 77,
        score: 10,
    };
    println!("  type information ({:?}):", Player::type_info().kind());
    describe_fields(Player::type_info());
    println!("  fields through reflection:");
    for (name, value) in player.iter_fields() {
        println!("    {name} = {value:?}");
    }
    *player.field_mut("level").unwrap().try_downcast_mut::<u8>().unwrap() = 4;
    println!("  after field_mut(\"level\"): level = {}", player.level);

    let mut patch = DynamicStruct::default();
    patch.insert("name", String::from("bea"));
    player.apply(&patch);
    println!("  after applying {{ name: \"bea\" }}: {:?}", player.as_partial_reflect());

    let copy = player.to_dynamic_struct().unwrap();
    let back = Player::from_reflect(&copy).unwrap();
    println!("  from its dynamic copy: {back:?} (session not reflected, so default)");
    // Field by field: the ignored field has no `clone` and cannot be copied.
    match player.reflect_clone() {
        Ok(_) => println!("  reflect_clone: a copy"),
        Err(error) => println!("  reflect_clone: {error}"),
    }

    let mut registry = TypeRegistry::new();
    registry.register::<Player>();
    let registration = registry.get(std::any::TypeId::of::<Player>()).unwrap();
    println!("  registration: {} type data, FromReflect data: {}, Default data: {}",
        registration.len(),
        registration.contains::<ReflectFromReflect>(),
        registration.contains::<ReflectDefault>());
    let made = (registration.data::<ReflectDefault>().unwrap().0)();
    println!("  made by its ReflectDefault: {made:?}");
    let mut paths: Vec<&str> = registry.iter().map(|r| r.type_path()).collect();
    paths.sort_unstable();
    println!("  registered with it: {}", paths.join(", "));

    println!();
    println!("#[derive(Reflect)] struct Position(i32, i32)");
    describe_fields(Position::type_info());
    let position = Position(1, -2);
    println!("  field(1) = {:?}, field_len = {}", position.field(1).unwrap(), position.field_len());

    println!();
    println!("#[derive(Reflect)] struct Tagged<T>, as Tagged<Position>");
    println!("  type_path  {}", Tagged::<Position>::type_path());
    describe_fields(Tagged::<Position>::type_info());
    let tagged = Tagged {
        tag: "start".into(),
        value: Position(0, 0),
    };
    println!("  value = {:?}", tagged.field("value").unwrap());

    let mut everything = TypeRegistry::new();
    everything.register_derived_types();
    println!();
    println!(
        "registered automatically: Player {}, Position {}, Tagged<Position> {} (generic types are not)",
        everything.contains(std::any::TypeId::of::<Player>()),
        everything.contains(std::any::TypeId::of::<Position>()),
        everything.contains(std::any::TypeId::of::<Tagged<Position>>())
    );
}

/// An enum with a variant of every shape.
#[derive(Reflect, Debug, PartialEq)]
pub enum Command {
    Stop,
    Move(i32, i32),
    Say {
        text: String,
        #[reflect(default)]
        loud: bool,
    },
}

/// A value the framework sees whole: no fields, compared through its own
/// `PartialEq`.
#[derive(Clone, Debug, PartialEq)]
pub struct Seconds(pub f32);
zent_reflect::impl_reflect_opaque!((in showcase::time) Seconds(Clone, Debug, PartialEq));

fn describe_command(command: &Command) -> String {
    let fields: Vec<String> = command
        .iter_fields()
        .map(|f| match f.name() {
            Some(name) => format!("{name} = {:?}", f.value()),
            None => format!("{:?}", f.value()),
        })
        .collect();
    format!(
        "{} (variant {}, {:?}) [{}]",
        command.variant_name(),
        command.variant_index(),
        command.variant_type(),
        fields.join(", ")
    )
}

fn show_enums() {
    println!();
    println!("#[derive(Reflect)] enum Command {{ Stop, Move(i32, i32), Say {{ text, #[reflect(default)] loud }} }}");
    let mut command = Command::Move(1, 2);
    println!("  {}", describe_command(&command));
    command.apply(&Command::Move(3, 4));
    println!("  try_apply Move(3, 4), the same variant:    {}", describe_command(&command));
    command.apply(&Command::Stop);
    println!("  try_apply Stop, another variant:           {}", describe_command(&command));
    let mut say = DynamicStruct::default();
    say.insert("text", String::from("hello"));
    command.apply(&DynamicEnum::new("Say", say));
    println!("  try_apply a dynamic Say {{ text }}:          {}", describe_command(&command));
    for (what, value) in [
        ("Jump", DynamicEnum::new("Jump", ())),
        ("Move with no fields", DynamicEnum::new("Move", ())),
    ] {
        let error = command.try_apply(&value).unwrap_err();
        println!("  try_apply {what}: {error}; still {}", describe_command(&command));
    }
    let back = Command::from_reflect(&command.to_dynamic_enum().unwrap()).unwrap();
    println!("  from its dynamic copy: {back:?}");

    println!();
    println!("impl_reflect_opaque!((in showcase::time) Seconds(Clone, Debug, PartialEq))");
    let mut seconds = Seconds(1.5);
    println!("  type_path {}, kind {:?}", Seconds::type_path(), seconds.reflect_kind());
    seconds.apply(&Seconds(2.0));
    println!("  after applying Seconds(2.0): {:?}", seconds.as_partial_reflect());
    println!("  applying a u8: {}", seconds.try_apply(&3u8).unwrap_err());
    println!("  equal to Seconds(2.0): {:?}, hash: {:?}", seconds.reflect_partial_eq(&Seconds(2.0)), seconds.reflect_hash());
}

fn main() {
    show::<inventory::Apple>("#[derive(TypePath)] struct Apple;");
    show::<inventory::Crate<inventory::Apple, 12>>(
        "#[derive(TypePath)] struct Crate<T, const N: usize>, as Crate<Apple, 12>",
    );
    show::<inventory::LocalPear>(
        "#[type_path = \"orchard::fruit\"] #[type_name = \"Pear\"] struct LocalPear;",
    );
    show::<Basket>("impl_type_path!((in market::stalls as WickerBasket) Basket)");
    show::<u8>("impl_type_path!(u8), in the framework");
    show::<Vec<Option<char>>>("impl_type_path!((in alloc::vec) Vec<T>), as Vec<Option<char>>");

    let first = inventory::Crate::<u8, 3>::type_path();
    let again = inventory::Crate::<u8, 3>::type_path();
    println!();
    println!("Crate<u8, 3> built once: {}", std::ptr::eq(first, again));

    println!();
    println!("#[reflect_trait] trait Describe, with ReflectDescribe made for String");
    let describe = <ReflectDescribe as CreateTypeData<String>>::create_type_data(());
    let things: Vec<Box<dyn Reflect>> = vec![Box::new(String::from("Rex")), Box::new(7u8)];
    for thing in things {
        match describe.get(&*thing) {
            Some(d) => println!("  get:        {}", d.describe()),
            None => println!("  get:        None (not a registered type)"),
        }
        match describe.get_boxed(thing) {
            Ok(d) => println!("  get_boxed:  Ok, {}", d.describe()),
            Err(back) => println!(
                "  get_boxed:  Err, the box handed back (a u8: {})",
                back.is::<u8>()
            ),
        }
    }

    show_structs();
    show_enums();
}
