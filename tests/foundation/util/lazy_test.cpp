/*
 * Checks that a lazily built value runs its builder on first access only, and that a null result
 * does not count as built.
 */
#include "foundation/util/lazy.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace brindlemark {
namespace {

TEST(LazyTest, BuildsOnceOnFirstUse) {
    int calls = 0;
    Lazy<std::string> lazy([&] { return ++calls, std::string("value"); });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(lazy.Value(), "value");
    EXPECT_EQ(lazy.Value(), "value");
    EXPECT_EQ(calls, 1);
}

TEST(LazyTest, RetriesWhileTheResultIsNone) {
    int calls = 0;
    // Calls 1 and 2 give null and call 3 a pointer to 3; the fourth Value() reuses it, so the
    // count stays at 3.
    Lazy<std::shared_ptr<int>> lazy([&] { return ++calls < 3 ? nullptr : std::make_shared<int>(calls); });
    EXPECT_EQ(lazy.Value(), nullptr);
    EXPECT_EQ(lazy.Value(), nullptr);
    EXPECT_EQ(*lazy.Value(), 3);
    EXPECT_EQ(*lazy.Value(), 3);
    EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace brindlemark
