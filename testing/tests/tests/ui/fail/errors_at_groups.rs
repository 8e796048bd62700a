// Where the compiler points at a group of the input: a token error at its
// opening delimiter, an error over the group from one delimiter to the other,
// the end of its contents at its closing delimiter.

// Left over after the input, and inside a group.
zent::reflect::impl_type_path!((in a::b) Bar [x]);
zent::reflect::impl_type_path!((in a::b (x)) Bar);

// Where an item of a list was expected.
#[derive(zent_reflect::Reflect)]
#[reflect((Debug))]
struct GroupedTypeData;

// A value that is a whole group.
#[derive(zent_reflect::Reflect)]
#[reflect(from_reflect = (true))]
struct GroupedSwitch;

// Contents that end before the grammar does.
#[derive(zent_reflect::Reflect)]
#[reflect(Hash())]
struct EndsInsideTheFunction;

fn main() {}
