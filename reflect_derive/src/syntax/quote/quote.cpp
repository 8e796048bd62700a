/*
 * Turns quote templates into tokens in two stages. Constructing a `Template` lexes its text and
 * compiles it to a flat list of ops; `fill` then runs that list against a set of values and
 * appends to an output stream. Both stages know an argument by its index in one list of names,
 * context values first, so values must be bound in the order of the names. Mistakes in a template
 * or in its arguments end in a panic.
 */
#include "syntax/quote/quote.hpp"

#include "macro_utils/panic.hpp"
#include "syntax/parse/error.hpp"
#include "syntax/quote/template_names.hpp"
#include "syntax/tokens/lexer.hpp"

namespace zent::syntax {

namespace {

// Counted with the compilers' atomic builtins, not <atomic>
// (docs/compile_cost.md).
uint64_t compiled_templates = 0;

// Stands for "not set yet" in token runs, name lookups and round counts.
constexpr uint32_t kNone = UINT32_MAX;

// Messages and numbers are built by these two rather than by chains of
// std::string operators and std::to_string, each of whose overloads the
// compiler would instantiate here.
std::string quote_text(std::initializer_list<std::string_view> parts) {
  size_t size = 0;
  for (std::string_view part : parts) size += part.size();
  std::string out;
  out.reserve(size);
  for (std::string_view part : parts) out.append(part.data(), part.size());
  return out;
}

std::string decimal(uint64_t value) {
  // Twenty digits hold the largest 64-bit value. Digits come out lowest first, so the buffer fills
  // from the back: 305 stores 5, 0, 3 and returns the last three characters. The loop runs at
  // least once, so 0 gives `0`.
  char digits[20];
  size_t begin = sizeof digits;
  do {
    digits[--begin] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return std::string(digits + begin, sizeof digits - begin);
}

}  // namespace

namespace detail {

// Relaxed order is enough for a bare count that no other data depends on.
uint64_t templates_compiled() { return __atomic_load_n(&compiled_templates, __ATOMIC_RELAXED); }

}  // namespace detail

Ident ident(std::string_view text, Span span) {
  if (!is_ident_text(text)) panic(quote_text({"`", text, "` is not a valid identifier"}));
  return Ident{std::string(text), span};
}

Literal str_lit(std::string_view value, Span span) { return Literal{string_literal(value), span}; }

// 3 becomes `3usize` here and a plain `3` in `unsuffixed`.
Literal usize_lit(uint64_t value, Span span) { return Literal{decimal(value).append("usize"), span}; }

Literal unsuffixed(uint64_t value, Span span) { return Literal{decimal(value), span}; }

// Fills the vectors of the template under construction. `bind_names` has to run before `compile`,
// because holes are looked up among the names as they are met.
class Template::Compiler {
 public:
  Compiler(Template& t, std::string_view text) : t_(t), text_(text) {}

  void bind_names(std::string_view context, std::string_view arguments) {
    bind(context, "context value");
    // Names below this index are context values, the rest arguments. It is set between the two
    // calls because the second one words its clash messages by it.
    t_.context_count_ = static_cast<uint32_t>(t_.names_.size());
    bind(arguments, "argument");
    // Counts both kinds together. `used_` and `seen` hold one bit per name, so the limit must not
    // exceed 64.
    if (t_.names_.size() > kMaxArguments) fail("too many arguments; split the template");
  }

  void compile() {
    try {
      t_.tokens_ = lex(text_);
    } catch (const Error& e) {
      fail(quote_text({"the text is no token stream (", e.message(), ")"}));
    }
    level(t_.tokens_.begin());
    // Starts after the context values: those may go unused, an argument may not.
    for (size_t i = t_.context_count_; i < t_.names_.size(); ++i)
      if (!(used_ >> i & 1)) fail(quote_text({"argument `", t_.names_[i], "` is not used"}));
  }

 private:
  [[noreturn]] void fail(std::string_view why) const { panic(quote_text({"quote template `", text_, "`: ", why})); }

  // Appends the names of a comma-separated list; `what` names its items.
  void bind(std::string_view list, std::string_view what) {
    template_names::ArgumentList items(list);
    for (std::string_view item; items.next(item);) {
      std::string_view name = template_names::argument_name(item);
      if (name.empty())
        fail(quote_text({what, " `", template_names::trim(item),
                         "` is not a plain name (holes name their arguments); bind it to a variable first"}));
      for (size_t i = 0; i < t_.names_.size(); ++i)
        if (t_.names_[i] == name)
          fail(quote_text({i < t_.context_count_ ? "argument `" : "two arguments are named `", name,
                           i < t_.context_count_ ? "` has the name of a context value" : "`"}));
      t_.names_.emplace_back(name);
    }
  }

  // The meaning of `a` and `b` depends on the kind. Tokens: a half-open range of token positions.
  // Group: the opening token and the op after the body. Hole: the index of the name. Repeat: the
  // index in `repeats_` and the op after the body.
  void push(OpKind kind, bool last_alone, uint32_t a, uint32_t b) { t_.ops_.push_back(Op{kind, last_alone, a, b}); }

  // Compiles the token trees of one level.
  void level(Cursor c) {
    // Start of the pending run. Neighbouring plain tokens share one op, so whatever produces
    // another op has to flush first to keep the output in order.
    uint32_t run = kNone;
    // Ends the current run of plain tokens before `end`; a punct that was
    // joined to a hole's `#` must not join what the hole writes.
    auto flush = [&](uint32_t end, bool before_hole) {
      if (run == kNone) return;
      bool last_alone = before_hole && t_.tokens_[end - 1].kind == TokenKind::Punct;
      push(OpKind::Tokens, last_alone, run, end);
      run = kNone;
    };
    while (!c.eof()) {
      // A `#` that starts none of the three forms below, such as the one in `#[inline]`, falls
      // through and is written as it stands.
      if (c.is_punct('#')) {
        Cursor n = c.next();
        if (n.is_ident()) {
          flush(c.pos(), true);
          hole(n.text());
          c = n.next();
          continue;
        }
        if (n.is_group(Delimiter::Parenthesis)) {
          flush(c.pos(), true);
          c = repetition(n);
          continue;
        }
        if (n.is_punct('#')) {  // `##`: the second one is written
          flush(c.pos(), false);
          // The run starts at the second `#` and the cursor moves past it, so `##x` writes `#x`
          // and makes no hole.
          run = n.pos();
          c = n.next();
          continue;
        }
      }
      if (c.is_group()) {
        flush(c.pos(), false);
        // An index, not a reference, since compiling the body appends to `ops_`. For `f(#x)` the
        // ops are Tokens, Group and Hole; the group is op 1 and its `b` is patched to 3.
        size_t op = t_.ops_.size();
        push(OpKind::Group, false, c.pos(), 0);
        level(c.inside());
        t_.ops_[op].b = static_cast<uint32_t>(t_.ops_.size());
        c = c.next();
        continue;
      }
      if (run == kNone) run = c.pos();
      c = c.next();
    }
    flush(c.pos(), false);
  }

  void hole(std::string_view name) {
    uint32_t index = kNone;
    for (uint32_t i = 0; i < t_.names_.size(); ++i)
      if (t_.names_[i] == name) index = i;
    if (index == kNone)
      fail(quote_text({"`#", name, t_.context_count_ ? "` names no argument or context value" : "` names no argument"}));
    used_ |= uint64_t{1} << index;
    uint16_t argument = static_cast<uint16_t>(index);
    // Repeated uses are recorded too; `repetition` takes the tail of this list as the holes of its
    // body.
    holes_.push_back(argument);
    push(OpKind::Hole, false, index, 0);
  }

  // `group` is the parenthesized body after `#`; returns the cursor after
  // the closing `*`.
  Cursor repetition(Cursor group) {
    Cursor c = group.next();
    uint32_t separator_begin = c.pos();
    // A `*` directly after the body closes the repetition and leaves the separator range empty, so
    // `*` cannot itself begin a separator.
    if (!c.is_punct('*')) {
      if (c.is_ident() || c.is_literal()) {
        c = c.next();
      } else if (!c.eof() && c.token().kind == TokenKind::Punct) {
        // A run of joined puncts, then the `*` (joined or not).
        while (true) {
          // For `#(#x)=>*` the cursor goes from `=` to `>` because they are joined, then to the
          // `*`, and the separator is the two tokens before it. A spaced `+ -*` stops at the `-`
          // and fails below.
          Cursor n = c.next();
          if (n.is_punct('*')) {
            c = n;
            break;
          }
          if (n.eof() || n.token().kind != TokenKind::Punct || c.token().spacing() != Spacing::Joint) {
            c = n;
            break;
          }
          c = n;
        }
      }
      if (!c.is_punct('*')) fail("a repetition `#(...)` must end in `*` or a separator and `*`");
    }
    uint32_t separator_end = c.pos();

    uint32_t index = static_cast<uint32_t>(t_.repeats_.size());
    // Entered before the body is compiled, so an outer repetition has a lower index than those
    // nested in it. They may make `repeats_` grow, which is why the reference `r` is taken only
    // after `level` returns.
    t_.repeats_.push_back(Repeat{separator_begin, separator_end, 0, 0});
    size_t op = t_.ops_.size();
    push(OpKind::Repeat, false, index, 0);
    size_t first_hole = holes_.size();
    level(group.inside());
    t_.ops_[op].b = static_cast<uint32_t>(t_.ops_.size());

    // The arguments of the holes inside, nested repetitions included, each
    // once, in the order they first appear.
    if (holes_.size() == first_hole) fail("a repetition `#(...)` uses no argument");
    Repeat& r = t_.repeats_[index];
    r.arguments_begin = static_cast<uint32_t>(t_.repeat_arguments_.size());
    uint64_t seen = 0;
    for (size_t h = first_hole; h < holes_.size(); ++h) {
      uint16_t argument = holes_[h];
      if (seen >> argument & 1) continue;
      seen |= uint64_t{1} << argument;
      t_.repeat_arguments_.push_back(argument);
    }
    r.arguments_end = static_cast<uint32_t>(t_.repeat_arguments_.size());
    return c.next();
  }

  Template& t_;
  std::string_view text_;
  // One bit per argument (there are at most kMaxArguments).
  uint64_t used_ = 0;
  // The argument of each hole compiled so far, in order.
  Vec<uint16_t> holes_;
};

Template::Template(std::string_view text, std::string_view context_names, std::string_view argument_names) {
  Compiler compiler(*this, text);
  compiler.bind_names(context_names, argument_names);
  compiler.compile();
  // Reached after a successful compile, so a template that panics is not counted.
  __atomic_fetch_add(&compiled_templates, 1, __ATOMIC_RELAXED);
}

// Runs the ops of one `fill`. `bound_` is shared by the nested calls: a repetition swaps its
// current items into it, and holes simply read what is there.
class Template::Filler {
 public:
  Filler(const Template& t, TokenStream& out, Span span, QuoteArg* bound)
      : t_(t), out_(out), span_(span), bound_(bound) {}

  void run(uint32_t begin, uint32_t end) {
    // No common increment: plain ops advance by one, while a group or repetition runs its body
    // recursively and then jumps to `b`, the op behind it.
    for (uint32_t i = begin; i < end;) {
      const Op& op = t_.ops_[i];
      switch (op.kind) {
        case OpKind::Tokens:
          tokens(op.a, op.b, op.last_alone);
          ++i;
          break;
        case OpKind::Group: {
          uint32_t open = out_.open(t_.tokens_[op.a].delimiter(), span_);
          run(i + 1, op.b);
          out_.close(open, span_);
          i = op.b;
          break;
        }
        case OpKind::Hole: {
          const QuoteArg& arg = bound_[op.a];
          // Inside a repetition the sequence has been replaced by its current item, so a sequence
          // still found here has no repetition to iterate it.
          if (arg.is_sequence()) fail(quote_text({"`#", t_.names_[op.a], "` is a sequence; write it inside `#(...)*`"}));
          arg.emit(out_);
          ++i;
          break;
        }
        case OpKind::Repeat:
          repeat(t_.repeats_[op.a], i + 1, op.b);
          i = op.b;
          break;
      }
    }
  }

 private:
  [[noreturn]] void fail(std::string_view why) const { panic(quote_text({"quote: ", why})); }

  void tokens(uint32_t begin, uint32_t end, bool last_alone) {
    const TokenStream& ts = t_.tokens_;
    for (uint32_t i = begin; i < end; ++i) {
      const Token& t = ts[i];
      switch (t.kind) {
        case TokenKind::Ident:
          out_.ident(ts.text(t), span_);
          break;
        case TokenKind::Literal:
          out_.literal(ts.text(t), span_);
          break;
        case TokenKind::Punct:
          // Copied puncts keep their spacing so that `->` stays one operator; just the last of a
          // run can be forced to stand alone.
          out_.punct(t.punct, last_alone && i + 1 == end ? Spacing::Alone : t.spacing(), span_);
          break;
        case TokenKind::Open:
        case TokenKind::Close:
          break;  // groups are ops of their own
      }
    }
  }

  // The sequences among the arguments set the number of rounds and must agree on it; scalars are
  // the same in each round. Three items in `#x` beside a scalar give three rounds, three beside a
  // sequence of two a panic, and empty sequences write nothing.
  void repeat(const Repeat& r, uint32_t body_begin, uint32_t body_end) {
    const uint16_t* args = t_.repeat_arguments_.data() + r.arguments_begin;
    const uint32_t count = r.arguments_end - r.arguments_begin;
    uint32_t rounds = kNone;
    uint16_t first = 0;
    for (uint32_t k = 0; k < count; ++k) {
      const QuoteArg& arg = bound_[args[k]];
      if (!arg.is_sequence()) continue;
      uint32_t n = arg.size();
      if (rounds == kNone) {
        rounds = n;
        first = args[k];
      } else if (n != rounds) {
        fail(quote_text({"in one repetition `#", t_.names_[first], "` has ", decimal(rounds), " items and `#",
                         t_.names_[args[k]], "` has ", decimal(n)}));
      }
    }
    if (rounds == kNone) {
      std::string names;
      for (uint32_t k = 0; k < count; ++k) names.append(k ? ", `#" : "`#").append(t_.names_[args[k]]).append("`");
      fail(quote_text({"a repetition iterates no sequence (", names, " are scalars)"}));
    }

    // The values are put back at the end because later ops, or the next round of an outer
    // repetition, may use the same arguments. Items are taken from `saved`, as `bound_` already
    // holds those of the previous round.
    QuoteArg saved[kMaxArguments];
    for (uint32_t k = 0; k < count; ++k) saved[k] = bound_[args[k]];
    for (uint32_t round = 0; round < rounds; ++round) {
      // Written between rounds, so three rounds give two separators. Its last punct must stand
      // alone: the `,` of `,*` was joined to a `*` that is not written.
      if (round > 0) tokens(r.separator_begin, r.separator_end, true);
      for (uint32_t k = 0; k < count; ++k)
        if (saved[k].is_sequence()) bound_[args[k]] = saved[k].at(round);
      // A nested repetition finds this round's items in `bound_` and needs at least one of its own
      // arguments to be a sequence still.
      run(body_begin, body_end);
    }
    for (uint32_t k = 0; k < count; ++k) bound_[args[k]] = saved[k];
  }

  const Template& t_;
  TokenStream& out_;
  Span span_;
  QuoteArg* bound_;
};

void Template::fill(TokenStream& out, Span span, const QuoteArg* context, uint32_t context_size,
                    std::initializer_list<QuoteArg> args) const {
  // The counts must match exactly. Together they equal the number of names, which the compiler has
  // limited to `kMaxArguments`, so the array below cannot overflow.
  if (context_size != context_count_ || args.size() != names_.size() - context_count_)
    panic(quote_text({"quote: the template takes ", decimal(context_count_), " context values and ",
                      decimal(names_.size() - context_count_), " arguments, given ", decimal(context_size), " and ",
                      decimal(args.size())}));
  QuoteArg bound[kMaxArguments];
  uint32_t i = 0;
  // Context values go first, as in `bind_names`; a hole holds an index into this order.
  for (; i < context_size; ++i) bound[i] = context[i];
  for (const QuoteArg& arg : args) bound[i++] = arg;
  Filler(*this, out, span, bound).run(0, static_cast<uint32_t>(ops_.size()));
}

}  // namespace zent::syntax
