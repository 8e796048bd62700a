#include <gtest/gtest.h>

#include <new>
#include <string>

#include "syntax/support/vec.hpp"

using zent::syntax::Vec;

namespace {

// Counts the values alive, and throws from the copy that `fail_at` counts
// down to, so that a copy or growth that fails half-way shows what it left.
struct Counted {
  static inline int alive = 0;
  static inline int fail_at = -1;

  std::string text;

  explicit Counted(std::string t) : text(std::move(t)) { ++alive; }
  Counted(const Counted& o) : text(o.text) {
    if (fail_at >= 0 && fail_at-- == 0) throw std::bad_alloc();
    ++alive;
  }
  Counted(Counted&& o) noexcept : text(std::move(o.text)) { ++alive; }
  Counted& operator=(const Counted&) = delete;
  ~Counted() { --alive; }
};

// Long enough to live on the heap, so a lost or doubled one shows.
std::string name(int i) { return "element number " + std::to_string(i) + " of a test array"; }

Vec<Counted> counted(int n) {
  Vec<Counted> v;
  for (int i = 0; i < n; ++i) v.emplace_back(name(i));
  return v;
}

void expect_names(const Vec<Counted>& v, int n) {
  ASSERT_EQ(v.size(), static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) EXPECT_EQ(v[i].text, name(i));
}

struct VecTest : testing::Test {
  void SetUp() override {
    Counted::alive = 0;
    Counted::fail_at = -1;
  }
  void TearDown() override { EXPECT_EQ(Counted::alive, 0); }
};

}  // namespace

TEST_F(VecTest, GrowsCopiesMovesAndAssignsWithoutLosingElements) {
  Vec<Counted> v = counted(37);  // grows through several capacities
  expect_names(v, 37);
  EXPECT_EQ(Counted::alive, 37);

  Vec<Counted> copy = v;
  expect_names(copy, 37);
  Vec<Counted> moved = std::move(copy);
  expect_names(moved, 37);
  EXPECT_TRUE(copy.empty());  // NOLINT: a moved-from array is empty
  EXPECT_EQ(Counted::alive, 74);

  Vec<Counted> small = counted(2);
  small = v;  // larger over smaller
  expect_names(small, 37);
  v = counted(3);  // smaller over larger
  expect_names(v, 3);
  Vec<Counted>& same = v;
  v = same;
  expect_names(v, 3);
  v = std::move(moved);
  expect_names(v, 37);

  v.pop_back();
  expect_names(v, 36);
  v.clear();
  EXPECT_TRUE(v.empty());
  v.push_back(Counted(name(0)));
  expect_names(v, 1);
}

TEST_F(VecTest, PushesAnElementOfItsOwnWhileGrowing) {
  for (int n : {4, 5, 8}) {  // full at 4 and 8, room left at 5
    Vec<Counted> v = counted(n);
    v.push_back(v[0]);
    v.push_back(std::move(v[1]));
    ASSERT_EQ(v.size(), static_cast<size_t>(n + 2));
    EXPECT_EQ(v[n].text, name(0));
    EXPECT_EQ(v[n + 1].text, name(1));
    EXPECT_EQ(v[0].text, name(0));
  }
}

TEST_F(VecTest, AFailedCopyLeavesEveryArrayAsItWas) {
  Vec<Counted> v = counted(6);
  Vec<Counted> target = counted(2);
  const int alive = Counted::alive;

  Counted::fail_at = 3;  // the fourth element's copy throws
  EXPECT_THROW([&] { Vec<Counted> copy(v); }(), std::bad_alloc);
  EXPECT_EQ(Counted::alive, alive);

  Counted::fail_at = 3;
  EXPECT_THROW(target = v, std::bad_alloc);
  expect_names(target, 2);
  EXPECT_EQ(Counted::alive, alive);

  // A copy pushed into a full array fails before the array grows.
  Vec<Counted> full = counted(4);
  Counted::fail_at = 0;
  EXPECT_THROW(full.push_back(v[5]), std::bad_alloc);
  expect_names(full, 4);
  EXPECT_EQ(full.capacity(), 4u);
  Counted::fail_at = 0;
  EXPECT_THROW(full.assign(3, v[0]), std::bad_alloc);
  expect_names(full, 4);
}

TEST_F(VecTest, ArraysThatCannotBeHadThrowAndStayWhole) {
  Vec<Counted> v = counted(3);
  EXPECT_THROW(v.reserve(size_t(1) << 40), std::bad_alloc);
  expect_names(v, 3);
}

TEST(Vec, HoldsPlainValuesAndArraysOfArrays) {
  Vec<uint32_t> n(5, 7);
  n.push_back(8);
  EXPECT_EQ(n.size(), 6u);
  EXPECT_EQ(n.front(), 7u);
  EXPECT_EQ(n.back(), 8u);
  Vec<uint32_t> m = n;
  m.assign(2, 1);
  EXPECT_EQ(m.size(), 2u);
  n = m;  // fits in place
  EXPECT_EQ(n.size(), 2u);
  EXPECT_EQ(n[1], 1u);

  Vec<Vec<std::string>> nested;
  for (int i = 0; i < 9; ++i) nested.push_back(Vec<std::string>{name(i), name(i + 1)});
  Vec<Vec<std::string>> copy = nested;
  ASSERT_EQ(copy.size(), 9u);
  EXPECT_EQ(copy[8][1], name(9));
  uint32_t sum = 0;
  for (const Vec<std::string>& inner : nested) sum += static_cast<uint32_t>(inner.size());
  EXPECT_EQ(sum, 18u);
}
