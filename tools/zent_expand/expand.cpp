#include "tools/zent_expand/expand.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "lib.hpp"
#include "macro_utils/panic.hpp"
#include "syntax/items/attr.hpp"
#include "syntax/items/derive_input.hpp"
#include "syntax/items/trait_item.hpp"
#include "tools/zent_expand/item_finder.hpp"

namespace zent::expand {

using syntax::Attribute;
using syntax::TokenKind;
using syntax::TokenStream;

namespace {

bool last_segment_is(const Attribute& attr, std::string_view name) {
  return !attr.path.segments.empty() && attr.path.segments.items.back().ident.text == name;
}

// The derives of ours that are built, by the last segment of their path.
struct DeriveEntry {
  const char* name;
  const char* heading;
  TokenStream (*entry)(const TokenStream&);
};
constexpr DeriveEntry kDerives[] = {
    {"Reflect", "#[derive(Reflect)]", derive::derive_reflect},
    {"FromReflect", "#[derive(FromReflect)]", derive::derive_from_reflect},
    {"TypePath", "#[derive(TypePath)]", derive::derive_type_path},
};

// The derives of ours that `#[derive(...)]` names, in the order written.
std::vector<const DeriveEntry*> our_derives(const Attribute& attr) {
  std::vector<const DeriveEntry*> found;
  if (!attr.path_is("derive") || attr.kind != syntax::MetaKind::List) return found;
  const TokenStream& list = attr.tokens;
  for (uint32_t i = 0; i < list.size(); ++i) {
    bool ends_path = i + 1 == list.size() || list[i + 1].is_punct(',');
    if (list[i].kind != TokenKind::Ident || !ends_path) continue;
    for (const DeriveEntry& derive : kDerives)
      if (list.text(i) == derive.name) found.push_back(&derive);
  }
  return found;
}

// One expansion, placed by where its macro was used.
struct Paragraph {
  uint32_t line, column;
  std::string text;
};

struct Expander {
  const char* file;
  const syntax::SourceMap& map;
  std::vector<Paragraph> paragraphs;
  bool failed = false;

  // Runs one expansion and keeps it as a paragraph headed by `what`.
  template <class F>
  void run(const char* what, syntax::Span at, F&& expansion) {
    try {
      TokenStream expanded = expansion();
      syntax::SourcePosition p = map.position(at);
      std::string text = "// " + std::string(what) + ", line " + std::to_string(p.line) + "\n";
      text += syntax::to_string(expanded);
      text += "\n";
      paragraphs.push_back({p.line, p.column, std::move(text)});
    } catch (const syntax::Error& e) {
      for (const syntax::ErrorMessage& m : e.messages()) {
        // A message at the call site belongs to the macro's use.
        syntax::SourcePosition p = map.position(map.knows(m.start) ? m.start : at);
        std::fprintf(stderr, "%s:%u:%u: %s\n", file, p.line, p.column, m.text.c_str());
      }
      failed = true;
    } catch (const Panic& p) {
      std::fprintf(stderr, "%s: panic: %s\n", file, p.message.c_str());
      failed = true;
    }
  }

  void item(const FoundItem& found) {
    syntax::ParseStream input(found.begin, found.scope, nullptr, syntax::Delimiter::None);
    syntax::Span at = found.begin.token().span;
    if (found.kind == ItemKind::DeriveInput) {
      syntax::DeriveInput derive = syntax::parse_derive_input(input);
      // The attribute receives its arguments and the item without itself;
      // the derives it keeps act on the wrapper, and are not run here.
      auto remote = std::find_if(derive.attrs.begin(), derive.attrs.end(),
                                 [](const Attribute& a) { return last_segment_is(a, "reflect_remote"); });
      if (remote != derive.attrs.end()) {
        TokenStream args = remote->kind == syntax::MetaKind::List ? remote->tokens : TokenStream();
        syntax::Vec<Attribute> rest;
        for (Attribute& a : derive.attrs)
          if (&a != &*remote) rest.push_back(std::move(a));
        derive.attrs = std::move(rest);
        TokenStream item;
        to_tokens(derive, item);
        run("#[reflect_remote]", at, [&] { return derive::reflect_remote(args, item); });
        return;
      }
      std::vector<const DeriveEntry*> derives;
      for (const Attribute& attr : derive.attrs)
        for (const DeriveEntry* entry : our_derives(attr)) derives.push_back(entry);
      if (derives.empty()) return;
      // The compiler hands a derive the item without its derive attributes.
      syntax::Vec<Attribute> kept;
      for (Attribute& a : derive.attrs)
        if (!a.path_is("derive")) kept.push_back(std::move(a));
      derive.attrs = std::move(kept);
      TokenStream item;
      to_tokens(derive, item);
      for (const DeriveEntry* entry : derives) run(entry->heading, at, [&] { return entry->entry(item); });
      return;
    }
    syntax::ItemTrait trait = syntax::parse_item_trait(input);
    // The attribute receives its arguments and the item without itself.
    auto it = std::find_if(trait.attrs.begin(), trait.attrs.end(), [](const Attribute& a) {
      return a.style == syntax::AttrStyle::Outer && last_segment_is(a, "reflect_trait");
    });
    if (it == trait.attrs.end()) return;
    TokenStream args = it->kind == syntax::MetaKind::List ? it->tokens : TokenStream();
    syntax::Vec<Attribute> kept;
    for (Attribute& a : trait.attrs)
      if (&a != it) kept.push_back(std::move(a));
    trait.attrs = std::move(kept);
    TokenStream item;
    to_tokens(trait, item);
    run("#[reflect_trait]", at, [&] { return derive::reflect_trait(args, item); });
  }

  // `impl_type_path!(...)`, `impl_reflect!(...)` and the two opaque macros
  // at any depth, called by any path.
  void invocations(const TokenStream& tokens) {
    struct Invocation {
      const char* name;
      const char* heading;
      TokenStream (*entry)(const TokenStream&);
    };
    static constexpr Invocation kInvocations[] = {
        {"impl_type_path", "impl_type_path!", derive::impl_type_path},
        {"impl_reflect", "impl_reflect!", derive::impl_reflect},
        {"impl_reflect_opaque", "impl_reflect_opaque!", derive::impl_reflect_opaque},
        {"impl_from_reflect_opaque", "impl_from_reflect_opaque!", derive::impl_from_reflect_opaque},
    };
    for (uint32_t i = 0; i + 2 < tokens.size(); ++i) {
      if (tokens[i].kind != TokenKind::Ident) continue;
      if (!tokens[i + 1].is_punct('!') || tokens[i + 2].kind != TokenKind::Open) continue;
      for (const Invocation& invocation : kInvocations) {
        if (tokens.text(i) != invocation.name) continue;
        TokenStream input;
        input.append(tokens, i + 3, tokens[i + 2].a);
        run(invocation.heading, tokens[i].span, [&] { return invocation.entry(input); });
      }
    }
  }
};

}  // namespace

bool expand_to(const TokenStream& tokens, syntax::Span end, const char* file, const syntax::SourceMap& map,
               std::string& out) {
  Expander expander{file, map, {}};
  for (const FoundItem& found : find_items(tokens, end)) {
    try {
      expander.item(found);
    } catch (const syntax::Error& e) {
      // An item that does not parse is the compiler's to report; none of the
      // macros would see it.
      (void)e;
    }
  }
  expander.invocations(tokens);
  std::stable_sort(expander.paragraphs.begin(), expander.paragraphs.end(), [](const Paragraph& a, const Paragraph& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
  for (const Paragraph& paragraph : expander.paragraphs) {
    if (!out.empty()) out += "\n";
    out += paragraph.text;
  }
  return !expander.failed;
}

}  // namespace zent::expand
