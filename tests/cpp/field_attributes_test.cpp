/*
 * Parses field attributes from source text and compares either the resulting record or the error
 * with a short string. The Field helper does the parsing and keeps one outcome or the other;
 * describe flattens a record into text, so accepted input can be tabled next to what it yields.
 * Errors are tabled as the source with the faulty tokens between « and », followed by the message.
 * The remaining tests look at what a string cannot show: the spans of a path parsed out of a
 * string literal, and how the ignore settings are classified.
 */
#include <gtest/gtest.h>

#include <string>

#include "field_attributes.hpp"
#include "tests/cpp/model_test_util.hpp"

using namespace zent::derive;
using zent::derive::testing::AttrSource;
using zent::derive::testing::print;
using zent::syntax::Error;
using zent::syntax::TokenStream;

namespace {

// The outcome of parsing one field's attributes. An empty `error` means they were accepted;
// otherwise `attrs` keeps its default state, because the throw comes before the assignment.
// `source` is declared first since the parse reads from it, and it stays in the object so that
// spans can be looked up afterwards.
struct Field {
  AttrSource source;
  FieldAttributes attrs;
  std::string error;

  explicit Field(std::string_view text) : source(text) {
    try {
      attrs = FieldAttributes::parse_attributes(source.attrs);
    } catch (const Error& e) {
      // Turned into text at once, as the error object ends with the handler while the tests
      // compare the string later.
      error = source.show(e);
    }
  }
};

// The non-default parts of a record, in a fixed order.
std::string describe(const FieldAttributes& a) {
  // Each part is added with a leading space. The order is fixed here and not taken from the
  // source, so a row that writes `default` before `clone` still expects `clone` first.
  std::string out;
  if (a.ignore_behavior == ReflectIgnoreBehavior::FullyIgnored) out += " ignore";
  if (a.ignore_behavior == ReflectIgnoreBehavior::SerializationSkipped) out += " skip_serializing";
  if (a.clone_behavior.kind == CloneBehavior::ViaCloneTrait) out += " clone";
  // The function is an expression, printed from its tokens; that is why expected records have
  // spaces, as in `path :: to :: my_clone_func`.
  if (a.clone_behavior.kind == CloneBehavior::ViaFunction) out += " clone=" + print(a.clone_behavior.function);
  if (a.default_behavior.kind == DefaultBehavior::ViaDefaultTrait) out += " default";
  if (a.default_behavior.kind == DefaultBehavior::ViaFunction) out += " default=" + print(a.default_behavior.function);
  // These keep their source order and their duplicates: two `@Required` give two entries, where a
  // repeated `clone` would be an error.
  for (const zent::syntax::Expr& e : a.custom_attributes.expressions()) out += " @" + print(e);
  if (a.remote_type) out += " remote=" + print(*a.remote_type);
  // The empty case is handled apart because substr(1) on an empty string throws; otherwise it
  // drops the first part's leading space.
  return out.empty() ? out : out.substr(1);
}

TEST(FieldAttributes, AcceptedAttributesFillOneRecord) {
  // `record` is the text describe gives for the attributes together. Several `#[reflect(...)]`
  // lists add to one record, the list may use any bracket kind, and an empty list or a trailing
  // comma changes nothing.
  struct Case {
    const char* source;
    const char* record;
  } cases[] = {
      {"", ""},
      {"#[reflect()] #[reflect(ignore,)]", "ignore"},
      {"#[reflect[ignore]]", "ignore"},
      {"#[reflect{ignore}]", "ignore"},
      {"#[reflect(skip_serializing, default = \"path::to::my_function\")]",
       "skip_serializing default=path :: to :: my_function"},
      {"#[reflect(clone)] #[reflect(default)]", "clone default"},
      {"#[reflect(clone = \"path::to::my_clone_func\")]", "clone=path :: to :: my_clone_func"},
      {"#[reflect(default = \"<T as Default>::default\", clone = \"Vec::<u8>::clone\")]",
       "clone=Vec ::< u8 >:: clone default=< T as Default >:: default"},
      {"#[reflect(default = r#\"a::b\"#, clone = r\"c\")]", "clone=c default=a :: b"},
      {"#[reflect(default = \"Maker::<(u8, u16)>::make\")]", "default=Maker ::< (u8, u16) >:: make"},
      {"#[reflect(remote = a::Wrapper<T>)]", "remote=a :: Wrapper < T >"},
      {"#[reflect(@Required, @EditorTooltip::new(\"Must be between 0 and 1\"))]",
       "@Required @EditorTooltip :: new(\"Must be between 0 and 1\")"},
      {"#[reflect(@0.0..=1.0, @Required, @Required)]", "@0.0 ..= 1.0 @Required @Required"},
      // Only `reflect` itself is ours.
      {"#[serde(skip)] #[doc = \" text\"] #[a::reflect(nonsense)] #[reflect::x] #[reflect(ignore)]", "ignore"},
  };
  for (const Case& c : cases) {
    Field parsed(c.source);
    // Checked as well as the record, because a rejected source leaves a default record, which by
    // itself would look like the empty row.
    EXPECT_EQ(parsed.error, "") << c.source;
    EXPECT_EQ(describe(parsed.attrs), c.record) << c.source;
  }
}

TEST(FieldAttributes, RejectedAttributesReportEveryFaultyList) {
  // Exclusive options are tracked across attributes, so `skip_serializing` in one list and
  // `ignore` in the next conflict, and the later one is marked. Within one list parsing stops at
  // the first fault: `skip, hidden` reports only `skip`. The next attribute is still read, and the
  // messages are joined by ` | `.
  struct Case {
    const char* source;
    const char* error;
  } cases[] = {
      {"#[reflect]", "«#[reflect]»: expected meta list"},
      {"#[doc = \"x\"] #[reflect = \"x\"]", "#[doc = \"x\"] «#[reflect = \"x\"]»: expected meta list"},
      {"#[reflect(ignore, skip_serializing)]",
       "#[reflect(ignore, «skip_serializing»)]: only one of [\"ignore\", \"skip_serializing\"] is allowed"},
      {"#[reflect(skip_serializing)] #[reflect(ignore)]",
       "#[reflect(skip_serializing)] #[reflect(«ignore»)]: only one of [\"ignore\", \"skip_serializing\"] is allowed"},
      {"#[reflect(ignore)] #[reflect(ignore)]",
       "#[reflect(ignore)] #[reflect(«ignore»)]: only one of [\"ignore\", \"skip_serializing\"] is allowed"},
      {"#[reflect(clone = \"f\", clone)]", "#[reflect(clone = \"f\", «clone»)]: only one of [\"clone\"] is allowed"},
      {"#[reflect(default, default = \"f\")]",
       "#[reflect(default, «default» = \"f\")]: only one of [\"default\"] is allowed"},
      {"#[reflect(remote = RemoteTypeWrapper)] #[reflect(remote = RemoteType)]",
       "#[reflect(remote = RemoteTypeWrapper)] #[reflect(«remote» = RemoteType)]: remote type already specified as "
       "RemoteTypeWrapper"},
      {"#[reflect(remote = Vec<u8>, remote = X)]",
       "#[reflect(remote = Vec<u8>, «remote» = X)]: remote type already specified as Vec < u8 >"},
      {"#[reflect(remote RemoteType)]", "#[reflect(remote «RemoteType»)]: expected `=`"},
      {"#[reflect(clone = my_clone_func)]", "#[reflect(clone = «my_clone_func»)]: expected string literal"},
      {"#[reflect(default = b\"f\")]", "#[reflect(default = «b\"f\"»)]: expected string literal"},
      // The content of the string is parsed at the string.
      {"#[reflect(clone = \"\")]", "#[reflect(clone = «\"\"»)]: unexpected end of input, expected identifier"},
      {"#[reflect(default = \"a b\")]", "#[reflect(default = «\"a b\"»)]: unexpected token"},
      {"#[reflect(default = \"a::\")]", "#[reflect(default = «\"a::\"»)]: unexpected end of input, expected identifier"},
      {"#[reflect(clone = \"\\\"\")]", "#[reflect(clone = «\"\\\"\"»)]: cannot parse string into token stream"},
      {"#[reflect(Ignore)]",
       "#[reflect(«Ignore»)]: expected one of: `@`, `ignore`, `skip_serializing`, `clone`, `default`, `remote`"},
      {"#[reflect(ignore ignore)]", "#[reflect(ignore «ignore»)]: expected `,`"},
      {"#[reflect(@)]", "#[reflect(@«)»]: unexpected end of input, expected an expression"},
      // One message per faulty attribute, in attribute order.
      {"#[reflect(skip)] #[reflect(clone, clone)]",
       "#[reflect(«skip»)] #[reflect(clone, clone)]: expected one of: `@`, `ignore`, `skip_serializing`, `clone`, "
       "`default`, `remote` | #[reflect(skip)] #[reflect(clone, «clone»)]: only one of [\"clone\"] is allowed"},
      {"#[reflect(skip, hidden)]",
       "#[reflect(«skip», hidden)]: expected one of: `@`, `ignore`, `skip_serializing`, `clone`, `default`, "
       "`remote`"},
      {"#[reflect] #[reflect(ignore)] #[reflect(ignore)]",
       "«#[reflect]» #[reflect(ignore)] #[reflect(ignore)]: expected meta list | #[reflect] #[reflect(ignore)] "
       "#[reflect(«ignore»)]: only one of [\"ignore\", \"skip_serializing\"] is allowed"},
  };
  for (const auto& c : cases) EXPECT_EQ(Field(c.source).error, c.error) << c.source;
}

TEST(FieldAttributes, FunctionPathTokensSitAtTheString) {
  Field f("#[reflect(clone = \"path::to::Type::<([u8; 2],)>::f\")]");
  // Stops here on a failed parse, since the checks below would then read a default record.
  ASSERT_EQ(f.error, "");
  const TokenStream& tokens = f.attrs.clone_behavior.function.tokens;
  EXPECT_TRUE(zent::derive::testing::tokens_are(tokens, "path::to::Type::<([u8; 2],)>::f"));
  // The path exists only inside a string literal, so its tokens have no places of their own. Each
  // one carries the span of the whole literal, quotes included, so an error in generated code that
  // uses them points at the attribute.
  for (const zent::syntax::Token& t : tokens.tokens())
    EXPECT_EQ(f.source.map.snippet(t.span), "\"path::to::Type::<([u8; 2],)>::f\"");
  EXPECT_EQ(f.attrs.clone_behavior.function.kind, zent::syntax::ExprKind::Path);
  ASSERT_NE(f.attrs.clone_behavior.function.as_path(), nullptr);
  // The segments are `path`, `to`, `Type` with its generic arguments, and `f`.
  EXPECT_EQ(f.attrs.clone_behavior.function.as_path()->segments.size(), 4u);
}

// A field skipped only by serialization still counts as active and is not ignored; full ignoring
// is what takes it out.
TEST(FieldAttributes, IgnoreBehaviorDecidesActivity) {
  EXPECT_TRUE(is_active(ReflectIgnoreBehavior::NotIgnored));
  EXPECT_TRUE(is_active(ReflectIgnoreBehavior::SerializationSkipped));
  EXPECT_FALSE(is_active(ReflectIgnoreBehavior::FullyIgnored));
  EXPECT_TRUE(is_ignored(ReflectIgnoreBehavior::FullyIgnored));
  EXPECT_FALSE(is_ignored(ReflectIgnoreBehavior::SerializationSkipped));
}

}  // namespace
