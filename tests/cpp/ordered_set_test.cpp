/*
 * Checks a set that keeps insertion order: insert reports whether the value was new, iteration and
 * items() follow the first insertions, and equal values are dropped. The first test uses
 * identifiers with the default hash and equality, the second integers with two poor hash functions
 * that force collisions while the table grows.
 */
#include "syntax/tree/ordered_set.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "syntax/parse/parse_stream.hpp"

using namespace zent::syntax;

TEST(OrderedSet, KeepsTheFirstOfEqualTreesInInsertionOrder) {
  OrderedSet<Ident> set;
  EXPECT_TRUE(set.empty());
  EXPECT_TRUE(set.insert(Ident{"u8", Span::input(1)}));
  EXPECT_TRUE(set.insert(Ident{"String", Span::input(2)}));
  // The same tree written elsewhere: spans do not make it new.
  EXPECT_FALSE(set.insert(Ident{"u8", Span::input(3)}));
  const Ident t{"T", Span::input(4)};
  EXPECT_TRUE(set.insert(t));
  EXPECT_FALSE(set.insert(t));

  std::vector<std::string> order;
  for (const Ident& i : set) order.push_back(i.text);
  EXPECT_EQ(order, (std::vector<std::string>{"u8", "String", "T"}));
  EXPECT_EQ(set[0].span, Span::input(1));
  EXPECT_TRUE(set.contains(Ident{"String", {}}));
  EXPECT_FALSE(set.contains(Ident{"str", {}}));
}

TEST(OrderedSet, StaysCorrectWhenEveryHashCollidesAndTheTableGrows) {
  struct Collide {
    size_t operator()(int) const { return 42; }
  };
  struct Mod10 {
    size_t operator()(int v) const { return static_cast<size_t>(v % 10); }
  };
  OrderedSet<int, Collide, std::equal_to<int>> colliding;
  OrderedSet<int, Mod10, std::equal_to<int>> spread;
  zent::syntax::Vec<int> expected;
  for (int round = 0; round < 3; ++round)
    for (int v = 0; v < 100; ++v) {
      // 37 and 100 share no factor, so this visits each of 0 to 99 once, out of numeric order: 0,
      // 37, 74, 11. Later rounds therefore insert only duplicates.
      int value = (v * 37) % 100;
      EXPECT_EQ(colliding.insert(value), round == 0);
      EXPECT_EQ(spread.insert(value), round == 0);
      if (round == 0) expected.push_back(value);
    }
  EXPECT_EQ(colliding.items(), expected);
  EXPECT_EQ(spread.items(), expected);
  OrderedSet<int, Mod10, std::equal_to<int>> copy = spread;
  EXPECT_FALSE(copy.insert(37));
  // 1000 hashes to 0 like 0, 10 and 20, yet is new. Adding it to the copy must leave the source at
  // 100.
  EXPECT_TRUE(copy.insert(1000));
  EXPECT_EQ(spread.size(), 100u);
}
