// Attribute text for the reflect attribute parsers, and errors shown in place:
// an error prints as the source with its span between « and », then the
// message, so a table row says both what failed and where.
#pragma once

#include <string>
#include <vector>

#include "syntax/attr.hpp"
#include "syntax/error.hpp"
#include "syntax/lexer.hpp"

namespace zent::derive::testing {

struct AttrSource {
  std::string text;
  syntax::SourceMap map;
  syntax::TokenStream tokens;
  std::vector<syntax::Attribute> attrs;

  explicit AttrSource(std::string_view source) : text(source), tokens(syntax::lex(source, &map)) {
    attrs = syntax::parse_all(tokens, syntax::parse_outer_attributes);
  }

  // "#[reflect(Hash, «Hash»(f))]: message" per message, joined by " | ".
  // A message at the call site is marked "«call site»".
  std::string show(const syntax::Error& e) const {
    std::string out;
    for (const syntax::ErrorMessage& m : e.messages()) {
      if (!out.empty()) out += " | ";
      if (!map.knows(m.start)) {
        out += "«call site»";
      } else {
        uint32_t begin = map.range(m.start).begin;
        uint32_t end = map.knows(m.end) ? map.range(m.end).end : map.range(m.start).end;
        out += text.substr(0, begin) + "«" + text.substr(begin, end - begin) + "»" + text.substr(end);
      }
      out += ": " + m.text;
    }
    return out;
  }
};

}  // namespace zent::derive::testing
