// What a type is once parsed: the special members of the type and bound
// unions, whose copy, move and destruction of every form compile here once,
// and the printing of types and bounds back to tokens.
#include "syntax/expr/expr.hpp"
#include "syntax/support/one_of_impl.hpp"
#include "syntax/types/types.hpp"

namespace zent::syntax {

// The header declares this instantiation extern, so units that include it count on the member code
// emitted here; without this line those members can stay undefined at link time.
template class OneOf<TraitBound, Lifetime, TokenStream>;

// Calls `f` with a pointer to the form `type` holds.
template <class F>
static void with_form(const Type& type, F&& f) {
  // The cases are generated from the .def list, and since the label already matched the kind, as()
  // returns a real pointer in each. `f` must accept a const pointer to every listed form and
  // return nothing.
  switch (type.kind()) {
#define ZENT_TYPE_FORM(Kind, Form, member) \
  case TypeKind::Kind: return f(type.as<Form>());
#include "syntax/types/type_forms.def"
  }
}

// The union's own constructor builds no member, so a constructor of Type has to set `kind_` and
// construct the matching form in `forms_`; as() and the destructor trust that the two agree.
Type::Type() : kind_(TypeKind::Path) { new (&forms_) TypePath(); }

Type::Type(const Type& other) : kind_(other.kind_) {
  // `forms_` is still raw storage at this point, hence placement new rather than assignment.
  with_form(other, [this](const auto* form) {
    using Form = zent::remove_cvref_t<decltype(*form)>;
    new (&forms_) Form(*form);
  });
}

Type::Type(Type&& other) noexcept : kind_(other.kind_) {
  // with_form hands out const pointers only, so the cast restores the mutable access that an
  // rvalue `other` allows. `other` keeps its kind and a moved-from form, which its own destructor
  // still destroys.
  with_form(other, [this](const auto* form) {
    using Form = zent::remove_cvref_t<decltype(*form)>;
    new (&forms_) Form(std::move(*const_cast<Form*>(form)));
  });
}

// Assignment rebuilds the value: the forms are small and a type is rarely
// assigned, so one copy path is worth more than a per-form assignment.
Type& Type::operator=(const Type& other) {
  // The copy is complete before the old value is destroyed, so a copy that throws leaves this type
  // as it was, and a source nested inside this type is read while it still exists.
  if (this != &other) *this = Type(other);
  return *this;
}

Type& Type::operator=(Type&& other) noexcept {
  // Without this test a self-move would destroy the form and then read it. The old form must go
  // first because the new one may be of another kind and reuses the same storage; the noexcept
  // constructor means the rebuild cannot stop halfway.
  if (this != &other) {
    this->~Type();
    new (this) Type(std::move(other));
  }
  return *this;
}

// A union does not know its active member, so `~Forms` does nothing and the form found through
// `kind_` is destroyed by hand; otherwise whatever it owns would leak.
Type::~Type() {
  with_form(*this, [](const auto* form) {
    using Form = zent::remove_cvref_t<decltype(*form)>;
    const_cast<Form*>(form)->~Form();
  });
}

// ---- printing ----

namespace {

// Declared ahead because print_elem and print_type call each other, which is how nested types are
// walked.
void print_type(const Type& type, TokenStream& out);

// An unset box prints nothing, and the tokens around it are still written.
void print_elem(const Box<Type>& t, TokenStream& out) {
  if (t) print_type(*t, out);
}

void print_attrs(const TokenStream& attrs, TokenStream& out) { out.append(attrs); }

// with_form instantiates the lambda once per form, and `if constexpr` keeps just the branch for
// that form. A form added to the .def list without a branch here still compiles but prints
// nothing.
void print_type(const Type& type, TokenStream& out) {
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
          // A raw pointer must say `mut` or `const`. When neither keyword was recorded, `const` is
          // written with the span of the star.
          if (t.mutability) out.ident("mut", *t.mutability);
          else out.ident("const", t.const_token.value_or(t.star));
          print_elem(t.elem, out);
        } else if constexpr (std::is_same_v<T, TypeSlice>) {
          // The value open_in returns has to be handed to the matching close_in, after the
          // contents are written.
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
          // Rust's grammar fixes this order: `for<'a>`, `unsafe`, `extern "C"`, `fn`. An ABI
          // without a name prints a bare `extern`.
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
            // The dots need a comma before them unless the inputs are empty or already end in one:
            // an input `u8` without a trailing comma gives `fn(u8, ...)`, and no inputs give
            // `fn(...)`.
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
          if (t.dyn_token) out.ident("dyn", *t.dyn_token);
          to_tokens(t.bounds, out);
        } else if constexpr (std::is_same_v<T, TypeMacro>) {
          to_tokens(t.mac, out);
        } else if constexpr (std::is_same_v<T, TypeGroup>) {
          // A None-delimited group shows no delimiter but keeps the type one unit, so a
          // substituted `dyn A + B` does not merge with the tokens around it.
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
  // The last branch dereferences verbatim() unchecked: it relies on the bound holding tokens
  // whenever it is neither a trait bound nor a lifetime.
  if (const TraitBound* t = bound.trait()) to_tokens(*t, out);
  else if (const Lifetime* l = bound.lifetime()) to_tokens(*l, out);
  else out.append(*bound.verbatim());
}

void to_tokens(const TraitBound& bound, TokenStream& out) {
  // The invisible group lies outside the parentheses, so they close in reverse order. The 0 is a
  // filler that is never passed on, since each close_in runs under the same test as its open_in.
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
  // Without bounds the colon is dropped even if one was recorded, so `'a:` prints as `'a`. With
  // bounds the colon is required, so a missing one is written with a default span.
  if (!param.bounds.empty()) {
    out.punct(':', Spacing::Alone, param.colon.value_or(Span()));
    print_punctuated(param.bounds, "+", out, [](const Lifetime& l, TokenStream& o) { to_tokens(l, o); });
  }
}

}  // namespace zent::syntax
