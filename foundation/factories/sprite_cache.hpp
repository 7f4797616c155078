#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace brindle {
class AssetIndex;
class Container;
class Sprite;
}  // namespace brindle

namespace brindlemark {

/// Sprites by resource path, kept first in, first out: at most MAX_COUNT names (a container singleton).
///
/// A name is looked up in the asset index only; one that names no image is missing: a debug line and nullptr,
/// remembered like a loaded sprite. A hit does not refresh a name's place. An evicted sprite is only let go by
/// the cache: images that show it keep it alive (shared ownership). Main thread only.
class SpriteCache {
public:
    static constexpr size_t MAX_COUNT = 50;

    /// The index must outlive the cache.
    explicit SpriteCache(const brindle::AssetIndex& assets) : _assets(assets) {}
    /// Container factory: the bound AssetIndex (or the one behind the bound TextResources).
    static std::unique_ptr<SpriteCache> Create(brindle::Container& container);

    /// The sprite at the resource path, or nullptr when there is none.
    std::shared_ptr<brindle::Sprite> GetSprite(std::string_view name);

    /// Names held.
    size_t Count() const { return _data.size(); }
    bool Contains(std::string_view name) const { return _data.find(name) != _data.end(); }

private:
    const brindle::AssetIndex& _assets;
    std::map<std::string, std::shared_ptr<brindle::Sprite>, std::less<>> _data;
    std::deque<std::string> _queue;
};

}  // namespace brindlemark
