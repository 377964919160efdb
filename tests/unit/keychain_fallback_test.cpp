// Without any session bus there is no credential service: the store keeps the session in memory for the
// run, says so once in the log, and nothing is written anywhere.
#include <qcoro/qcorotask.h>
#include <QCoreApplication>
#include <QTest>

#include "framework/diagnostic_log.h"
#include "framework/keychain_credential_store.h"

namespace {

// Test-only: runs the store's coroutine to its end in a local event loop.
template <typename T>
T await(QCoro::Task<T> task) {
    return QCoro::waitFor(std::move(task));
}

}  // namespace

class KeychainFallbackTest : public QObject {
    Q_OBJECT

private slots:
    void withoutAServiceTheSessionLivesInMemoryForTheRun() {
        QStringList log;
        DiagnosticLog::setSink([&](const QString& line) { log.append(line); });

        KeychainCredentialStore store(QStringLiteral("RollvaneFallbackTest"));
        QVERIFY(await(store.write(QStringLiteral("access_token"), QStringLiteral("secret-token"))));
        QVERIFY(await(store.write(QStringLiteral("refresh_token"), QStringLiteral("secret-refresh"))));
        QCOMPARE(await(store.read(QStringLiteral("access_token"))),
                 std::optional<QString>(QStringLiteral("secret-token")));

        QCOMPARE(log.size(), 1);
        QVERIFY(log.first().startsWith(QStringLiteral("No protected credential store is available")));
        QVERIFY(!log.first().contains(QStringLiteral("secret")));

        KeychainCredentialStore nextRun(QStringLiteral("RollvaneFallbackTest"));
        QCOMPARE(await(nextRun.read(QStringLiteral("access_token"))), std::optional<QString>());

        QVERIFY(await(store.remove(QStringLiteral("access_token"))));
        QCOMPARE(await(store.read(QStringLiteral("access_token"))), std::optional<QString>());
    }
};

int main(int argc, char** argv) {
    // No bus to talk to, and none to start.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("DISPLAY");
    qputenv("XDG_RUNTIME_DIR", "/nonexistent-rollvane-test");
    QCoreApplication application(argc, argv);
    KeychainFallbackTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "keychain_fallback_test.moc"
