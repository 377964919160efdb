/*
 * Holds a list for screens together with the change signal from ObservableBase. Each mutator edits
 * the list and then emits changed exactly once, without comparing against the old contents.
 */
#pragma once

#include <QList>
#include <functional>
#include <utility>

#include "observable_base.h"

// A list that screens read and re-render from; every mutation emits `changed` once.
template <typename T>
class ObservableList : public ObservableBase {
public:
    const QList<T>& items() const { return _items; }
    const QList<T>& operator()() const { return _items; }
    qsizetype size() const { return _items.size(); }
    bool isEmpty() const { return _items.isEmpty(); }
    const T& at(qsizetype index) const { return _items.at(index); }

    void assign(QList<T> items) {
        _items = std::move(items);
        emit changed();
    }

    void append(const QList<T>& items) {
        _items.append(items);
        emit changed();
    }

    // index must lie within 0..size()-1.
    void replaceAt(qsizetype index, T item) {
        _items[index] = std::move(item);
        emit changed();
    }

    // clear alone skips emitting when there was nothing to remove; append with an empty list still
    // emits.
    void clear() {
        if (_items.isEmpty()) {
            return;
        }
        _items.clear();
        emit changed();
    }

    qsizetype indexWhere(const std::function<bool(const T&)>& matches) const {
        for (qsizetype i = 0; i < _items.size(); ++i) {
            if (matches(_items.at(i))) {
                return i;
            }
        }
        // -1 when nothing matches, including on an empty list.
        return -1;
    }

private:
    QList<T> _items;
};
