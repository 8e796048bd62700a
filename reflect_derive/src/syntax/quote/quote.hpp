// A quasi-quoter: generators write the Rust they emit as template text with
// holes, much as Rust macro authors do with `quote!`.
//
//   ZENT_QUOTE(out, "impl #ig #p::Typed for #t #tg #wc { #body }", ig, p, t, tg, wc, body);
//
// The arguments after the template are C++ variables, and a hole `#name`
// takes the argument spelled `name`: the macro reads the argument names from
// its own source text, so a template is bound to its arguments once, when it
// is first used, never on each call. An argument is therefore a plain name;
// a marker value written `Type{}` (`FQOption{}`, `utils::FQClone{}`) is
// named by its type's last segment (`#FQOption`, `#FQClone`). Every argument
// must be used by the template, and every hole must name an argument.
//
// Contexts: values that many templates share can be lent by a context
// object instead of being listed at every template:
//
//   ZENT_QUOTE_IN(ctx, out, "impl #IG #P::Typed for #T #TG #WC { #body }", body);
//
// A context class declares the values it lends with ZENT_QUOTE_CONTEXT(P,
// T, ...) (members, or marker values `Type{}`, named as arguments are; see
// the macro). A template quoted in a context may name any of them and need
// not use them all; its own arguments follow the rules above and must not
// take a context name. `ctx` must be a variable (or a reference).
//
// Template syntax (the text is lexed as Rust tokens):
//   #name            interpolates the argument `name`
//   #( ... ) *       repeats the inside once per item of the sequences used
//   #( ... ) sep *   inside, with `sep` between items; `sep` is one
//                    identifier, one literal or one run of joined puncts
//                    (`,`, `;`, `=>`, `+`), never `*`
//   ##               a literal `#` (so `##name` writes `#` and `name`)
//   # anything else  a literal `#`: `#[doc = #d]`, `#![...]`, `#[derive(#c)]`
//
// What an argument can be:
//   - a TokenStream, appended as is;
//   - anything with `to_tokens(const T&, TokenStream&)` found by
//     argument-dependent lookup: syntax-tree nodes, Ident, Literal, the
//     framework path, the standard-path markers;
//   - a callable `void(TokenStream&)`, called to write its tokens in place,
//     which is how a nested generator writes straight into the output;
//   - a QuoteArg, standing for what it refers to;
//   - std::optional<T> and `const T*`, writing nothing when empty or null;
//   - a Vec<T>, only inside a repetition.
// Strings are not arguments: make them tokens with ident(), str_lit(),
// usize_lit() or unsuffixed() first, so each one says what it becomes.
//
// Repetition: inside `#( ... )`, every argument that is a sequence is
// iterated, and all of them must have the same length; other arguments
// repeat their value on every round. A repetition iterates at least one
// sequence. Repetitions nest: a sequence of sequences feeds an inner
// repetition one inner sequence per outer round.
//
// Spans: tokens written from the template carry the call site, or with
// ZENT_QUOTE_SPANNED the given span (groups included); interpolated tokens
// keep the spans they came with.
//
// A malformed template, an unknown hole, an unused argument, sequences of
// different lengths in one repetition or a sequence outside any repetition
// are programming errors: they throw zent::Panic, which the macro bridge
// reports as a panic of the macro. The development build (CMake defines
// ZENT_CHECK_TEMPLATES) also refuses to compile a template whose holes and
// arguments do not match (template_check.hpp).
//
// The template is lexed and compiled once per macro expansion site, at first
// use, into a function-local static that is never destroyed; C++ makes that
// first use thread-safe. Filling it costs time linear in the output.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "syntax/parse/parse_stream.hpp"
#include "syntax/quote/template_names.hpp"
#include "syntax/support/std_compat.hpp"
#include "syntax/support/vec.hpp"
#include "syntax/tokens/token.hpp"

#ifdef ZENT_CHECK_TEMPLATES
#include "syntax/quote/template_check.hpp"
#endif

namespace zent::syntax {

// Tokens made from text. ident() requires `text` to be one identifier (raw
// ones included) and throws zent::Panic otherwise.
Ident ident(std::string_view text, Span span = {});
// A string literal whose value is `value` (escaped as needed).
Literal str_lit(std::string_view value, Span span = {});
// `3usize`: counts, indices and positions in generated code.
Literal usize_lit(uint64_t value, Span span = {});
// `3`: members and tuple positions.
Literal unsuffixed(uint64_t value, Span span = {});

class QuoteArg;

namespace detail {

// How the filler handles one argument type. Scalars have `emit`; sequences
// have `size` and `at`.
struct QuoteArgOps {
  void (*emit)(const void* value, TokenStream& out);
  uint32_t (*size)(const void* value);
  QuoteArg (*at)(const void* value, uint32_t index);
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct SequenceElement {
  using type = void;
};
template <class T>
struct SequenceElement<Vec<T>> {
  using type = T;
};

template <class T>
constexpr bool is_sequence = !std::is_void_v<typename SequenceElement<T>::type>;

template <class T>
constexpr bool is_string_like = std::is_convertible_v<const T&, std::string_view>;

template <class T, class = void>
struct HasToTokensImpl : std::false_type {};
template <class T>
struct HasToTokensImpl<T, std::void_t<decltype(to_tokens(std::declval<const T&>(), std::declval<TokenStream&>()))>>
    : std::true_type {};
template <class T>
constexpr bool HasToTokens = HasToTokensImpl<T>::value;

template <class T>
struct QuoteArgOpsFor;

// Number of templates compiled so far in this process.
uint64_t templates_compiled();

}  // namespace detail

// One argument: a reference to the caller's value and what to do with it. It
// never outlives the full expression that made it. A generator takes one as
// a parameter for tokens it places without copying them first.
class QuoteArg {
 public:
  template <class T>
  QuoteArg(const T& value) : value_(address(value)), ops_(&detail::QuoteArgOpsFor<T>::ops) {}  // NOLINT: implicit on purpose

  QuoteArg() = default;

  bool is_sequence() const { return ops_->emit == nullptr; }
  void emit(TokenStream& out) const { ops_->emit(value_, out); }
  uint32_t size() const { return ops_->size(value_); }
  QuoteArg at(uint32_t index) const { return ops_->at(value_, index); }

 private:
  // A pointer argument stands for its target, so the pointer itself may be
  // a temporary of the call.
  template <class T>
  static const void* address(const T& value) {
    if constexpr (std::is_pointer_v<T>)
      return static_cast<const void*>(value);
    else
      return static_cast<const void*>(&value);
  }

  const void* value_ = nullptr;
  const detail::QuoteArgOps* ops_ = nullptr;
};

namespace detail {

template <class T>
struct QuoteArgOpsFor {
  static void emit(const void* p, TokenStream& out) {
    const T& v = *static_cast<const T*>(p);
    if constexpr (std::is_same_v<T, TokenStream>) {
      out.append(v);
    } else if constexpr (std::is_invocable_v<const T&, TokenStream&>) {
      v(out);
    } else if constexpr (IsOptional<T>::value) {
      if (v) QuoteArg(*v).emit(out);
    } else if constexpr (std::is_empty_v<T> && std::is_trivially_default_constructible_v<T>) {
      // A marker: a value of its own, so a temporary `FQOption{}` may be gone.
      (void)v;
      to_tokens(T{}, out);
    } else {
      to_tokens(v, out);
    }
  }
  static void emit_pointee(const void* p, TokenStream& out) {
    if (p) QuoteArg(*static_cast<const std::remove_pointer_t<T>*>(p)).emit(out);
  }
  static uint32_t size(const void* p) { return static_cast<uint32_t>(static_cast<const T*>(p)->size()); }
  static QuoteArg at(const void* p, uint32_t i) { return QuoteArg((*static_cast<const T*>(p))[i]); }

  static constexpr QuoteArgOps make() {
    static_assert(!is_string_like<T>,
                  "a string is no token: interpolate ident(), str_lit(), usize_lit() or unsuffixed() of it");
    if constexpr (is_sequence<T>) {
      return QuoteArgOps{nullptr, &size, &at};
    } else if constexpr (std::is_pointer_v<T> && !std::is_invocable_v<const T&, TokenStream&>) {
      static_assert(!is_sequence<std::remove_cv_t<std::remove_pointer_t<T>>>, "a pointer argument must point to a scalar");
      return QuoteArgOps{&emit_pointee, nullptr, nullptr};
    } else {
      if constexpr (IsOptional<T>::value)
        static_assert(!is_sequence<typename T::value_type>, "an optional argument must hold a scalar");
      else
        static_assert(std::is_same_v<T, TokenStream> || std::is_invocable_v<const T&, TokenStream&> || HasToTokens<T>,
                      "no to_tokens(const T&, TokenStream&) for this argument type");
      return QuoteArgOps{&emit, nullptr, nullptr};
    }
  }
  static constexpr QuoteArgOps ops = make();
};

}  // namespace detail

// A template compiled from its text, the names a context lends it and the
// names of its arguments (each a comma-separated source text, as the macros
// stringify it).
class Template {
 public:
  Template(std::string_view text, std::string_view argument_names) : Template(text, {}, argument_names) {}
  Template(std::string_view text, std::string_view context_names, std::string_view argument_names);
  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;

  // Appends the template filled with `args` (in the order of the names) to
  // `out`; template tokens get `span`.
  void fill(TokenStream& out, Span span, std::initializer_list<QuoteArg> args) const {
    fill(out, span, nullptr, 0, args);
  }
  // The same with the `context_size` values of a context, in the order of
  // its names.
  void fill(TokenStream& out, Span span, const QuoteArg* context, uint32_t context_size,
            std::initializer_list<QuoteArg> args) const;

  uint32_t argument_count() const { return static_cast<uint32_t>(names_.size()) - context_count_; }

  // Compiled form: a tree of operations stored flat; a Group or Repeat is
  // followed by its children up to `end`.
  enum class OpKind : uint8_t { Tokens, Group, Hole, Repeat };
  struct Op {
    OpKind kind;
    bool last_alone;  // Tokens: the last punct preceded a hole, so it joins nothing
    uint32_t a;       // Tokens: first token; Group: its Open token; Hole: argument; Repeat: index in repeats_
    uint32_t b;       // Tokens: end token; Group, Repeat: end op
  };
  struct Repeat {
    uint32_t separator_begin, separator_end;  // tokens
    uint32_t arguments_begin, arguments_end;  // range of repeat_arguments_
  };

  static constexpr uint32_t kMaxArguments = 64;

 private:
  class Compiler;
  class Filler;

  TokenStream tokens_;
  Vec<Op> ops_;
  Vec<Repeat> repeats_;
  // Per repetition, every argument used inside it (inner repetitions too).
  Vec<uint16_t> repeat_arguments_;
  // The context's names, then the arguments'.
  Vec<std::string> names_;
  uint32_t context_count_ = 0;
};

// Fills `t` into a new stream.
inline TokenStream quoted(const Template& t, Span span, std::initializer_list<QuoteArg> args) {
  TokenStream out;
  t.fill(out, span, args);
  return out;
}

namespace detail {

template <class Context>
void fill_in(const Template& t, const Context& ctx, TokenStream& out, Span span, std::initializer_list<QuoteArg> args) {
  // Counted at compile time: as an array bound alone, the count would be
  // taken (a variable-length array) on every call.
  constexpr uint32_t count = Context::quote_count();
  QuoteArg context[count];
  ctx.quote_args(context);
  t.fill(out, span, context, count, args);
}

template <class Context>
TokenStream quoted_in(const Template& t, const Context& ctx, Span span, std::initializer_list<QuoteArg> args) {
  TokenStream out;
  fill_in(t, ctx, out, span, args);
  return out;
}

}  // namespace detail

}  // namespace zent::syntax

#ifdef ZENT_CHECK_TEMPLATES
#define ZENT_QUOTE_CHECK_(text, context_names, names)                                              \
  static_assert(::zent::syntax::template_check::holes_match(text, context_names, names),           \
                "quote template: a hole names no argument or context name, or an argument fills no " \
                "hole (the function named above says which)")
#else
#define ZENT_QUOTE_CHECK_(text, context_names, names)
#endif

// The template of one expansion site, compiled at its first use. Each
// expansion is its own lambda, so each has its own static.
#define ZENT_QUOTE_TEMPLATE_(text, context_names, names)                                       \
  ([]() -> const ::zent::syntax::Template& {                                                  \
    ZENT_QUOTE_CHECK_(text, context_names, names);                                            \
    static const ::zent::syntax::Template* zent_quote_template = new ::zent::syntax::Template( \
        text, context_names, names);                                                           \
    return *zent_quote_template;                                                               \
  }())
#define ZENT_QUOTE_CONTEXT_TEMPLATE_(ctx, text, names) \
  ZENT_QUOTE_TEMPLATE_(text, ::zent::remove_cvref_t<decltype(ctx)>::quote_names(), names)

// Appends the filled template to `out` (a TokenStream), template tokens at
// the call site.
#define ZENT_QUOTE(out, text, ...) \
  ZENT_QUOTE_TEMPLATE_(text, "", #__VA_ARGS__).fill(out, ::zent::syntax::Span::call_site(), {__VA_ARGS__})

// The same with every template token at `span`.
#define ZENT_QUOTE_SPANNED(out, span, text, ...) \
  ZENT_QUOTE_TEMPLATE_(text, "", #__VA_ARGS__).fill(out, span, {__VA_ARGS__})

// The filled template as a new stream.
#define ZENT_QUOTED(text, ...)                                                                     \
  ::zent::syntax::quoted(ZENT_QUOTE_TEMPLATE_(text, "", #__VA_ARGS__), ::zent::syntax::Span::call_site(), \
                         {__VA_ARGS__})
#define ZENT_QUOTED_SPANNED(span, text, ...) \
  ::zent::syntax::quoted(ZENT_QUOTE_TEMPLATE_(text, "", #__VA_ARGS__), span, {__VA_ARGS__})

// The four forms in a context `ctx`, whose names the template may use too.
#define ZENT_QUOTE_IN(ctx, out, text, ...)                                                           \
  ::zent::syntax::detail::fill_in(ZENT_QUOTE_CONTEXT_TEMPLATE_(ctx, text, #__VA_ARGS__), ctx, out, \
                                  ::zent::syntax::Span::call_site(), {__VA_ARGS__})
#define ZENT_QUOTE_IN_SPANNED(ctx, out, span, text, ...) \
  ::zent::syntax::detail::fill_in(ZENT_QUOTE_CONTEXT_TEMPLATE_(ctx, text, #__VA_ARGS__), ctx, out, span, {__VA_ARGS__})
#define ZENT_QUOTED_IN(ctx, text, ...)                                                                 \
  ::zent::syntax::detail::quoted_in(ZENT_QUOTE_CONTEXT_TEMPLATE_(ctx, text, #__VA_ARGS__), ctx,       \
                                    ::zent::syntax::Span::call_site(), {__VA_ARGS__})
#define ZENT_QUOTED_IN_SPANNED(ctx, span, text, ...) \
  ::zent::syntax::detail::quoted_in(ZENT_QUOTE_CONTEXT_TEMPLATE_(ctx, text, #__VA_ARGS__), ctx, span, {__VA_ARGS__})

// Declares, inside a context class, the values it lends to templates:
// members, or marker values `Type{}`, named as arguments are. The class's
// source file defines them with ZENT_QUOTE_CONTEXT_VALUES from the same list,
// so that what filling needs of the values' types is compiled there once,
// not in every file that quotes in the context. The lists are macro-expanded
// first, so one macro can hold the list for both.
#define ZENT_QUOTE_CONTEXT(...) ZENT_QUOTE_CONTEXT_(__VA_ARGS__)
#define ZENT_QUOTE_CONTEXT_(...)                                                                            \
  static constexpr std::string_view quote_names() { return #__VA_ARGS__; }                                 \
  static constexpr uint32_t quote_count() { return ::zent::syntax::template_names::count(quote_names()); } \
  void quote_args(::zent::syntax::QuoteArg* values) const
#define ZENT_QUOTE_CONTEXT_VALUES(Context, ...) ZENT_QUOTE_CONTEXT_VALUES_(Context, __VA_ARGS__)
#define ZENT_QUOTE_CONTEXT_VALUES_(Context, ...)                                   \
  void Context::quote_args(::zent::syntax::QuoteArg* values) const {               \
    const ::zent::syntax::QuoteArg zent_quote_values[] = {__VA_ARGS__};            \
    for (const ::zent::syntax::QuoteArg& value : zent_quote_values) *values++ = value; \
  }
