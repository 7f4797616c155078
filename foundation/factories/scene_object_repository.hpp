#pragma once

#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"

#include <utility>
#include <vector>

namespace brindlemark {

class IFactory;
class IFactoryDescriptionBuilder;

/// The stage objects made for models, one per model (by identity: the model's address), in the order first
/// mapped. Objects destroyed elsewhere read as nullptr. Main thread only.
class SceneObjectRepository {
public:
    /// The factory must outlive the repository.
    explicit SceneObjectRepository(IFactory& factory) : _factory(factory) {}

    /// Destroys the model's object when it has one, makes a new one from builder.Build() and maps the model to it
    /// (also when the factory gave none). Returns the new object or nullptr.
    brindle::GameObject* Create(const void* model, const IFactoryDescriptionBuilder& builder);
    /// The model's object, or nullptr.
    brindle::GameObject* Get(const void* model) const;
    /// Every mapped object that still exists, in mapping order (a new list).
    std::vector<brindle::GameObject*> GetAll() const;
    std::vector<brindle::GameObject*> SceneObjects() const { return GetAll(); }
    /// Forgets the first entry mapped to object, without destroying it.
    void Detach(const brindle::GameObject* object);
    /// Destroys the model's object and forgets it; nothing for an unmapped model.
    void Remove(const void* model);
    /// Destroys every mapped object and forgets them all.
    void RemoveAll();

private:
    using Entry = std::pair<const void*, brindle::Ref<brindle::GameObject>>;
    std::vector<Entry>::iterator find(const void* model);

    IFactory& _factory;
    std::vector<Entry> _repository;
};

}  // namespace brindlemark
