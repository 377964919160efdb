// A request still reading its token when the run ends (the platform torn down) finishes as a failure
// instead of reaching for a transport that is gone.
#include <qcoro/qcorosignal.h>
#include <QCoreApplication>
#include <QTest>

#include "framework/credential_store.h"
#include "framework/platform.h"
#include "services/api_service.h"

namespace {

// Holds every read until the test releases it.
class HoldingCredentialStore : public QObject, public CredentialStore {
    Q_OBJECT
public:
    QCoro::Task<std::optional<QString>> read(QString) override {
        co_await qCoro(this, &HoldingCredentialStore::released);
        co_return QStringLiteral("token");
    }
    QCoro::Task<bool> write(QString, QString) override { co_return true; }
    QCoro::Task<bool> remove(QString) override { co_return true; }

signals:
    void released();
};

QCoro::Task<> storeResponse(QCoro::Task<ApiResponse> task, std::optional<ApiResponse>* into) {
    *into = co_await std::move(task);
}

}  // namespace

class ApiServiceShutdownTest : public QObject {
    Q_OBJECT

private slots:
    void requestResumingAfterTheRunEndedFailsQuietly() {
        HoldingCredentialStore store;
        Platform::current().credentialStore = &store;
        std::optional<ApiResponse> response;
        auto task = storeResponse(ApiService::getProfile(), &response);

        Platform::current() = Platform{};
        emit store.released();
        QTRY_VERIFY(response.has_value());

        QVERIFY(!response->success);
        QCOMPARE(response->message,
                 QStringLiteral("The request was cancelled because the application is closing."));
    }
};

QTEST_GUILESS_MAIN(ApiServiceShutdownTest)
#include "api_service_shutdown_test.moc"
