/*
 * Holds one controller per type in a function-local static singleton. findOrBuild builds a lazy
 * entry at its first lookup and attaches it to the navigator's top entry. When that entry is
 * removed, the entryRemoved signal leads to disposeAttachedTo. Each disposal runs onClose and then
 * deletes the controller later from the event loop.
 */
#include "controller_registry.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

ControllerRegistry& ControllerRegistry::instance() {
    static ControllerRegistry registry;
    return registry;
}

void ControllerRegistry::setNavigator(Navigator* navigator) {
    // Drops the previous navigator's connection so its removals no longer dispose controllers; a
    // null navigator leaves no connection at all.
    disconnect(_navigatorConnection);
    _navigator = navigator;
    if (navigator != nullptr) {
        _navigatorConnection = connect(navigator, &Navigator::entryRemoved, this,
                                       [this](int entryId) { disposeAttachedTo(entryId); });
    }
}

Controller& ControllerRegistry::findOrBuild(std::type_index type) {
    auto found = _entries.find(type);
    if (found == _entries.end()) {
        std::fprintf(stderr, "Controller %s looked up but never registered\n", type.name());
        // Looking up an unregistered type ends the process.
        std::abort();
    }
    Entry& entry = found->second;
    if (entry.instance) {
        return *entry.instance;
    }
    entry.instance = entry.factory();
    // With no navigator, or a negative top entry id, the controller is left unattached and lives
    // for the whole run.
    const int topEntry = _navigator ? _navigator->topEntryId() : -1;
    entry.attachedEntryId = topEntry >= 0 ? std::optional<int>(topEntry) : std::nullopt;
    Controller& controller = *entry.instance;
    // The instance is stored before onInit runs, so a lookup of the same type from inside onInit
    // returns it instead of building a second one.
    controller.onInit();
    return controller;
}

void ControllerRegistry::disposeAttachedTo(int entryId) {
    // Controllers are gathered first and disposed after the walk over _entries ends, so no onClose
    // code runs while the map is being iterated.
    std::vector<std::unique_ptr<Controller>> disposed;
    for (auto& [type, entry] : _entries) {
        if (!entry.permanent && entry.instance && entry.attachedEntryId == entryId) {
            disposed.push_back(std::move(entry.instance));
            entry.attachedEntryId.reset();
        }
    }
    for (auto& controller : disposed) {
        dispose(std::move(controller));
    }
}

void ControllerRegistry::reset() {
    std::vector<std::unique_ptr<Controller>> disposed;
    for (auto& [type, entry] : _entries) {
        if (entry.instance) {
            disposed.push_back(std::move(entry.instance));
        }
    }
    // The registrations are cleared before any onClose runs, so during those calls no type is
    // registered any more.
    _entries.clear();
    for (auto& controller : disposed) {
        dispose(std::move(controller));
    }
}

void ControllerRegistry::dispose(std::unique_ptr<Controller> controller) {
    controller->onClose();
    // The controller may be disposing of itself from deep inside one of its own calls (a sign-out it
    // started), so it is deleted once control is back in the event loop.
    controller.release()->deleteLater();
}
