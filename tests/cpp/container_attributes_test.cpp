/*
 * Checks how `#[reflect(...)]` lists on a type are parsed into one ContainerAttributes record. Two
 * tables drive most of it: accepted sources are turned into a short canonical description of the
 * record, and rejected sources into the source text with the faulty part marked, followed by the
 * message. The trait being expanded is passed in as well, because it changes how the
 * `from_reflect` and `type_path` switches are read. Smaller tests cover what the description
 * leaves out: spans, merging of repeated keywords, the switches' results, lookup of type data by
 * name, parsing a group inside a macro's input, and forming `Reflect...` names.
 */
#include <gtest/gtest.h>

#include <string>

#include "container_attributes.hpp"
#include "tests/cpp/model_test_util.hpp"

using namespace zent::derive;
using zent::derive::testing::AttrSource;
using zent::derive::testing::print;
using zent::syntax::Error;
using zent::syntax::TokenStream;

namespace {

constexpr ReflectTraitToImpl kReflect = ReflectTraitToImpl::Reflect;
constexpr ReflectTraitToImpl kFromReflect = ReflectTraitToImpl::FromReflect;
constexpr ReflectTraitToImpl kTypePath = ReflectTraitToImpl::TypePath;

// Every reflect list of the source into one record, stopping at the first
// failing list, as the derive model reads a type's attributes.
struct Container {
  // Declared before attrs and error so that it is complete when the constructor body runs. It also
  // holds the text and the source map with which the tests below resolve spans.
  AttrSource source;
  ContainerAttributes attrs;
  std::string error;

  // A parse error ends up in `error` as text and does not leave the constructor, so a test must
  // check that `error` is empty before it relies on attrs.
  Container(std::string_view text, ReflectTraitToImpl trait = kReflect) : source(text) {
    try {
      // The try block surrounds the whole loop, so a failing list also keeps the later ones from
      // being read: `#[reflect(1)] #[reflect(2)]` reports the `1` alone.
      for (const zent::syntax::Attribute& attr : source.attrs)
        if (attr.path_is("reflect")) attrs.parse_meta_list(attr, trait);
    } catch (const Error& e) {
      error = source.show(e);
    }
  }
};

void describe_trait(std::string& out, const char* name, const TraitImpl& t) {
  // An absent keyword prints nothing, the plain form prints its name and the function form adds
  // the path, as in `Debug(:: my :: dbg < T >)`.
  if (t.is_absent()) return;
  out += " ";
  out += name;
  if (const zent::syntax::Path* f = t.function_path()) out += "(" + print(*f) + ")";
}

// The non-default parts of a record, in a fixed order.
std::string describe(const ContainerAttributes& a) {
  // Each part adds a space and then its text. The order is that of the statements below and not of
  // the source, so `Default, Foo` followed by `Hash` gives `Hash Default=>ReflectDefault
  // Foo=>ReflectFoo`.
  std::string out;
  describe_trait(out, "Clone", a.clone_impl);
  describe_trait(out, "Debug", a.debug_impl);
  describe_trait(out, "Hash", a.hash_impl);
  describe_trait(out, "PartialOrd", a.partial_ord_impl);
  describe_trait(out, "PartialEq", a.partial_eq_impl);
  // Tests whether a literal is stored and not what it says, so a switch that was never written
  // prints nothing, while one set to true prints `=true`.
  if (auto& l = a.from_reflect_attrs().auto_derive_literal) out += l->value ? " from_reflect=true" : " from_reflect=false";
  if (auto& l = a.type_path_attrs().auto_derive_literal) out += l->value ? " type_path=true" : " type_path=false";
  if (a.custom_where()) out += " " + print(*a.custom_where());
  if (a.no_field_bounds()) out += " no_field_bounds";
  if (a.no_auto_register()) out += " no_auto_register";
  for (const zent::syntax::Expr& e : a.custom_attributes().expressions()) out += " @" + print(e);
  if (a.is_opaque()) out += " opaque";
  for (const TypeDataRegistration& r : a.type_data()) {
    out += " " + print(r.path()) + "=>" + print(r.reflect_path());
    // Empty parentheses leave no trace: `Foo()` is described just like `Foo`.
    if (!r.args().empty()) {
      out += "(";
      for (size_t i = 0; i < r.args().size(); ++i) out += (i ? ", " : "") + print(r.args()[i]);
      out += ")";
    }
  }
  // Drops the leading space. The empty case is handled apart because substr(1) on an empty string
  // throws std::out_of_range.
  return out.empty() ? out : out.substr(1);
}

struct Accepted {
  const char* source;
  ReflectTraitToImpl trait;
  const char* record;
};

// The second column matters for the two switches: the same `from_reflect = false` is described as
// false under kReflect and as true under kFromReflect.
const Accepted kAccepted[] = {
    {"#[reflect()]", kReflect, ""},
    {"#[reflect(Debug,)]", kReflect, "Debug"},
    {"#[reflect(Default, Foo)] #[reflect(Hash)]", kReflect, "Hash Default=>ReflectDefault Foo=>ReflectFoo"},
    {"#[reflect(Foo(42, \"hello\"))]", kReflect, "Foo=>ReflectFoo(42, \"hello\")"},
    {"#[reflect(Foo(), Bar(1,))]", kReflect, "Foo=>ReflectFoo Bar=>ReflectBar(1)"},
    {"#[reflect(Foo, a::Foo, self::Foo, ReflectFoo)]", kReflect,
     "Foo=>ReflectFoo a :: Foo=>a :: ReflectFoo self :: Foo=>self :: ReflectFoo ReflectFoo=>ReflectFoo"},
    {"#[reflect(Reflection, a::b::Bar<T>)]", kReflect, "Reflection=>Reflection a :: b :: Bar < T >=>a :: b :: ReflectBar < T >"},
    // Registrations differ by any token and by delimiters.
    {"#[reflect(my::Foo, my::Bar, Baz<(u8)>, Baz<[u8]>)]", kReflect,
     "my :: Foo=>my :: ReflectFoo my :: Bar=>my :: ReflectBar Baz < (u8) >=>ReflectBaz < (u8) > "
     "Baz < [u8] >=>ReflectBaz < [u8] >"},
    // Keywords are whole, case-sensitive identifiers: anything else is type data.
    {"#[reflect(clone, Opaque, Cloned)]", kReflect, "clone=>Reflectclone Opaque=>ReflectOpaque Cloned=>ReflectCloned"},
    {"#[reflect(Hash(my_hash_func), Hash)]", kReflect, "Hash"},
    {"#[reflect(Hash, Hash)]", kReflect, "Hash"},
    {"#[reflect(Hash(::my::hash<T>))] #[reflect(Hash)]", kReflect, "Hash"},
    {"#[reflect(Debug(::my::dbg<T>))]", kReflect, "Debug(:: my :: dbg < T >)"},
    {"#[reflect(Clone(c), Debug(d), Hash(h), PartialOrd(o), PartialEq(e))]", kReflect,
     "Clone(c) Debug(d) Hash(h) PartialOrd(o) PartialEq(e)"},
    {"#[reflect(opaque, opaque, no_field_bounds)] #[reflect(no_auto_register)]", kReflect,
     "no_field_bounds no_auto_register opaque"},
    {"#[reflect(from_reflect = false)] #[reflect(from_reflect = false)]", kReflect, "from_reflect=false"},
    {"#[reflect(type_path = true, from_reflect = true)]", kReflect, "from_reflect=true type_path=true"},
    // An expansion of the switch's own trait always reads it as true.
    {"#[reflect(from_reflect = false)] #[reflect(from_reflect = true)]", kFromReflect, "from_reflect=true"},
    {"#[reflect(type_path = false, from_reflect = false)]", kTypePath, "from_reflect=false type_path=true"},
    {"#[reflect(type_path = false, from_reflect = false)]", kFromReflect, "from_reflect=true type_path=false"},
    {"#[reflect(where T: Foo, U: Bar)]", kReflect, "where T : Foo, U : Bar"},
    {"#[reflect(where T: Foo)] #[reflect(Debug, where U: Bar)]", kReflect, "Debug where U : Bar"},
    {"#[reflect(@Required, Hash, @EditorTooltip::new(\"An ID is required!\"))]", kReflect,
     "Hash @Required @EditorTooltip :: new(\"An ID is required!\")"},
    {"#[reflect(@0.0..=1.0)]", kReflect, "@0.0 ..= 1.0"},
    // Other attributes are not the parser's business; the model skips them.
    {"#[derive(Reflect)] #[reflect(Hash)] #[doc = \"x\"]", kReflect, "Hash"},
};

TEST(ContainerAttributes, AcceptedListsFillOneRecord) {
  for (const Accepted& c : kAccepted) {
    Container parsed(c.source, c.trait);
    // Checked before the description, so that a source which fails to parse shows its message and
    // not just a record that differs.
    EXPECT_EQ(parsed.error, "") << c.source;
    EXPECT_EQ(describe(parsed.attrs), c.record) << c.source;
  }
}

struct Rejected {
  const char* source;
  ReflectTraitToImpl trait;
  const char* error;
};

// The text before the colon is the source with « and » around the reported span. Where the input
// ends too early, the mark is on the closing delimiter: `Debug()` gives `Debug(«)»`.
const Rejected kRejected[] = {
    {"#[reflect(,)]", kReflect,
     "#[reflect(«,»)]: expected one of: `@`, `where`, `from_reflect`, `type_path`, `opaque`, `no_field_bounds`, "
     "`Clone`, `no_auto_register`, `Debug`, `Hash`, `PartialOrd`, `PartialEq`, identifier"},
    {"#[reflect(::a::Foo)]", kReflect,
     "#[reflect(«:»:a::Foo)]: expected one of: `@`, `where`, `from_reflect`, `type_path`, `opaque`, "
     "`no_field_bounds`, `Clone`, `no_auto_register`, `Debug`, `Hash`, `PartialOrd`, `PartialEq`, identifier"},
    // The first failing item ends the list: the second is never looked at.
    {"#[reflect(1, 2)]", kReflect,
     "#[reflect(«1», 2)]: expected one of: `@`, `where`, `from_reflect`, `type_path`, `opaque`, "
     "`no_field_bounds`, `Clone`, `no_auto_register`, `Debug`, `Hash`, `PartialOrd`, `PartialEq`, identifier"},
    {"#[reflect(Debug Hash)]", kReflect, "#[reflect(Debug «Hash»)]: expected `,`"},
    {"#[reflect(Hash, Hash(my_hash_func))]", kReflect,
     "#[reflect(Hash, «Hash»(my_hash_func))]: conflicting type data registration"},
    {"#[reflect(PartialEq(f))] #[reflect(PartialEq(f))]", kReflect,
     "#[reflect(PartialEq(f))] #[reflect(«PartialEq»(f))]: conflicting type data registration"},
    {"#[reflect(Debug(a b))]", kReflect, "#[reflect(Debug(a «b»))]: unexpected token, expected `)`"},
    {"#[reflect(Clone(a::b, c), Hash)]", kReflect, "#[reflect(Clone(a::b«,» c), Hash)]: unexpected token, expected `)`"},
    // A fault of the list wins over tokens left in an earlier group.
    {"#[reflect(Debug(a b), 1)]", kReflect,
     "#[reflect(Debug(a b), «1»)]: expected one of: `@`, `where`, `from_reflect`, `type_path`, `opaque`, "
     "`no_field_bounds`, `Clone`, `no_auto_register`, `Debug`, `Hash`, `PartialOrd`, `PartialEq`, identifier"},
    {"#[reflect(Debug())]", kReflect, "#[reflect(Debug(«)»)]: unexpected end of input, expected identifier"},
    {"#[reflect(from_reflect = false)] #[reflect(from_reflect = true)]", kReflect,
     "#[reflect(from_reflect = false)] #[reflect(from_reflect = «true»)]: `from_reflect` already set to false"},
    {"#[reflect(type_path = true, type_path = false)]", kFromReflect,
     "#[reflect(type_path = true, type_path = «false»)]: `type_path` already set to true"},
    {"#[reflect(from_reflect = \"false\")]", kReflect,
     "#[reflect(from_reflect = «\"false\"»)]: Expected a boolean value"},
    {"#[reflect(type_path = !true)]", kReflect, "#[reflect(type_path = «!true»)]: Expected a boolean value"},
    {"#[reflect(from_reflect = (true))]", kReflect, "#[reflect(from_reflect = «(true)»)]: Expected a boolean value"},
    // The value is checked even where the switch is forced.
    {"#[reflect(from_reflect = 1)]", kFromReflect, "#[reflect(from_reflect = «1»)]: Expected a boolean value"},
    {"#[reflect(from_reflect)]", kReflect, "#[reflect(from_reflect«)»]: expected `=`"},
    {"#[reflect(type_path true)]", kReflect, "#[reflect(type_path «true»)]: expected `=`"},
    {"#[reflect(Foo)] #[reflect(Foo)]", kReflect,
     "#[reflect(Foo)] #[reflect(«Foo»)]: conflicting type data registration"},
    {"#[reflect(Foo(2), Foo(1))]", kReflect, "#[reflect(Foo(2), «Foo»(1))]: conflicting type data registration"},
    {"#[reflect(a::Foo<T>, a::Foo<T>)]", kReflect,
     "#[reflect(a::Foo<T>, «a::Foo<T>»)]: conflicting type data registration"},
    {"#[reflect(Foo(1 2))]", kReflect, "#[reflect(Foo(1 «2»))]: expected `,`"},
    {"#[reflect(r#Foo)]", kReflect,
     "#[reflect(«r#Foo»)]: raw identifiers are not supported here: cannot form the type data name `ReflectFoo` "
     "from `r#Foo`"},
    {"#[reflect(a::r#type)]", kReflect,
     "#[reflect(a::«r#type»)]: raw identifiers are not supported here: cannot form the type data name "
     "`Reflecttype` from `r#type`"},
    {"#[reflect(@)]", kReflect, "#[reflect(@«)»]: unexpected end of input, expected an expression"},
    // A where item takes every following item as a predicate.
    {"#[reflect(where T: Foo, Debug)]", kReflect, "#[reflect(where T: Foo, Debug«)»]: expected `:`"},
    // The first failing list ends the analysis.
    {"#[reflect(1)] #[reflect(2)]", kReflect,
     "#[reflect(«1»)] #[reflect(2)]: expected one of: `@`, `where`, `from_reflect`, `type_path`, `opaque`, "
     "`no_field_bounds`, `Clone`, `no_auto_register`, `Debug`, `Hash`, `PartialOrd`, `PartialEq`, identifier"},
};

TEST(ContainerAttributes, RejectedListsReportWhereAndWhy) {
  // The comparison covers the marked place and the message together, so a right message at the
  // wrong token fails too.
  for (const Rejected& c : kRejected) EXPECT_EQ(Container(c.source, c.trait).error, c.error) << c.source;
}

TEST(ContainerAttributes, TraitImplKeepsTheDecidingKeywordSpan) {
  // A plain `Hash` after `Hash(my_hash)` is accepted and replaces the function, while the reverse
  // order is a conflict in the table above.
  Container c("#[reflect(Hash(my_hash), Debug(a::dbg))] #[reflect(Hash)]");
  ASSERT_EQ(c.error, "");
  ASSERT_EQ(c.attrs.hash_impl.kind, TraitImpl::UseTrait);
  // Compares offsets, since both keywords have the same text and a snippet could not tell them
  // apart. rfind gives the second `Hash`, the one that decided.
  EXPECT_EQ(c.source.map.range(c.attrs.hash_impl.span).begin, c.source.text.rfind("Hash"));
  ASSERT_EQ(c.attrs.debug_impl.kind, TraitImpl::UseFunction);
  // The keyword's span, not the path's: the generated method goes there.
  EXPECT_EQ(c.source.map.snippet(c.attrs.debug_impl.span), "Debug");
  // Index 1 is the second segment of `a::dbg`, which shows that the path keeps its own spans
  // beside the keyword's.
  EXPECT_EQ(c.source.map.snippet(c.attrs.debug_impl.function.segments.items[1].ident.span), "dbg");
}

TEST(ContainerAttributes, MergeFollowsTheDuplicateTable) {
  // Two distinct input spans, so that the checks below can tell which of the merged values
  // supplied the span.
  zent::syntax::Span first = zent::syntax::Span::input(1), second = zent::syntax::Span::input(2);
  TraitImpl t;
  // Merging absent into absent leaves the keyword absent.
  t.merge(TraitImpl{});
  EXPECT_TRUE(t.is_absent());
  t.merge(TraitImpl::use_trait(first));
  EXPECT_EQ(t.kind, TraitImpl::UseTrait);
  // Merging absent into a choice changes nothing: the kind and the first span stay.
  t.merge(TraitImpl{});
  EXPECT_EQ(t.span, first);
  try {
    // The trait form is already chosen, so a function must throw, and the error must point at the
    // newcomer's span and not at the first one.
    t.merge(TraitImpl::use_function(zent::syntax::Path{}, second));
    // Reached only when merge returns normally; without it a missing conflict would pass
    // unnoticed.
    ADD_FAILURE() << "a function after a choice must conflict";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), "conflicting type data registration");
    EXPECT_EQ(e.messages()[0].start, second);
  }
}

TEST(ContainerAttributes, SwitchesKeepTheFirstLiteral) {
  // Repeating a switch with the same value is allowed; `false` followed by `true` is rejected in
  // the table above.
  Container twice("#[reflect(from_reflect = false)] #[reflect(from_reflect = false)]");
  ASSERT_EQ(twice.error, "");
  const auto& lit = twice.attrs.from_reflect_attrs().auto_derive_literal;
  ASSERT_TRUE(lit);
  // find gives the first `false` in the text, so a literal taken from the second list would fail
  // here.
  EXPECT_EQ(twice.source.map.range(lit->span).begin, twice.source.text.find("false"));
  EXPECT_FALSE(twice.attrs.from_reflect_attrs().should_auto_derive());
  // No list sets `type_path`, and a switch without a literal counts as true.
  EXPECT_TRUE(twice.attrs.type_path_attrs().should_auto_derive());

  // The forced literal is the macro's own, at the call site.
  Container forced("#[reflect(from_reflect = false)]", kFromReflect);
  // Stops the test when no literal is stored, because the next line dereferences it.
  ASSERT_TRUE(forced.attrs.from_reflect_attrs().auto_derive_literal);
  EXPECT_TRUE(forced.attrs.from_reflect_attrs().auto_derive_literal->span.is_call_site());
  EXPECT_TRUE(forced.attrs.from_reflect_attrs().should_auto_derive());

  // Under kReflect the written value decides, in contrast to the forced case above.
  EXPECT_TRUE(Container("#[reflect(type_path = true)]").attrs.type_path_attrs().should_auto_derive());
  EXPECT_FALSE(Container("#[reflect(type_path = false)]").attrs.type_path_attrs().should_auto_derive());
}

// The lookup takes the finished name, so `Default` and `ReflectDefault` both match
// "ReflectDefault" and arguments such as `(1)` make no difference. A leading path or generic
// arguments prevent the match, even when the last name is the same.
TEST(ContainerAttributes, ContainsMatchesOnlyTheBareReflectName) {
  struct Case {
    const char* source;
    bool contains_default;
  } cases[] = {
      {"#[reflect(Default)]", true},
      {"#[reflect(ReflectDefault)]", true},
      {"#[reflect(Hash, Foo, Default(1))]", true},
      {"#[reflect(path::to::Default)]", false},
      {"#[reflect(Default<T>)]", false},
      {"#[reflect(Defaults)]", false},
      {"#[reflect()]", false},
  };
  for (const Case& c : cases) {
    Container parsed(c.source);
    // A source that fails to parse ends the whole test here, since contains() on a half-filled
    // record would prove nothing.
    ASSERT_EQ(parsed.error, "") << c.source;
    EXPECT_EQ(parsed.attrs.contains("ReflectDefault"), c.contains_default) << c.source;
  }
}

TEST(ContainerAttributes, ParseTerminatedServesAGroupOfAMacroInput) {
  // The opaque macros hand over the content of their trailing parentheses;
  // leftovers inside a nested group surface at the end of the whole parse.
  zent::syntax::SourceMap map;
  TokenStream input = zent::syntax::lex("Foo(Debug, Hash(h))", &map);
  ContainerAttributes attrs;
  // The callback takes the name, then opens the parentheses as a stream of their own and hands
  // that to parse_terminated. The record lives outside the callback so that it can be described
  // after the parse is done.
  zent::syntax::parse_all(input, [&](zent::syntax::ParseStream& s) {
    s.parse_ident();
    zent::syntax::ParseStream content = s.parse_group(zent::syntax::Delimiter::Parenthesis);
    attrs.parse_terminated(content, kFromReflect);
  });
  // No `from_reflect=true` appears although the trait is kFromReflect: the forced value is stored
  // only when the switch is written in the list.
  EXPECT_EQ(describe(attrs), "Debug Hash(h)");

  // `a` is read as the function's path and `b` is left over inside the inner parentheses, two
  // groups below the top of the input.
  TokenStream bad = zent::syntax::lex("Foo(Debug(a b))", &map);
  try {
    zent::syntax::parse_all(bad, [&](zent::syntax::ParseStream& s) {
      s.parse_ident();
      zent::syntax::ParseStream content = s.parse_group(zent::syntax::Delimiter::Parenthesis);
      // A new record for this parse, so the `Debug` already held by attrs plays no part in the
      // error.
      ContainerAttributes fresh;
      fresh.parse_terminated(content, kReflect);
    });
    ADD_FAILURE() << "leftover tokens must be reported";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), "unexpected token, expected `)`");
    // Both inputs were lexed with the same map, so it can turn the reported span back into text:
    // the leftover `b`, not the group around it.
    EXPECT_EQ(map.snippet(e.messages()[0].start), "b");
  }
}

TEST(ReflectNames, PrefixAndRawIdentifiers) {
  using zent::syntax::Ident;
  // A span that is not the call site, so the checks below can see it carried over to the new name
  // and into the error.
  zent::syntax::Span at = zent::syntax::Span::input(7);
  EXPECT_TRUE(is_reflected_ident(Ident{"Reflect", at}));
  // The test is for a prefix, not a whole word, so `Reflection` counts too. It is case-sensitive:
  // `reflect` does not.
  EXPECT_TRUE(is_reflected_ident(Ident{"Reflection", at}));
  EXPECT_FALSE(is_reflected_ident(Ident{"reflect", at}));
  EXPECT_FALSE(is_reflected_ident(Ident{"Speak", at}));

  // The prefix is put before the text and the span is kept, so an error about the generated name
  // points at the name the user wrote.
  Ident speak = get_reflect_ident(Ident{"Speak", at});
  EXPECT_EQ(speak.text, "ReflectSpeak");
  EXPECT_EQ(speak.span, at);
  // No `is_reflected_ident` shortcut here: the trait macro always prefixes.
  EXPECT_EQ(get_reflect_ident(Ident{"ReflectFoo", at}).text, "ReflectReflectFoo");
  try {
    // Putting the prefix before `r#Speak` would give `Reflectr#Speak`, which is not an identifier,
    // so the call must throw.
    get_reflect_ident(Ident{"r#Speak", at});
    ADD_FAILURE() << "a raw identifier forms no type data name";
  } catch (const Error& e) {
    // The message quotes the name without `r#` as the one that could not be formed, next to the
    // identifier as it was written.
    EXPECT_EQ(e.message(),
              "raw identifiers are not supported here: cannot form the type data name `ReflectSpeak` from `r#Speak`");
    EXPECT_EQ(e.messages()[0].start, at);
  }
}

}  // namespace
