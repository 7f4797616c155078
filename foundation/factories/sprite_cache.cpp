#include "foundation/factories/sprite_cache.hpp"

#include "engine/assets/asset_index.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/di/container.hpp"
#include "engine/render/sprite_library.hpp"
#include "foundation/util/log_util.hpp"

namespace brindlemark {

std::unique_ptr<SpriteCache> SpriteCache::Create(brindle::Container& container) {
    if (const auto* assets = container.TryResolve<brindle::AssetIndex>()) return std::make_unique<SpriteCache>(*assets);
    return std::make_unique<SpriteCache>(container.Resolve<brindle::TextResources>().Index());
}

std::shared_ptr<brindle::Sprite> SpriteCache::GetSprite(std::string_view name) {
    if (auto found = _data.find(name); found != _data.end()) return found->second;

    std::shared_ptr<brindle::Sprite> sprite;
    // A library of our own for this one load: the sprite is then held only by the cache and by what shows it,
    // so eviction really lets it go.
    brindle::SpriteLibrary library(_assets);
    if (library.Contains(name))
        sprite = library.Get(name);
    else
        LogUtil::Debug("Can't find sprite {0}", name);

    _queue.emplace_back(name);
    if (_queue.size() > MAX_COUNT) {
        _data.erase(_queue.front());
        _queue.pop_front();
    }
    _data.emplace(std::string(name), sprite);
    return sprite;
}

}  // namespace brindlemark
