/*
 * Lexes Rust source text, runs the expression parser over the tokens and checks where a parse
 * ends, which kind the outermost expression gets, which tokens it prints back, and which error is
 * raised at which place. Expected values are either text lexed on the spot and compared token by
 * token, or a message paired with the source snippet it points at. Several tests are tables, so a
 * grammar rule can be covered by adding a row. Two tests bound the input size from both sides:
 * deep nesting has to fail with an error, while long flat chains have to parse.
 */
#include <gtest/gtest.h>

#include <string>

#include "syntax/expr/expr.hpp"
#include "syntax/paths/path.hpp"
#include "syntax/tokens/lexer.hpp"
#include "tree_test_util.hpp"

using namespace zent::syntax;
using zent::syntax::testing::append_invisible;
using zent::syntax::testing::Lexed;
using zent::syntax::testing::round_trip;

namespace {

using Pair = std::pair<std::string, std::string>;

// Parses one expression from the start of `source` and returns it with the
// text of what is left.
std::pair<Expr, std::string> parse_prefix(std::string_view source) {
  // The end cursor below points at this local stream, so what is left is returned as text; a
  // cursor would dangle once the function ends.
  TokenStream tokens = lex(source);
  ParseStream in(tokens);
  // Called directly on the stream, because tokens are meant to remain after the expression.
  Expr e = parse_expr(in);
  in.check_unexpected();
  // The text runs from where the parse stopped to the end of the stream. For `1 << 3, B = 2` the
  // parse stops after `3`, so the text starts at the comma.
  return {std::move(e), to_string(in.cursor(), Cursor(&tokens, tokens.size(), tokens.size()))};
}

}  // namespace

// Each expression is followed by more input: the parse must stop exactly
// where the expression ends, print back its own tokens and know its kind.
TEST(Expr, EndsWhereTheGrammarSays) {
  // `source` is the whole input and `expr` the part of it the parse must take. `kind` is that of
  // the outermost expression: `x as u8 + 1` is a Binary because `as` binds tighter than `+`, while
  // `a as *const u8 as usize` is a Cast of a Cast.
  struct Case {
    const char* source;
    const char* expr;
    ExprKind kind;
  };
  // Neighbouring rows often differ in one detail that changes the result. `&raw const x` is a
  // RawAddr, but `&raw` followed by a comma borrows a variable named `raw`. `(a)` is a Paren and
  // `(a,)` a Tuple. `a::<B, C>()` keeps its comma inside the generic arguments, whereas `a < b, c
  // > d` is a comparison that ends at the comma. `-1` is a Unary over a literal, not a negative
  // literal.
  const Case cases[] = {
      {"1 << 3, B = 2", "1 << 3", ExprKind::Binary},
      {"a::<B, C>(), d", "a::<B, C>()", ExprKind::Call},
      {"<T as Tr>::x, y", "<T as Tr>::x", ExprKind::Path},
      {"x.f::<u8, u16>(1, 2), z", "x.f::<u8, u16>(1, 2)", ExprKind::MethodCall},
      {"a.0.1, b", "a.0.1", ExprKind::Field},
      {"x.0.await, y", "x.0.await", ExprKind::Await},
      {"f(x)?.await?, y", "f(x)?.await?", ExprKind::Try},
      {"a[0][1], x", "a[0][1]", ExprKind::Index},
      {"f(a, b,)(c), x", "f(a, b,)(c)", ExprKind::Call},
      {"1.0f32.max(2.0), x", "1.0f32.max(2.0)", ExprKind::MethodCall},
      {"!-*x, y", "!-*x", ExprKind::Unary},
      {"-1, x", "-1", ExprKind::Unary},
      {"&mut x, y", "&mut x", ExprKind::Reference},
      {"&&x, y", "&&x", ExprKind::Reference},
      {"&raw const x, y", "&raw const x", ExprKind::RawAddr},
      {"&raw, y", "&raw", ExprKind::Reference},
      {"a + b * c - d, e", "a + b * c - d", ExprKind::Binary},
      {"a && b || c, d", "a && b || c", ExprKind::Binary},
      {"a < b, c > d", "a < b", ExprKind::Binary},
      {"a = b += c, d", "a = b += c", ExprKind::Assign},
      {"x as u8 + 1, y", "x as u8 + 1", ExprKind::Binary},
      {"a as *const u8 as usize, x", "a as *const u8 as usize", ExprKind::Cast},
      {"0.0..=1.0, x", "0.0..=1.0", ExprKind::Range},
      {"-1.0..1.0, x", "-1.0..1.0", ExprKind::Range},
      {"a..b, c", "a..b", ExprKind::Range},
      {"a.., c", "a..", ExprKind::Range},
      {".., c", "..", ExprKind::Range},
      // Nothing that cannot start an expression is a range's end.
      {"a.. => b", "a..", ExprKind::Range},
      {"a.. == b", "a..", ExprKind::Range},
      {"match x { _ if a.. => 1 }, y", "match x { _ if a.. => 1 }", ExprKind::Match},
      {"..=b + 1, c", "..=b + 1", ExprKind::Range},
      {"|a, b: u8| a + b, c", "|a, b: u8| a + b", ExprKind::Closure},
      {"|| -> u8 { 1 }, x", "|| -> u8 { 1 }", ExprKind::Closure},
      {"move |x| x, y", "move |x| x", ExprKind::Closure},
      {"async move |x| x, y", "async move |x| x", ExprKind::Closure},
      {"for<'a> |x: &'a u8| *x, y", "for<'a> |x: &'a u8| *x", ExprKind::Closure},
      {"x = |a| a, y", "x = |a| a", ExprKind::Assign},
      {"async move { a.await }, y", "async move { a.await }", ExprKind::Async},
      {"'a: loop { break 'a 1; }, x", "'a: loop { break 'a 1; }", ExprKind::Loop},
      {"'b: { 1 }, x", "'b: { 1 }", ExprKind::Block},
      {"if a { b } else if c { d } else { e }, x", "if a { b } else if c { d } else { e }", ExprKind::If},
      {"if let Some(x) = y && z { }, w", "if let Some(x) = y && z { }", ExprKind::If},
      // No struct literal in a condition: the braces are the body.
      {"if S { x } {}", "if S { x }", ExprKind::If},
      {"while x < 10 { x += 1; }, y", "while x < 10 { x += 1; }", ExprKind::While},
      {"for (a, b) in v.iter() { }, y", "for (a, b) in v.iter() { }", ExprKind::ForLoop},
      {"match x { 0 => {} 1 | 2 => a, _ if b => { c } }, y", "match x { 0 => {} 1 | 2 => a, _ if b => { c } }",
       ExprKind::Match},
      // A block body ends the arm: `- 1` starts the next pattern.
      {"match a { _ => {} -1 => 2 }, y", "match a { _ => {} -1 => 2 }", ExprKind::Match},
      {"Foo { a, b: 1, ..base }, x", "Foo { a, b: 1, ..base }", ExprKind::Struct},
      {"Foo { 0: a, 1: b }, x", "Foo { 0: a, 1: b }", ExprKind::Struct},
      {"a::Foo::<T> { x }, y", "a::Foo::<T> { x }", ExprKind::Struct},
      {"(a,), x", "(a,)", ExprKind::Tuple},
      {"(a), x", "(a)", ExprKind::Paren},
      {"(), x", "()", ExprKind::Tuple},
      {"[0; N], x", "[0; N]", ExprKind::Repeat},
      {"[1, 2,], x", "[1, 2,]", ExprKind::Array},
      {"m!(a, b), x", "m!(a, b)", ExprKind::Macro},
      {"a::m![a], x", "a::m![a]", ExprKind::Macro},
      {"m! { a }, x", "m! { a }", ExprKind::Macro},
      {"a != b, x", "a != b", ExprKind::Binary},
      {"return, x", "return", ExprKind::Return},
      {"return a + 1, x", "return a + 1", ExprKind::Return},
      {"break 'a v, x", "break 'a v", ExprKind::Break},
      {"continue 'a, x", "continue 'a", ExprKind::Continue},
      {"yield a, x", "yield a", ExprKind::Yield},
      {"const { 1 }, x", "const { 1 }", ExprKind::Const},
      {"unsafe { f() }, x", "unsafe { f() }", ExprKind::Unsafe},
      {"try { a? }, x", "try { a? }", ExprKind::TryBlock},
      {"{ let x = 1; x }, y", "{ let x = 1; x }", ExprKind::Block},
      // Not a statement context: a block followed by an operator is a binary.
      {"{ 1 } - 1, x", "{ 1 } - 1", ExprKind::Binary},
      {"#[a] x, y", "#[a] x", ExprKind::Path},
      {"_, x", "_", ExprKind::Infer},
      {"Tooltip::new(\"x\"), y", "Tooltip::new(\"x\")", ExprKind::Call},
      {"\"path\", x", "\"path\"", ExprKind::Lit},
      {"true, x", "true", ExprKind::Lit},
      {"let x = 1 && y, z", "let x = 1 && y", ExprKind::Binary},
      {"builtin # offset_of(S, f), x", "builtin # offset_of(S, f)", ExprKind::Verbatim},
      {"become f(), x", "become f()", ExprKind::Verbatim},
  };
  for (const Case& c : cases) {
    // Names the row in failures raised inside this scope, since the checks share the same lines
    // for all rows.
    SCOPED_TRACE(c.source);
    // An error thrown by one row is caught here, so the rows after it still run.
    try {
      auto [e, rest] = parse_prefix(c.source);
      // Taking too much or too little shows up in the expression's own tokens, so these are
      // compared with the lexed `expr`. The rest is printed only to show where a failing parse
      // stopped.
      EXPECT_TRUE(same_tokens(e.tokens, lex(c.expr))) << to_string(e.tokens) << " | rest: " << rest;
      // The casts make a failure print the two kinds as plain numbers.
      EXPECT_EQ(static_cast<int>(e.kind), static_cast<int>(c.kind));
    } catch (const Error& err) {
      // Records a failure without leaving the loop; a row in this table must parse, so any Error
      // is one.
      ADD_FAILURE() << err.message();
    }
  }
}

// Inside a block, an expression that ends in a brace can be a whole statement, so `{} - 1` is two
// statements here, although `{ 1 } - 1` on its own is one binary expression. A following `.` or
// `?` still continues the operand, as in `unsafe { x }.len()`. A macro call with braces also ends
// its statement, which leaves `[1]` after `m! {}` as an array rather than an index.
TEST(Expr, BlocksCheckTheirStatements) {
  const char* sources[] = {
      "{ {} - 1 }",  // a block statement, then `-1`
      "{ match v { _ => 1 }?; unsafe { x }.len(); if a { b } else { c }.min(3) }",
      "{ m! {} [1] }",
      "{ let Some(x) = y else { return }; x }",
      "{ let x: Vec<u8> = Vec::new(); }",
      "{ ; ; a; }",
      "{ #![allow(x)] #[cfg(a)] let x = 1; if a {} b }",
      "{ fn f() -> u8 { 1 } struct S; const C: S = S { a: 1 }; use a::{b, c}; impl T for S {} x }",
      "{ macro_rules! m { () => {} } m!(); }",
      "{ static X: u8 = 1; 'a: for x in y {} }",
      "unsafe { let (a, b) = (1, 2); }",
      "|x| match x { Some(y) if y > 0 => y, _ => 0 }",
  };
  for (const char* source : sources) round_trip(source, [](ParseStream& s) { return parse_expr(s); });
}

TEST(Expr, InspectsLiteralsAndPaths) {
  // Lexed keeps the tokens together with a source map, which the snippet check below uses to turn
  // a span back into text.
  Lexed lit("0x10u8");
  Expr e = parse_all(lit.tokens, [](ParseStream& s) { return parse_expr(s); });
  // The accessor returns null for other kinds of expression, so the test must stop here before the
  // pointer is used.
  ASSERT_NE(e.as_lit(), nullptr);
  // The literal keeps its spelling, radix prefix and suffix included; it is not reduced to the
  // value 16.
  EXPECT_EQ(e.as_lit()->text, "0x10u8");
  EXPECT_EQ(lit.map.snippet(e.as_lit()->span), "0x10u8");
  EXPECT_EQ(e.as_path(), nullptr);

  Lexed path("a::b::<T>");
  e = parse_all(path.tokens, [](ParseStream& s) { return parse_expr(s); });
  ASSERT_NE(e.as_path(), nullptr);
  // The segments are `a` and `b::<T>`: generic arguments belong to the segment they follow and do
  // not add one.
  EXPECT_EQ(e.as_path()->segments.size(), 2u);

  // The paths inside the arguments are not the expression's.
  Lexed nested("f::<{ x::y::z }, [u8; m::N]>");
  // Only `f` counts. The arguments hold `x::y::z` and `m::N`, so counting path separators anywhere
  // in the tokens would give a larger number.
  e = parse_all(nested.tokens, [](ParseStream& s) { return parse_expr(s); });
  ASSERT_NE(e.as_path(), nullptr);
  EXPECT_EQ(e.as_path()->segments.size(), 1u);

  // A qualified path has no plain path to give.
  Lexed qualified("<T as Tr>::x");
  // Kind Path therefore does not promise a non-null as_path(); a caller has to test the pointer,
  // not the kind.
  e = parse_all(qualified.tokens, [](ParseStream& s) { return parse_expr(s); });
  EXPECT_EQ(e.kind, ExprKind::Path);
  EXPECT_EQ(e.as_path(), nullptr);
}

// A macro substitutes `$e:expr` and `$p:path` as invisible groups: a group
// is one operand, and a grouped path still continues with `::` or a body.
TEST(Expr, InvisibleGroups) {
  // Builds a stream holding `inner` between invisible delimiters; each case then appends or
  // prepends ordinary tokens.
  auto group = [](std::string_view inner) {
    TokenStream ts;
    append_invisible(ts, inner);
    return ts;
  };
  // The grouped `a + b` is the left operand of `*` as a whole, so precedence does not pull `b`
  // over to the `2`.
  TokenStream sum = group("a + b");
  sum.append(lex("* 2"));
  Expr e = parse_all(sum, [](ParseStream& s) { return parse_expr(s); });
  EXPECT_EQ(e.kind, ExprKind::Binary);

  // The grouped path joins the tokens behind it: two segments from the group and one from `::c`
  // make three.
  TokenStream path = group("a::b");
  path.append(lex("::c"));
  e = parse_all(path, [](ParseStream& s) { return parse_expr(s); });
  EXPECT_EQ(e.kind, ExprKind::Path);
  ASSERT_NE(e.as_path(), nullptr);
  EXPECT_EQ(e.as_path()->segments.size(), 3u);

  // The path leaves the group and then takes generic arguments. The segments are `a` and `b`; the
  // path `c::d::e` inside the braces is not counted.
  TokenStream generic = group("a");
  generic.append(lex("::b::<{ c::d::e }>"));
  e = parse_all(generic, [](ParseStream& s) { return parse_expr(s); });
  ASSERT_NE(e.as_path(), nullptr);
  EXPECT_EQ(e.as_path()->segments.size(), 2u);

  // The operand of `return` is optional, so the parser has to recognise an invisible group as the
  // start of an expression. Otherwise it would end at `return` and leave the group unread.
  TokenStream ret = lex("return");
  ret.append(group("a + b"));
  e = parse_all(ret, [](ParseStream& s) { return parse_expr(s); });
  EXPECT_EQ(e.kind, ExprKind::Return);

  // A group with nothing after it keeps its own kind. The literal inside is not unwrapped, unlike
  // the grouped paths above that continue and become a Path.
  TokenStream lit = group("1");
  e = parse_all(lit, [](ParseStream& s) { return parse_expr(s); });
  EXPECT_EQ(e.kind, ExprKind::Group);
}

// A parse stops before an invisible group that holds nothing; where such
// groups end a group the expression entered, the expression's tokens still
// hold both delimiters of that group.
TEST(Expr, EndsPastTheInvisibleGroupsItEntered) {
  // In these sources `$(` and `)` mark the delimiters of an invisible group. In the first one the
  // operator sits inside the group, so the expression enters the group after `o` and must print
  // both of its delimiters, even though parsing stops at the empty group before the outer one
  // closes.
  for (const char* source :
       {"o $( + o $( ) )", "j = o $( $( ) = o $( $( ) ) )", "o $( + o $( $( ) ) ) $( )", "S | &[] $( &[] $( ) )"}) {
    zent::syntax::testing::Marked marked(source);
    TokenStream printed;
    to_tokens(parse_all(marked.tokens, [](ParseStream& s) { return parse_expr(s); }), printed);
    // Empty groups are removed from both sides, because the parse may stop before one; the
    // delimiters of groups with content must still match.
    EXPECT_TRUE(same_tokens(zent::syntax::testing::without_empty_invisible_groups(printed),
                            zent::syntax::testing::without_empty_invisible_groups(marked.tokens)))
        << source << " printed as " << to_string(printed);
  }
}

TEST(Expr, ErrorsAtTheirPlace) {
  // `expected` pairs the message with the source text under the error's span.
  struct Case {
    const char* source;
    Pair expected;
  };
  // The place depends on what ran out. At the end of the whole input there is no token to point
  // at, so the place is `<call site>`; at the end of a group it is the closing delimiter, as with
  // `}` in `{ let x = 1 }`. Operators are reported by one punctuation character, so the second
  // `==` shows as `=`. In `if S { x: 1 } {}` the braces are the body, not a struct literal, which
  // is why the colon is the faulty token.
  const Case cases[] = {
      {"", {"unexpected end of input, expected an expression", "<call site>"}},
      {", a", {"expected an expression", ","}},
      {"a == b == c", {"comparison operators cannot be chained", "="}},
      {"a < b > c", {"comparison operators cannot be chained", ">"}},
      {"f(a b)", {"expected `,`", "b"}},
      {"(a b)", {"expected `,`", "b"}},
      {"[a b]", {"expected `,` or `;`", "b"}},
      {"x[a b]", {"unexpected token, expected `]`", "b"}},
      {"x as u8.y", {"casts cannot be followed by a field access", "."}},
      {"x as u8.f()", {"casts cannot be followed by a method call", "."}},
      {"x as (u8)(1)", {"casts cannot be followed by a function call", "("}},
      {"x as u8[0]", {"casts cannot be followed by indexing", "["}},
      {"x as u8?", {"casts cannot be followed by `?`", "?"}},
      {"a.1e3", {"expected integer literal", "1e3"}},
      {"a.0u8", {"expected unsuffixed integer", "0u8"}},
      {"a.", {"unexpected end of input, expected identifier or integer", "<call site>"}},
      {"x.f::<T>", {"unexpected end of input, expected parentheses", "<call site>"}},
      {"'a: x", {"expected loop or block expression", "x"}},
      {"break 'a: loop {}", {"parentheses required", "'a"}},
      {"if x {} else y", {"expected `if` or curly braces", "y"}},
      {"if x y", {"expected curly braces", "y"}},
      {"match x { _ => a b => c }", {"expected `,`", "b"}},
      {"{ a b }", {"unexpected token, expected `;`", "b"}},
      {"{ m!() b }", {"unexpected token, expected `;`", "b"}},
      {"{ let x = 1 }", {"expected `;`", "}"}},
      {"{ let x = S {} else { return }; }", {"expected `;`", "else"}},
      {"a..b..c", {"unexpected token", "."}},
      {"..=", {"unexpected end of input, expected an expression", "<call site>"}},
      {"a...b", {"expected `..=`", "."}},
      {"S { a: 1 b }", {"expected `,`", "b"}},
      {"S { 0u8: x }", {"expected unsuffixed integer", "0u8"}},
      {"m!", {"unexpected end of input, expected delimiter", "<call site>"}},
      {"|a b| a", {"expected `,`", "b"}},
      {"const x", {"expected `|`", "x"}},
      {"let x", {"expected `=`", "<call site>"}},
      {"if S { x: 1 } {}", {"unexpected token, expected `;`", ":"}},
      {"box x", {"expected an expression", "box"}},
  };
  for (const Case& c : cases) {
    Lexed lexed(c.source);
    // When nothing is thrown, fail gives the pair `<no error>` and an empty string, so a row that
    // parses by mistake is a mismatch like any other.
    EXPECT_EQ(lexed.fail([](ParseStream& s) { parse_expr(s); }), c.expected) << c.source;
  }
}

TEST(Expr, DeepNestingIsAnErrorNotACrash) {
  // Each string nests through a different construct: parentheses, unary operators, references,
  // blocks and arrays. A construct that recursed without counting its depth could exhaust the
  // stack, which would end the whole test program rather than fail one check.
  const std::string deep[] = {
      std::string(10000, '(') + "x" + std::string(10000, ')'),
      std::string(10000, '-') + "x",
      std::string(10000, '&') + "x",
      std::string(10000, '{') + std::string(10000, '}'),
      std::string(10000, '[') + std::string(10000, ']'),
  };
  for (const std::string& source : deep) {
    // Lexing stays outside the expected throw, so the error has to come from the parser.
    TokenStream tokens = lex(source);
    // The first three characters are enough to tell the inputs apart without printing thousands.
    EXPECT_THROW(parse_all(tokens, [](ParseStream& s) { parse_expr(s); }), Error) << source.substr(0, 3);
  }
}

// Long chains are loops, not recursion: they neither hit the depth bound
// nor cost more than their length.
TEST(Expr, LongChainsParse) {
  // Each chain gets 20000 links, twice the nesting that is refused above, so a parser that spent
  // one level of depth per link would fail here. The match arms need no commas because each body
  // is a block.
  std::string sum = "a";
  std::string calls = "a";
  std::string arms = "match x {";
  for (int i = 0; i < 20000; ++i) {
    sum += " + a";
    calls += ".f(1)";
    arms += " _ => {}";
  }
  arms += " }";
  // Pointers are listed because a braced list of the strings themselves would copy them.
  for (const std::string* source : {&sum, &calls, &arms}) {
    TokenStream tokens = lex(*source);
    EXPECT_NO_THROW(parse_all(tokens, [](ParseStream& s) { parse_expr(s); }));
  }
}

// A function body as a trait's default method has it.
TEST(Expr, FunctionBodies) {
  Lexed good("{ #![allow(unused)] let x = 1; if x > 0 { return; } x }");
  // The parentheses around the Pair keep the comma in its braces from splitting the macro's
  // arguments.
  EXPECT_EQ(good.fail([](ParseStream& s) { parse_block(s); }), (Pair{"<no error>", ""}));
  // The missing semicolon is reported at the token found in its place, the second `x`.
  Lexed bad("{ let x = 1 x }");
  EXPECT_EQ(bad.fail([](ParseStream& s) { parse_block(s); }), (Pair{"expected `;`", "x"}));
  Lexed not_block("(a)");
  EXPECT_EQ(not_block.fail([](ParseStream& s) { parse_block(s); }), (Pair{"expected curly braces", "("}));
}
