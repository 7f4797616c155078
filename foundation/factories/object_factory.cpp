/*
 * Turns a description into a placed object in the scene. Create finds the template in the cache or
 * loads it, has it copied and placed, then passes on the model and sets the texture filter; a
 * failed step ends the chain with nullptr. The two handle methods are virtual, so a subclass can
 * replace the lookup or the placing alone. Pools call InitOnReuse instead, which only places an
 * existing object again.
 */
#include "foundation/factories/object_factory.hpp"

#include "engine/assets/asset_index.hpp"
#include "engine/assets/template.hpp"
#include "engine/assets/template_loader.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scene.hpp"
#include "foundation/factories/i_model_holder.hpp"
#include "foundation/util/log_util.hpp"

#include <utility>

namespace brindlemark {

// Template wins when both are set; the object handle is read only without one.
const brindle::GameObject* ObjectFactory::Prototype::Root() const {
    if (Template) return &Template->Root();
    return Object.Get();
}

ObjectFactory::ObjectFactory(FactoryServices services) : _services(std::move(services)) {
    // Falling back to the member lets applyFilterMode use Camera without a null check.
    if (!_services.Camera) _services.Camera = &_noCamera;
}

std::unique_ptr<ObjectFactory> ObjectFactory::Create(brindle::Container& container) {
    return std::make_unique<ObjectFactory>(FactoryServices::Resolve(container));
}

brindle::GameObject* ObjectFactory::Create(const FactoryDescription& description) {
    const std::optional<Prototype> prototype = handleGetPrototype(description);
    if (!prototype) return nullptr;
    brindle::GameObject* copy = handlePrototype(*prototype, description);
    if (!copy) return nullptr;
    // The model goes to the copy's own components; its children get their models from those (a card's widgets
    // from the card), while every sprite of the copy and its children takes the filter.
    for (IModelHolder* holder : copy->GetComponents<IModelHolder>()) holder->SetModel(description.Model);
    applyFilterMode(*copy);
    return copy;
}

// Only successful loads are cached, so a missing name is looked up and logged again on each
// request. An empty name counts as missing.
std::optional<ObjectFactory::Prototype> ObjectFactory::handleGetPrototype(const FactoryDescription& description) {
    const std::string& path = description.TemplateName;
    if (auto found = _objectMap.find(path); found != _objectMap.end()) return found->second;
    std::shared_ptr<const brindle::Template> loaded;
    // Only indexed names reach a file; Contains never logs, so a missing template is reported once here.
    if (!path.empty() && _services.Assets->Contains(path, {"json"})) loaded = loader().Load(path);
    if (!loaded) {
        LogUtil::Debug("Can't find prefab {0}", path);
        return std::nullopt;
    }
    Prototype prototype{loaded, {}};
    _objectMap.emplace(path, prototype);
    return prototype;
}

brindle::GameObject* ObjectFactory::handlePrototype(const Prototype& prototype, const FactoryDescription& description) {
    const EPositionSettings style = description.PositionSettings;
    brindle::GameObject* parent = description.Parent.Get();
    // This style leaves before the position check, so it is the one style that works without a
    // Position; its label in the switch below is never reached.
    if (style == EPositionSettings::UseTemplatePosition) return makeCopy(prototype, parent);
    if (!description.Position) {
        LogUtil::Debug("Can't create object {0}. Position is not set", description.TemplateName);
        return nullptr;
    }
    const brindle::GameObject* root = prototype.Root();
    // Read before the copy is made, so nothing after makeCopy touches the prototype again.
    const brindle::Vector3 templateWorld = root ? root->GetTransform().Position() : brindle::Vector3::Zero();
    const brindle::Vector3 position = *description.Position;
    brindle::GameObject* copy = makeCopy(prototype, parent);
    if (!copy) return nullptr;
    brindle::Transform& transform = copy->GetTransform();
    switch (style) {
        case EPositionSettings::OverrideWorldPosition:
            // World and local differ under a parent: with an unrotated, unscaled parent at x 10
            // and Position x 2, this gives world x 2, while OverridePosition gives world x 12.
            transform.SetPosition(position);
            break;
        case EPositionSettings::UseTemplateX:
            // One axis comes from the template, the other from Position, and z becomes 0: template
            // (3, 1, 0) with Position (5, 7, 2) gives local (3, 7, 0) here and (5, 1, 0) for
            // UseTemplateY.
            transform.SetLocalPosition({templateWorld.x, position.y, 0.0f});
            break;
        case EPositionSettings::UseTemplateY:
            transform.SetLocalPosition({position.x, templateWorld.y, 0.0f});
            break;
        case EPositionSettings::OverridePosition:
        case EPositionSettings::UseTemplatePosition:
            transform.SetLocalPosition(position);
            break;
    }
    return copy;
}

brindle::GameObject* ObjectFactory::makeCopy(const Prototype& prototype, brindle::GameObject* parent) {
    if (prototype.Template) return loader().Instantiate(*prototype.Template, scene(), parent);
    // An object prototype can be destroyed between uses; its handle then reads empty and no copy
    // is made.
    const brindle::GameObject* source = prototype.Object.Get();
    if (!source) return nullptr;
    return loader().Clone(*source, scene(), parent);
}

void ObjectFactory::InitOnReuse(brindle::GameObject& object, const FactoryDescription& description) {
    brindle::Transform& transform = object.GetTransform();
    // The parent is set before the position, because a local position is relative to the parent.
    // Without a parent or a position in the description the object keeps its present one. The
    // model is not handed over here.
    if (brindle::GameObject* parent = description.Parent.Get()) transform.SetParent(&parent->GetTransform(), true);
    if (description.Position) {
        if (description.PositionSettings == EPositionSettings::OverridePosition)
            transform.SetLocalPosition(*description.Position);
        else
            transform.SetPosition(*description.Position);
    }
    transform.SetLocalRotation(0.0f);
}

void ObjectFactory::applyFilterMode(brindle::GameObject& object) const {
    // The mode is read once per copy and set on the textures, not on the renderers; renderers
    // without a sprite are skipped.
    const brindle::FilterMode mode = _services.Camera->FilterMode();
    for (brindle::SpriteRenderer* renderer : object.GetComponentsInChildren<brindle::SpriteRenderer>(true))
        if (renderer->GetSprite()) renderer->GetSprite()->GetTexture().SetFilter(mode);
}

}  // namespace brindlemark
