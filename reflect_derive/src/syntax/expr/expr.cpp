/*
 * Recognizes Rust expressions, with the statements and blocks inside them, by recursive descent,
 * and keeps them as token ranges instead of a tree. Each rule moves the stream's cursor and
 * returns a small Node with the few facts that later rules ask for; finish then copies the tokens
 * between the start and the end into an Expr. Operators are handled by parse_binops and
 * parse_binop_rhs on top of unary_expr, which rests on trailer_expr and atom_expr. The path of a
 * Path expression travels beside the Nodes in a thread-local cell, so an entry point that parses
 * expressions must open a PathCell first.
 */
#include "syntax/expr/expr.hpp"

#include <utility>

#include "syntax/expr/pattern.hpp"
#include "syntax/items/attr.hpp"
#include "syntax/parse/depth.hpp"
#include "syntax/parse/peek.hpp"
#include "syntax/paths/path.hpp"
#include "syntax/tokens/literal.hpp"

namespace zent::syntax {

namespace {

// Binding strength, weakest first.
enum class Prec : uint8_t {
  // The numeric order carries the meaning, since levels are compared with `<` and `>`; a new level
  // must go in at its rank. As the lowest value, this one also means "no operator here" in
  // peek_precedence, and as a base in parse_binops it lets every operator through.
  Jump,  // return, break, closures
  Assign,
  Range,
  Or,
  And,
  Let,
  Compare,
  BitOr,
  BitXor,
  BitAnd,
  Shift,
  Sum,
  Product,
  Cast,
  Prefix,
  Unambiguous,
};

// The path of the Path expression read last. A Path node always holds the
// path parsed most recently (anything that follows a path and parses more
// turns the node into another kind), so one cell per parse suffices, and the
// nodes stay trivially destructible: with an owning pointer in each of them,
// every function that handles one needs unwinding code.
class PathCell {
 public:
  // Open cells form a stack threaded through `outer_`: the constructor makes this cell the current
  // one and the destructor puts the enclosing one back. Cells must therefore die in reverse order
  // of creation, which holds as long as they are local variables.
  PathCell() : outer_(current()) { current() = &path_; }
  ~PathCell() { current() = outer_; }
  // A copy would put the enclosing cell back a second time when destroyed.
  PathCell(const PathCell&) = delete;
  PathCell& operator=(const PathCell&) = delete;

  // A type or path inside the expression can parse an expression of its
  // own (`[u8; N + 1]`, `f::<{ N }>`), which gets a cell of its own.
  static Path& latest() { return *current(); }

 private:
  // Returns a reference so that the constructor and destructor can replace the pointer. It is null
  // while no cell is open on this thread, so latest() may be called only inside the lifetime of a
  // PathCell.
  static Path*& current() {
    thread_local Path* cell = nullptr;
    return cell;
  }

  Path path_;
  // The cell of the enclosing parse, null for the outermost one.
  Path* outer_;
};

// What the grammar needs to know about an expression it has just read; its
// tokens are the range the parse went over.
struct Node {
  ExprKind kind = ExprKind::Verbatim;
  Prec binop = Prec::Jump;              // Binary: the operator's precedence
  ExprKind peeled = ExprKind::Verbatim;  // Group: the kind inside all invisible groups
  bool attrs = false;                    // written with outer attributes
  bool qself = false;                    // Path
  Delimiter mac = Delimiter::Parenthesis;  // Macro
  // A default Cursor counts as being at its end, which is how finish tells that there is no
  // literal.
  Cursor lit;                            // Lit, or Group around one: the literal's token
};

// Leaves the other facts at their defaults. Replacing an operand's node with a new one thus drops
// its attributes, literal and `qself`, which no longer describe the larger expression.
Node node(ExprKind kind) {
  Node n;
  n.kind = kind;
  return n;
}

// With `allow_struct` false, a `{` after a path is left unread instead of starting a struct
// literal. In `if x { .. }` the brace has to remain for the body.
Node ambiguous_expr(ParseStream& in, bool allow_struct);
Node unary_expr(ParseStream& in, bool allow_struct);
Node parse_binops(ParseStream& in, Node lhs, bool allow_struct, Prec base);
Node earlier_boundary_expr(ParseStream& in);
void parse_braced(ParseStream& in, bool inner_attrs);

// The words that the statement and expression rules tell apart. A rule
// looks its tokens up once and compares numbers: chains of identifier
// comparisons made these functions the costliest of the file to compile.
enum class ExprWord : uint8_t {
  // Stands at 0 for anything that is not a listed word; its text in the table is empty and
  // expr_word skips it by starting at 1.
  Other,
  Async,
  Auto,
  Become,
  Break,
  Builtin,
  Const,
  Continue,
  Crate,
  Default,
  Enum,
  Extern,
  Fn,
  For,
  If,
  Impl,
  Let,
  Loop,
  Macro,
  Match,
  Mod,
  Move,
  Mut,
  Pub,
  Return,
  SelfValue,   // self
  SelfType,    // Self
  Static,
  Struct,
  Super,
  Trait,
  Try,
  Type,
  Underscore,  // _
  Union,
  Unsafe,
  Use,
  While,
  Yield,
};

constexpr std::string_view kExprWords[] = {
    "",      "async",  "auto", "become", "break",  "builtin", "const", "continue", "crate",  "default",
    "enum",  "extern", "fn",   "for",    "if",     "impl",    "let",   "loop",     "macro",  "match",
    "mod",   "move",   "mut",  "pub",    "return", "self",    "Self",  "static",   "struct", "super",
    "trait", "try",    "type", "_",      "union",  "unsafe",  "use",   "while",    "yield"};
// This compares the counts only. The order of the texts has to be kept by hand, because expr_word
// casts the index straight to the enumerator.
static_assert(sizeof kExprWords / sizeof kExprWords[0] == static_cast<size_t>(ExprWord::Yield) + 1,
              "one text per word, in the enumeration's order");

ExprWord expr_word(Cursor c) {
  if (!c.is_ident()) return ExprWord::Other;
  std::string_view text = c.text();
  for (size_t i = 1; i < sizeof kExprWords / sizeof kExprWords[0]; ++i)
    if (kExprWords[i] == text) return static_cast<ExprWord>(i);
  return ExprWord::Other;
}

// `true` and `false` reach the parser as identifier tokens, so they need a test of their own.
bool is_lit_token(Cursor c) { return c.is_literal() || c.is_ident("true") || c.is_ident("false"); }

// Punctuation is stored one character per token, so `..=` moves the cursor by three. The caller
// must have checked that the operator is there.
void skip_op(ParseStream& in, std::string_view op) {
  in.set_cursor(in.cursor().advance(static_cast<uint32_t>(op.size())));
}

bool eat_keyword(ParseStream& in, std::string_view word) {
  if (!in.peek_keyword(word)) return false;
  in.set_cursor(in.cursor().next());
  return true;
}

// The test matches a prefix: `=` is also found at the start of `=>`. Callers for whom a longer
// operator means something else must rule it out first.
bool eat_punct(ParseStream& in, std::string_view op) {
  if (!in.peek_punct(op)) return false;
  skip_op(in, op);
  return true;
}

// Outer attributes in front of an expression; none are taken from inside
// an invisible group.
bool parse_expr_attrs(ParseStream& in) {
  bool any = false;
  while (!in.peek_group(Delimiter::None) && in.peek_punct("#")) {
    parse_outer_attribute(in);
    any = true;
  }
  return any;
}

// One row of the operator table. Plain `=`, the ranges and `as` have no row; peek_precedence and
// parse_binops treat them separately.
struct BinOp {
  std::string_view text;
  Prec prec;
};

// In the order the ecosystem's parser tries them: compound assignments
// before the operators they start with.
constexpr BinOp kBinOps[] = {
    {"+=", Prec::Assign},  {"-=", Prec::Assign},  {"*=", Prec::Assign},  {"/=", Prec::Assign},
    {"%=", Prec::Assign},  {"^=", Prec::Assign},  {"&=", Prec::Assign},  {"|=", Prec::Assign},
    {"<<=", Prec::Assign}, {">>=", Prec::Assign}, {"&&", Prec::And},     {"||", Prec::Or},
    {"<<", Prec::Shift},   {">>", Prec::Shift},   {"==", Prec::Compare}, {"<=", Prec::Compare},
    {"!=", Prec::Compare}, {">=", Prec::Compare}, {"+", Prec::Sum},      {"-", Prec::Sum},
    {"*", Prec::Product},  {"/", Prec::Product},  {"%", Prec::Product},  {"^", Prec::BitXor},
    {"&", Prec::BitAnd},   {"|", Prec::BitOr},    {"<", Prec::Compare},  {">", Prec::Compare},
};

const BinOp* peek_binop(const ParseStream& in) {
  Cursor c = in.cursor().peel();
  if (c.eof() || c.token().kind != TokenKind::Punct) return nullptr;
  char first = c.token().punct;
  // The first matching row wins, so for `a <<= 1` the row `<<=` is reached before `<<` and `<`.
  // Comparing the first character beforehand spares most of the full comparisons.
  for (const BinOp& op : kBinOps) {
    if (op.text[0] == first && c.is_op(op.text)) return &op;
  }
  return nullptr;
}

Prec peek_precedence(const ParseStream& in) {
  if (const BinOp* op = peek_binop(in)) return op->prec;
  // `=>` ends a match guard or pattern and must not be taken for an assignment.
  if (in.peek_punct("=") && !in.peek_punct("=>")) return Prec::Assign;
  if (in.peek_punct("..")) return Prec::Range;
  if (in.peek_keyword("as")) return Prec::Cast;
  return Prec::Jump;
}

bool can_begin_expr(const ParseStream& in) {
  // Decides whether `return`, `break` or `yield` is followed by a value. Compound assignments and
  // comparisons are excluded because they start with the same character as a prefix operator. `&&`
  // and `<<` stay allowed, as they can open a double reference or a nested qualified path.
  return in.peek_any_ident() || in.peek_group(Delimiter::Parenthesis) ||
         in.peek_group(Delimiter::Bracket) || in.peek_group(Delimiter::Brace) || in.peek_literal() ||
         (in.peek_punct("!") && !in.peek_punct("!=")) ||
         (in.peek_punct("-") && !in.peek_punct("-=") && !in.peek_punct("->")) ||
         (in.peek_punct("*") && !in.peek_punct("*=")) || (in.peek_punct("|") && !in.peek_punct("|=")) ||
         (in.peek_punct("&") && !in.peek_punct("&=")) || in.peek_punct("..") ||
         (in.peek_punct("<") && !in.peek_punct("<=") && !in.peek_punct("<<=")) || in.peek_punct("::") ||
         in.peek_lifetime() || in.peek_punct("#");
}

// The span of the last token of [.., end): for a group, its closing
// delimiter, which ends where the group ends.
Span last_span(Cursor end) { return end.stream()[end.pos() - 1].span; }

// Statement and arm rules: whether a block-like expression ends here.
bool is_block_like(ExprKind k) {
  // `async` blocks and closures are not in the list, so as a statement or arm body they need a
  // separator, although they may end in a brace.
  switch (k) {
    case ExprKind::If:
    case ExprKind::Match:
    case ExprKind::Block:
    case ExprKind::Unsafe:
    case ExprKind::While:
    case ExprKind::Loop:
    case ExprKind::ForLoop:
    case ExprKind::TryBlock:
    case ExprKind::Const:
      return true;
    default:
      return false;
  }
}

bool requires_comma_to_be_match_arm(const Node& e) { return !is_block_like(e.kind); }

bool requires_semi_to_be_stmt(const Node& e) {
  // A macro call with braces ends its statement by itself, while `m!(..)` or `m![..]` needs the
  // `;`. As a match arm body, a macro needs its comma whatever the delimiter.
  if (e.kind == ExprKind::Macro) return e.mac != Delimiter::Brace;
  return requires_comma_to_be_match_arm(e);
}

// Looks through invisible groups: a substituted `if` ends a statement just as a written one does.
bool continue_parsing_early(const Node& e) { return !is_block_like(e.kind == ExprKind::Group ? e.peeled : e.kind); }

// Expressions separated by `,`, a trailing one allowed, up to the end of a
// group's content.
void parse_terminated_exprs(ParseStream& content) {
  while (!content.is_empty()) {
    // Struct literals are allowed again, whatever the caller's flag was, because the enclosing
    // delimiters remove the ambiguity with a body.
    ambiguous_expr(content, true);
    if (content.is_empty()) break;
    content.parse_punct(",");
  }
}

// ---------------------------------------------------------------- statements

bool peek_mod_path_then_bang(Cursor c, Cursor* bang) {
  // Only looks ahead with its own cursor and does not move a stream. For `std::println!` it passes
  // two segments and leaves `*bang` at the `!`. The pointer is written only once a complete path
  // has been read, so callers should use it only when the result is true.
  if (c.is_op("::")) c = c.advance(2);
  bool any = false;
  for (;;) {
    if (!(peek::ident(c) || c.is_ident("super") || c.is_ident("self") || c.is_ident("Self") || c.is_ident("crate")))
      break;
    c = c.next();
    any = true;
    if (!c.is_op("::")) break;
    c = c.advance(2);
    any = false;  // a segment must follow
  }
  if (!any) return false;
  *bang = c;
  return c.is_punct('!');
}

bool peek_item(Cursor c, bool is_item_macro) {
  Cursor c1 = c.next(), c2 = c1.next();
  ExprWord w = expr_word(c), w1 = expr_word(c1), w2 = expr_word(c2);
  // `crate` followed by `::` begins a path expression such as `crate::f()`, not an item.
  if (w == ExprWord::Pub || (w == ExprWord::Crate && !c1.is_op("::")) || w == ExprWord::Extern || w == ExprWord::Use)
    return true;
  // An item has a name or `mut` after `static`; anything else, such as `static move ||`, is a
  // closure.
  if (w == ExprWord::Static && (w1 == ExprWord::Mut || peek::ident(c1))) return true;
  // `const N: u8 = 1;` and `const fn` are items. The excluded forms are const blocks and const
  // closures, which are expressions.
  if (w == ExprWord::Const &&
      !(c1.is_group(Delimiter::Brace) || w1 == ExprWord::Static ||
        (w1 == ExprWord::Async && !(w2 == ExprWord::Unsafe || w2 == ExprWord::Extern || w2 == ExprWord::Fn)) ||
        w1 == ExprWord::Move || c1.is_punct('|')))
    return true;
  if (w == ExprWord::Unsafe && !c1.is_group(Delimiter::Brace)) return true;
  if (w == ExprWord::Async && (w1 == ExprWord::Unsafe || w1 == ExprWord::Extern || w1 == ExprWord::Fn)) return true;
  if (w == ExprWord::Fn || w == ExprWord::Mod || w == ExprWord::Type || w == ExprWord::Struct || w == ExprWord::Enum ||
      w == ExprWord::Trait || w == ExprWord::Impl || w == ExprWord::Macro)
    return true;
  // `union` is reserved only in this position, so a variable of that name can still start an
  // expression.
  if (w == ExprWord::Union && peek::ident(c1)) return true;
  if (w == ExprWord::Auto && w1 == ExprWord::Trait) return true;
  if (w == ExprWord::Default && (w1 == ExprWord::Unsafe || w1 == ExprWord::Impl)) return true;
  return is_item_macro;
}

// Items inside a block are opaque to the macros: they are skipped as token
// trees up to their end. `const`, `static`, `type` and `use` items end at
// their `;` (their values may hold braces); the others at a `;` or at the
// brace group of their body.
void skip_item(ParseStream& in) {
  // This cursor only walks over visibility and qualifiers to find the word that decides how the
  // item ends. The actual skip starts again from the stream's own cursor.
  Cursor k = in.cursor();
  ExprWord w;
  for (;;) {
    w = expr_word(k);
    if (w == ExprWord::Pub) {
      k = k.next();
      if (k.is_group(Delimiter::Parenthesis)) k = k.next();
    } else if (w == ExprWord::Default || w == ExprWord::Unsafe || w == ExprWord::Async || w == ExprWord::Auto) {
      k = k.next();
    } else if (w == ExprWord::Extern && k.next().is_literal()) {
      k = k.advance(2);
    } else {
      break;
    }
  }
  // In `const A: P = P { x: 1 };` the brace group belongs to the value, so the skip goes on to the
  // `;`. A `const fn` has a body and ends at its braces.
  bool semi_only = w == ExprWord::Static || w == ExprWord::Type || w == ExprWord::Use;
  if (w == ExprWord::Const) {
    ExprWord next = expr_word(k.next());
    semi_only =
        !(next == ExprWord::Fn || next == ExprWord::Unsafe || next == ExprWord::Async || next == ExprWord::Extern);
  }
  Cursor c = in.cursor();
  // Whole groups are stepped over at once, so a `;` inside one does not end the item. An item with
  // neither ending runs to the end of the block.
  while (!c.eof()) {
    bool last = c.is_punct(';') || (!semi_only && c.is_group(Delimiter::Brace));
    c = c.next();
    if (last) break;
  }
  in.set_cursor(c);
}

void parse_local(ParseStream& in) {
  in.parse_keyword("let");
  detail::parse_pat_single(in);
  if (in.peek_punct(":")) {
    in.parse_punct(":");
    parse_type(in);
  }
  if (eat_punct(in, "=")) {
    Cursor begin = in.cursor();
    ambiguous_expr(in, true);
    // Rust does not allow `else` right after an initializer that ends in `}`. In that case the
    // `else` is not consumed, and the `;` demanded below reports the error. The position test
    // makes sure that there is a previous token to look at.
    bool trailing_brace = in.cursor().pos() > begin.pos() && [&] {
      const Token& t = in.cursor().stream()[in.cursor().pos() - 1];
      return t.kind == TokenKind::Close && t.delimiter() == Delimiter::Brace;
    }();
    if (!trailing_brace && eat_keyword(in, "else")) parse_braced(in, false);
  }
  in.parse_punct(";");
}

// One statement; returns whether a `;` must separate it from the next one.
bool parse_stmt(ParseStream& in) {
  parse_outer_attributes(in);

  Cursor bang;
  bool is_item_macro = false;
  if (peek_mod_path_then_bang(in.cursor(), &bang)) {
    Cursor b1 = bang.next(), b2 = b1.next();
    // A name after the `!`, as in `macro_rules! m { .. }`, makes this an item, which peek_item
    // then accepts through the flag.
    if (peek::ident(b1) || b1.is_ident("try")) {
      is_item_macro = true;
    } else if (b1.is_group(Delimiter::Brace) && !((b2.is_punct('.') && !b2.is_op("..")) || b2.is_punct('?'))) {
      // A brace macro in statement position is a statement of its own.
      in.set_cursor(b1.next());
      eat_punct(in, ";");
      return false;
    }
  }

  if (in.peek_keyword("let") && !in.peek_group(Delimiter::None)) {
    parse_local(in);
    return false;
  }
  if (peek_item(in.cursor(), is_item_macro)) {
    skip_item(in);
    return false;
  }
  Node e = earlier_boundary_expr(in);
  // A written `;` settles the question; otherwise the kind of expression decides whether the next
  // statement may follow directly.
  if (eat_punct(in, ";")) return false;
  return requires_semi_to_be_stmt(e);
}

void parse_block_content(ParseStream& content) {
  for (;;) {
    // Stray semicolons are empty statements and may be repeated freely.
    while (eat_punct(content, ";")) {
    }
    if (content.is_empty()) break;
    bool requires_semi = parse_stmt(content);
    // The last expression needs no `;`, since it is the value of the block. In `{ a b }` content
    // remains after `a`, and the error is raised in front of `b`.
    if (content.is_empty()) break;
    if (requires_semi) throw content.error("unexpected token, expected `;`");
  }
}

void parse_braced(ParseStream& in, bool inner_attrs) {
  DepthGuard guard(in);
  ParseStream content = in.parse_group(Delimiter::Brace);
  if (inner_attrs) {
    // Parsed only to check the syntax and move the cursor; the attributes themselves stay in the
    // token range.
    Vec<Attribute> attrs;
    parse_inner_attributes(content, attrs);
  }
  parse_block_content(content);
}

// ------------------------------------------------------------------- atoms

Node rest_of_path_or_macro_or_struct(bool qself, ParseStream& in, bool allow_struct);

Node expr_group(ParseStream& in, bool allow_struct) {
  Node inner;
  {
    ParseStream content = in.parse_group(Delimiter::None);
    inner = ambiguous_expr(content, true);
  }
  if (inner.kind == ExprKind::Path && !inner.attrs) {
    // `$path::rest`, `$path!(..)` and `$path { .. }` continue the path.
    Path& path = PathCell::latest();
    // Counts the segments that came from the group, to see later whether anything outside extended
    // them. With `$p` standing for `a::B`, `$p::new` goes from 2 to 3 segments and becomes a Path,
    // whereas `$p` alone stays at 2 and becomes a Group.
    size_t grouped = path.segments.size();
    parse_path_rest(in, path, PathStyle::Expr);
    Node extended = rest_of_path_or_macro_or_struct(inner.qself, in, allow_struct);
    if (!(extended.kind == ExprKind::Path && path.segments.size() == grouped)) return extended;
  }
  Node g = node(ExprKind::Group);
  // Nested groups hand the innermost kind outward, so `peeled` is never Group itself.
  g.peeled = inner.kind == ExprKind::Group ? inner.peeled : inner.kind;
  if (g.peeled == ExprKind::Lit && !inner.attrs) g.lit = inner.lit;
  return g;
}

void struct_body(ParseStream& in) {
  ParseStream content = in.parse_group(Delimiter::Brace);
  while (!content.is_empty()) {
    // `..base` has to be the last entry, and a bare `..` without a base is accepted too.
    if (content.peek_punct("..")) {
      skip_op(content, "..");
      if (!content.is_empty()) ambiguous_expr(content, true);
      return;
    }
    parse_outer_attributes(content);
    bool named = detail::parse_member(content);
    // The shorthand `S { x }` works only for a name; a tuple index must be followed by `:` and a
    // value.
    if (content.peek_punct(":") || !named) {
      content.parse_punct(":");
      ambiguous_expr(content, true);
    }
    if (content.is_empty()) break;
    content.parse_punct(",");
  }
}

// `!` and a delimited group, the body left unparsed.
void macro_body(ParseStream& in) {
  in.parse_punct("!");
  Cursor g = in.cursor();
  if (!g.is_group() || g.token().delimiter() == Delimiter::None) throw in.error("expected delimiter");
  in.set_cursor(g.next_tree());
}

// The path is PathCell::latest().
Node rest_of_path_or_macro_or_struct(bool qself, ParseStream& in, bool allow_struct) {
  // `a != b` is a comparison, not a macro call, and only a plain path without generic arguments
  // can name a macro.
  if (!qself && in.peek_punct("!") && !in.peek_punct("!=") && PathCell::latest().is_mod_style()) {
    Node n = node(ExprKind::Macro);
    // Read before macro_body moves the cursor past the group; requires_semi_to_be_stmt needs it
    // later.
    n.mac = in.cursor().next().is_group() ? in.cursor().next().token().delimiter() : Delimiter::None;
    macro_body(in);
    return n;
  }
  if (allow_struct && in.peek_group(Delimiter::Brace)) {
    struct_body(in);
    return node(ExprKind::Struct);
  }
  // The only result for which the path in the cell still describes the whole expression.
  Node n = node(ExprKind::Path);
  n.qself = qself;
  return n;
}

Node path_or_macro_or_struct(ParseStream& in, bool allow_struct) {
  auto qpath = parse_qpath(in, PathStyle::Expr);
  // Stored only after parse_qpath has returned, so whatever was parsed inside the path cannot
  // overwrite it.
  PathCell::latest() = std::move(qpath.second);
  return rest_of_path_or_macro_or_struct(qpath.first.has_value(), in, allow_struct);
}

Node paren_or_tuple(ParseStream& in) {
  ParseStream content = in.parse_group(Delimiter::Parenthesis);
  // `()` is a tuple, `(a)` a parenthesized expression and `(a,)` a tuple again: the comma after
  // the first element makes the difference.
  if (content.is_empty()) return node(ExprKind::Tuple);
  ambiguous_expr(content, true);
  if (content.is_empty()) return node(ExprKind::Paren);
  while (!content.is_empty()) {
    content.parse_punct(",");
    if (content.is_empty()) break;
    ambiguous_expr(content, true);
  }
  return node(ExprKind::Tuple);
}

Node array_or_repeat(ParseStream& in) {
  ParseStream content = in.parse_group(Delimiter::Bracket);
  if (content.is_empty()) return node(ExprKind::Array);
  ambiguous_expr(content, true);
  // What follows the first element tells the forms apart: `[a]` and `[a, b]` are arrays, `[a; n]`
  // is a repeat expression.
  if (content.is_empty() || content.peek_punct(",")) {
    while (!content.is_empty()) {
      content.parse_punct(",");
      if (content.is_empty()) break;
      ambiguous_expr(content, true);
    }
    return node(ExprKind::Array);
  }
  if (eat_punct(content, ";")) {
    ambiguous_expr(content, true);
    return node(ExprKind::Repeat);
  }
  throw content.error("expected `,` or `;`");
}

void closure_arg(ParseStream& in) {
  parse_outer_attributes(in);
  // A single pattern, without alternatives at the top level: an or-pattern would take the `|` that
  // closes the parameter list.
  detail::parse_pat_single(in);
  if (in.peek_punct(":")) {
    in.parse_punct(":");
    parse_type(in);
  }
}

Node expr_closure(ParseStream& in, bool allow_struct) {
  parse_bound_lifetimes(in);
  eat_keyword(in, "const");
  eat_keyword(in, "static");
  eat_keyword(in, "async");
  eat_keyword(in, "move");
  // The bars are read one at a time, so `||` needs no special case: the second bar ends the loop
  // at once as an empty list.
  in.parse_punct("|");
  for (;;) {
    if (in.peek_punct("|")) break;
    closure_arg(in);
    if (in.peek_punct("|")) break;
    in.parse_punct(",");
  }
  in.parse_punct("|");
  if (eat_punct(in, "->")) {
    parse_type(in);
    // After a return type the body must be a block; otherwise it can be any expression, still
    // under the caller's struct rule.
    parse_braced(in, false);
  } else {
    ambiguous_expr(in, allow_struct);
  }
  return node(ExprKind::Closure);
}

Node expr_if(ParseStream& in) {
  // An `else if` chain goes round this loop instead of recursing, so its length does not deepen
  // the stack.
  for (;;) {
    in.parse_keyword("if");
    ambiguous_expr(in, false);
    parse_braced(in, false);
    if (!eat_keyword(in, "else")) break;
    Lookahead la(in);
    if (la.peek_keyword("if")) continue;
    if (la.peek_group(Delimiter::Brace)) {
      parse_braced(in, false);
      break;
    }
    throw la.error();
  }
  return node(ExprKind::If);
}

Node expr_while(ParseStream& in) {
  in.parse_keyword("while");
  ambiguous_expr(in, false);
  parse_braced(in, true);
  return node(ExprKind::While);
}

Node expr_for(ParseStream& in) {
  in.parse_keyword("for");
  detail::parse_pat_or(in);
  in.parse_keyword("in");
  ambiguous_expr(in, false);
  parse_braced(in, true);
  return node(ExprKind::ForLoop);
}

Node expr_loop(ParseStream& in) {
  in.parse_keyword("loop");
  parse_braced(in, true);
  return node(ExprKind::Loop);
}

void match_arm(ParseStream& in) {
  parse_outer_attributes(in);
  detail::parse_pat_or(in);
  // A guard is ended by `=>` and not by a brace, so struct literals are allowed, unlike in the
  // condition of an `if`.
  if (eat_keyword(in, "if")) ambiguous_expr(in, true);
  in.parse_punct("=>");
  // A block-like body ends at its brace, so `A => {} B => ..` needs no comma. Other bodies need
  // one unless they belong to the last arm.
  Node body = earlier_boundary_expr(in);
  if (requires_comma_to_be_match_arm(body) && !in.is_empty()) {
    in.parse_punct(",");
  } else {
    eat_punct(in, ",");
  }
}

Node expr_match(ParseStream& in) {
  // The arms are read here without parse_braced, so this rule holds its own guard.
  DepthGuard guard(in);
  in.parse_keyword("match");
  ambiguous_expr(in, false);
  ParseStream content = in.parse_group(Delimiter::Brace);
  Vec<Attribute> attrs;
  parse_inner_attributes(content, attrs);
  while (!content.is_empty()) match_arm(content);
  return node(ExprKind::Match);
}

Node block_expr(ParseStream& in, ExprKind kind, std::string_view keyword, bool inner_attrs) {
  // An empty keyword stands for a plain block.
  if (!keyword.empty()) in.parse_keyword(keyword);
  parse_braced(in, inner_attrs);
  return node(kind);
}

Node expr_async(ParseStream& in) {
  in.parse_keyword("async");
  eat_keyword(in, "move");
  parse_braced(in, false);
  return node(ExprKind::Async);
}

Node atom_labeled(ParseStream& in) {
  in.parse_lifetime();
  in.parse_punct(":");
  if (in.peek_keyword("while")) return expr_while(in);
  if (in.peek_keyword("for")) return expr_for(in);
  if (in.peek_keyword("loop")) return expr_loop(in);
  if (in.peek_group(Delimiter::Brace)) return block_expr(in, ExprKind::Block, {}, true);
  throw in.error("expected loop or block expression");
}

Node expr_break(ParseStream& in, bool allow_struct) {
  in.parse_keyword("break");
  // A lifetime takes two tokens, the apostrophe and the name, so the colon of a label is looked
  // for after both.
  if (in.peek_lifetime() && in.cursor().advance(2).is_punct(':')) {
    // `break 'a: loop {}` needs parentheses around the labeled loop.
    Span start = in.cursor().span();
    ambiguous_expr(in, true);
    throw Error(start, last_span(in.cursor()), "parentheses required");
  }
  if (in.peek_lifetime()) in.parse_lifetime();
  // Where struct literals are excluded, a brace after `break` is the body of the enclosing
  // construct and not the value.
  if (can_begin_expr(in) && (allow_struct || !in.peek_group(Delimiter::Brace))) ambiguous_expr(in, allow_struct);
  return node(ExprKind::Break);
}

Node expr_let(ParseStream& in, bool allow_struct) {
  in.parse_keyword("let");
  detail::parse_pat_or(in);
  in.parse_punct("=");
  Node scrutinee = unary_expr(in, allow_struct);
  // The base stops the scrutinee before `&&` and `||`, which bind weaker than comparisons. In `if
  // let Some(x) = a && b` the scrutinee is `a`, and the caller's operator loop continues with `&&
  // b`, which is how let chains come about.
  parse_binops(in, std::move(scrutinee), allow_struct, Prec::Compare);
  return node(ExprKind::Let);
}

Node expr_range(ParseStream& in, bool allow_struct);

Node atom_expr(ParseStream& in, bool allow_struct) {
  // Chooses the rule from at most three tokens of lookahead. The order of the tests matters, as
  // several words start more than one form: `async move {` is tried before the closures, and
  // `const {` is kept out of the closure test so that it reaches the block rule further down.
  Cursor c = in.cursor();
  Cursor c1 = c.next();
  Cursor c2 = c1.next();
  ExprWord w = expr_word(c);

  if (c.is_group(Delimiter::None)) return expr_group(in, allow_struct);
  if (is_lit_token(c)) {
    in.set_cursor(c1);
    Node n = node(ExprKind::Lit);
    n.lit = c;
    return n;
  }
  if (w == ExprWord::Async && (c1.is_group(Delimiter::Brace) || (c1.is_ident("move") && c2.is_group(Delimiter::Brace))))
    return expr_async(in);
  if (w == ExprWord::Try && c1.is_group(Delimiter::Brace)) return block_expr(in, ExprKind::TryBlock, "try", false);
  if (c.is_punct('|') || w == ExprWord::Move ||
      (w == ExprWord::For && c1.is_punct('<') && (c2.is_lifetime() || c2.is_punct('>'))) ||
      (w == ExprWord::Const && !c1.is_group(Delimiter::Brace)) || w == ExprWord::Static ||
      (w == ExprWord::Async && (c1.is_punct('|') || c1.is_ident("move"))))
    return expr_closure(in, allow_struct);
  if (w == ExprWord::Builtin && c1.is_punct('#')) {
    in.set_cursor(c2);
    in.parse_ident();
    in.parse_group(Delimiter::Parenthesis).skip_rest();
    return node(ExprKind::Verbatim);
  }
  if (peek::ident(c) || c.is_op("::") || c.is_punct('<') || w == ExprWord::SelfValue || w == ExprWord::SelfType ||
      w == ExprWord::Super || w == ExprWord::Crate || (w == ExprWord::Try && (c1.is_punct('!') || c1.is_op("::"))))
    return path_or_macro_or_struct(in, allow_struct);
  if (c.is_group(Delimiter::Parenthesis)) return paren_or_tuple(in);
  if (w == ExprWord::Break) return expr_break(in, allow_struct);
  if (w == ExprWord::Continue) {
    in.set_cursor(c1);
    if (in.peek_lifetime()) in.parse_lifetime();
    return node(ExprKind::Continue);
  }
  if (w == ExprWord::Return) {
    in.set_cursor(c1);
    // Passes the flag on, so that `if return { .. }` keeps its brace for the body.
    if (can_begin_expr(in)) ambiguous_expr(in, allow_struct);
    return node(ExprKind::Return);
  }
  if (w == ExprWord::Become) {
    in.set_cursor(c1);
    ambiguous_expr(in, true);
    return node(ExprKind::Verbatim);
  }
  if (c.is_group(Delimiter::Bracket)) return array_or_repeat(in);
  if (w == ExprWord::Let) return expr_let(in, allow_struct);
  if (w == ExprWord::If) return expr_if(in);
  if (w == ExprWord::While) return expr_while(in);
  if (w == ExprWord::For) return expr_for(in);
  if (w == ExprWord::Loop) return expr_loop(in);
  if (w == ExprWord::Match) return expr_match(in);
  if (w == ExprWord::Yield) {
    in.set_cursor(c1);
    if (can_begin_expr(in)) ambiguous_expr(in, true);
    return node(ExprKind::Yield);
  }
  if (w == ExprWord::Unsafe) return block_expr(in, ExprKind::Unsafe, "unsafe", true);
  if (w == ExprWord::Const) return block_expr(in, ExprKind::Const, "const", true);
  if (c.is_group(Delimiter::Brace)) return block_expr(in, ExprKind::Block, {}, true);
  if (w == ExprWord::Underscore) {
    in.set_cursor(c1);
    return node(ExprKind::Infer);
  }
  if (c.is_lifetime()) return atom_labeled(in);
  if (c.is_op("..")) return expr_range(in, allow_struct);
  throw in.error("expected an expression");
}

// `a.0.1` reaches the parser as `a`, `.`, `0.1`: each part of the float is
// one tuple index. Returns false when the float ends with a dot (`a.0.`), so
// that a member must follow.
bool multi_index(Cursor flt) {
  std::string_view text = flt.text();
  // For `0.1` the loop checks `0` and `1` and returns true. For `0.` the dot is cut off, `0` is
  // checked and the result is false. A form like `1e3` is one part that is no integer and is
  // refused.
  bool trailing_dot = !text.empty() && text.back() == '.';
  if (trailing_dot) text.remove_suffix(1);
  size_t start = 0;
  for (;;) {
    size_t dot = text.find('.', start);
    std::string_view part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (part.empty() || part[0] < '0' || part[0] > '9' || literal_kind(part) != LiteralKind::Int)
      throw Error(flt.span(), "expected integer literal");
    if (!literal_suffix(part).empty()) throw Error(flt.span(), "expected unsuffixed integer");
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return !trailing_dot;
}

void trailer_helper(ParseStream& in, Node& e) {
  // Each round takes one suffix and replaces the node, so `a.b(c)[0]?` ends up as Try. Range nodes
  // take neither `.` nor `?`.
  for (;;) {
    if (in.peek_group(Delimiter::Parenthesis)) {
      ParseStream content = in.parse_group(Delimiter::Parenthesis);
      parse_terminated_exprs(content);
      e = node(ExprKind::Call);
    } else if (in.peek_punct(".") && !in.peek_punct("..") && e.kind != ExprKind::Range) {
      skip_op(in, ".");
      Cursor c = in.cursor();
      if (c.is_literal() && literal_kind(c.text()) == LiteralKind::Float) {
        in.set_cursor(c.next());
        e = node(ExprKind::Field);
        // Falls through when the float ended in a dot: that dot is already consumed, and the
        // member after it is read next.
        if (multi_index(c)) continue;
      }
      // Tested before the member, since `await` is a keyword and not an ordinary name.
      if (eat_keyword(in, "await")) {
        e = node(ExprKind::Await);
        continue;
      }
      bool named = detail::parse_member(in);
      bool turbofish = named && in.peek_punct("::");
      if (turbofish) parse_angle_bracketed(in);
      // After a turbofish the parentheses are required. A tuple index followed by parentheses, as
      // in `a.0(x)`, becomes a field here and a call in the next round.
      if (named && (turbofish || in.peek_group(Delimiter::Parenthesis))) {
        ParseStream content = in.parse_group(Delimiter::Parenthesis);
        parse_terminated_exprs(content);
        e = node(ExprKind::MethodCall);
        continue;
      }
      e = node(ExprKind::Field);
    } else if (in.peek_group(Delimiter::Bracket)) {
      ParseStream content = in.parse_group(Delimiter::Bracket);
      ambiguous_expr(content, true);
      e = node(ExprKind::Index);
    } else if (in.peek_punct("?") && e.kind != ExprKind::Range) {
      skip_op(in, "?");
      e = node(ExprKind::Try);
    } else {
      break;
    }
  }
}

Node trailer_expr(bool attrs, ParseStream& in, bool allow_struct) {
  Node e = atom_expr(in, allow_struct);
  trailer_helper(in, e);
  // Set after the suffixes, because trailer_helper replaces the node and would lose the flag.
  if (attrs) e.attrs = true;
  return e;
}

Node unary_expr(ParseStream& in, bool allow_struct) {
  DepthGuard guard(in);
  bool attrs = parse_expr_attrs(in);
  // Has to come before the operator tests: an operator inside an invisible group belongs to that
  // group and is no prefix here.
  if (in.peek_group(Delimiter::None)) return trailer_expr(attrs, in, allow_struct);
  if (in.peek_punct("&")) {
    skip_op(in, "&");
    Cursor c = in.cursor();
    // `raw` counts as part of the operator only before `mut` or `const`; otherwise `&raw` is a
    // reference to a variable of that name.
    bool raw = c.is_ident("raw") && (c.next().is_ident("mut") || c.next().is_ident("const"));
    if (raw) in.set_cursor(c.next());
    bool mut = eat_keyword(in, "mut");
    if (raw && !mut) in.parse_keyword("const");
    // The operand includes its suffixes, so `&a.b` refers to `a.b`. For `&&a` one `&` is taken per
    // call.
    unary_expr(in, allow_struct);
    Node n = node(raw ? ExprKind::RawAddr : ExprKind::Reference);
    n.attrs = attrs;
    return n;
  }
  if (in.peek_punct("*") || in.peek_punct("!") || in.peek_punct("-")) {
    in.set_cursor(in.cursor().next());
    unary_expr(in, allow_struct);
    Node n = node(ExprKind::Unary);
    n.attrs = attrs;
    return n;
  }
  return trailer_expr(attrs, in, allow_struct);
}

// --------------------------------------------------------------- operators

struct Limits {
  bool closed = false;
};

Limits parse_range_limits(ParseStream& in) {
  if (in.peek_punct("..=")) {
    skip_op(in, "..=");
    return Limits{true};
  }
  if (in.peek_punct("..") && !in.peek_punct("...")) {
    skip_op(in, "..");
    return Limits{false};
  }
  // `...` is no range operator in an expression.
  Lookahead la(in);
  // The result is ignored: the peeks only record `..` and `..=` as the expected tokens named in
  // the error.
  if (la.peek_punct("..")) la.peek_punct("..=");
  throw la.error();
}

Node parse_binop_rhs(ParseStream& in, bool allow_struct, Prec prec);

// `a..` has no end when what follows cannot start an expression.
bool range_end_absent(const ParseStream& in, bool allow_struct) {
  // In `for i in 0.. { }` the brace opens the loop body, so with struct literals excluded the
  // range ends before it.
  if (in.is_empty() || (in.peek_punct(".") && !in.peek_punct("..")) ||
      (!allow_struct && in.peek_group(Delimiter::Brace)) || in.peek_keyword("as"))
    return true;
  static constexpr std::string_view kNoStart[] = {",", ";", "?", "=>", "=", "+", "/", "%", "^", ">",
                                                  "<=", "!=", "-=", "*=", "&=", "|=", "<<="};
  for (std::string_view op : kNoStart) {
    if (in.peek_punct(op)) return true;
  }
  return false;
}

void parse_range_end(ParseStream& in, Limits limits, bool allow_struct) {
  // Only `..` may lack an end; for `..=` the operand is always read, and a missing one is an
  // error.
  if (!limits.closed && range_end_absent(in, allow_struct)) return;
  // The end takes all operators that bind tighter than a range: `a..b + 1` ends at `b + 1`.
  parse_binop_rhs(in, allow_struct, Prec::Range);
}

Node expr_range(ParseStream& in, bool allow_struct) {
  Limits limits = parse_range_limits(in);
  parse_range_end(in, limits, allow_struct);
  return node(ExprKind::Range);
}

void check_cast(const ParseStream& in) {
  Cursor c = in.cursor();
  const char* what = nullptr;
  if (in.peek_punct(".") && !in.peek_punct("..")) {
    // The outcome is an error either way; the lookahead only picks the wording.
    Cursor c1 = c.next(), c2 = c1.next();
    if (c1.is_ident("await"))
      what = "`.await`";
    else if (peek::ident(c1) && (c2.is_group(Delimiter::Parenthesis) || c2.is_op("::")))
      what = "a method call";
    else
      what = "a field access";
  } else if (in.peek_punct("?")) {
    what = "`?`";
  } else if (in.peek_group(Delimiter::Bracket)) {
    what = "indexing";
  } else if (in.peek_group(Delimiter::Parenthesis)) {
    what = "a function call";
  } else {
    return;
  }
  throw in.error(std::string("casts cannot be followed by ") + what);
}

Node parse_binops(ParseStream& in, Node lhs, bool allow_struct, Prec base) {
  for (;;) {
    // A range is never the left operand of another operator.
    if (lhs.kind == ExprKind::Range) break;
    if (const BinOp* op = peek_binop(in)) {
      // An operator weaker than `base` stays unread for the caller. In `a * b + c` the right side
      // of `*` is just `b`, and the `+` is left to the loop that holds the complete product.
      if (op->prec < base) break;
      // Catches `a < b < c`. With parentheses, as in `(a < b) == c`, the left node is Paren and
      // passes.
      if (op->prec == Prec::Compare && lhs.kind == ExprKind::Binary && lhs.binop == Prec::Compare)
        throw in.error("comparison operators cannot be chained");
      skip_op(in, op->text);
      parse_binop_rhs(in, allow_struct, op->prec);
      lhs = node(ExprKind::Binary);
      lhs.binop = op->prec;
    } else if (Prec::Assign >= base && in.peek_punct("=") && !in.peek_punct("=>")) {
      skip_op(in, "=");
      parse_binop_rhs(in, allow_struct, Prec::Assign);
      lhs = node(ExprKind::Assign);
    } else if (Prec::Range >= base && in.peek_punct("..")) {
      Limits limits = parse_range_limits(in);
      parse_range_end(in, limits, allow_struct);
      lhs = node(ExprKind::Range);
    } else if (Prec::Cast >= base && in.peek_keyword("as")) {
      in.parse_keyword("as");
      // Without `+` in the type, `x as u8 + 1` is an addition and not a type with a further bound.
      parse_type_no_plus(in, false);
      check_cast(in);
      lhs = node(ExprKind::Cast);
    } else {
      break;
    }
  }
  return lhs;
}

Node parse_binop_rhs(ParseStream& in, bool allow_struct, Prec prec) {
  DepthGuard guard(in);
  Node rhs = unary_expr(in, allow_struct);
  for (;;) {
    Prec next = peek_precedence(in);
    // Equal strength stops here, which makes operators group to the left: `a - b - c` reads `b`
    // and returns to parse_binops. Assignment is the exception, so `a = b = c` takes `b = c` as
    // its right side.
    if (next > prec || (next == prec && prec == Prec::Assign)) {
      Cursor before = in.cursor();
      rhs = parse_binops(in, std::move(rhs), allow_struct, next);
      // Grammar rules apart from precedence (no range as a left operand)
      // can leave the operator where it is.
      if (before == in.cursor()) break;
    } else {
      break;
    }
  }
  return rhs;
}

Node ambiguous_expr(ParseStream& in, bool allow_struct) {
  Node lhs = unary_expr(in, allow_struct);
  return parse_binops(in, std::move(lhs), allow_struct, Prec::Jump);
}

// A statement expression or a match arm body: a block-like expression there
// ends the expression (`{} - 1` is two statements).
Node earlier_boundary_expr(ParseStream& in) {
  // Reads the statement forms directly instead of going through unary_expr, which would attach a
  // following `(` or `[` as a call or an index. Only `.` and `?` can still continue a block-like
  // expression.
  DepthGuard guard(in);
  bool attrs = parse_expr_attrs(in);
  Cursor c = in.cursor();
  Cursor c1 = c.next();
  Cursor c2 = c1.next();
  ExprWord w = expr_word(c);
  Node e;
  if (c.is_group(Delimiter::None)) {
    e = expr_group(in, true);
    // A group around a block-like expression takes no suffixes yet; it goes through the same test
    // as a written block below.
    if (continue_parsing_early(e)) trailer_helper(in, e);
  } else if (w == ExprWord::If) {
    e = expr_if(in);
  } else if (w == ExprWord::While) {
    e = expr_while(in);
  } else if (w == ExprWord::For && !(c1.is_punct('<') && (c2.is_lifetime() || c2.is_punct('>')))) {
    e = expr_for(in);
  } else if (w == ExprWord::Loop) {
    e = expr_loop(in);
  } else if (w == ExprWord::Match) {
    e = expr_match(in);
  } else if (w == ExprWord::Try && c1.is_group(Delimiter::Brace)) {
    e = block_expr(in, ExprKind::TryBlock, "try", false);
  } else if (w == ExprWord::Unsafe) {
    e = block_expr(in, ExprKind::Unsafe, "unsafe", true);
  } else if (w == ExprWord::Const && c1.is_group(Delimiter::Brace)) {
    e = block_expr(in, ExprKind::Const, "const", true);
  } else if (c.is_group(Delimiter::Brace)) {
    e = block_expr(in, ExprKind::Block, {}, true);
  } else if (c.is_lifetime()) {
    e = atom_labeled(in);
  } else {
    e = unary_expr(in, true);
  }
  if (attrs) e.attrs = true;
  if (continue_parsing_early(e)) return parse_binops(in, std::move(e), true, Prec::Jump);
  // A method call, field or `?` on a block-like statement continues it:
  // `match x { .. }?;`, `unsafe { .. }.len()`.
  if ((in.peek_punct(".") && !in.peek_punct("..")) || in.peek_punct("?")) {
    trailer_helper(in, e);
    return parse_binops(in, std::move(e), true, Prec::Jump);
  }
  return e;
}

Expr finish(const Node& n, Cursor begin, Cursor end) {
  Expr e;
  e.kind = n.kind;
  // The end goes through tokens_end so that the copied range contains the closing tokens of
  // invisible groups the parse has entered.
  e.tokens.append(begin.stream(), begin.pos(), detail::tokens_end(end));
  if (!n.lit.eof()) e.lit = Literal{std::string(n.lit.text()), n.lit.span()};
  // Moves the path out of the cell, so it must run once, while the cell of this parse is still
  // open and before anything else is parsed.
  if (n.kind == ExprKind::Path && !n.qself)
    e.path = Shared<const Path>(new Path(std::move(PathCell::latest())));
  return e;
}

}  // namespace

namespace detail {

void parse_const_block(ParseStream& input) {
  PathCell cell;
  input.parse_keyword("const");
  parse_braced(input, true);
}

uint32_t tokens_end(Cursor end) {
  // Extends the end of a range over closing tokens directly behind the cursor, so that groups
  // opened within the range are closed in it. With an invisible open at 0, a literal at 1 and the
  // close at 2, a cursor at 2 gives 3.
  const TokenStream& ts = end.stream();
  uint32_t p = end.pos();
  uint32_t last = p;
  while (p < end.end()) {
    const Token& t = ts[p];
    if (t.kind == TokenKind::Close) {
      last = ++p;
      continue;
    }
    if (t.kind != TokenKind::Open || t.delimiter() != Delimiter::None) break;
    // An invisible group that holds nothing but invisible groups may be stepped over. `last` moves
    // only when a closing token follows, so empty groups behind a finished expression are not
    // added to it.
    for (uint32_t i = p + 1; i < t.a; ++i)
      if ((ts[i].kind != TokenKind::Open && ts[i].kind != TokenKind::Close) || ts[i].delimiter() != Delimiter::None)
        return last;
    // `t.a` is the position of the matching close, so this continues just behind the group.
    p = t.a + 1;
  }
  return last;
}

bool parse_member(ParseStream& input) {
  // Returns true for a name and false for a tuple index, which callers use to rule out shorthand
  // fields and method calls on an index. A suffixed index such as `0u8` is an error.
  if (input.peek_ident()) {
    input.parse_ident();
    return true;
  }
  Cursor c = input.cursor();
  if (c.is_literal() && literal_kind(c.text()) == LiteralKind::Int) {
    if (!literal_suffix(c.text()).empty()) throw Error(c.span(), "expected unsuffixed integer");
    input.set_cursor(c.next());
    return false;
  }
  throw input.error("expected identifier or integer");
}

}  // namespace detail

Expr parse_expr(ParseStream& input) {
  // Opened before the parse and kept until finish has taken the path out of it.
  PathCell cell;
  Cursor begin = input.cursor();
  Node n = ambiguous_expr(input, true);
  return finish(n, begin, input.cursor());
}

Expr parse_expr_no_struct(ParseStream& input) {
  PathCell cell;
  Cursor begin = input.cursor();
  // For places where a `{` after the expression starts something else; inside delimiters, struct
  // literals are still accepted.
  Node n = ambiguous_expr(input, false);
  return finish(n, begin, input.cursor());
}

void parse_block(ParseStream& input) {
  // No Expr is built here: the caller gets only the moved cursor, but the expressions inside still
  // need a cell for their paths.
  PathCell cell;
  parse_braced(input, true);
}

void to_tokens(const Expr& expr, TokenStream& out) { out.append(expr.tokens); }

}  // namespace zent::syntax
