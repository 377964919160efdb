#pragma once

#include <qcoro/qcorotask.h>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>

class QWidget;

// One stack of pages and in-window modal dialogs. Every entry has an id; the controller registry
// attaches controllers to the id on top and disposes of them when `entryRemoved` reports it gone.
class Navigator : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Opens a page route on top of the stack.
    virtual void toNamed(const QString& route) = 0;
    // Closes the topmost dialog (completing its awaited result with `result`) or page.
    virtual void back(const QVariant& result = {}) = 0;
    // Removes every page and dialog, then opens `route`.
    virtual void offAllNamed(const QString& route) = 0;

    // Name of the topmost page route as opened, e.g. "/meeting-details/42"; "" when there is none.
    virtual QString currentRoute() const = 0;
    // Parameters of the topmost page route, e.g. {"id": "42"} for "/meeting-details/:id".
    virtual QMap<QString, QString> parameters() const = 0;
    virtual bool isDialogOpen() const = 0;
    virtual bool canGoBack() const = 0;

    // Shows `content` as a modal dialog over everything else and finishes with the result of the `back`
    // that closes it (an empty value when it was removed by `offAllNamed` or an outside tap). The
    // navigator owns `content` from here on.
    virtual QCoro::Task<QVariant> showDialog(QWidget* content, bool barrierDismissible) = 0;
    // Shows the dialog registered under `name`, so that controllers can open a screen's dialog without
    // building widgets themselves.
    virtual QCoro::Task<QVariant> showNamedDialog(const QString& name, bool barrierDismissible) = 0;

    // Id of the topmost entry, page or dialog; -1 while the stack is empty.
    virtual int topEntryId() const = 0;

signals:
    void entryRemoved(int entryId);
    void currentRouteChanged();
};
