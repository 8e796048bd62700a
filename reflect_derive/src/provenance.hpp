// Which macro form asked for which trait: decides how some container keywords
// are stored and names the macro in messages.
#pragma once

#include <cstdint>
#include <string_view>

namespace zent::derive {

enum class ReflectImplSource : uint8_t {
  ImplMacro = 0,        // impl_reflect!
  Derive = 1,           // a derive macro
  RemoteAttribute = 2,  // #[reflect_remote]
};

enum class ReflectTraitToImpl : uint8_t {
  Reflect = 0,
  FromReflect = 1,
  TypePath = 2,
};

struct ReflectProvenance {
  ReflectImplSource source;
  ReflectTraitToImpl trait_to_impl;
};

// "`#[derive(Reflect)]`" and the like; panics for pairs no macro builds.
std::string_view display(const ReflectProvenance& provenance);

}  // namespace zent::derive
