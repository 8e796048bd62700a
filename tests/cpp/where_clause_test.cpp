/*
 * Builds where clauses from short Rust-like items and compares the result token by token with
 * expected text. A Derived parses the item and its field types, `inputs` wraps it with the default
 * switches, a test flips the switches it is about, and `clause` runs WhereClauseOptions over the
 * whole. The inputs point into the Derived and the CustomWhere they were made from, so both must
 * outlive the call that builds the clause. The last tests cover the identifier search by itself
 * and the spans of the tokens produced.
 */
#include "where_clause_options.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "syntax/quote/quote.hpp"
#include "syntax/tokens/lexer.hpp"
#include "tests/cpp/model_test_util.hpp"

using zent::derive::is_any_ident_in_token_stream;
using zent::derive::ReflectTypePath;
using zent::derive::WhereClauseInputs;
using zent::derive::WhereClauseOptions;
using zent::syntax::Generics;
using zent::syntax::Ident;
using zent::syntax::lex;
using zent::syntax::OrderedSet;
using zent::syntax::ParseStream;
using zent::syntax::SourceMap;
using zent::syntax::TokenStream;
using zent::syntax::Type;
using zent::syntax::WhereClause;
using zent::derive::testing::tokens_are;

namespace {

// Starts at the colon so that a test can put the text of a field type in front: "T" gives `T:
// P::FromReflect + ...`. `P` is the one-token path that the fixture hands to the builder as `p_`.
const char* const kFieldBound =
    ": P::FromReflect + P::TypePath + P::MaybeTyped + P::__macro_exports::RegisterForReflection";

// A derived type `Name<...> where ...` with its reflected field types, the
// parsed input kept alive while the options point into it.
struct Derived {
  // Filled while the item is lexed, and needed later to turn an output span back into source text
  // with `snippet`.
  SourceMap map;
  TokenStream tokens;
  Ident ident;
  Generics generics;
  // Empty until the constructor has parsed the name and the generics it is made from. `inputs`
  // dereferences it unchecked, which holds because the constructor either fills it or throws.
  std::optional<ReflectTypePath> type_path;
  // A set, so a field type written twice yields a single predicate; the expected texts list the
  // types in the order they were given.
  OrderedSet<Type> active_types;

  // The parse order follows the item's grammar: name, parameters, optional where clause, and then
  // nothing more. The where clause is attached to `generics` before the type path is made from
  // them.
  Derived(const char* item, std::vector<const char*> field_types = {}) {
    tokens = lex(item, &map);
    ParseStream s(tokens);
    ident = s.parse_any_ident();
    generics = zent::syntax::parse_generics(s);
    generics.where_clause = zent::syntax::parse_optional_where_clause(s);
    s.require_empty();
    type_path.emplace(ReflectTypePath::declared(ident, std::nullopt, generics));
    for (const char* text : field_types) {
      TokenStream ty = lex(text);
      active_types.insert(zent::syntax::parse_all(ty, [](ParseStream& in) { return zent::syntax::parse_type(in); }));
    }
  }
  // Null stands for an item without a where clause, the form `extend_where_clause` takes.
  // Otherwise the pointer leads into this object and lasts only as long as it does.
  const WhereClause* own_where() const { return generics.where_clause ? &*generics.where_clause : nullptr; }
};

// `#[reflect(where ...)]` as the attribute parser stores it.
struct CustomWhere {
  // A member and not a temporary, so the stream lives as long as the clause parsed from it.
  TokenStream tokens;
  WhereClause clause;
  explicit CustomWhere(const char* text) : tokens(lex(text)) {
    clause = zent::syntax::parse_all(tokens, [](ParseStream& in) { return zent::syntax::parse_where_clause(in); });
  }
};

class WhereClauseTest : public ::testing::Test {
 protected:
  TokenStream p_ = lex("P");

  // Leaves the switches at their defaults, which the expected texts rely on: TypePath and
  // FromReflect bounds on, field bounds on, no custom clause.
  WhereClauseInputs inputs(const Derived& d) const { return WhereClauseInputs{*d.type_path, p_}; }
  // The clause of the implementations of a struct or enum: with field types.
  TokenStream clause(const Derived& d, WhereClauseInputs in) const {
    // `in` arrives by value, so a test can go on changing its own copy between calls. The options
    // object lives only for this expression, and the finished stream is returned.
    return WhereClauseOptions(in, d.active_types).extend_where_clause(d.own_where());
  }
};

}  // namespace

TEST_F(WhereClauseTest, NonGenericTypes) {
  // Neither field type mentions a type parameter, so no predicate follows. The keyword `where` is
  // still written, which Rust accepts with nothing after it.
  Derived point("Point", {"f32", "f32"});
  EXPECT_TRUE(tokens_are(clause(point, inputs(point)), "where"));

  CustomWhere self_default("where Self: Default");
  WhereClauseInputs custom = inputs(point);
  custom.custom_where = &self_default.clause;
  // With nothing in front of the custom predicates, no joining comma is written.
  EXPECT_TRUE(tokens_are(clause(point, custom), "where Self: Default"));

  // A type with lifetimes but no type parameters gets `'static` as its self bound in place of Any,
  // Send and Sync, and that predicate ends with a comma.
  Derived name("Name<'a>", {"&'a str"});
  EXPECT_TRUE(tokens_are(clause(name, inputs(name)), "where Name<'a>: 'static,"));

  // Const parameters alone: no bound on the type, none on `[u8; N]`.
  Derived arr("Arr<const N: usize>", {"[u8; N]"});
  EXPECT_TRUE(tokens_are(clause(arr, inputs(arr)), "where"));
}

TEST_F(WhereClauseTest, GenericStructAndItsSwitches) {
  Derived foo("Foo<'a, T: Clone, const N: usize> where T: Default",
              {"T", "[T; N]", "&'a str", "Vec<T>", "Vec<T>"});
  // Five texts give four types because `Vec<T>` appears twice. Only three of them get a bound
  // below, since `&'a str` does not mention `T`.
  ASSERT_EQ(foo.active_types.size(), 4u);
  // The self type repeats the parameters by name only, without `: Clone` or `const`. The comma
  // after `T: Default` belongs to the head, so whatever follows is appended directly.
  const std::string head =
      "where Foo<'a, T, N>: ::core::any::Any + ::core::marker::Send + ::core::marker::Sync, T: Default, ";
  const std::string fields = std::string("T") + kFieldBound + ", [T; N]" + kFieldBound + ", Vec<T>" + kFieldBound;
  EXPECT_TRUE(tokens_are(clause(foo, inputs(foo)), head + "T: P::TypePath, " + fields));

  WhereClauseInputs no_from_reflect = inputs(foo);
  no_from_reflect.from_reflect_auto = false;
  // Swaps the first bound of each of the three field predicates. The 14 is the length of
  // "P::FromReflect", and the loop ends because the replacement does not contain the text searched
  // for.
  std::string partial = fields;
  for (size_t at; (at = partial.find("P::FromReflect")) != std::string::npos;)
    partial.replace(at, 14, "P::PartialReflect");
  EXPECT_TRUE(tokens_are(clause(foo, no_from_reflect), head + "T: P::TypePath, " + partial));

  WhereClauseInputs no_field_bounds = inputs(foo);
  no_field_bounds.no_field_bounds = true;
  EXPECT_TRUE(tokens_are(clause(foo, no_field_bounds), head + "T: P::TypePath"));

  // The field bounds keep their `P::TypePath` term.
  WhereClauseInputs no_type_path = inputs(foo);
  no_type_path.type_path_auto = false;
  EXPECT_TRUE(tokens_are(clause(foo, no_type_path), head + fields));

  CustomWhere send("where T: Send");
  WhereClauseInputs custom = inputs(foo);
  custom.custom_where = &send.clause;
  // The custom predicates come last, joined by one comma to the field bounds before them.
  EXPECT_TRUE(tokens_are(clause(foo, custom), head + "T: P::TypePath, " + fields + ", T: Send"));

  // Every switch at once leaves the self bound and the own predicates, whose
  // comma stays.
  WhereClauseInputs bare = inputs(foo);
  bare.type_path_auto = false;
  bare.no_field_bounds = true;
  EXPECT_TRUE(tokens_are(clause(foo, bare), head));
}

TEST_F(WhereClauseTest, OptionsWithoutTypesGiveNoFieldBounds) {
  SourceMap map;
  TokenStream input = lex("::my_crate::Cell<T>", &map);
  ParseStream s(input);
  zent::syntax::Path path = zent::syntax::parse_path(s, zent::syntax::PathStyle::Mod);
  Generics generics = zent::syntax::parse_generics(s);
  ReflectTypePath cell = ReflectTypePath::foreign(path, std::nullopt, generics);
  // The constructor without a set of field types, so even the generic `Cell<T>` gets no field
  // predicates, while its self bound and `T: P::TypePath` remain.
  WhereClauseOptions options(WhereClauseInputs{cell, p_});
  EXPECT_TRUE(options.active_types().empty());
  EXPECT_TRUE(tokens_are(options.extend_where_clause(nullptr),
                         "where ::my_crate::Cell<T>: ::core::any::Any + ::core::marker::Send + ::core::marker::Sync, "
                         "T: P::TypePath"));
  EXPECT_EQ(options.active_field_predicates()->size(), 0u);

  // A primitive has no generics: only `where` and the custom predicates.
  Ident u8_ident = zent::syntax::ident("u8");
  ReflectTypePath primitive = ReflectTypePath::primitive(u8_ident);
  CustomWhere custom("where Self: Default,");
  WhereClauseInputs in{primitive, p_};
  in.custom_where = &custom.clause;
  EXPECT_TRUE(tokens_are(WhereClauseOptions(in).extend_where_clause(nullptr), "where Self: Default,"));
}

TEST_F(WhereClauseTest, CustomWhereKeepsItsCommas) {
  Derived foo("Foo<T>", {"T"});
  struct Case {
    const char* custom;
    std::string expected;
  };
  // Ends without a comma, so each case spells out the comma that joins the custom clause as well
  // as the one that may end it.
  const std::string head =
      std::string("where Foo<T>: ::core::any::Any + ::core::marker::Send + ::core::marker::Sync, T: P::TypePath, T") +
      kFieldBound;
  const Case cases[] = {
      {"where T: Send,", head + ", T: Send,"},
      {"where T: Send, T: Sync", head + ", T: Send, T: Sync"},
      // No predicates: an empty item, so only a trailing comma.
      {"where", head + ","},
  };
  for (const Case& c : cases) {
    CustomWhere custom(c.custom);
    WhereClauseInputs in = inputs(foo);
    in.custom_where = &custom.clause;
    EXPECT_TRUE(tokens_are(clause(foo, in), c.expected)) << c.custom;
  }

  // With nothing before it, an empty custom clause adds nothing.
  Derived point("Point");
  CustomWhere empty("where");
  WhereClauseInputs in = inputs(point);
  in.custom_where = &empty.clause;
  EXPECT_TRUE(tokens_are(clause(point, in), "where"));
}

TEST_F(WhereClauseTest, OwnPredicatesEachEndWithAComma) {
  Derived own("Foo<'a, T> where T: Clone + 'a, 'a: 'static");
  WhereClauseInputs in = inputs(own);
  // Without the TypePath predicate and without field types the output ends right after the own
  // predicates, which makes the comma added to the last one visible.
  in.type_path_auto = false;
  // Lifetimes next to type parameters never give the `'static` self bound.
  EXPECT_TRUE(tokens_are(clause(own, in),
                         "where Foo<'a, T>: ::core::any::Any + ::core::marker::Send + ::core::marker::Sync, "
                         "T: Clone + 'a, 'a: 'static,"));
}

TEST_F(WhereClauseTest, FieldTypesThatMentionATypeParameter) {
  struct Case {
    const char* type;
    bool bounded;
  };
  // The match is on whole identifiers and not on what they refer to: `other::T` and the lifetime
  // `'T` count, `Tee` does not. Lifetime and const parameters are not searched for, so `&'a str`
  // and `[u8; N]` stay unbounded.
  const Case cases[] = {
      {"T", true},           {"(T, u8)", true},        {"[T; 4]", true},       {"fn(T)", true},
      {"Box<dyn Fn(&T)>", true}, {"other::T", true},   {"&'T u8", true},       {"<T as Tr>::X", true},
      {"u8", false},         {"Vec<U>", false},        {"[u8; N]", false},     {"&'a str", false},
      {"Tee", false},
  };
  for (const Case& c : cases) {
    Derived foo("Foo<'a, T, const N: usize>", {c.type});
    WhereClauseOptions options(inputs(foo), foo.active_types);
    EXPECT_EQ(options.active_field_predicates()->size(), c.bounded ? 1u : 0u) << c.type;
  }
}

TEST(IsAnyIdentInTokenStream, SearchesEveryGroupAndStopsAtTheFirstHit) {
  zent::syntax::Vec<Ident> t_and_u = {zent::syntax::ident("T"), zent::syntax::ident("U")};
  EXPECT_TRUE(is_any_ident_in_token_stream(t_and_u, lex("Vec<U>")));
  EXPECT_TRUE(is_any_ident_in_token_stream(t_and_u, lex("{ [ ( T ) ] }")));
  // A string or character literal is one token and not an identifier, so the `T` inside the quotes
  // is no hit.
  EXPECT_FALSE(is_any_ident_in_token_stream(t_and_u, lex("\"T\" 'x' 1 + ::V")));
  EXPECT_FALSE(is_any_ident_in_token_stream({}, lex("T")));
  EXPECT_FALSE(is_any_ident_in_token_stream(t_and_u, TokenStream()));

  // A type a macro substituted arrives in an invisible group.
  TokenStream grouped;
  grouped.ident("Option");
  grouped.punct('<', zent::syntax::Spacing::Alone);
  // Such a group has no written delimiters, so it is assembled by hand here instead of being
  // lexed. `open` returns the value that `close` needs to pair the two ends.
  uint32_t g = grouped.open(zent::syntax::Delimiter::None);
  grouped.ident("T");
  grouped.close(g);
  grouped.punct('>', zent::syntax::Spacing::Alone);
  EXPECT_TRUE(is_any_ident_in_token_stream(t_and_u, grouped));
}

TEST_F(WhereClauseTest, Spans) {
  Derived foo("Foo<T> where T: Default", {"Vec<T>"});
  CustomWhere custom("where T: Send");
  WhereClauseInputs in = inputs(foo);
  in.custom_where = &custom.clause;
  TokenStream out = clause(foo, in);
  // Stops the test on an empty stream, because the next checks index tokens 0 and 1.
  ASSERT_GT(out.size(), 0u);
  EXPECT_TRUE(out[0].span.is_call_site());  // `where`
  // Interpolated pieces from the input keep their spans; `Foo` starts the
  // self bound, `T: Default` and `Vec<T>` come from the item.
  EXPECT_EQ(foo.map.snippet(out[1].span), "Foo");
  std::string_view from_input[] = {"Foo", "T", "Default", "Vec", "<", ">", ":"};
  // A token that is not at the call site must map back to one of the listed pieces of the item. A
  // span pointing anywhere else would give a snippet outside the list.
  for (uint32_t i = 0; i < out.size(); ++i) {
    if (out[i].span.is_call_site()) continue;
    std::string_view snippet = foo.map.snippet(out[i].span);
    bool known = false;
    for (std::string_view s : from_input) known |= snippet == s;
    EXPECT_TRUE(known) << i << " " << out.text(i) << " at " << snippet;
  }
  // The framework item names, the standard paths and the bound punctuation
  // are written by the builder.
  for (uint32_t i = 0; i < out.size(); ++i) {
    std::string_view text = out.text(i);
    // None of these texts occurs in the item or the custom clause, so each occurrence must have
    // been written by the builder.
    if (text == "TypePath" || text == "Any" || text == "core" || text == "+" || text == "RegisterForReflection") {
      EXPECT_TRUE(out[i].span.is_call_site()) << i << " " << text;
    }
  }
}
