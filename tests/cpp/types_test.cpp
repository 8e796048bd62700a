/*
 * Runs the Rust type parser over source text and hand-built token streams and checks what comes
 * out. Text goes through `Lexed` into tokens, and `parse_whole_type` turns those into a `Type`,
 * whose node kind, segments or bounds are then looked at. One table of sources is sent through
 * `round_trip`, another is paired with the error message and the place it must point to. The
 * remaining cases cover invisible groups, the variant that stops at `+`, and input nested too
 * deeply to parse.
 */
#include <gtest/gtest.h>

#include "syntax/types/types.hpp"
#include "tree_test_util.hpp"

using namespace zent::syntax;
using zent::syntax::testing::append_invisible;
using zent::syntax::testing::Lexed;
using zent::syntax::testing::round_trip;

namespace {

// Gives `parse_type` a plain one-argument signature, so that the same function can be handed to
// `parse_all`, `round_trip` and `Lexed::fail`.
Type parse_whole_type(ParseStream& s) { return parse_type(s); }

// Compares only the kind of the outermost node: `(A + B)` counts as a paren whatever it holds.
template <class T>
bool parses_as(std::string_view source) {
  Lexed lexed(source);
  Type t = parse_all(lexed.tokens, parse_whole_type);
  return t.is<T>();
}

}  // namespace

TEST(Types, RoundTripEveryForm) {
  // Near twins have their own rows because they differ by a token that is easily dropped: `(A, B)`
  // and `(A, B,)`, `Vec<u8>` and `Vec::<u8>`, `Fn(A, B) -> C` and `Fn::(u8) -> u8`.
  const char* cases[] = {
      "u8",
      "r#type",
      "::std::vec::Vec<u8>",
      "Vec::<u8>",
      "Vec<Vec<Vec<u8>>>",
      "HashMap<&'static str, Box<dyn Fn(u8) -> u8 + Send + 'static>>",
      "&'a mut T",
      "&&T",
      "&'a [u8]",
      "*const T",
      "*mut *const u8",
      "[u8]",
      "[u8; 4]",
      "[[u8; N]; { N + 1 }]",
      "[u8; size_of::<T>() * 2]",
      "()",
      "(T,)",
      "(A, B)",
      "(A, B,)",
      "(T)",
      "!",
      "_",
      "fn()",
      "fn(u8, u16) -> u32",
      "unsafe extern \"C\" fn(a: u8, _: u16, ...) -> !",
      "extern fn(*const u8, args: ...)",
      "for<'a> fn(&'a u8) -> &'a u8",
      "fn(#[attr] x: u8)",
      "impl Iterator<Item = u8> + 'a",
      "impl for<'a> Fn(&'a T) + use<'a, T>",
      "dyn A + B + 'a",
      "dyn for<'a> Trait<'a>",
      "dyn ?Sized",
      "Trait + Send",
      "'a + Trait",
      "(dyn A)",
      "(dyn A + B)",
      "(A) + B",
      "(?Sized) + Send",
      "(Trait + 'a)",
      "m!(a b c)",
      "a::m![x]",
      "m! {}",
      "<T as Trait>::Assoc",
      "<T as ::a::Trait<u8>>::Assoc::Deeper",
      "<T>::Assoc",
      "<Vec<T> as IntoIterator>::Item",
      "<<T as A>::B as C>::D",
      "Self::Item",
      "crate::a::B",
      "super::super::C",
      "self::C",
      "Foo<'a, 'b>",
      "Foo<3, -1, true, 'x', { N }>",
      "Iterator<Item = u8>",
      "Trait<Assoc<'a> = &'a T>",
      "Trait<N = 3>",
      "Trait<N = { 3 }>",
      "Trait<Item: Clone + 'a, Other: ?Sized>",
      "Fn(A, B) -> C",
      "FnOnce() -> (A, B)",
      "Fn()::Output",
      "Fn(u8,)",
      "Fn::(u8) -> u8",
      "dyn Fn::() + Send",
      "impl Fn(u8) -> u8 + Send",
      "<T as Fn()>::Output",
      "Box<dyn FnMut(&mut T) -> Result<(), E> + Send>",
      "dyn* Trait",
      "impl ~const Trait + Send",
      "impl const Trait",
      "impl (~const Trait) + ?Sized",
      "Foo<T,>",
  };
  for (const char* source : cases) round_trip(source, parse_whole_type);
}

TEST(Types, FormsAreTheEcosystemOnes) {
  // Parentheses alone do not make a tuple. The comma does, so `(T)` is a paren and `(T,)` a tuple
  // of one.
  EXPECT_TRUE(parses_as<TypeParen>("(T)"));
  EXPECT_TRUE(parses_as<TypeTuple>("(T,)"));
  EXPECT_TRUE(parses_as<TypeTraitObject>("Trait + Send"));
  // Where the `+` stands decides the outer node: after the parentheses it makes them the first
  // bound of an object, inside them it leaves a paren around one.
  EXPECT_TRUE(parses_as<TypeTraitObject>("(A) + B"));
  EXPECT_TRUE(parses_as<TypeParen>("(A + B)"));
  EXPECT_TRUE(parses_as<TypeTraitObject>("for<'a> Trait<'a>"));
  EXPECT_TRUE(parses_as<TypeMacro>("m!()"));
  // Without a `!` the name stays a path, here with turbofish arguments.
  EXPECT_TRUE(parses_as<TypePath>("m::<T>"));
  // After `for<'a>` the next token decides: `fn` gives a function pointer, while a trait path
  // gives the object type checked above.
  EXPECT_TRUE(parses_as<TypeBareFn>("for<'a> fn(&'a u8)"));
  // `dyn*` has no node of its own and is kept as verbatim tokens.
  EXPECT_TRUE(parses_as<TypeVerbatim>("dyn* A"));

  Lexed lexed("Fn(A) -> B");
  Type t = parse_all(lexed.tokens, parse_whole_type);
  const PathSegment& last = t.as<TypePath>()->path.segments.items.back();
  // An assertion that stops the test, since the next line dereferences the pointer. The inputs
  // hold `A` alone; the return type `B` is not counted among them.
  ASSERT_NE(last.arguments.paren(), nullptr);
  EXPECT_EQ(last.arguments.paren()->inputs.size(), 1u);
}

TEST(Types, NoPlusStopsAtPlus) {
  // `&` binds tighter than `+`: the reference ends before it.
  Lexed lexed("&dyn A + B");
  // `fail` yields the message and the text of the token it points at. The reference ends after
  // `&dyn A`, so the `+` is left over.
  EXPECT_EQ(lexed.fail(parse_whole_type), std::make_pair(std::string("unexpected token"), std::string("+")));

  Lexed no_plus("dyn A + B");
  // The stream is driven by hand because `+ B` is meant to remain. Of the two bounds only `A` is
  // taken, and the `+` is still the next token.
  ParseStream s(no_plus.tokens);
  Type t = parse_type_no_plus(s);
  EXPECT_EQ(t.as<TypeTraitObject>()->bounds.size(), 1u);
  EXPECT_TRUE(s.peek_punct("+"));
}

TEST(Types, InvisibleGroups) {
  // As a macro substitutes `$t`: an invisible group holding a type.
  auto grouped = [](std::string_view inner, std::string_view after) {
    TokenStream ts;
    append_invisible(ts, inner);
    ts.append(lex(after));
    return ts;
  };
  TokenStream a = grouped("Vec<u8>", "");
  Type t = parse_all(a, parse_whole_type);
  EXPECT_TRUE(t.is<TypeGroup>());
  TokenStream printed;
  to_tokens(t, printed);
  // The printed tokens are compared with the input including its invisible group, so printing must
  // not flatten the group into `Vec<u8>`.
  EXPECT_TRUE(same_tokens(printed, a));

  // `$t::Assoc` continues the path; `$t<u8>` adds arguments to it.
  TokenStream b = grouped("a::B", "::C");
  Type path = parse_all(b, parse_whole_type);
  ASSERT_TRUE(path.is<TypePath>());
  // The group's `a` and `B` are joined with the `C` after it, which makes three segments in one
  // path.
  EXPECT_EQ(path.as<TypePath>()->path.segments.size(), 3u);

  TokenStream c = grouped("[u8]", "::C");
  Type qualified = parse_all(c, parse_whole_type);
  ASSERT_TRUE(qualified.is<TypePath>());
  // A slice is not a path that could be continued, so `[u8]` becomes the self type in front of
  // `::C`, as in `<[u8]>::C`.
  EXPECT_TRUE(qualified.as<TypePath>()->qself.has_value());

  // `Foo<$n>` with a literal: a const argument, as the ecosystem's parser
  // sees through the group.
  TokenStream lit;
  lit.append(lex("Foo<"));
  append_invisible(lit, "3");
  lit.append(lex(">"));
  Type with_const = parse_all(lit, parse_whole_type);
  EXPECT_NE(with_const.as<TypePath>()->path.segments.items[0].arguments.angle()->args.items[0].const_expr(), nullptr);

  // `dyn A + $b`: the group after `+` is a bound.
  TokenStream obj = lex("dyn A +");
  append_invisible(obj, "Send");
  Type object = parse_all(obj, parse_whole_type);
  EXPECT_EQ(object.as<TypeTraitObject>()->bounds.size(), 2u);

  TokenStream d = grouped("Vec", "<u8>");
  Type generic = parse_all(d, parse_whole_type);
  ASSERT_TRUE(generic.is<TypePath>());
  EXPECT_NE(generic.as<TypePath>()->path.segments.items[0].arguments.angle(), nullptr);
}

TEST(Types, ErrorsAtTheirSpans) {
  using Pair = std::pair<std::string, std::string>;
  struct Case {
    const char* source;
    Pair expected;
  };
  // The second string of each pair is the token the error points at. Where the input simply ends
  // it is `<call site>`, but inside a delimited group it is the closing delimiter, as `]` for
  // `[u8; ]`. Angle brackets are no such group, so `Vec<u8` ends at the call site.
  const Case cases[] = {
      {"=", {"expected one of: `for`, parentheses, `fn`, `unsafe`, `extern`, identifier, `::`, `<`, `dyn`, "
             "square brackets, `*`, `&`, `!`, `impl`, `_`, lifetime",
             "="}},
      {"", {"unexpected end of input, expected one of: `for`, parentheses, `fn`, `unsafe`, `extern`, identifier, "
            "`::`, `<`, `dyn`, square brackets, `*`, `&`, `!`, `impl`, `_`, lifetime",
            "<call site>"}},
      {"*u8", {"expected `const` or `mut`", "u8"}},
      {"Vec<u8", {"expected `,`", "<call site>"}},
      {"Vec<u8 u16>", {"expected `,`", "u16"}},
      {"<T as Trait>", {"expected `::`", "<call site>"}},
      {"<T as Trait>::", {"unexpected end of input, expected identifier", "<call site>"}},
      {"a::", {"unexpected end of input, expected identifier", "<call site>"}},
      {"a::struct", {"expected identifier, found keyword `struct`", "struct"}},
      {"dyn 'a", {"at least one trait is required for an object type", "dyn"}},
      {"impl 'a + 'b", {"at least one trait must be specified", "impl"}},
      {"for<'a> dyn A", {"expected one of: identifier, `fn`, `unsafe`, `extern`, `super`, `self`, `Self`, `crate`",
                         "dyn"}},
      {"for<'a> [u8]", {"expected one of: identifier, `fn`, `unsafe`, `extern`, `super`, `self`, `Self`, `crate`",
                        "["}},
      {"(A B)", {"unexpected token, expected `)`", "B"}},
      {"[u8; ]", {"unexpected end of input, expected an expression", "]"}},
      {"fn(a: )", {"unexpected end of input, expected one of: `for`, parentheses, `fn`, `unsafe`, `extern`, "
                   "identifier, `::`, `<`, `dyn`, square brackets, `*`, `&`, `!`, `impl`, `_`, lifetime",
                   ")"}},
      {"m!", {"unexpected end of input, expected delimiter", "<call site>"}},
      {"Fn(A) -> ", {"unexpected end of input, expected one of: `for`, parentheses, `fn`, `unsafe`, `extern`, "
                     "identifier, `::`, `<`, `dyn`, square brackets, `*`, `&`, `!`, `impl`, `_`, lifetime",
                     "<call site>"}},
      {"u8 u16", {"unexpected token", "u16"}},
      {"dyn use<'a> + A", {"`use<...>` precise capturing syntax is not allowed here", "use"}},
  };
  for (const Case& c : cases) {
    Lexed lexed(c.source);
    // The source is streamed into the failure message because the rows share this one line.
    EXPECT_EQ(lexed.fail(parse_whole_type), c.expected) << c.source;
  }
}

TEST(Types, DeepNestingIsAnErrorNotACrash) {
  const int depth = 10000;
  // Each string nests through a different recursive path of the parser: parentheses, generic
  // arguments, references and qualified self types.
  std::string parens = std::string(depth, '(') + "u8" + std::string(depth, ')');
  std::string vecs;
  for (int i = 0; i < depth; ++i) vecs += "Vec<";
  vecs += "u8" + std::string(depth, '>');
  std::string refs(depth, '&');
  refs += "u8";
  // Two rounds would give `<<T>::A>::A`: the openers come first, then each closer adds one
  // associated name.
  std::string qualified;
  for (int i = 0; i < depth; ++i) qualified += "<";
  qualified += "T";
  for (int i = 0; i < depth; ++i) qualified += ">::A";
  for (const std::string& source : {parens, vecs, refs, qualified}) {
    Lexed lexed(source);
    auto [message, at] = lexed.fail(parse_whole_type);
    EXPECT_NE(message.find("nesting is too deep"), std::string::npos) << message;
  }
  // The guard unwinds: a normal parse afterwards still works.
  round_trip("Vec<Vec<u8>>", parse_whole_type);
  // The limit must let 200 parentheses through while 10000 of them fail, so lowering it too far
  // breaks this line.
  std::string ok = std::string(200, '(') + "u8" + std::string(200, ')');
  round_trip(ok, parse_whole_type);
}
