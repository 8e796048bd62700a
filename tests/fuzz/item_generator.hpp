// Rust source built from the fuzzer's bytes by a grammar of what the macros
// read: items with container, field and variant attribute lists, generics
// and where clauses, the opaque and type-path forms of the function-like
// macros, trait items and remote type paths. Each byte picks a production,
// so a mutation changes the shape of the item rather than its spelling;
// now and then a token from a pool is dropped in anywhere, so that
// malformed input reaches every parser too. The source is mostly valid for
// the macros, so the generators run on most inputs.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zent::fuzz {

// Turns a stream of bytes into Rust text by recursive descent. A public call empties the shared
// buffer, picks a top-level production, lets the private methods append words to the buffer, and
// hands the text over. Each choice goes through pick(), so equal bytes give equal text. The public
// calls draw on one provider, so the order in which they are called is part of how an input
// decodes. Types and expressions share a depth count that limits nesting. Once the bytes run out
// each choice is 0, which ends the loops and leads to short productions.
class ItemGenerator {
 public:
  explicit ItemGenerator(FuzzedDataProvider& data) : data_(data) {}

  // An item for the derives and the attribute macros.
  std::string item() {
    out_.clear();
    // Structs and enums get three of the eight values each, traits and unions one. A byte of 10
    // gives 10 % 8 = 2, an enum; with no bytes left the result is a trait.
    switch (pick(8)) {
      case 0: trait_item(); break;
      case 1: union_item(); break;
      case 2:
      case 3:
      case 4: enum_item(); break;
      default: struct_item(); break;
    }
    return take();
  }

  // The input of a function-like macro: an opaque form, a type-path form or
  // an item for `impl_reflect!`.
  std::string macro_input() {
    out_.clear();
    switch (pick(4)) {
      case 0: opaque_form(); break;
      case 1: type_path_form(); break;
      // item() clears the buffer and takes the text itself, which loses nothing here because no
      // word has been written yet.
      default: return item();
    }
    return take();
  }

  // The arguments of `reflect_remote` (and, ignored, of `reflect_trait`).
  std::string remote_args() {
    out_.clear();
    switch (pick(5)) {
      // Leaves the text empty, so the attribute macros are also run without arguments.
      case 0: break;
      case 1: word("Fn(u8) -> u16"); break;
      case 2: qualified_path(); break;
      default: type_path(true); break;
    }
    return take();
  }

 private:
  // Yields 0 to n - 1 and needs n >= 1, since the provider aborts on an empty range. Up to n = 256
  // a call costs one byte, and n = 1 costs none. With no bytes left it returns 0, so case 0 of a
  // recursive production has to be one that ends. Changing a range, or the order of calls, makes
  // saved inputs decode to different source.
  int pick(int n) { return data_.ConsumeIntegralInRange<int>(0, n - 1); }
  // True once in `one_in` on average, and always true when the bytes have run out, so code behind
  // `maybe` runs at the end of the input and code behind `!maybe` does not.
  bool maybe(int one_in = 2) { return pick(one_in) == 0; }

  // The trailing space keeps neighbouring words from merging into one token, so a word may hold a
  // single token or several, such as `fn(`.
  void word(std::string_view w) {
    out_ += w;
    // Without the check for remaining bytes, pick(256) would return 0 after every word once the
    // input is used up, and the rest of the text would be littered with strays.
    out_ += ' ';
    // A stray token now and then, so that no parser sees only valid input.
    if (data_.remaining_bytes() > 0 && pick(256) == 0) stray();
  }
  // The list must not be empty, as pick(0) aborts. A word listed twice is twice as likely.
  void one_of(std::initializer_list<std::string_view> words) {
    int i = pick(static_cast<int>(words.size()));
    word(*(words.begin() + i));
  }
  void stray() {
    // Delimiters come in closed pairs: a lone one would leave a group without its partner, which a
    // token stream cannot hold, so the source would fail in the lexer and reach no parser.
    static constexpr std::string_view kStray[] = {
        ",", ";", ":", "::", "<", ">", "()", "{}", "[]", "#", "=", "'a", "dyn", "$()", "-",
        "0", "\"s\"", "r#type", "$crate", "where", "for", "?", "&", "*", "!", "..", "=>", "'static", "_"};
    // Appends directly instead of through word(), so a stray cannot set off another stray.
    out_ += kStray[pick(static_cast<int>(sizeof kStray / sizeof kStray[0]))];
    out_ += ' ';
  }
  std::string take() {
    // The swap leaves the buffer empty for the next call.
    std::string s;
    s.swap(out_);
    return s;
  }

  // Names users write, now and then one the generated code uses itself.
  void ident() {
    if (!maybe(4)) {
      one_of({"a", "b", "x", "y", "Foo", "Bar", "f0", "f1", "r#type"});
      return;
    }
    one_of({"T", "N", "CELL", "str", "usize", "bool", "u64", "value", "this", "registration", "reflect", "f",
            "field", "name", "index", "__this", "__value", "_0", "Box", "Option", "zent_reflect", "Self", "self",
            "r#Foo"});
  }
  // Generic parameters take their names from here too, so a path elsewhere in the item can happen
  // to name a declared parameter such as `T`, and a parameter list can repeat a name.
  void type_ident() {
    if (!maybe(4)) {
      one_of({"T", "U", "Foo", "Bar"});
      return;
    }
    one_of({"str", "usize", "CELL", "Box", "Option", "Self", "r#Foo", "u8"});
  }
  void lifetime() { one_of({"'a", "'b", "'static", "'_"}); }

  // One to three segments, the last a type name and the earlier ones module names or path
  // keywords. Callers pass false where a `<` would be read as a comparison, as in expressions, or
  // where generics() writes its own list after the path.
  void type_path(bool allow_args) {
    if (maybe(3)) word("::");
    int segments = 1 + pick(3);
    for (int i = 0; i < segments; ++i) {
      if (i) word("::");
      if (i + 1 < segments)
        one_of({"a", "core", "foo", "a", "core", "foo", "std", "zent_reflect", "self", "super", "crate"});
      else
        type_ident();
    }
    if (allow_args && maybe()) generic_args();
  }
  void qualified_path() {
    word("<");
    type();
    if (maybe()) {
      word("as");
      type_path(true);
    }
    word(">");
    word("::");
    type_ident();
  }
  // Kinds are mixed in any order, so a lifetime may follow a type. The compiler rejects that
  // order, but the parsers still have to cope with it.
  void generic_args() {
    word("<");
    int n = 1 + pick(3);
    for (int i = 0; i < n; ++i) {
      if (i) word(",");
      switch (pick(5)) {
        case 0: lifetime(); break;
        case 1: literal(); break;
        // A const argument that is more than a literal needs braces in Rust, or its operators
        // could be taken for the end of the list.
        case 2:
          word("{");
          expr();
          word("}");
          break;
        case 3:
          type_ident();
          word("=");
          type();
          break;
        default: type(); break;
      }
    }
    word(">");
  }

  void type() {
    // Four nested levels choose freely and the fifth becomes a plain name. expr() counts on the
    // same counter, so an array length inside a type uses up the same allowance. Both exits must
    // undo the increment, or later types would shrink to names for the rest of this generator's
    // life.
    if (++depth_ > 4) {
      --depth_;
      type_ident();
      return;
    }
    switch (pick(16)) {
      case 0: one_of({"u8", "i32", "f64", "bool", "char", "String", "str", "usize", "()"}); break;
      case 1:
        word("&");
        if (maybe()) lifetime();
        if (maybe()) word("mut");
        type();
        break;
      case 2:
        word("[");
        type();
        if (maybe()) {
          word(";");
          expr();
        }
        word("]");
        break;
      case 3:
        word("(");
        type();
        // The comma is written even for one element, since `(T)` is only a parenthesised type
        // while `(T,)` is a tuple.
        word(",");
        if (maybe()) type();
        word(")");
        break;
      case 4:
        word("fn(");
        if (maybe()) type();
        word(")");
        if (maybe()) {
          word("->");
          type();
        }
        break;
      case 5:
        one_of({"dyn", "impl"});
        bounds();
        break;
      case 6:
        one_of({"*const", "*mut"});
        type();
        break;
      case 7: one_of({"!", "_", "Self"}); break;
      case 8: qualified_path(); break;
      case 9:
        word("m!(");
        type();
        word(")");
        break;
      case 10:
        // The targets turn `$( .. )` into an invisible group, the form in which a macro's captured
        // fragment arrives.
        word("$(");
        type();
        word(")");
        break;
      case 11: word("Box<dyn Fn(u8) -> T + Send>"); break;
      // Values 12 to 15 land here, so a quarter of the choices are paths, the form that leads on
      // to generic arguments.
      default: type_path(true); break;
    }
    --depth_;
  }
  void bounds() {
    int n = 1 + pick(3);
    for (int i = 0; i < n; ++i) {
      if (i) word("+");
      switch (pick(6)) {
        case 0: lifetime(); break;
        case 1:
          word("?");
          word("Sized");
          break;
        case 2:
          word("for<'x>");
          type_path(true);
          break;
        case 3: word("Fn(u8) -> T"); break;
        default: type_path(true); break;
      }
    }
  }

  void literal() {
    one_of({"0", "1usize", "3", "0.5", "\"s\"", "\"a::b\"", "'c'", "b'x'", "true", "false", "1e3", "r\"raw\"",
            "0xFFu8", "\"\""});
  }
  void expr() {
    // The same limit as in type(), with a literal as the leaf: braces chosen at every level give
    // `{ { { { 0 } } } }`, four productions and then the literal.
    if (++depth_ > 4) {
      --depth_;
      literal();
      return;
    }
    switch (pick(12)) {
      case 0:
      case 1: literal(); break;
      case 2: type_path(false); break;
      case 3:
        expr();
        one_of({"+", "*", "..", "..=", "==", "as u8", "&&"});
        if (maybe(4)) word("-");
        expr();
        break;
      case 4:
        type_path(false);
        word("(");
        if (maybe()) expr();
        word(")");
        break;
      case 5:
        word("|x|");
        expr();
        break;
      case 6:
        word("{");
        expr();
        word("}");
        break;
      case 7:
        word("$(");
        expr();
        word(")");
        break;
      case 8:
        word("[");
        expr();
        word(";");
        literal();
        word("]");
        break;
      case 9:
        word("-");
        literal();
        break;
      default: ident(); break;
    }
    --depth_;
  }

  void generics() {
    if (maybe(3)) return;
    word("<");
    // Zero parameters are possible and give `<>`, which is not the same input as no list at all.
    int n = pick(5);
    for (int i = 0; i < n; ++i) {
      if (i) word(",");
      switch (pick(6)) {
        case 0:
          lifetime();
          if (maybe(3)) {
            word(":");
            lifetime();
          }
          break;
        case 1:
          word("const");
          // `CELL` and `registration` are also in ident()'s second pool, so a const parameter can
          // share its name with a field.
          one_of({"N", "CELL", "M", "registration"});
          word(":");
          one_of({"usize", "u8", "bool", "char"});
          if (maybe(3)) {
            word("=");
            literal();
          }
          break;
        default:
          type_ident();
          if (maybe()) {
            word(":");
            bounds();
          }
          if (maybe(4)) {
            word("=");
            type();
          }
          break;
      }
    }
    if (maybe(4)) word(",");
    word(">");
  }
  void where_clause() {
    // The test is the reverse of the one in generics(): only one item in three gets a clause. A
    // count of zero leaves a bare `where`, which Rust accepts.
    if (!maybe(3)) return;
    word("where");
    int n = pick(3);
    for (int i = 0; i < n; ++i) {
      if (i) word(",");
      if (maybe(4)) {
        lifetime();
        word(":");
        lifetime();
      } else {
        if (maybe(4)) word("for<'x>");
        type();
        word(":");
        bounds();
      }
    }
    if (maybe(3)) word(",");
  }

  // Some of these are paths and some are not, `"1"` for instance, so the code that parses a path
  // out of a string sees failures as well.
  void string_path() { one_of({"\"path::to::f\"", "\"f\"", "\"value\"", "\"this\"", "\"reflect\"", "\"\"", "\"1\""}); }
  void container_list_item() {
    // Nine values are special forms; the other 13 of 22 are plain paths, given generic arguments
    // one time in four.
    switch (pick(22)) {
      case 0: word("opaque"); break;
      case 1: word("no_field_bounds"); break;
      case 2: word("no_auto_register"); break;
      case 3: one_of({"Debug", "Hash", "PartialEq", "PartialOrd", "Clone", "Default"}); break;
      case 4:
        one_of({"Debug", "Hash", "PartialEq", "PartialOrd", "Clone"});
        word("(");
        type_path(false);
        word(")");
        break;
      case 5:
        one_of({"from_reflect", "type_path"});
        word("=");
        one_of({"false", "true", "1"});
        break;
      case 6:
        word("where");
        type();
        word(":");
        bounds();
        break;
      case 7:
        word("@");
        expr();
        break;
      case 8:
        type_path(false);
        word("(");
        if (maybe()) expr();
        if (maybe()) {
          word(",");
          expr();
        }
        word(")");
        break;
      default: type_path(maybe(4)); break;
    }
  }
  void container_attrs() {
    int n = pick(4);
    for (int i = 0; i < n; ++i) {
      switch (pick(7)) {
        case 0:
          word("#[type_path =");
          one_of({"\"my_crate::foo\"", "\"a\"", "\"\"", "\"::x\""});
          word("]");
          break;
        case 1:
          word("#[type_name =");
          one_of({"\"Name\"", "\"T\"", "\"\""});
          word("]");
          break;
        // A `///` comment runs to the end of its line, so without the newline it would swallow the
        // rest of the item. After the other choices the newline is mere whitespace.
        case 2: one_of({"/// doc", "#[repr(C)]", "#[derive(Clone)]", "#[doc = \"d\"]"}); word("\n"); break;
        default: {
          word("#[reflect(");
          // May be 0, which gives an empty `#[reflect()]`; field_attrs() always writes at least
          // one entry.
          int items = pick(4);
          for (int k = 0; k < items; ++k) {
            if (k) word(",");
            container_list_item();
          }
          word(")]");
        }
      }
    }
  }
  void field_attrs() {
    int n = pick(3);
    for (int i = 0; i < n; ++i) {
      word("#[reflect(");
      int items = 1 + pick(3);
      for (int k = 0; k < items; ++k) {
        if (k) word(",");
        switch (pick(10)) {
          case 0: one_of({"ignore", "skip_serializing", "default", "clone"}); break;
          case 1:
            one_of({"default", "clone"});
            word("=");
            string_path();
            break;
          case 2:
            word("remote =");
            type();
            break;
          case 3:
            word("@");
            expr();
            break;
          // Puts a container's entry on a field or variant, where the parser may meet words meant
          // for another place.
          case 4: container_list_item(); break;
          default: one_of({"ignore", "skip_serializing", "default"}); break;
        }
      }
      word(")]");
    }
  }
  // The empty words leave the item private, at two chances in seven. `$()` becomes an empty
  // invisible group, as when a macro passes on a visibility that matched nothing.
  void visibility() { one_of({"", "", "pub", "pub(crate)", "pub(in a::b)", "pub(super)", "$()"}); }

  void named_fields() {
    word("{");
    int n = pick(6);
    for (int i = 0; i < n; ++i) {
      field_attrs();
      visibility();
      ident();
      word(":");
      type();
      word(",");
    }
    word("}");
  }
  void unnamed_fields() {
    word("(");
    int n = pick(5);
    for (int i = 0; i < n; ++i) {
      field_attrs();
      visibility();
      type();
      word(",");
    }
    word(")");
  }

  void struct_item() {
    container_attrs();
    visibility();
    word("struct");
    type_ident();
    generics();
    switch (pick(3)) {
      case 0:
        where_clause();
        named_fields();
        break;
      case 1:
        // Rust wants the where clause of a tuple struct after the field list and before the `;`,
        // while a struct with named fields has it before the brace. That is why the order differs
        // between the cases.
        unnamed_fields();
        where_clause();
        word(";");
        break;
      default:
        where_clause();
        word(";");
        break;
    }
  }
  void enum_item() {
    container_attrs();
    visibility();
    word("enum");
    type_ident();
    generics();
    where_clause();
    word("{");
    int n = pick(6);
    for (int i = 0; i < n; ++i) {
      field_attrs();
      ident();
      switch (pick(3)) {
        case 0: named_fields(); break;
        case 1: unnamed_fields(); break;
        default:
          // Only a variant without fields can get a discriminant here, one time in four.
          if (maybe(4)) {
            word("=");
            expr();
          }
          break;
      }
      word(",");
    }
    word("}");
  }
  void union_item() {
    container_attrs();
    visibility();
    word("union");
    type_ident();
    generics();
    where_clause();
    named_fields();
  }
  void trait_item() {
    if (maybe(3)) one_of({"/// doc", "#[doc = \"d\"]", "#[allow(dead_code)]"});
    if (maybe(4)) one_of({"unsafe", "auto"});
    visibility();
    word("trait");
    ident();
    generics();
    if (maybe(3)) {
      word(":");
      bounds();
    }
    where_clause();
    word("{");
    int n = pick(5);
    for (int i = 0; i < n; ++i) {
      switch (pick(4)) {
        case 0:
          word("type");
          type_ident();
          if (maybe()) {
            word(":");
            bounds();
          }
          word(";");
          break;
        case 1:
          word("const");
          one_of({"C", "CELL"});
          word(":");
          type();
          if (maybe()) {
            word("=");
            expr();
          }
          word(";");
          break;
        default:
          if (maybe(4)) one_of({"unsafe", "async", "const", "extern \"C\""});
          word("fn");
          ident();
          generics();
          word("(");
          one_of({"&self", "&mut self", "self", "&'a self", "self: Box<Self>", ""});
          if (maybe()) {
            word(",");
            one_of({"x", "_", "(a, b)", "$(x)"});
            word(":");
            type();
          }
          word(")");
          if (maybe()) {
            word("->");
            type();
          }
          where_clause();
          // Either a bare declaration or a default body, both of which follow the where clause.
          if (maybe()) {
            word(";");
          } else {
            word("{");
            expr();
            word("}");
          }
          break;
      }
    }
    word("}");
  }

  void opaque_form() {
    if (maybe()) {
      word("(in");
      one_of({"a::b", "my_crate", "::x", "self"});
      if (maybe()) {
        word("as");
        type_ident();
      }
      word(")");
    }
    // No arguments on the path, because generics() may add a parameter list with bounds right
    // after it, and two `<..>` lists in a row would not parse.
    type_path(false);
    generics();
    where_clause();
    if (maybe()) {
      word("(");
      int items = pick(4);
      for (int k = 0; k < items; ++k) {
        if (k) word(",");
        container_list_item();
      }
      word(")");
    }
  }
  void type_path_form() {
    switch (pick(3)) {
      // Bare primitive names, the one form here without a generics list.
      case 0: one_of({"u8", "str", "bool", "f64", "usize"}); break;
      case 1:
        word("(in");
        one_of({"a::b", "my_crate", "::x"});
        if (maybe()) {
          word("as");
          type_ident();
        }
        word(")");
        type_path(false);
        generics();
        break;
      default:
        word("::");
        type_path(false);
        generics();
        break;
    }
    where_clause();
  }

  // Held by reference, so the provider must outlive the generator.
  FuzzedDataProvider& data_;
  std::string out_;
  // Back at 0 whenever a public call returns, as type() and expr() each undo their own step.
  int depth_ = 0;
};

}  // namespace zent::fuzz
