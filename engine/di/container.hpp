#pragma once

#include "engine/di/container_error.hpp"
#include "engine/di/i_disposable.hpp"
#include "engine/di/i_injectable.hpp"
#include "engine/di/i_tickable.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace brindle {

class Component;
class GameObject;

/// Kind of a binding: an existing object (a scene reference) or a class that the container creates once.
enum class BindingKind { Instance, Single };

/// One row of the container's bindings, as Container::Bindings() reports them.
struct BindingInfo {
    /// Readable name of the bound class ("brindlemark::CameraService").
    std::string type;
    BindingKind kind = BindingKind::Single;
    /// Registered as self and interfaces (true) or as self only (false).
    bool withInterfaces = false;
    /// The interfaces it is registered under, in the order given (ITickable and IDisposable not included).
    std::vector<std::string> interfaces;
    /// Single bindings: created when the container is built (true) or when first needed (false).
    bool eager = false;
    /// Ticked each frame: registered with interfaces and implements ITickable.
    bool ticked = false;
    /// Disposed at shutdown: registered with interfaces and implements IDisposable.
    bool disposed = false;
    /// The object exists (always true for instances).
    bool created = false;

    bool operator==(const BindingInfo&) const = default;
};

/// The dependency-injection container of the game scene.
///
/// Bindings read like the rows of a table, one statement per row, in the order that matters:
///
///     container.BindInstance(mainCamera);                                         // instance, self
///     container.Bind<OfflineBackendClient>().WithInterfaces<IBackendClient>();    // single, self and interfaces
///     container.Bind<DefendersManager>().WithInterfaces().NonLazy();              // eager, ticked
///     container.Bind<TimeService>().WithInterfaces<ITimeService>();
///     container.Build();                                                          // creates the eager singles
///
/// A single binding is created by, in this order of choice: the factory given with FromFactory; a static
/// `std::unique_ptr<T> T::Create(Container&)`; T's default constructor. A factory resolves the constructor's
/// dependencies from the container it receives. Right after construction a single that implements IInjectable
/// gets Inject(container); it is already resolvable then, so Inject methods may depend on each other in a circle,
/// constructors may not (a cycle of factories is a ContainerError naming the chain).
///
/// Registered with interfaces, a binding is also found under each interface listed, and, when the class
/// implements them, ticked each frame (ITickable) and disposed at shutdown (IDisposable). Registered as self only,
/// it is neither ticked nor disposed, whatever it implements.
///
/// Instances are not owned: each must outlive the container. Singles are owned and destroyed with the container
/// in reverse creation order. Main thread only. Bindings may be added after Build (the scene registers its own
/// components); an eager binding added then is created at once.
class Container {
public:
    template <typename T>
    class Binder;

    Container() = default;
    /// A container whose lookups fall back to `parent` for types not bound here (the engine's services under the
    /// scene's bindings). The parent must outlive it; ticks, disposal and Bindings() stay per container.
    explicit Container(Container* parent) : parent(parent) {}
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    /// Binds an existing object under its own type T. Throws ContainerError when T is bound already.
    template <typename T>
    Binder<T> BindInstance(T& instance) {
        const std::size_t index = addBinding(typeid(T), BindingKind::Instance);
        bindings[index]->object = &instance;
        bindings[index]->created = true;
        return Binder<T>(*this, index);
    }

    /// Binds a class that the container creates once. Throws ContainerError when T is bound already.
    template <typename T>
    Binder<T> Bind() {
        static_assert(!std::is_abstract_v<T>, "bind the concrete class and list the interface with WithInterfaces");
        const std::size_t index = addBinding(typeid(T), BindingKind::Single);
        Binding& binding = *bindings[index];
        binding.factory = defaultFactory<T>();
        if constexpr (std::is_base_of_v<IInjectable, T>) {
            binding.injectable = [](void* p) -> IInjectable* { return static_cast<T*>(p); };
        }
        return Binder<T>(*this, index);
    }

    /// Creates every eager single, in binding order. Called once, after the installer's bindings.
    void Build();

    /// The object bound under T (a class or a listed interface), created now when it is a lazy single.
    /// Throws ContainerError when nothing, or more than one binding, is registered under T, or on a cycle.
    template <typename T>
    T& Resolve() {
        T* found = TryResolve<T>();
        if (found == nullptr) throw ContainerError(missingMessage(typeid(T)));
        return *found;
    }

    /// As Resolve, but nullptr when nothing is registered under T (for optional services).
    template <typename T>
    T* TryResolve() {
        void* object = resolveOne(typeid(T));
        return static_cast<T*>(object);
    }

    /// Every object registered under T, in binding order (the parent's first), created as needed.
    template <typename T>
    std::vector<T*> ResolveAll() {
        std::vector<T*> all;
        for (void* object : resolveAll(typeid(T))) all.push_back(static_cast<T*>(object));
        return all;
    }

    /// True when something is registered under T (here or in the parent).
    template <typename T>
    bool HasBinding() const {
        return registrations.contains(std::type_index(typeid(T))) || (parent != nullptr && parent->HasBinding<T>());
    }

    /// Calls target.Inject(*this).
    void Inject(IInjectable& target) { target.Inject(*this); }

    /// Injects the component when it implements IInjectable (else nothing). The form of the scene's injection
    /// step: `scene.SetComponentInjector([&container](Component& c) { container.InjectComponent(c); })`.
    void InjectComponent(Component& component);

    /// Injects every IInjectable component of the object and of all its descendants, active or not, this object
    /// first, then depth-first, components in their order; destroyed ones are skipped. For objects made in code;
    /// copies of templates are injected by the scene's injection step. Once per object tree.
    void InjectGameObject(GameObject& root);

    /// Ticks every ticked binding once, in binding order. A lazy single on the tick list is created at its first
    /// tick. An exception from one Tick is logged as an error naming the class; the others still tick. Does
    /// nothing after Dispose.
    void Tick();

    /// Disposes every created disposable binding once, in reverse creation order; ticks stop. An exception from one
    /// Dispose is logged and the others still run. Called again (or by the destructor) it does nothing.
    void Dispose();

    /// The bindings in binding order.
    std::vector<BindingInfo> Bindings() const;

    /// Readable name of a type, as the container's messages and BindingInfo write it.
    static std::string TypeName(const std::type_info& type);

    template <typename T>
    class Binder {
    public:
        /// Registers the binding as self and interfaces: also under each listed interface (T must derive from it),
        /// and ticked / disposed when T implements ITickable / IDisposable.
        template <typename... Interfaces>
        Binder& WithInterfaces() {
            (checkInterface<Interfaces>(), ...);
            Binding& binding = *container.bindings[index];
            binding.withInterfaces = true;
            if constexpr (std::is_base_of_v<ITickable, T>) {
                binding.tickable = [](void* p) -> ITickable* { return static_cast<T*>(p); };
            }
            if constexpr (std::is_base_of_v<IDisposable, T>) {
                binding.disposable = [](void* p) -> IDisposable* { return static_cast<T*>(p); };
            }
            (container.addInterface(index, typeid(Interfaces),
                                    [](void* p) -> void* { return static_cast<Interfaces*>(static_cast<T*>(p)); }),
             ...);
            return *this;
        }

        /// Singles only: created when the container is built (at once when it is built already).
        Binder& NonLazy() {
            container.makeEager(index);
            return *this;
        }

        /// Singles only: creates the object with this factory instead of T::Create or T's default constructor.
        Binder& FromFactory(std::function<std::unique_ptr<T>(Container&)> factory) {
            container.bindings[index]->factory = [factory = std::move(factory)](Container& c) {
                return std::shared_ptr<void>(factory(c));
            };
            return *this;
        }

    private:
        friend class Container;
        Binder(Container& container, std::size_t index) : container(container), index(index) {}

        template <typename I>
        static void checkInterface() {
            static_assert(std::is_base_of_v<I, T>, "the bound class does not implement this interface");
        }

        Container& container;
        std::size_t index;
    };

private:
    struct Registration {
        std::size_t binding;
        void* (*cast)(void*);
    };

    struct Binding {
        const std::type_info* type = &typeid(void);
        BindingKind kind = BindingKind::Single;
        bool withInterfaces = false;
        bool eager = false;
        bool created = false;
        bool creating = false;
        bool tickFailed = false;
        std::vector<const std::type_info*> interfaces;
        std::function<std::shared_ptr<void>(Container&)> factory;
        std::shared_ptr<void> owned;
        void* object = nullptr;
        IInjectable* (*injectable)(void*) = nullptr;
        ITickable* (*tickable)(void*) = nullptr;
        IDisposable* (*disposable)(void*) = nullptr;
    };

    template <typename T>
    static std::function<std::shared_ptr<void>(Container&)> defaultFactory() {
        if constexpr (requires(Container & c) {
                          { T::Create(c) } -> std::convertible_to<std::unique_ptr<T>>;
                      }) {
            return [](Container& c) { return std::shared_ptr<void>(std::unique_ptr<T>(T::Create(c))); };
        } else if constexpr (std::is_default_constructible_v<T>) {
            return [](Container&) { return std::shared_ptr<void>(std::make_unique<T>()); };
        } else {
            // Checked when the binding is created, so a class with a factory need not be default-constructible.
            return nullptr;
        }
    }

    std::size_t addBinding(const std::type_info& type, BindingKind kind);
    void addInterface(std::size_t binding, const std::type_info& type, void* (*cast)(void*));
    void makeEager(std::size_t binding);
    void* resolveOne(const std::type_info& type);
    std::vector<void*> resolveAll(const std::type_info& type);
    void* objectOf(const Registration& registration);
    void create(std::size_t binding);
    std::string missingMessage(const std::type_info& type) const;
    std::string chain() const;

    Container* parent = nullptr;
    std::vector<std::unique_ptr<Binding>> bindings;
    std::unordered_map<std::type_index, std::vector<Registration>> registrations;
    std::vector<std::size_t> creationOrder;
    std::vector<std::size_t> resolving;
    bool built = false;
    bool disposed = false;
};

}  // namespace brindle
