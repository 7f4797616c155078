/*
 * Creates objects on demand from bindings and runs their life cycle. A lookup goes from a type to
 * its registrations, then to a binding, whose object create makes at most once and keeps.
 * Registrations and creationOrder refer to bindings by index, so bindings are appended and keep
 * their place. Build creates the eager ones, Tick runs the ticked ones in binding order, and
 * Dispose and the destructor go through creationOrder backwards. The resolving list holds the
 * bindings now being made and supplies the path shown in error messages.
 */
#include "engine/di/container.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"

#include <cstdlib>
#include <cxxabi.h>
#include <exception>

namespace brindle {

namespace {

// Pops the resolution chain even when a factory throws.
class ResolvingScope {
public:
    ResolvingScope(std::vector<std::size_t>& chain, std::size_t binding) : chain(chain) { chain.push_back(binding); }
    ~ResolvingScope() { chain.pop_back(); }
    ResolvingScope(const ResolvingScope&) = delete;
    ResolvingScope& operator=(const ResolvingScope&) = delete;

private:
    std::vector<std::size_t>& chain;
};

}  // namespace

// Runs in two passes: every Dispose is called while all the objects still exist, and only then are
// they released.
Container::~Container() {
    Dispose();
    // Later objects may hold references to earlier ones: release them newest first.
    for (auto it = creationOrder.rbegin(); it != creationOrder.rend(); ++it) bindings[*it]->owned.reset();
}

std::string Container::TypeName(const std::type_info& type) {
    int status = 0;
    // The demangled name is allocated with malloc, hence the free below, which accepts null. If
    // demangling fails, the raw name is used.
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable != nullptr ? readable : type.name();
    std::free(readable);
    return name;
}

// Refuses a second binding whose own type is the same. Another binding that merely offers this
// type as an interface does not count, since its own type differs. The new registration's cast
// returns the pointer unchanged, because the object is stored under this very type.
std::size_t Container::addBinding(const std::type_info& type, BindingKind kind) {
    if (const auto it = registrations.find(std::type_index(type)); it != registrations.end()) {
        for (const Registration& registration : it->second)
            if (*bindings[registration.binding]->type == type) throw ContainerError(TypeName(type) + " is bound twice");
    }
    auto binding = std::make_unique<Binding>();
    binding->type = &type;
    binding->kind = kind;
    const std::size_t index = bindings.size();
    bindings.push_back(std::move(binding));
    registrations[std::type_index(type)].push_back({index, [](void* p) { return p; }});
    return index;
}

// Makes the binding reachable under an interface as well; cast turns the stored object pointer
// into the one for that interface. A repeated interface is ignored, as a second registration would
// make resolveOne see two candidates.
void Container::addInterface(std::size_t binding, const std::type_info& type, void* (*cast)(void*)) {
    Binding& b = *bindings[binding];
    for (const std::type_info* existing : b.interfaces)
        if (*existing == type) return;
    b.interfaces.push_back(&type);
    registrations[std::type_index(type)].push_back({binding, cast});
}

void Container::makeEager(std::size_t binding) {
    Binding& b = *bindings[binding];
    // Bindings of another kind are left as they are, with no error.
    if (b.kind != BindingKind::Single) return;
    b.eager = true;
    if (built) create(binding);
}

void Container::Build() {
    if (built) return;
    // Set before the loop, so that an eager binding added by a factory is created at once by
    // makeEager; the loop then reaches it and create returns early.
    built = true;
    // Creating one may bind more (an eager binding added then is created by makeEager): walk by index.
    for (std::size_t i = 0; i < bindings.size(); ++i)
        if (bindings[i]->eager) create(i);
}

// A registration here hides those of the parent, which is asked only when this container has none.
// Null means that no container up the line knows the type; several candidates in one container are
// an error, not a choice.
void* Container::resolveOne(const std::type_info& type) {
    const auto it = registrations.find(std::type_index(type));
    if (it == registrations.end() || it->second.empty()) return parent != nullptr ? parent->resolveOne(type) : nullptr;
    if (it->second.size() > 1) {
        std::string candidates;
        for (const Registration& r : it->second) {
            if (!candidates.empty()) candidates += ", ";
            candidates += TypeName(*bindings[r.binding]->type);
        }
        throw ContainerError("More than one binding for " + TypeName(type) + ": " + candidates);
    }
    return objectOf(it->second.front());
}

// Unlike resolveOne, this joins both levels: the parent's objects come first, then this
// container's in order of registration.
std::vector<void*> Container::resolveAll(const std::type_info& type) {
    std::vector<void*> all = parent != nullptr ? parent->resolveAll(type) : std::vector<void*>{};
    const auto it = registrations.find(std::type_index(type));
    if (it == registrations.end()) return all;
    // Creating one may register more under the same type; take the list as it stands now.
    const std::vector<Registration> current = it->second;
    for (const Registration& registration : current) all.push_back(objectOf(registration));
    return all;
}

void* Container::objectOf(const Registration& registration) {
    create(registration.binding);
    return registration.cast(bindings[registration.binding]->object);
}

// Makes the object of a binding unless it exists. The factory may resolve other types and so
// re-enter this method for other bindings, which is how a whole dependency tree is built from one
// request.
void Container::create(std::size_t index) {
    Binding& binding = *bindings[index];
    if (binding.created) return;
    if (binding.creating) {
        // Adds the repeated binding once more, so that the message shows the closed loop: A
        // needing B needing A reads "A -> B -> A".
        ResolvingScope scope(resolving, index);
        throw ContainerError("Dependency cycle: " + chain());
    }
    if (!binding.factory) {
        ResolvingScope scope(resolving, index);
        throw ContainerError("No way to create " + chain() +
                             ": give it a factory, a static Create(Container&) or a default constructor");
    }
    ResolvingScope scope(resolving, index);
    binding.creating = true;
    std::shared_ptr<void> made;
    try {
        made = binding.factory(*this);
    } catch (...) {
        // Cleared on failure too; otherwise the next attempt would be reported as a cycle.
        binding.creating = false;
        throw;
    }
    binding.creating = false;
    if (!made) throw ContainerError("The factory of " + chain() + " made nothing");
    // Bindings are held by pointer, so `binding` stays valid while the factory adds others.
    binding.owned = std::move(made);
    binding.object = binding.owned.get();
    binding.created = true;
    // Added after the factory returns, so whatever the factory resolved stands earlier in the list
    // and is disposed of and released later.
    creationOrder.push_back(index);
    // Runs once the object counts as created, so something resolved in Inject may ask for this
    // object in turn without being taken for a cycle.
    if (binding.injectable) binding.injectable(binding.object)->Inject(*this);
}

std::string Container::chain() const {
    std::string text;
    for (std::size_t index : resolving) {
        if (!text.empty()) text += " -> ";
        text += TypeName(*bindings[index]->type);
    }
    return text;
}

std::string Container::missingMessage(const std::type_info& type) const {
    std::string message = "No binding for " + TypeName(type);
    if (!resolving.empty()) message += " (needed by " + chain() + ")";
    return message;
}

void Container::InjectComponent(Component& component) {
    if (component.IsDestroyed()) return;
    if (auto* injectable = dynamic_cast<IInjectable*>(&component)) injectable->Inject(*this);
}

// Injects an object's own components before those of its children, and so on down the tree.
void Container::InjectGameObject(GameObject& root) {
    if (root.IsDestroyed()) return;
    // Inject may add components or children; walk by index and over the children as they were.
    for (std::size_t i = 0; i < root.ComponentCount(); ++i) InjectComponent(root.ComponentAt(i));
    // A copy, so that changes to the child list during injection do not disturb the loop.
    const std::vector<Transform*> children = root.GetTransform().Children();
    for (Transform* child : children) InjectGameObject(child->GetGameObject());
}

void Container::Tick() {
    if (disposed) return;
    // The count is fixed up front, so bindings added during this pass are first ticked in the next
    // one.
    const std::size_t count = bindings.size();
    for (std::size_t i = 0; i < count; ++i) {
        Binding& binding = *bindings[i];
        if (!binding.tickable || binding.tickFailed) continue;
        try {
            // Ticked bindings that are not eager are created here, on their first tick.
            create(i);
            binding.tickable(binding.object)->Tick();
        } catch (const std::exception& error) {
            if (!binding.created) {
                // It cannot be made; saying so every frame would bury the log.
                binding.tickFailed = true;
                Log::Error("Cannot create ticked " + TypeName(*binding.type) + ": " + error.what());
            } else {
                // An object that exists keeps being ticked after a failure, and one failing object
                // does not keep the rest from their tick.
                Log::Error(TypeName(*binding.type) + ".Tick failed: " + error.what());
            }
        }
    }
}

void Container::Dispose() {
    if (disposed) return;
    // Set first, so a call made from inside some object's Dispose returns at once. Tick does
    // nothing from here on.
    disposed = true;
    // Newest first, so an object can still use what its factory resolved. Objects that were never
    // created are not in the list and are not made just to be disposed of.
    for (auto it = creationOrder.rbegin(); it != creationOrder.rend(); ++it) {
        Binding& binding = *bindings[*it];
        if (!binding.disposable) continue;
        try {
            binding.disposable(binding.object)->Dispose();
        } catch (const std::exception& error) {
            Log::Error(TypeName(*binding.type) + ".Dispose failed: " + error.what());
        }
    }
}

std::vector<BindingInfo> Container::Bindings() const {
    std::vector<BindingInfo> rows;
    rows.reserve(bindings.size());
    for (const auto& binding : bindings) {
        BindingInfo row;
        row.type = TypeName(*binding->type);
        row.kind = binding->kind;
        row.withInterfaces = binding->withInterfaces;
        for (const std::type_info* i : binding->interfaces) row.interfaces.push_back(TypeName(*i));
        row.eager = binding->eager;
        row.ticked = binding->tickable != nullptr;
        // Tells that the type has a Dispose to call, not that it has been called; ticked is meant
        // in the same way.
        row.disposed = binding->disposable != nullptr;
        row.created = binding->created;
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace brindle
