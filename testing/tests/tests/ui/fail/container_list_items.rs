// Faults of the items of a `#[reflect(...)]` list on a type.
use zent_reflect::{FromReflect, Reflect};

#[derive(Reflect)]
#[reflect(::a::Foo)]
struct LeadingColonTypeData;

#[derive(Reflect)]
#[reflect("Debug")]
struct LiteralItem;

#[derive(Reflect)]
#[reflect(from_reflect = "false")]
struct SwitchFromString;

#[derive(Reflect)]
#[reflect(type_path = !true)]
struct NegatedSwitch;

#[derive(Reflect)]
#[reflect(from_reflect)]
struct SwitchWithoutValue;

#[derive(Reflect)]
#[reflect(from_reflect = false)]
#[reflect(from_reflect = true)]
struct SwitchFlipped;

#[derive(Reflect)]
#[reflect(type_path = true, type_path = false)]
struct TypePathFlipped;

#[derive(Reflect)]
#[reflect(Hash, Hash(my_hash))]
struct ConflictingHash;

#[derive(Reflect)]
#[reflect(PartialEq(a), PartialEq(a))]
struct ConflictingPartialEq;

#[derive(Reflect)]
#[reflect(Default, Default)]
struct ConflictingTypeData;

#[derive(Reflect)]
#[reflect(Debug(a b))]
struct TokensAfterFunction;

#[derive(Reflect)]
#[reflect(Debug Hash)]
struct MissingComma;

#[derive(Reflect)]
#[reflect(where T: Default, Debug)]
struct WhereEndsTheList<T>(T);

#[derive(Reflect)]
#[reflect(@)]
struct EmptyCustomAttribute;

// In a FromReflect expansion its own switch always reads as true.
#[derive(FromReflect)]
#[reflect(from_reflect = false)]
#[reflect(from_reflect = true, type_path = false, type_path = true)]
struct FromReflectSwitches;

#[derive(Reflect)]
#[reflect(r#Raw)]
struct RawTypeData;

fn main() {}
