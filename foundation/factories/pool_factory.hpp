#pragma once

#include "foundation/events/subscription_holder.hpp"
#include "foundation/factories/i_factory.hpp"
#include "foundation/factories/pool.hpp"

#include <map>
#include <string>
#include <string_view>

namespace brindlemark {

class BattleStateChangeEvent;
class EventService;
class ObjectFactory;

/// Hands out free objects of a kind (the description's Kind) before asking the wrapped factory for new ones; at
/// most Pool::MAX_COUNT objects per kind, after which Create answers nullptr (every caller checks). A reused
/// object is activated and prepared again (ObjectFactory::InitOnReuse) and has a new generation, so handles kept
/// by its previous user read as empty. Every pool is destroyed with its objects whenever a battle ends (won, lost
/// or left). Each user owns its own PoolFactory; destroying it unsubscribes and detaches its objects (they stay).
/// Main thread only.
class PoolFactory : public IFactory {
public:
    /// Both must outlive the pool factory.
    PoolFactory(ObjectFactory& factory, EventService& eventService);
    ~PoolFactory() override;
    PoolFactory(const PoolFactory&) = delete;
    PoolFactory& operator=(const PoolFactory&) = delete;

    brindle::GameObject* Create(const FactoryDescription& description) override;
    /// Deactivates object when the pool of kind holds it; otherwise nothing.
    void Hide(brindle::GameObject& object, std::string_view kind);
    /// Destroys every pooled object of every kind and forgets all pools.
    void Clear();

    /// The pool of a kind, or nullptr when the kind has none.
    const Pool* FindPool(std::string_view kind) const;

private:
    bool handleBattleStateChangeEvent(const BattleStateChangeEvent& message);

    ObjectFactory& _factory;
    std::map<std::string, Pool, std::less<>> _pools;
    SubscriptionHolder _subscriptions;
};

}  // namespace brindlemark
