#pragma once

#include <QObject>

// The signal half of an observable field. Templates cannot carry signals, so every
// Observable<T> and ObservableList<T> derives from this and emits `changed` after each update.
class ObservableBase : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void changed();
};
