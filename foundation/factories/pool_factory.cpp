/*
 * Keeps one pool per kind in front of an object factory. Create tries a free object first and
 * makes a new one only below the limit, marking it with a PoolObject that knows this factory and
 * its kind. That mark is the way back: PoolObject::Hide calls Hide here, which frees the object
 * for the next Create. Battle state events empty all the pools.
 */
#include "foundation/factories/pool_factory.hpp"

#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/factories/factory_description.hpp"
#include "foundation/factories/object_factory.hpp"
#include "foundation/factories/pool_object.hpp"

namespace brindlemark {

PoolFactory::PoolFactory(ObjectFactory& factory, EventService& eventService)
    : _factory(factory), _subscriptions(eventService) {
    _subscriptions.Subscribe(this, &PoolFactory::handleBattleStateChangeEvent);
}

PoolFactory::~PoolFactory() {
    // Unsubscribing first means no event reaches a factory being torn down. The surviving objects
    // then lose their owner, so a later PoolObject::Hide does not call into freed memory.
    _subscriptions.Dispose();
    for (auto& [kind, pool] : _pools)
        for (brindle::GameObject* object : pool.Objects())
            if (auto* pooled = object->GetComponent<PoolObject>()) pooled->Initialize(nullptr, kind);
}

brindle::GameObject* PoolFactory::Create(const FactoryDescription& description) {
    // Indexing adds an empty pool for a new kind, so FindPool finds one even if nothing gets made.
    Pool& pool = _pools[description.Kind];
    if (brindle::GameObject* reused = pool.GetUnactiveObject()) {
        reused->SetActive(true);
        _factory.InitOnReuse(*reused, description);
        return reused;
    }
    // Every entry is active at this point: with 199 in use one more is made, with 200 the answer
    // is nullptr.
    if (!pool.CanAddObject()) return nullptr;
    brindle::GameObject* made = _factory.Create(description);
    if (!made) return nullptr;
    auto* pooled = made->GetComponent<PoolObject>();
    if (!pooled) pooled = &made->AddComponent<PoolObject>();
    pooled->Initialize(this, description.Kind);
    // Creation may run code that clears the pools (a battle ending); take the pool again.
    _pools[description.Kind].Add(*made);
    return made;
}

void PoolFactory::Hide(brindle::GameObject& object, std::string_view kind) {
    auto found = _pools.find(kind);
    if (found != _pools.end()) found->second.Hide(object);
}

void PoolFactory::Clear() {
    std::map<std::string, Pool, std::less<>> all;
    all.swap(_pools);
    for (auto& [kind, pool] : all) pool.Clear();
}

const Pool* PoolFactory::FindPool(std::string_view kind) const {
    auto found = _pools.find(kind);
    return found == _pools.end() ? nullptr : &found->second;
}

bool PoolFactory::handleBattleStateChangeEvent(const BattleStateChangeEvent& message) {
    // Started is the one state that leaves the pools alone.
    if (message.State != EBattleState::Started) Clear();
    return true;
}

}  // namespace brindlemark
