/*
 * Checks a sprite cache of limited size that drops its oldest entry when a new name arrives at the
 * limit. The cache shares ownership with its callers, so an evicted sprite lives on for as long as
 * someone holds it. Names that cannot be found take entries too.
 */
#include "foundation/factories/sprite_cache.hpp"

#include "engine/assets/asset_index.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

constexpr const char* SQUARE =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="2" height="2"><rect width="2" height="2"/></svg>)";

class SpriteCacheTest : public ::testing::Test {
protected:
    SpriteCacheTest() {
        // The bound is inclusive: one icon more than the cache holds, so that an eviction can be
        // forced.
        for (size_t i = 0; i <= SpriteCache::MAX_COUNT; ++i) dir.Write(name(i) + ".svg", SQUARE);
        // Created only after the files are written, which is why it is a pointer filled in here.
        assets = std::make_unique<brindle::AssetIndex>(dir.Path());
    }
    static std::string name(size_t i) { return "Sprites/Icon" + std::to_string(i); }

    brindle::testing::TempDir dir;
    std::unique_ptr<brindle::AssetIndex> assets;
};

TEST_F(SpriteCacheTest, FirstInFirstOutWhateverWasAskedForSince) {
    SpriteCache cache(*assets);
    const std::shared_ptr<brindle::Sprite> first = cache.GetSprite(name(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.GetSprite(name(0)), first);
    // Starts at 1 because name(0) is already held, which fills the cache exactly without evicting.
    for (size_t i = 1; i < SpriteCache::MAX_COUNT; ++i) cache.GetSprite(name(i));
    EXPECT_EQ(cache.GetSprite(name(0)), first);  // a hit does not move it to the back
    EXPECT_EQ(cache.Count(), SpriteCache::MAX_COUNT);

    const std::weak_ptr<brindle::Sprite> watch = first;
    cache.GetSprite(name(SpriteCache::MAX_COUNT));
    EXPECT_EQ(cache.Count(), SpriteCache::MAX_COUNT);
    EXPECT_FALSE(cache.Contains(name(0)));
    EXPECT_TRUE(cache.Contains(name(1)));
    // Still shown by someone: eviction does not free it; a new request loads a new sprite.
    EXPECT_FALSE(watch.expired());
    // The test still holds first, so a newly loaded sprite cannot share its address.
    EXPECT_NE(cache.GetSprite(name(0)), first);
}

TEST_F(SpriteCacheTest, EvictedSpritesThatNobodyShowsAreFreed) {
    SpriteCache cache(*assets);
    // The returned shared pointer dies with this statement, leaving the cache as sole owner.
    const std::weak_ptr<brindle::Sprite> watch = cache.GetSprite(name(0));
    for (size_t i = 1; i <= SpriteCache::MAX_COUNT; ++i) cache.GetSprite(name(i));
    EXPECT_TRUE(watch.expired());
}

TEST_F(SpriteCacheTest, MissingNamesAreNoneAndRemembered) {
    SpriteCache cache(*assets);
    brindle::LogCapture log;
    for (const char* missing : {"Sprites/Nothing", "../outside", "/etc/passwd"}) {
        EXPECT_EQ(cache.GetSprite(missing), nullptr) << missing;
        EXPECT_TRUE(cache.Contains(missing));
    }
    EXPECT_EQ(log.Count("Can't find sprite Sprites/Nothing"), 1);
    // Answered from the remembered miss, so no second line is logged.
    cache.GetSprite("Sprites/Nothing");
    EXPECT_EQ(log.Count("Can't find sprite Sprites/Nothing"), 1);
}

}  // namespace
}  // namespace brindlemark
