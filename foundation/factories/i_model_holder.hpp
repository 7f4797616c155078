#pragma once

#include <any>
#include <memory>

namespace brindlemark {

/// A component that takes its model from the factory that made its object: SetModel runs once per copy, after
/// injection, with the description's model (also when that is empty).
class IModelHolder {
public:
    virtual ~IModelHolder() = default;
    virtual void SetModel(const std::any& model) = 0;
};

/// The model as a T when it holds a T, a std::shared_ptr<T> or a std::shared_ptr<const T>; nullptr otherwise.
template <class T>
const T* ModelAs(const std::any& model) {
    if (const T* value = std::any_cast<T>(&model)) return value;
    if (const auto* shared = std::any_cast<std::shared_ptr<T>>(&model)) return shared->get();
    if (const auto* sharedConst = std::any_cast<std::shared_ptr<const T>>(&model)) return sharedConst->get();
    return nullptr;
}

}  // namespace brindlemark
