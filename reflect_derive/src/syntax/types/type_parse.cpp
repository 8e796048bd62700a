// The type grammar's recursive descent: which form a type takes and the
// parser of each form.
#include "syntax/expr/expr.hpp"
#include "syntax/parse/depth.hpp"
#include "syntax/parse/peek.hpp"
#include "syntax/types/type_bounds.hpp"

namespace zent::syntax {

// Frames of the recursive descent that must not be merged into their caller.
#define ZENT_NOINLINE __attribute__((noinline))

namespace {

// Parses a path and then any `Fn(A) -> B` arguments, which parse_qpath leaves unread.
TypePath parse_type_path(ParseStream& input) {
  auto [qself, path] = parse_qpath(input, PathStyle::Type);
  while (detail::peek_fn_sugar(path, input.cursor())) {
    ParenthesizedGenericArguments args = parse_parenthesized_arguments(input);
    // `Fn() -> (T)::Output` is not a thing, but `Fn()::Output` is.
    bool allow_associated_type = !args.output.arrow || args.output.ty->is<TypeParen>();
    // Filling the arguments is what ends the loop, as peek_fn_sugar wants a last segment without
    // any. Only a new last segment added by parse_path_rest can start another round.
    path.segments.items.back().arguments.value = std::move(args);
    if (allow_associated_type) parse_path_rest(input, path, PathStyle::Type);
  }
  return TypePath{std::move(qself), std::move(path)};
}

// Refuses a list made of lifetimes alone. `dyn_span` serves only as the start of that error, so
// callers without a `dyn` pass the place where the bounds begin.
Punctuated<TypeParamBound> trait_object_bounds(ParseStream& input, Span dyn_span, bool allow_plus) {
  Punctuated<TypeParamBound> bounds = parse_type_param_bounds(input, allow_plus, false, false);
  std::optional<Span> last_lifetime;
  for (const TypeParamBound& b : bounds.items) {
    if (!b.lifetime()) {
      // The reset matters for `'a + B`: the first round stored `'a`, and leaving it set would
      // raise the error below although a trait is present. For `'a + 'b` the loop ends with the
      // span of `'b`.
      last_lifetime.reset();
      break;
    }
    last_lifetime = b.lifetime()->ident.span;
  }
  if (last_lifetime) throw Error(dyn_span, *last_lifetime, "at least one trait is required for an object type");
  return bounds;
}

// The bounds after a first one that was parsed already: `+ B + 'a`.
void rest_of_bounds(ParseStream& input, Punctuated<TypeParamBound>& bounds) {
  // Here every `+` must be followed by a bound; unlike parse_type_param_bounds, this loop does not
  // stop after a trailing plus.
  while (input.peek_punct("+")) {
    bounds.push_sep(input.parse_punct("+"));
    bounds.push(parse_type_param_bound(input, false, true));
  }
}

// Parses a type wrapped in an invisible group, then looks at what follows the group, because
// `$ty::Assoc` or `$ty<T>` continues the type outside it. When nothing continues it, the group is
// kept as a TypeGroup.
ZENT_NOINLINE Type parse_group_type(ParseStream& input, bool allow_group_generic) {
  Cursor group;
  TypeGroup result;
  {
    ParseStream content = input.parse_group(Delimiter::None, &group);
    result.group = GroupSpan::of(group);
    result.elem = parse_type(content);
  }
  Cursor c = input.cursor();
  if (c.is_op("::") && peek::after(c, "::").is_ident()) {
    // A path type is simply extended with the segments that follow, and the group around it is
    // dropped.
    if (TypePath* tp = result.elem->as<TypePath>()) {
      TypePath ty = std::move(*tp);
      parse_path_rest(input, ty.path, PathStyle::Type);
      return Type{std::move(ty)};
    }
    // `$ty::Assoc` with a non-path type is `<$ty>::Assoc`.
    TypePath ty;
    // The angle brackets were never written, so both take the span of the group. Position 0 with
    // no `as` puts the whole path after the `>`.
    ty.qself = QSelf{result.group.span, std::move(result.elem), 0, std::nullopt, result.group.span};
    ty.path = parse_path(input, PathStyle::Type);
    return Type{std::move(ty)};
  }
  // `$ty::<T>` is always considered, while `$ty<T>` needs the caller's leave through
  // `allow_group_generic`.
  if ((c.is_punct('<') && allow_group_generic) || (c.is_op("::") && peek::after(c, "::").is_punct('<'))) {
    if (TypePath* tp = result.elem->as<TypePath>()) {
      PathArguments& arguments = tp->path.segments.items.back().arguments;
      // A path that has arguments already cannot take a second list. It falls through to the plain
      // group, and the `<` is left unread for the caller.
      if (arguments.is_none()) {
        TypePath ty = std::move(*tp);
        ty.path.segments.items.back().arguments.value = parse_angle_bracketed(input);
        parse_path_rest(input, ty.path, PathStyle::Type);
        return Type{std::move(ty)};
      }
    }
  }
  return Type{std::move(result)};
}

// The contents and, in some cases, the `+` behind the closing parenthesis decide between a tuple,
// a parenthesized type and a trait object. Two streams are in play: `content` is inside the
// parentheses and `input` stands after them.
ZENT_NOINLINE Type parse_paren_type(ParseStream& input, bool allow_plus) {
  Cursor group;
  ParseStream content = input.parse_group(Delimiter::Parenthesis, &group);
  GroupSpan paren = GroupSpan::of(group);
  if (content.is_empty()) return Type{TypeTuple{paren, {}}};
  // A lifetime cannot begin any other type, so this is a trait object such as `('a + B)`. All its
  // bounds lie inside, and the result stays parenthesized.
  if (content.peek_lifetime()) {
    TypeTraitObject object;
    object.bounds = trait_object_bounds(content, content.span(), true);
    return Type{TypeParen{paren, Type{std::move(object)}}};
  }
  // In `(?Sized) + B` the parentheses belong to the first bound alone, so the remaining bounds are
  // read from `input`, not `content`.
  if (content.peek_punct("?")) {
    TraitBound first = parse_trait_bound(content);
    first.paren = paren;
    TypeTraitObject object;
    object.bounds.push(TypeParamBound{std::move(first)});
    rest_of_bounds(input, object.bounds);
    return Type{std::move(object)};
  }
  Type first = parse_type(content);
  // The comma makes the tuple: `(A,)` has one element and one separator, while `(A)` goes on to
  // the cases below. `(A, B)` ends with one separator and `(A, B,)` with two, which keeps the
  // trailing comma for printing.
  if (content.peek_punct(",")) {
    TypeTuple tuple{paren, {}};
    tuple.elems.push(std::move(first));
    tuple.elems.push_sep(content.parse_punct(","));
    while (!content.is_empty()) {
      tuple.elems.push(parse_type(content));
      if (content.is_empty()) break;
      tuple.elems.push_sep(content.parse_punct(","));
    }
    return Type{std::move(tuple)};
  }
  // Where plus is not allowed, as in `&(A) + B`, the type stays `(A)` and the `+ B` is left
  // unread.
  if (allow_plus && input.peek_punct("+")) {
    // `(A) + B`: a lone bound in parentheses joins the bounds that follow;
    // `(A + B) + C` stays a parenthesized type.
    Maybe<TypeParamBound> bound;
    // Only a path without a `<T as X>` part can name a trait.
    if (TypePath* tp = first.as<TypePath>(); tp && !tp->qself) {
      bound = TypeParamBound{TraitBound{std::nullopt, paren, std::nullopt, std::nullopt, std::move(tp->path)}};
    } else if (TypeTraitObject* to = first.as<TypeTraitObject>();
               to && !to->dyn_token && to->bounds.size() == 1 && !to->bounds.trailing()) {
      // Reached by a bare object such as `(for<'a> Fn(&'a T)) + Send`. Its one bound is moved out,
      // and the emptied object is not used again.
      TypeParamBound only = std::move(to->bounds.items[0]);
      if (TraitBound* tb = only.trait()) tb->paren = paren;
      bound = std::move(only);
    }
    // When neither form matched, `first` has not been moved from, so the parenthesized type below
    // can still take it.
    if (bound) {
      TypeTraitObject object;
      object.bounds.push(std::move(*bound));
      rest_of_bounds(input, object.bounds);
      return Type{std::move(object)};
    }
  }
  return Type{TypeParen{paren, std::move(first)}};
}

// Reads the qualifiers in the order `unsafe`, `extern`, `fn`. A leading `for<..>` is not handled
// here: for_type parses it and stores it in the result.
ZENT_NOINLINE TypeBareFn parse_bare_fn(ParseStream& input) {
  TypeBareFn fn;
  if (input.peek_keyword("unsafe")) fn.unsafety = input.parse_keyword("unsafe");
  if (input.peek_keyword("extern")) {
    // `extern fn()` gives an Abi without a name, which differs from having no Abi at all.
    Abi abi{input.parse_keyword("extern"), std::nullopt};
    if (input.peek_lit_str()) abi.name = input.parse_lit_str();
    fn.abi = std::move(abi);
  }
  fn.fn_token = input.parse_keyword("fn");
  Cursor group;
  {
    ParseStream args = input.parse_group(Delimiter::Parenthesis, &group);
    fn.paren = GroupSpan::of(group);
    while (!args.is_empty()) {
      TokenStream attrs = parse_outer_attr_tokens(args);
      Cursor c = args.cursor();
      bool named = (peek::ident(c) || c.is_ident("_")) && peek::lone_colon(c.next());
      // A variadic is looked for only at the start of an argument, as `...` or `name: ...`. It
      // must be tested before an ordinary argument, which would try to read the dots as a type.
      if (fn.inputs.empty_or_trailing() && (c.is_op("...") || (named && peek::after(c.next(), ":").is_op("...")))) {
        BareVariadic v;
        v.attrs = std::move(attrs);
        if (args.peek_ident() || args.peek_keyword("_")) {
          v.name = args.parse_any_ident();
          v.colon = args.parse_punct(":");
        }
        v.dots = args.parse_punct("...");
        // The comma is stored with the variadic, not in `inputs`, and the loop ends here because
        // nothing may follow it.
        if (args.peek_punct(",")) v.comma = args.parse_punct(",");
        fn.variadic = std::move(v);
        break;
      }
      BareFnArg arg;
      arg.attrs = std::move(attrs);
      // Names are optional, so a name is taken only when a colon follows it. In `fn(x: A, B)` the
      // first argument gets a name and the second is just a type. Unlike the variadic test, this
      // one also takes `self`.
      if ((peek::ident(c) || c.is_ident("_") || c.is_ident("self")) && peek::lone_colon(c.next())) {
        arg.name = args.parse_any_ident();
        arg.colon = args.parse_punct(":");
      }
      arg.ty = parse_type(args);
      fn.inputs.push(std::move(arg));
      // Leaving here or at the loop head tells `fn(A)` from `fn(A,)`: the second has as many
      // separators as arguments.
      if (args.is_empty()) break;
      fn.inputs.push_sep(args.parse_punct(","));
    }
  }
  fn.output = parse_return_type(input);
  return fn;
}

// A path type, a macro call, or a bare trait object (`for<'a> Fn(&'a T)`,
// `Trait + Send`).
ZENT_NOINLINE Type path_type(ParseStream& input, Maybe<BoundLifetimes> lifetimes, bool allow_plus) {
  // The path is parsed first, and what follows it picks the form.
  TypePath ty = parse_type_path(input);
  // A qualified path can be neither a macro name nor a trait. No lifetimes are lost by returning
  // here, since for_type refuses a `<` after `for<..>`.
  if (ty.qself) return Type{std::move(ty)};
  // The `!=` test keeps a comparison after a type from being read as a macro call.
  if (input.peek_punct("!") && !input.peek_punct("!=") && ty.path.is_mod_style())
    return Type{TypeMacro{parse_macro_rest(input, std::move(ty.path))}};
  // Lifetimes alone are enough for a trait object, even with no `+` behind the path or where plus
  // is not allowed.
  if (lifetimes || (allow_plus && input.peek_punct("+"))) {
    TypeTraitObject object;
    object.bounds.push(TypeParamBound{TraitBound{std::nullopt, std::nullopt, std::nullopt, std::move(lifetimes), std::move(ty.path)}});
    if (allow_plus) {
      while (input.peek_punct("+")) {
        object.bounds.push_sep(input.parse_punct("+"));
        Cursor c = input.cursor();
        // Nothing that starts a bound follows, so the plus just pushed stays as a trailing
        // separator.
        if (!(c.is_ident() || c.is_op("::") || c.is_punct('?') || c.is_lifetime() || c.is_group(Delimiter::Parenthesis)))
          break;
        object.bounds.push(parse_type_param_bound(input, true, true));
      }
    }
    return Type{std::move(object)};
  }
  return Type{std::move(ty)};
}

// Handles both things that `for<'a>` can introduce: a function pointer and a bare trait object.
// The lifetimes are parsed before it is known which one follows, then handed to either.
ZENT_NOINLINE Type for_type(ParseStream& input, bool allow_plus) {
  Maybe<BoundLifetimes> lifetimes = parse_bound_lifetimes(input);
  Lookahead lookahead(input);
  bool ok = lookahead.peek_ident() || lookahead.peek_keyword("fn") || lookahead.peek_keyword("unsafe") ||
            lookahead.peek_keyword("extern") || lookahead.peek_keyword("super") || lookahead.peek_keyword("self") ||
            lookahead.peek_keyword("Self") || lookahead.peek_keyword("crate");
  // `dyn` is refused whatever the peeks above found, so `for<'a> dyn Trait` is an error here.
  if (!ok || input.peek_keyword("dyn")) throw lookahead.error();
  if (input.peek_keyword("fn") || input.peek_keyword("unsafe") || input.peek_keyword("extern")) {
    TypeBareFn fn = parse_bare_fn(input);
    // parse_bare_fn leaves this field alone, so it must be set after the call.
    fn.lifetimes = std::move(lifetimes);
    return Type{std::move(fn)};
  }
  return path_type(input, std::move(lifetimes), allow_plus);
}

// Parses `dyn A + B`, and also `dyn* A`, which has no node of its own.
ZENT_NOINLINE Type dyn_type(ParseStream& input, bool allow_plus) {
  Cursor begin = input.cursor();
  Span dyn_token = input.parse_keyword("dyn");
  bool star = false;
  if (input.peek_punct("*")) {
    input.parse_punct("*");
    star = true;
  }
  TypeTraitObject object{dyn_token, trait_object_bounds(input, dyn_token, allow_plus)};
  // The bounds were parsed although the result is dropped: that checks them and moves the cursor
  // to the end of the range to copy, which starts at `dyn`.
  if (star) return Type{TypeVerbatim{detail::verbatim_between(begin, input.cursor())}};
  return Type{std::move(object)};
}

// Reads the element type first, since `[T]` and `[T; N]` differ only in what comes after it.
ZENT_NOINLINE Type bracket_type(ParseStream& input) {
  Cursor group;
  ParseStream content = input.parse_group(Delimiter::Bracket, &group);
  GroupSpan bracket = GroupSpan::of(group);
  Type elem = parse_type(content);
  if (content.peek_punct(";")) {
    // The initializers in braces run from left to right, so the `;` is consumed before the length
    // is parsed. `len` is null only until the assignment below.
    TypeArray array{bracket, std::move(elem), content.parse_punct(";"), nullptr};
    // Not make_shared: its in-place control block would be a sixth of this
    // file's compile time, and a second allocation per array length is
    // nothing.
    array.len = ExprRef(new Expr(parse_expr(content)));
    return Type{std::move(array)};
  }
  return Type{TypeSlice{bracket, std::move(elem)}};
}

// Exactly one of `const_token` and `mutability` is set, because a star with neither word, as in
// `*T`, is an error.
ZENT_NOINLINE Type ptr_type(ParseStream& input) {
  TypePtr ptr;
  ptr.star = input.parse_punct("*");
  Lookahead qualifier(input);
  if (qualifier.peek_keyword("const")) ptr.const_token = input.parse_keyword("const");
  else if (qualifier.peek_keyword("mut")) ptr.mutability = input.parse_keyword("mut");
  else throw qualifier.error();
  // `*const A + B` ends after `A`; the `+ B` is left for the caller.
  ptr.elem = parse_type_no_plus(input);
  return Type{std::move(ptr)};
}

// The lifetime comes before `mut`, as in `&'a mut T`; both are optional.
ZENT_NOINLINE Type reference_type(ParseStream& input) {
  TypeReference ref;
  ref.and_token = input.parse_punct("&");
  if (input.peek_lifetime()) ref.lifetime = input.parse_lifetime();
  if (input.peek_keyword("mut")) ref.mutability = input.parse_keyword("mut");
  // `&` binds tighter than `+`.
  ref.elem = parse_type_no_plus(input);
  return Type{std::move(ref)};
}

// Unlike `dyn`, this allows both `use<..>` and `const` bounds, so the check for a trait has to
// look at the bounds kept as tokens too.
ZENT_NOINLINE Type impl_type(ParseStream& input, bool allow_plus) {
  TypeImplTrait impl{input.parse_keyword("impl"), {}};
  impl.bounds = parse_type_param_bounds(input, allow_plus, true, true);
  std::optional<Span> last_lifetime;
  bool has_trait = false;
  for (const TypeParamBound& b : impl.bounds.items) {
    if (const Lifetime* l = b.lifetime()) {
      // Remembered only for the error. `impl 'a + 'b` is marked from `impl` to `'b`, while `impl
      // use<T>` has no lifetime and is marked at `impl` alone.
      last_lifetime = l->ident.span;
      continue;
    }
    // A precise capture `use<..>` is kept verbatim too, but is no trait.
    const TokenStream* v = b.verbatim();
    // A null `v` means a parsed trait. A `const` bound kept as tokens also counts as one, since
    // its first token is not `use`.
    if (!v || v->empty() || v->text(0) != "use") {
      has_trait = true;
      break;
    }
  }
  if (!has_trait)
    throw Error(impl.impl_token, last_lifetime.value_or(impl.impl_token), "at least one trait must be specified");
  return Type{std::move(impl)};
}

// The alternatives of a type in the ecosystem parser's peek order, for its
// message; the parse itself peeks without recording anything.
ZENT_NOINLINE Error no_type_here(const ParseStream& input) {
  // The peeks are made only for what they record, so their results are ignored. A new kind of type
  // needs an entry here as well as in the chain of ambiguous_type, or the message will not mention
  // it.
  Lookahead lookahead(input);
  lookahead.peek_keyword("for");
  lookahead.peek_group(Delimiter::Parenthesis);
  lookahead.peek_keyword("fn");
  lookahead.peek_keyword("unsafe");
  lookahead.peek_keyword("extern");
  lookahead.peek_ident();
  lookahead.peek_punct("::");
  lookahead.peek_punct("<");
  lookahead.peek_keyword("dyn");
  lookahead.peek_group(Delimiter::Bracket);
  lookahead.peek_punct("*");
  lookahead.peek_punct("&");
  lookahead.peek_punct("!");
  lookahead.peek_keyword("impl");
  lookahead.peek_keyword("_");
  lookahead.peek_lifetime();
  return lookahead.error();
}

// The kinds of type that ambiguous_type tells apart by their first token. Invisible groups have no
// entry, as they are handled before a form is chosen.
enum class Form : uint8_t { For, Paren, BareFn, Path, Dyn, Bracket, Ptr, Reference, Never, Impl, Infer, Lifetime };

// The branches live in functions of their own so that the recursive frame
// stays small: nesting depth times frame size is what the stack pays.
Type ambiguous_type(ParseStream& input, bool allow_plus, bool allow_group_generic) {
  // Held until this type is finished. Nested types come back through parse_type or
  // parse_type_no_plus into this function, so each of them adds a level.
  DepthGuard guard(input);
  if (input.peek_group(Delimiter::None)) return parse_group_type(input, allow_group_generic);

  // The chain only peeks and the switch does the consuming, so each parser starts at the first
  // token of its form and reads its own keyword or punctuation.
  Form form;
  if (input.peek_keyword("for")) form = Form::For;
  else if (input.peek_group(Delimiter::Parenthesis)) form = Form::Paren;
  else if (input.peek_keyword("fn") || input.peek_keyword("unsafe") || input.peek_keyword("extern")) form = Form::BareFn;
  else if (input.peek_ident() || input.peek_keyword("super") || input.peek_keyword("self") ||
           input.peek_keyword("Self") || input.peek_keyword("crate") || input.peek_punct("::") || input.peek_punct("<"))
    form = Form::Path;
  else if (input.peek_keyword("dyn")) form = Form::Dyn;
  else if (input.peek_group(Delimiter::Bracket)) form = Form::Bracket;
  else if (input.peek_punct("*")) form = Form::Ptr;
  else if (input.peek_punct("&")) form = Form::Reference;
  else if (input.peek_punct("!")) form = Form::Never;
  else if (input.peek_keyword("impl")) form = Form::Impl;
  else if (input.peek_keyword("_")) form = Form::Infer;
  else if (input.peek_lifetime()) form = Form::Lifetime;
  else throw no_type_here(input);
  switch (form) {
    case Form::For: return for_type(input, allow_plus);
    case Form::Paren: return parse_paren_type(input, allow_plus);
    case Form::BareFn: return Type{parse_bare_fn(input)};
    case Form::Path: return path_type(input, std::nullopt, allow_plus);
    case Form::Dyn: return dyn_type(input, allow_plus);
    case Form::Bracket: return bracket_type(input);
    case Form::Ptr: return ptr_type(input);
    case Form::Reference: return reference_type(input);
    case Form::Never: return Type{TypeNever{input.parse_punct("!")}};
    case Form::Impl: return impl_type(input, allow_plus);
    case Form::Infer: return Type{TypeInfer{input.parse_keyword("_")}};
    // Leaves the switch for the code below, which handles a trait object that starts with a
    // lifetime.
    case Form::Lifetime: break;
  }
  // There is no `dyn` to point at, so the first lifetime marks the start of the error. Plus is
  // allowed whatever the caller asked, because `'a` alone is no type and needs a `+ Trait` after
  // it.
  Span at = input.span();
  return Type{TypeTraitObject{std::nullopt, trait_object_bounds(input, at, true)}};
}

}  // namespace

// Takes the longest type, including any `+ B` that follows. Use it where the type is closed off by
// a delimiter or separator, as in a tuple or an array.
Type parse_type(ParseStream& input) { return ambiguous_type(input, true, true); }

// Leaves a following `+` to the caller. Pointers and references use it for the type they point to.
Type parse_type_no_plus(ParseStream& input, bool allow_group_generic) {
  return ambiguous_type(input, false, allow_group_generic);
}

}  // namespace zent::syntax
