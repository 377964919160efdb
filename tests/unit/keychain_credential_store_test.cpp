// The credential store against the real Secret Service of the session (scripts/test starts one with an
// unlocked keyring). A fresh store instance reads back what another wrote, so the value really went
// through the service and not through memory.
#include <qcoro/qcorotask.h>
#include <QCoreApplication>
#include <QTest>
#include <QUuid>

#include "framework/diagnostic_log.h"
#include "framework/keychain_credential_store.h"

namespace {

// Test-only: runs the store's coroutine to its end in a local event loop.
template <typename T>
T await(QCoro::Task<T> task) {
    return QCoro::waitFor(std::move(task));
}

}  // namespace

class KeychainCredentialStoreTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        _service =
            QStringLiteral("RollvaneStoreTest-%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
        _log.clear();
        DiagnosticLog::setSink([this](const QString& line) { _log.append(line); });
    }

    void writtenTokenIsReadByANewInstanceAndRemovedForGood() {
        KeychainCredentialStore writer(_service);
        QVERIFY(await(writer.write(QStringLiteral("access_token"), QStringLiteral("token-value"))));
        QVERIFY2(_log.isEmpty(),
                 qPrintable(QStringLiteral("No usable Secret Service: %1").arg(_log.join(u'\n'))));

        KeychainCredentialStore reader(_service);
        QCOMPARE(await(reader.read(QStringLiteral("access_token"))),
                 std::optional<QString>(QStringLiteral("token-value")));

        QVERIFY(await(reader.remove(QStringLiteral("access_token"))));
        KeychainCredentialStore afterRemoval(_service);
        QCOMPARE(await(afterRemoval.read(QStringLiteral("access_token"))), std::optional<QString>());
    }

    void missingEntryIsNoValueAndRemovingItIsNoError() {
        KeychainCredentialStore store(_service);
        QCOMPARE(await(store.read(QStringLiteral("refresh_token"))), std::optional<QString>());
        QVERIFY(await(store.remove(QStringLiteral("refresh_token"))));
        QVERIFY(_log.isEmpty());
    }

private:
    QString _service;
    QStringList _log;
};

QTEST_GUILESS_MAIN(KeychainCredentialStoreTest)
#include "keychain_credential_store_test.moc"
