#pragma once

#include "engine/core/vector3.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/factories/factory_description.hpp"
#include "foundation/factories/factory_services.hpp"
#include "foundation/factories/i_factory.hpp"
#include "foundation/services/null_camera_control.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace brindle {
class Container;
class Template;
}  // namespace brindle

namespace brindlemark {

/// Makes stage objects from object templates (a container singleton). Create loads the description's template
/// once per path (through the asset index only: a name that is not indexed is missing) and keeps it for the
/// factory's life, copies it into the scene, places the copy, hands the description's model to every IModelHolder
/// component of the copy's root (not of its children) and gives its and its children's sprites the camera's filter
/// mode. The scene's injection step fills in the copy's dependencies before any of its components wakes. Failures are
/// debug lines and give nullptr. Main thread only.
class ObjectFactory : public IFactory {
public:
    /// A loaded template, or an existing object used as one.
    struct Prototype {
        std::shared_ptr<const brindle::Template> Template;
        brindle::Ref<brindle::GameObject> Object;

        /// The prototype's root (nullptr when its object is gone).
        const brindle::GameObject* Root() const;
    };

    explicit ObjectFactory(FactoryServices services);
    /// Container factory (see FactoryServices::Resolve).
    static std::unique_ptr<ObjectFactory> Create(brindle::Container& container);
    ~ObjectFactory() override = default;

    brindle::GameObject* Create(const FactoryDescription& description) override;
    /// Prepares an object handed out again by a pool: attaches it to the description's parent (keeping its world
    /// position), places it (a local position for OverridePosition, a world position for every other style) and
    /// resets its local rotation.
    virtual void InitOnReuse(brindle::GameObject& object, const FactoryDescription& description);

    /// Number of templates kept.
    size_t CachedCount() const { return _objectMap.size(); }

protected:
    /// The description's template: from the cache, else loaded and cached; none (with a debug line) when missing.
    virtual std::optional<Prototype> handleGetPrototype(const FactoryDescription& description);
    /// Makes and places the copy by the description's position style; nullptr when that needs a position and
    /// there is none.
    virtual brindle::GameObject* handlePrototype(const Prototype& prototype, const FactoryDescription& description);
    /// A copy of the prototype under parent (nullptr: the scene root) with its local placement, injected.
    brindle::GameObject* makeCopy(const Prototype& prototype, brindle::GameObject* parent);

    brindle::Scene& scene() const { return *_services.Scene; }
    const brindle::TemplateLoader& loader() const { return *_services.Loader; }

private:
    void applyFilterMode(brindle::GameObject& object) const;

    FactoryServices _services;
    NullCameraControl _noCamera;
    std::map<std::string, Prototype, std::less<>> _objectMap;
};

}  // namespace brindlemark
