#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <typeindex>

#include "controller.h"
#include "navigator.h"

// The process-wide home of every controller, keyed by type with at most one live instance per type.
// Lazy entries are built at their first lookup and attached to the navigator's topmost entry at that
// moment; when that entry leaves the stack the controller is disposed, and the next lookup builds a fresh
// one. A controller built while the stack is empty, and every permanent one, lives for the whole run.
class ControllerRegistry : public QObject {
    Q_OBJECT
public:
    static ControllerRegistry& instance();

    void setNavigator(Navigator* navigator);

    template <typename T>
    void lazyPut(std::function<std::unique_ptr<T>()> factory) {
        Entry& entry = _entries[typeid(T)];
        entry.factory = [factory = std::move(factory)]() -> std::unique_ptr<Controller> { return factory(); };
    }

    // Registers an already built controller for the whole run and runs its `onInit`.
    template <typename T>
    T& put(std::unique_ptr<T> controller) {
        T& result = *controller;
        Entry& entry = _entries[typeid(T)];
        entry.permanent = true;
        entry.instance = std::move(controller);
        entry.instance->onInit();
        return result;
    }

    // Returns the live instance, building it first if needed. The type must be registered.
    template <typename T>
    T& find() {
        return static_cast<T&>(findOrBuild(typeid(T)));
    }

    // Like find, but null when the type was never registered.
    template <typename T>
    T* tryFind() {
        return isRegistered<T>() ? &find<T>() : nullptr;
    }

    template <typename T>
    bool isRegistered() const {
        return _entries.contains(typeid(T));
    }

    // True when an instance of T exists right now (a lookup would not build one).
    template <typename T>
    bool isLive() const {
        auto found = _entries.find(typeid(T));
        return found != _entries.end() && found->second.instance != nullptr;
    }

    // Disposes of every controller and forgets every registration; used between tests and at shutdown.
    void reset();

private:
    struct Entry {
        std::function<std::unique_ptr<Controller>()> factory;
        std::unique_ptr<Controller> instance;
        bool permanent = false;
        std::optional<int> attachedEntryId;
    };

    ControllerRegistry() = default;
    Controller& findOrBuild(std::type_index type);
    void disposeAttachedTo(int entryId);
    static void dispose(std::unique_ptr<Controller> controller);

    std::map<std::type_index, Entry> _entries;
    QPointer<Navigator> _navigator;
    QMetaObject::Connection _navigatorConnection;
};
