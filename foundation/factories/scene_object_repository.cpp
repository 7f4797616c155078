/*
 * Maps model addresses to the scene objects made for them, in a vector searched from the front.
 * Models are compared by address and never dereferenced. Create replaces a model's object in
 * place, while Remove and RemoveAll take entries out before destroying, so code run by the
 * destruction no longer finds them.
 */
#include "foundation/factories/scene_object_repository.hpp"

#include "foundation/factories/factory_description.hpp"
#include "foundation/factories/i_factory.hpp"
#include "foundation/factories/i_factory_description_builder.hpp"

#include <algorithm>

namespace brindlemark {

std::vector<SceneObjectRepository::Entry>::iterator SceneObjectRepository::find(const void* model) {
    return std::find_if(_repository.begin(), _repository.end(), [model](const Entry& e) { return e.first == model; });
}

brindle::GameObject* SceneObjectRepository::Create(const void* model, const IFactoryDescriptionBuilder& builder) {
    auto entry = find(model);
    if (entry != _repository.end()) {
        // The entry stays while its object is destroyed, so the model keeps its place in the
        // order.
        if (brindle::GameObject* old = entry->second.Get()) old->Destroy();
    }
    brindle::GameObject* made = _factory.Create(builder.Build());
    // The factory may have run code that changed the map; look the model up again.
    entry = find(model);
    if (entry != _repository.end())
        entry->second = made;
    else
        _repository.emplace_back(model, made);
    // A failed creation is mapped as well: Get then gives nullptr, as for an unmapped model, and
    // GetAll skips the entry.
    return made;
}

brindle::GameObject* SceneObjectRepository::Get(const void* model) const {
    for (const Entry& entry : _repository)
        if (entry.first == model) return entry.second.Get();
    return nullptr;
}

std::vector<brindle::GameObject*> SceneObjectRepository::GetAll() const {
    std::vector<brindle::GameObject*> all;
    for (const Entry& entry : _repository)
        if (brindle::GameObject* object = entry.second.Get()) all.push_back(object);
    return all;
}

// A null object matches the first entry whose object is gone or was never made.
void SceneObjectRepository::Detach(const brindle::GameObject* object) {
    auto entry = std::find_if(_repository.begin(), _repository.end(),
                              [object](const Entry& e) { return e.second.Get() == object; });
    if (entry != _repository.end()) _repository.erase(entry);
}

void SceneObjectRepository::Remove(const void* model) {
    auto entry = find(model);
    if (entry == _repository.end()) return;
    // The handle is copied because erasing invalidates entry.
    brindle::Ref<brindle::GameObject> object = entry->second;
    _repository.erase(entry);
    if (object) object->Destroy();
}

void SceneObjectRepository::RemoveAll() {
    std::vector<Entry> all;
    all.swap(_repository);
    for (Entry& entry : all)
        if (entry.second) entry.second->Destroy();
}

}  // namespace brindlemark
