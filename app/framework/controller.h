#pragma once

#include <QObject>

// A long-lived object owned by the ControllerRegistry. `onInit` runs right after it is built (before the
// lookup that built it returns); `onClose` runs when the registry disposes of it.
//
// Coroutines of a route-attached controller may still be suspended when its route goes away: hold a
// QPointer to `this` across each co_await and stop when it has become null.
class Controller : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void onInit() {}
    virtual void onClose() {}
};
