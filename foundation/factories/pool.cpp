/*
 * Keeps handles to the objects of one kind and tells free from used by their active flag alone, so
 * there is no separate free list to maintain. Hide makes an object free, and GetUnactiveObject
 * finds it again by a scan in insertion order.
 */
#include "foundation/factories/pool.hpp"

#include "foundation/util/log_util.hpp"

#include <algorithm>

namespace brindlemark {

brindle::GameObject* Pool::GetUnactiveObject() {
    // Dropping dead entries first lets the loop below dereference every entry unchecked.
    const auto gone = std::remove_if(_pool.begin(), _pool.end(), [](const auto& ref) { return !ref; });
    if (gone != _pool.end()) {
        _pool.erase(gone, _pool.end());
        LogUtil::Error("Don't exist GameObject for PoolObject");
    }
    for (auto& entry : _pool) {
        brindle::GameObject* object = entry.Get();
        if (object->ActiveSelf()) continue;
        object->RenewHandle();
        // RenewHandle outdates this entry too; without storing a fresh handle the next call would
        // drop the object as gone.
        entry = object;
        return object;
    }
    return nullptr;
}

bool Pool::Hide(const brindle::GameObject& object) {
    for (auto& entry : _pool) {
        if (entry.Get() != &object) continue;
        entry->SetActive(false);
        return true;
    }
    return false;
}

void Pool::Clear() {
    std::vector<brindle::Ref<brindle::GameObject>> all;
    // Emptied before destroying, so code run by Destroy finds no old entries here.
    all.swap(_pool);
    for (auto& entry : all)
        if (entry) entry->Destroy();
}

std::vector<brindle::GameObject*> Pool::Objects() const {
    std::vector<brindle::GameObject*> out;
    for (const auto& entry : _pool)
        if (brindle::GameObject* object = entry.Get()) out.push_back(object);
    return out;
}

}  // namespace brindlemark
