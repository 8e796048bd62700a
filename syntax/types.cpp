/*
 * Reads types and bounds out of a token stream and prints them back as tokens. parse_type and
 * parse_type_no_plus both enter ambiguous_type, which chooses a form by peeking and hands over to
 * that form's function; nested types come back in through the same two entries. The flag
 * allow_plus travels down this path and decides whether a following `+` belongs to the type or
 * stays in the stream for the caller. Bounds go through parse_type_param_bound, which keeps as
 * verbatim tokens what it has no structure for. A Type holds one form in raw storage, and
 * with_form is the switch shared by copying, moving, destroying and printing.
 */
#include "syntax/types.hpp"

#include "syntax/depth.hpp"
#include "syntax/expr.hpp"
#include "syntax/one_of_impl.hpp"
#include "syntax/peek.hpp"

namespace zent::syntax {

// The member definitions come from one_of_impl.hpp, so the instantiation has to sit in a file that
// includes it.
template class OneOf<TraitBound, Lifetime, TokenStream>;

// Calls `f` with a pointer to the form `type` holds.
template <class F>
static void with_form(const Type& type, F&& f) {
  // Each case passes a pointer of a different type, so `f` must be generic. There is no default: a
  // kind without a case would leave `f` uncalled, and a copy or move of such a type would leave
  // its storage unconstructed.
  switch (type.kind()) {
    case TypeKind::Path: return f(type.as<TypePath>());
    case TypeKind::Reference: return f(type.as<TypeReference>());
    case TypeKind::Ptr: return f(type.as<TypePtr>());
    case TypeKind::Slice: return f(type.as<TypeSlice>());
    case TypeKind::Array: return f(type.as<TypeArray>());
    case TypeKind::Tuple: return f(type.as<TypeTuple>());
    case TypeKind::Paren: return f(type.as<TypeParen>());
    case TypeKind::Never: return f(type.as<TypeNever>());
    case TypeKind::Infer: return f(type.as<TypeInfer>());
    case TypeKind::BareFn: return f(type.as<TypeBareFn>());
    case TypeKind::ImplTrait: return f(type.as<TypeImplTrait>());
    case TypeKind::TraitObject: return f(type.as<TypeTraitObject>());
    case TypeKind::Macro: return f(type.as<TypeMacro>());
    case TypeKind::Group: return f(type.as<TypeGroup>());
    case TypeKind::Verbatim: return f(type.as<TypeVerbatim>());
  }
}

// kind_ and the form built in forms_ must agree from the start, because the destructor picks the
// form to destroy by kind_.
Type::Type() : kind_(TypeKind::Path) { new (&forms_) TypePath(); }

Type::Type(const Type& other) : kind_(other.kind_) {
  // The switch runs on `other`, as the storage here holds no form yet. Placement new then builds
  // the same form in forms_, matching the kind_ copied above.
  with_form(other, [this](const auto* form) {
    using Form = zent::remove_cvref_t<decltype(*form)>;
    new (&forms_) Form(*form);
  });
}

Type::Type(Type&& other) noexcept : kind_(other.kind_) {
  // with_form hands out const pointers, so the cast takes the const off again; `other` itself is
  // not const. The source keeps its kind_ and a moved-from form that is still alive, so its
  // destructor runs as usual.
  with_form(other, [this](const auto* form) {
    using Form = zent::remove_cvref_t<decltype(*form)>;
    new (&forms_) Form(std::move(*const_cast<Form*>(form)));
  });
}

// Assignment rebuilds the value: the forms are small and a type is rarely
// assigned, so one copy path is worth more than a per-form assignment.
Type& Type::operator=(const Type& other) {
  // The copy is finished in a temporary before the move assignment touches *this, so a copy that
  // throws leaves the old value in place.
  if (this != &other) *this = Type(other);
  return *this;
}

Type& Type::operator=(Type&& other) noexcept {
  if (this != &other) {
    // The old and new forms may be of different C++ types, so the storage is emptied and built
    // anew. The move constructor is noexcept, which leaves no way out between the two steps with
    // *this destroyed. `other` must not be nested inside *this, since it is read after the old
    // form is gone.
    this->~Type();
    new (this) Type(std::move(other));
  }
  return *this;
}

Type::~Type() {
  // Raw storage destroys nothing by itself, so the destructor of the form that kind_ names is
  // called by hand.
  with_form(*this, [](const auto* form) {
    using Form = zent::remove_cvref_t<decltype(*form)>;
    const_cast<Form*>(form)->~Form();
  });
}

// Frames of the recursive descent that must not be merged into their caller.
#define ZENT_NOINLINE __attribute__((noinline))

namespace {

// The tokens between two positions of one level, for the forms kept verbatim.
TokenStream between(Cursor begin, Cursor end) {
  // Both cursors must belong to one level: the stream is taken from `begin`, and `end` supplies a
  // position alone.
  TokenStream tokens;
  tokens.append(begin.stream(), begin.pos(), end.pos());
  return tokens;
}

// What may follow a `+` and still be a bound.
bool starts_bound(Cursor c) {
  // Lets parse_type_param_bounds stop after a trailing `+`, as in `A + >`, instead of failing on a
  // missing bound.
  return c.is_ident() || c.is_op("::") || c.is_punct('?') || c.is_lifetime() || c.is_group(Delimiter::Parenthesis) ||
         c.is_punct('~') || c.is_group(Delimiter::None);
}

// `Fn(A) -> B` and `Fn::(A)`: parenthesized arguments on a last segment that
// has none yet.
bool peek_fn_sugar(const Path& path, Cursor c) {
  // The path must have at least one segment, as back() is read without a check. The is_none test
  // keeps `Fn(A)(B)` from overwriting the first argument list with the second.
  return path.segments.items.back().arguments.is_none() &&
         (c.is_group(Delimiter::Parenthesis) || (c.is_op("::") && peek::after(c, "::").is_group(Delimiter::Parenthesis)));
}

TypePath parse_type_path(ParseStream& input) {
  auto [qself, path] = parse_qpath(input, PathStyle::Type);
  // Runs again when parse_path_rest has added a new last segment. In `Fn(A)::Output`, `Fn` takes
  // `(A)`, the rest adds `Output`, and the loop then looks for parentheses after `Output`. If
  // nothing was added, the last segment already has its arguments and the loop ends.
  while (peek_fn_sugar(path, input.cursor())) {
    ParenthesizedGenericArguments args = parse_parenthesized_arguments(input);
    // `Fn() -> (T)::Output` is not a thing, but `Fn()::Output` is.
    bool allow_associated_type = !args.output.arrow || args.output.ty->is<TypeParen>();
    // Moving `args` away must come after the look at its output type just above.
    path.segments.items.back().arguments.value = std::move(args);
    if (allow_associated_type) parse_path_rest(input, path, PathStyle::Type);
  }
  return TypePath{std::move(qself), std::move(path)};
}

Punctuated<TypeParamBound> trait_object_bounds(ParseStream& input, Span dyn_span, bool allow_plus) {
  // The two false flags refuse `use<..>` and `const` bounds in a trait object.
  Punctuated<TypeParamBound> bounds = parse_type_param_bounds(input, allow_plus, false, false);
  std::optional<Span> last_lifetime;
  // last_lifetime survives the loop only if the whole list is lifetimes. `'a + 'b` ends with the
  // span of `'b`, and the error runs from dyn_span to there; `'a + Tr` resets it at `Tr` and
  // passes.
  for (const TypeParamBound& b : bounds.items) {
    if (!b.lifetime()) {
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
  // A bound is parsed after each `+` without asking starts_bound first, so this loop does not stop
  // at a trailing `+` as parse_type_param_bounds does.
  while (input.peek_punct("+")) {
    bounds.push_sep(input.parse_punct("+"));
    bounds.push(parse_type_param_bound(input, false, true));
  }
}

// Handles a type inside an invisible group, such as one substituted for a macro's `$ty`. The
// tokens after the group may continue the type, so they are looked at before the group is returned
// as it stands.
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
    // A path in the group is extended in place and the group is dropped: a group holding `a::B`
    // followed by `::C` becomes the one path `a::B::C`.
    if (TypePath* tp = result.elem->as<TypePath>()) {
      TypePath ty = std::move(*tp);
      parse_path_rest(input, ty.path, PathStyle::Type);
      return Type{std::move(ty)};
    }
    // `$ty::Assoc` with a non-path type is `<$ty>::Assoc`.
    TypePath ty;
    // No angle brackets were written, so the group's span fills the places of both `<` and `>`.
    // The path parsed next starts at the `::` still in the stream.
    ty.qself = QSelf{result.group.span, std::move(result.elem), 0, std::nullopt, result.group.span};
    ty.path = parse_path(input, PathStyle::Type);
    return Type{std::move(ty)};
  }
  // `$ty<T>` is taken only when the caller allows it, while `$ty::<T>` is taken either way.
  if ((c.is_punct('<') && allow_group_generic) || (c.is_op("::") && peek::after(c, "::").is_punct('<'))) {
    if (TypePath* tp = result.elem->as<TypePath>()) {
      PathArguments& arguments = tp->path.segments.items.back().arguments;
      // Checked before anything is moved out of the group. If the last segment already has
      // arguments, or the type is not a path, `result` is still whole for the return below and the
      // `<` stays unread.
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

// Tells apart what parentheses can mean: the unit type, a tuple, a parenthesized type, or the
// first bound of a trait object that goes on after the closing parenthesis. The kind of the first
// token and then a comma or a `+` decide.
ZENT_NOINLINE Type parse_paren_type(ParseStream& input, bool allow_plus) {
  Cursor group;
  ParseStream content = input.parse_group(Delimiter::Parenthesis, &group);
  GroupSpan paren = GroupSpan::of(group);
  // `()` is a tuple of no elements, not a parenthesized type.
  if (content.is_empty()) return Type{TypeTuple{paren, {}}};
  if (content.peek_lifetime()) {
    TypeTraitObject object;
    // `+` is allowed here whatever the caller said, because the parentheses already mark where the
    // bounds end.
    object.bounds = trait_object_bounds(content, content.span(), true);
    return Type{TypeParen{paren, Type{std::move(object)}}};
  }
  if (content.peek_punct("?")) {
    // In `(?Sized) + B` the parentheses belong to the bound, so they are recorded on it and the
    // further bounds are read from `input`, outside the group. No TypeParen is built.
    TraitBound first = parse_trait_bound(content);
    first.paren = paren;
    TypeTraitObject object;
    object.bounds.push(TypeParamBound{std::move(first)});
    rest_of_bounds(input, object.bounds);
    return Type{std::move(object)};
  }
  Type first = parse_type(content);
  // The comma makes the tuple: `(A,)` has one element and a trailing separator, while `(A)` goes
  // on to the cases below.
  if (content.peek_punct(",")) {
    TypeTuple tuple{paren, {}};
    tuple.elems.push(std::move(first));
    tuple.elems.push_sep(content.parse_punct(","));
    while (!content.is_empty()) {
      tuple.elems.push(parse_type(content));
      // The loop can end after an element, as in `(A, B)`, or after a separator, as in `(A, B,)`;
      // the list remembers which.
      if (content.is_empty()) break;
      tuple.elems.push_sep(content.parse_punct(","));
    }
    return Type{std::move(tuple)};
  }
  if (allow_plus && input.peek_punct("+")) {
    // `(A) + B`: a lone bound in parentheses joins the bounds that follow;
    // `(A + B) + C` stays a parenthesized type.
    std::optional<TypeParamBound> bound;
    // A path with a qself, such as `<T as Tr>::X`, names a type and cannot serve as a bound.
    if (TypePath* tp = first.as<TypePath>(); tp && !tp->qself) {
      bound = TypeParamBound{TraitBound{std::nullopt, paren, std::nullopt, std::nullopt, std::move(tp->path)}};
    } else if (TypeTraitObject* to = first.as<TypeTraitObject>();
               to && !to->dyn_token && to->bounds.size() == 1 && !to->bounds.trailing()) {
      // Reached for a bare object with a single bound, such as `(for<'a> Fn(&'a T)) + Send`. The
      // parentheses move from the type to the bound, so they print around the bound alone.
      TypeParamBound only = std::move(to->bounds.items[0]);
      if (TraitBound* tb = only.trait()) tb->paren = paren;
      bound = std::move(only);
    }
    // With no bound found, `first` has not been moved from. It becomes a TypeParen below and the
    // `+` is left for the caller.
    if (bound) {
      TypeTraitObject object;
      object.bounds.push(std::move(*bound));
      rest_of_bounds(input, object.bounds);
      return Type{std::move(object)};
    }
  }
  return Type{TypeParen{paren, std::move(first)}};
}

// Starts at `unsafe`, `extern` or `fn`. A leading `for<..>` is read earlier by for_type, which
// stores the lifetimes in the result afterwards.
ZENT_NOINLINE TypeBareFn parse_bare_fn(ParseStream& input) {
  TypeBareFn fn;
  if (input.peek_keyword("unsafe")) fn.unsafety = input.parse_keyword("unsafe");
  if (input.peek_keyword("extern")) {
    // The name is optional: `extern fn()` leaves it empty.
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
      // Attributes are consumed before the cursor is taken, so that `c` stands on the name or the
      // type of the parameter.
      TokenStream attrs = parse_outer_attr_tokens(args);
      Cursor c = args.cursor();
      // A lone colon is required so that `a: T` has a name while `a::T` is read as a path type.
      bool named = (peek::ident(c) || c.is_ident("_")) && peek::lone_colon(c.next());
      // A variadic may come first or after a comma, with or without a name: `fn(...)`, `fn(A,
      // args: ...)`. Otherwise the parameter is read as an ordinary one.
      if (fn.inputs.empty_or_trailing() && (c.is_op("...") || (named && peek::after(c.next(), ":").is_op("...")))) {
        BareVariadic v;
        v.attrs = std::move(attrs);
        if (args.peek_ident() || args.peek_keyword("_")) {
          v.name = args.parse_any_ident();
          v.colon = args.parse_punct(":");
        }
        v.dots = args.parse_punct("...");
        if (args.peek_punct(",")) v.comma = args.parse_punct(",");
        fn.variadic = std::move(v);
        // The variadic is the last parameter, so nothing after its optional comma is read.
        break;
      }
      BareFnArg arg;
      arg.attrs = std::move(attrs);
      // An ordinary parameter may also be named `self`, which the variadic test above does not
      // count as a name.
      if ((peek::ident(c) || c.is_ident("_") || c.is_ident("self")) && peek::lone_colon(c.next())) {
        arg.name = args.parse_any_ident();
        arg.colon = args.parse_punct(":");
      }
      arg.ty = parse_type(args);
      fn.inputs.push(std::move(arg));
      if (args.is_empty()) break;
      fn.inputs.push_sep(args.parse_punct(","));
    }
  }
  fn.output = parse_return_type(input);
  return fn;
}

// A path type, a macro call, or a bare trait object (`for<'a> Fn(&'a T)`,
// `Trait + Send`).
ZENT_NOINLINE Type path_type(ParseStream& input, std::optional<BoundLifetimes> lifetimes, bool allow_plus) {
  TypePath ty = parse_type_path(input);
  // A `<T as Tr>::X` path is neither a macro's name nor a bound, so a following `!` or `+` is left
  // unread. for_type lets no leading `<` through, so it passes no lifetimes that this return would
  // drop.
  if (ty.qself) return Type{std::move(ty)};
  // `!=` is excluded, as its first character alone would look like the `!` of a macro call.
  if (input.peek_punct("!") && !input.peek_punct("!=") && ty.path.is_mod_style())
    return Type{TypeMacro{parse_macro_rest(input, std::move(ty.path))}};
  // Lifetimes make a trait object even without a `+`: `for<'a> Fn(&'a T)` becomes an object with
  // one bound, also where allow_plus is false.
  if (lifetimes || (allow_plus && input.peek_punct("+"))) {
    TypeTraitObject object;
    object.bounds.push(TypeParamBound{TraitBound{std::nullopt, std::nullopt, std::nullopt, std::move(lifetimes), std::move(ty.path)}});
    if (allow_plus) {
      while (input.peek_punct("+")) {
        object.bounds.push_sep(input.parse_punct("+"));
        Cursor c = input.cursor();
        // If no bound can start here, the loop stops with the `+` already pushed, so a trailing
        // `+` stays part of the type.
        if (!(c.is_ident() || c.is_op("::") || c.is_punct('?') || c.is_lifetime() || c.is_group(Delimiter::Parenthesis) ||
              c.is_group(Delimiter::None)))
          break;
        object.bounds.push(parse_type_param_bound(input, true, true));
      }
    }
    return Type{std::move(object)};
  }
  return Type{std::move(ty)};
}

ZENT_NOINLINE Type for_type(ParseStream& input, bool allow_plus) {
  std::optional<BoundLifetimes> lifetimes = parse_bound_lifetimes(input);
  Lookahead lookahead(input);
  // The peeks do two jobs: they test the next token and record the alternatives that
  // lookahead.error() reports.
  bool ok = lookahead.peek_ident() || lookahead.peek_keyword("fn") || lookahead.peek_keyword("unsafe") ||
            lookahead.peek_keyword("extern") || lookahead.peek_keyword("super") || lookahead.peek_keyword("self") ||
            lookahead.peek_keyword("Self") || lookahead.peek_keyword("crate");
  // `dyn` is refused by name, whatever the peeks above answered.
  if (!ok || input.peek_keyword("dyn")) throw lookahead.error();
  if (input.peek_keyword("fn") || input.peek_keyword("unsafe") || input.peek_keyword("extern")) {
    TypeBareFn fn = parse_bare_fn(input);
    fn.lifetimes = std::move(lifetimes);
    return Type{std::move(fn)};
  }
  return path_type(input, std::move(lifetimes), allow_plus);
}

ZENT_NOINLINE Type dyn_type(ParseStream& input, bool allow_plus) {
  // Taken before `dyn` is consumed, so that the verbatim form further down covers it too.
  Cursor begin = input.cursor();
  Span dyn_token = input.parse_keyword("dyn");
  bool star = false;
  if (input.peek_punct("*")) {
    input.parse_punct("*");
    star = true;
  }
  TypeTraitObject object{dyn_token, trait_object_bounds(input, dyn_token, allow_plus)};
  // The bounds of `dyn* Tr` are parsed to check them and to find where they end; then just the
  // tokens from `dyn` on are kept.
  if (star) return Type{TypeVerbatim{between(begin, input.cursor())}};
  return Type{std::move(object)};
}

ZENT_NOINLINE Type bracket_type(ParseStream& input) {
  Cursor group;
  ParseStream content = input.parse_group(Delimiter::Bracket, &group);
  GroupSpan bracket = GroupSpan::of(group);
  Type elem = parse_type(content);
  if (content.peek_punct(";")) {
    // The braces evaluate from left to right, so the `;` is consumed here and the length
    // expression is next in the stream. len is null until the following line fills it.
    TypeArray array{bracket, std::move(elem), content.parse_punct(";"), nullptr};
    // Held through a shared pointer to const: copies of the pointer share one expression, which
    // must not be changed through it.
    array.len = std::make_shared<const Expr>(parse_expr(content));
    return Type{std::move(array)};
  }
  return Type{TypeSlice{bracket, std::move(elem)}};
}

ZENT_NOINLINE Type ptr_type(ParseStream& input) {
  TypePtr ptr;
  ptr.star = input.parse_punct("*");
  Lookahead qualifier(input);
  // One of the two qualifiers is required, so a bare `*T` is an error that lists both.
  if (qualifier.peek_keyword("const")) ptr.const_token = input.parse_keyword("const");
  else if (qualifier.peek_keyword("mut")) ptr.mutability = input.parse_keyword("mut");
  else throw qualifier.error();
  // The pointee takes no `+`: in `*const A + B` the `+ B` is left in the stream.
  ptr.elem = parse_type_no_plus(input);
  return Type{std::move(ptr)};
}

ZENT_NOINLINE Type reference_type(ParseStream& input) {
  TypeReference ref;
  ref.and_token = input.parse_punct("&");
  // The lifetime has to be tried before `mut`, as in `&'a mut T`.
  if (input.peek_lifetime()) ref.lifetime = input.parse_lifetime();
  if (input.peek_keyword("mut")) ref.mutability = input.parse_keyword("mut");
  // `&` binds tighter than `+`.
  ref.elem = parse_type_no_plus(input);
  return Type{std::move(ref)};
}

ZENT_NOINLINE Type impl_type(ParseStream& input, bool allow_plus) {
  TypeImplTrait impl{input.parse_keyword("impl"), {}};
  // Unlike a trait object, `impl` accepts `use<..>` and `const` bounds. Both come back as verbatim
  // tokens, which the check below has to tell apart.
  impl.bounds = parse_type_param_bounds(input, allow_plus, true, true);
  std::optional<Span> last_lifetime;
  bool has_trait = false;
  // Looks for one bound that counts as a trait. `impl 'a + use<'a>` finds none and fails, while
  // `impl 'a + Tr` stops at `Tr`.
  for (const TypeParamBound& b : impl.bounds.items) {
    if (const Lifetime* l = b.lifetime()) {
      last_lifetime = l->ident.span;
      continue;
    }
    // A precise capture `use<..>` is kept verbatim too, but is no trait.
    const TokenStream* v = b.verbatim();
    // A bound without verbatim tokens is a trait bound here, as lifetimes were skipped above.
    // Verbatim tokens that do not begin with `use`, such as `const Tr`, count as a trait as well.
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
  // The answers are ignored; the calls are made to record the alternatives. A form added to
  // ambiguous_type has to be peeked here too if the message is to name it.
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

// Several leading tokens can share one value: `fn`, `unsafe` and `extern` all give BareFn.
enum class Form : uint8_t { For, Paren, BareFn, Path, Dyn, Bracket, Ptr, Reference, Never, Impl, Infer, Lifetime };

// The branches live in functions of their own so that the recursive frame
// stays small: nesting depth times frame size is what the stack pays.
Type ambiguous_type(ParseStream& input, bool allow_plus, bool allow_group_generic) {
  // Held for the whole call, because nested types come back through here: parsing `[[T]]` has
  // three guards alive at its deepest point.
  DepthGuard guard(input);
  if (input.peek_group(Delimiter::None)) return parse_group_type(input, allow_group_generic);

  Form form;
  // The first match wins and peeking consumes nothing, so the function chosen below reads the form
  // from its first token.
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
    case Form::Lifetime: break;
  }
  // Taken before parsing, so the error for lifetimes without a trait starts at the first one. `'a
  // + Tr` passes, while a lone `'a` does not.
  Span at = input.span();
  return Type{TypeTraitObject{std::nullopt, trait_object_bounds(input, at, true)}};
}

}  // namespace

Type parse_type(ParseStream& input) { return ambiguous_type(input, true, true); }

// Used where a `+` would belong to something outside the type, as after `&` or `*const`.
Type parse_type_no_plus(ParseStream& input, bool allow_group_generic) {
  return ambiguous_type(input, false, allow_group_generic);
}

TokenStream parse_outer_attr_tokens(ParseStream& input) {
  TokenStream attrs;
  // Stops at `#!`, which opens an inner attribute.
  while (input.peek_punct("#") && !input.cursor().next().is_punct('!')) {
    Cursor begin = input.cursor();
    input.parse_punct("#");
    // The content is skipped, not interpreted; the line below copies the whole attribute, brackets
    // included.
    input.parse_group(Delimiter::Bracket).skip_rest();
    attrs.append(begin.stream(), begin.pos(), input.cursor().pos());
  }
  return attrs;
}

LifetimeParam parse_lifetime_param(ParseStream& input) {
  LifetimeParam param;
  param.attrs = parse_outer_attr_tokens(input);
  param.lifetime = input.parse_lifetime();
  if (input.peek_punct(":")) {
    param.colon = input.parse_punct(":");
    for (;;) {
      // Tested before each bound, so an empty list (`'a:`) and a trailing `+` (`'a: 'b +`) are
      // both accepted before `,` or `>`.
      if (input.peek_punct(",") || input.peek_punct(">")) break;
      param.bounds.push(input.parse_lifetime());
      if (!input.peek_punct("+")) break;
      param.bounds.push_sep(input.parse_punct("+"));
    }
  }
  return param;
}

std::optional<BoundLifetimes> parse_bound_lifetimes(ParseStream& input) {
  // Nothing is consumed without a `for`, so callers may try this unconditionally.
  if (!input.peek_keyword("for")) return std::nullopt;
  BoundLifetimes b;
  b.for_token = input.parse_keyword("for");
  b.lt = input.parse_punct("<");
  // Accepts `for<>` and a trailing comma. Bounds on the lifetimes are not read here: in `for<'a:
  // 'b>` the colon stands where a `,` or `>` is expected, and parsing fails.
  while (!input.peek_punct(">")) {
    LifetimeParam param;
    param.attrs = parse_outer_attr_tokens(input);
    param.lifetime = input.parse_lifetime();
    b.lifetimes.push(std::move(param));
    if (input.peek_punct(">")) break;
    b.lifetimes.push_sep(input.parse_punct(","));
  }
  b.gt = input.parse_punct(">");
  return b;
}

// Leaves `paren` and `group` unset: the caller has opened those delimiters and fills them in.
TraitBound parse_trait_bound(ParseStream& input) {
  TraitBound bound;
  if (input.peek_punct("?")) bound.maybe = input.parse_punct("?");
  bound.lifetimes = parse_bound_lifetimes(input);
  bound.path = parse_path(input, PathStyle::Type);
  // Parenthesized arguments are read once and end the path, unlike the loop in parse_type_path
  // that can go on to `::Output`.
  if (peek_fn_sugar(bound.path, input.cursor()))
    bound.path.segments.items.back().arguments.value = parse_parenthesized_arguments(input);
  return bound;
}

// Returns a lifetime, a trait bound, or verbatim tokens for `use<..>`, `const` bounds and groups
// that cannot be recorded on a trait bound.
TypeParamBound parse_type_param_bound(ParseStream& input, bool allow_precise_capture, bool allow_const) {
  if (input.peek_lifetime()) return TypeParamBound{input.parse_lifetime()};
  Cursor begin = input.cursor();
  if (input.peek_group(Delimiter::None)) {
    // A substituted bound; the ecosystem parser sees through the group.
    DepthGuard guard(input);
    Cursor group;
    TypeParamBound bound;
    {
      ParseStream content = input.parse_group(Delimiter::None, &group);
      bound = parse_type_param_bound(content, allow_precise_capture, allow_const);
    }
    // A trait bound has room for one invisible group. A second one around it, or a group around a
    // lifetime, is kept as tokens instead, so that the delimiters are not lost.
    if (TraitBound* t = bound.trait(); t && !t->group) {
      t->group = GroupSpan::of(group);
      return bound;
    }
    return TypeParamBound{between(begin, input.cursor())};
  }
  if (input.peek_keyword("use")) {
    input.parse_keyword("use");
    input.parse_punct("<");
    // The `>` test inside the loop allows `use<>` and a trailing comma, as in `use<'a, T,>`.
    for (;;) {
      if (input.peek_lifetime()) input.parse_lifetime();
      else if (input.peek_ident()) input.parse_ident();
      else if (input.peek_punct(">")) break;
      else throw input.error("expected lifetime or identifier");
      if (!input.peek_punct(",")) break;
      input.parse_punct(",");
    }
    input.parse_punct(">");
    // Refused only after the closing `>`, so that the error spans the whole `use<..>`.
    if (!allow_precise_capture) throw Error::spanned(begin, input.cursor(), "`use<...>` precise capturing syntax is not allowed here");
    return TypeParamBound{between(begin, input.cursor())};
  }
  // Shared by the parenthesized and the plain case, which differ in the stream to read and the
  // parentheses to record.
  auto parse = [&](ParseStream& content, std::optional<GroupSpan> paren) -> TypeParamBound {
    Cursor c = content.cursor();
    bool tilde_const = c.is_punct('~') && c.next().is_ident("const");
    bool bare_const = c.is_ident("const");
    if (tilde_const || bare_const) {
      if (!allow_const) throw content.error(tilde_const ? "`~const` is not allowed here" : "`const` is not allowed here");
      if (tilde_const) content.parse_punct("~");
      content.parse_keyword("const");
    }
    TraitBound bound = parse_trait_bound(content);
    bound.paren = paren;
    // An empty token stream marks a `const` bound. The callers below replace it with the real
    // tokens, since they know where the bound began, opening parenthesis included.
    if (tilde_const || bare_const) return TypeParamBound{TokenStream{}};
    return TypeParamBound{std::move(bound)};
  };
  if (input.peek_group(Delimiter::Parenthesis)) {
    Cursor group;
    TypeParamBound bound;
    {
      ParseStream content = input.parse_group(Delimiter::Parenthesis, &group);
      bound = parse(content, GroupSpan::of(group));
    }
    // Runs after the group has been consumed, so the range covers the parentheses along with their
    // content.
    if (bound.verbatim()) bound.value = between(begin, input.cursor());
    return bound;
  }
  TypeParamBound bound = parse(input, std::nullopt);
  if (bound.verbatim()) bound.value = between(begin, input.cursor());
  return bound;
}

Punctuated<TypeParamBound> parse_type_param_bounds(ParseStream& input, bool allow_plus, bool allow_precise_capture,
                                                   bool allow_const) {
  Punctuated<TypeParamBound> bounds;
  for (;;) {
    bounds.push(parse_type_param_bound(input, allow_precise_capture, allow_const));
    // Without allow_plus the list is exactly one bound and a `+` stays in the stream.
    if (!(allow_plus && input.peek_punct("+"))) break;
    bounds.push_sep(input.parse_punct("+"));
    // The `+` is already stored when the loop stops: `A + 'a + >` gives two bounds and a trailing
    // separator.
    if (!starts_bound(input.cursor())) break;
  }
  return bounds;
}

// ---- printing ----

namespace {

void print_type(const Type& type, TokenStream& out);

void print_elem(const Box<Type>& t, TokenStream& out) {
  // An empty Box prints nothing, so a form whose element was not filled in can still be printed.
  if (t) print_type(*t, out);
}

void print_attrs(const TokenStream& attrs, TokenStream& out) { out.append(attrs); }

void print_type(const Type& type, TokenStream& out) {
  // The lambda is compiled once per form, and `if constexpr` drops the branches whose fields that
  // form lacks. The chain has no final else, so a form without a branch would print nothing.
  with_form(type, [&](const auto* form) {
        const auto& t = *form;
        using T = std::decay_t<decltype(t)>;
        if constexpr (std::is_same_v<T, TypePath>) {
          qpath_to_tokens(t.qself, t.path, out);
        } else if constexpr (std::is_same_v<T, TypeReference>) {
          out.punct('&', Spacing::Alone, t.and_token);
          if (t.lifetime) to_tokens(*t.lifetime, out);
          if (t.mutability) out.ident("mut", *t.mutability);
          print_elem(t.elem, out);
        } else if constexpr (std::is_same_v<T, TypePtr>) {
          out.punct('*', Spacing::Alone, t.star);
          if (t.mutability) out.ident("mut", *t.mutability);
          else out.ident("const", t.const_token.value_or(t.star));
          print_elem(t.elem, out);
        } else if constexpr (std::is_same_v<T, TypeSlice>) {
          // open_in returns a handle that close_in needs; whatever is appended between the two
          // calls becomes the content of the group.
          uint32_t g = t.bracket.open_in(out, Delimiter::Bracket);
          print_elem(t.elem, out);
          t.bracket.close_in(out, g);
        } else if constexpr (std::is_same_v<T, TypeArray>) {
          uint32_t g = t.bracket.open_in(out, Delimiter::Bracket);
          print_elem(t.elem, out);
          out.punct(';', Spacing::Alone, t.semi);
          if (t.len) to_tokens(*t.len, out);
          t.bracket.close_in(out, g);
        } else if constexpr (std::is_same_v<T, TypeTuple>) {
          uint32_t g = t.paren.open_in(out, Delimiter::Parenthesis);
          print_punctuated(t.elems, ",", out, [](const Type& e, TokenStream& o) { print_type(e, o); });
          // One element needs its comma to stay a tuple.
          if (t.elems.size() == 1 && !t.elems.trailing()) out.punct(',', Spacing::Alone);
          t.paren.close_in(out, g);
        } else if constexpr (std::is_same_v<T, TypeParen>) {
          uint32_t g = t.paren.open_in(out, Delimiter::Parenthesis);
          print_elem(t.elem, out);
          t.paren.close_in(out, g);
        } else if constexpr (std::is_same_v<T, TypeNever>) {
          out.punct('!', Spacing::Alone, t.bang);
        } else if constexpr (std::is_same_v<T, TypeInfer>) {
          out.ident("_", t.underscore);
        } else if constexpr (std::is_same_v<T, TypeBareFn>) {
          if (t.lifetimes) to_tokens(*t.lifetimes, out);
          if (t.unsafety) out.ident("unsafe", *t.unsafety);
          if (t.abi) {
            out.ident("extern", t.abi->extern_token);
            if (t.abi->name) to_tokens(*t.abi->name, out);
          }
          out.ident("fn", t.fn_token);
          uint32_t g = t.paren.open_in(out, Delimiter::Parenthesis);
          print_punctuated(t.inputs, ",", out, [](const BareFnArg& a, TokenStream& o) {
            print_attrs(a.attrs, o);
            if (a.name) {
              to_tokens(*a.name, o);
              o.punct(':', Spacing::Alone, a.colon);
            }
            print_elem(a.ty, o);
          });
          if (t.variadic) {
            // parse_bare_fn accepts a variadic only after a separator, but a list built by code
            // may lack one. The comma is added here so that the result parses again.
            if (!t.inputs.empty_or_trailing()) out.punct(',', Spacing::Alone);
            const BareVariadic& v = *t.variadic;
            print_attrs(v.attrs, out);
            if (v.name) {
              to_tokens(*v.name, out);
              out.punct(':', Spacing::Alone, v.colon);
            }
            out.op("...", v.dots);
            if (v.comma) out.punct(',', Spacing::Alone, *v.comma);
          }
          t.paren.close_in(out, g);
          to_tokens(t.output, out);
        } else if constexpr (std::is_same_v<T, TypeImplTrait>) {
          out.ident("impl", t.impl_token);
          to_tokens(t.bounds, out);
        } else if constexpr (std::is_same_v<T, TypeTraitObject>) {
          // Absent for bare objects such as `Tr + Send`, which print as their bounds alone.
          if (t.dyn_token) out.ident("dyn", *t.dyn_token);
          to_tokens(t.bounds, out);
        } else if constexpr (std::is_same_v<T, TypeMacro>) {
          to_tokens(t.mac, out);
        } else if constexpr (std::is_same_v<T, TypeGroup>) {
          // The invisible group is printed again, so that the tokens inside still read as one unit
          // next to what surrounds them.
          uint32_t g = t.group.open_in(out, Delimiter::None);
          print_elem(t.elem, out);
          t.group.close_in(out, g);
        } else if constexpr (std::is_same_v<T, TypeVerbatim>) {
          out.append(t.tokens);
        }
      });
}

}  // namespace

void to_tokens(const Type& type, TokenStream& out) { print_type(type, out); }

void to_tokens(const Punctuated<TypeParamBound>& bounds, TokenStream& out) {
  print_punctuated(bounds, "+", out, [](const TypeParamBound& b, TokenStream& o) { to_tokens(b, o); });
}

void to_tokens(const TypeParamBound& bound, TokenStream& out) {
  // verbatim() is dereferenced without a test because it is reached after the other two forms have
  // been ruled out.
  if (const TraitBound* t = bound.trait()) to_tokens(*t, out);
  else if (const Lifetime* l = bound.lifetime()) to_tokens(*l, out);
  else out.append(*bound.verbatim());
}

void to_tokens(const TraitBound& bound, TokenStream& out) {
  // The invisible group goes outside the parentheses, as parse_type_param_bound reads them, and
  // the two are closed in reverse order below. The 0 is a filler: close_in is not called for a
  // delimiter that is absent.
  uint32_t outer = bound.group ? bound.group->open_in(out, Delimiter::None) : 0;
  uint32_t g = bound.paren ? bound.paren->open_in(out, Delimiter::Parenthesis) : 0;
  if (bound.maybe) out.punct('?', Spacing::Alone, *bound.maybe);
  if (bound.lifetimes) to_tokens(*bound.lifetimes, out);
  to_tokens(bound.path, out);
  if (bound.paren) bound.paren->close_in(out, g);
  if (bound.group) bound.group->close_in(out, outer);
}

void to_tokens(const BoundLifetimes& lifetimes, TokenStream& out) {
  out.ident("for", lifetimes.for_token);
  out.punct('<', Spacing::Alone, lifetimes.lt);
  print_punctuated(lifetimes.lifetimes, ",", out, [](const LifetimeParam& p, TokenStream& o) { to_tokens(p, o); });
  out.punct('>', Spacing::Alone, lifetimes.gt);
}

void to_tokens(const LifetimeParam& param, TokenStream& out) {
  out.append(param.attrs);
  to_tokens(param.lifetime, out);
  // The colon depends on the bounds, so `'a:` prints as `'a`. A parameter given bounds without a
  // colon token gets a default span for it.
  if (!param.bounds.empty()) {
    out.punct(':', Spacing::Alone, param.colon.value_or(Span()));
    print_punctuated(param.bounds, "+", out, [](const Lifetime& l, TokenStream& o) { to_tokens(l, o); });
  }
}

}  // namespace zent::syntax
