#include <gtest/gtest.h>

#include <string>

#include "syntax/support/maybe.hpp"

using zent::syntax::Maybe;

namespace {

// Counts the values alive, so that a copy, move or reset that forgets a
// destructor, or runs one twice, shows.
struct Counted {
  int* alive;
  std::string text;

  Counted(int* a, std::string t) : alive(a), text(std::move(t)) { ++*alive; }
  Counted(const Counted& o) : alive(o.alive), text(o.text) { ++*alive; }
  Counted(Counted&& o) noexcept : alive(o.alive), text(std::move(o.text)) { ++*alive; }
  Counted& operator=(const Counted&) = delete;
  ~Counted() { --*alive; }
};

}  // namespace

TEST(Maybe, CopiesMovesAndAssignsWithoutLeakingValues) {
  int alive = 0;
  {
    Maybe<Counted> full = Counted(&alive, "a long enough text to live on the heap");
    Maybe<Counted> empty;
    EXPECT_EQ(alive, 1);

    Maybe<Counted> copy = full;
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->text, full->text);
    EXPECT_EQ(alive, 2);

    Maybe<Counted> moved = std::move(copy);
    EXPECT_EQ(moved->text, full->text);

    copy = empty;  // a full value emptied
    EXPECT_FALSE(copy.has_value());
    empty = full;  // an empty one filled
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->text, full->text);
    Maybe<Counted>& same = full;
    full = same;  // self-assignment keeps the value
    ASSERT_TRUE(full);
    EXPECT_EQ(full->text, empty->text);
    full = moved;  // full over full
    EXPECT_EQ(alive, 3);

    moved = std::nullopt;
    EXPECT_FALSE(moved);
    EXPECT_EQ(alive, 2);
  }
  EXPECT_EQ(alive, 0);
}

TEST(Maybe, ConvertsFromAndToStdOptional) {
  Maybe<std::string> from_full = std::optional<std::string>("kept");
  Maybe<std::string> from_empty = std::optional<std::string>();
  EXPECT_EQ(from_full.value_or("none"), "kept");
  EXPECT_EQ(from_empty.value_or("none"), "none");

  std::optional<std::string> back = std::move(from_full);
  EXPECT_EQ(back, "kept");
  std::optional<std::string> back_empty = std::move(from_empty);
  EXPECT_FALSE(back_empty);
}
