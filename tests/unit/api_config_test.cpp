/*
 * Loads the backend base URL through ApiConfig::load, which returns either an ApiConfig or a
 * one-line error string, from ini files written into a temporary folder, and checks the fixed API
 * path builders. Each settings test writes its own numbered file through writeSettings, so no test
 * reads a file that another test wrote.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "api_config/api_config.h"

// Where the backend is: the compiled-in default, the settings file, and the refusal of plain http to a
// host that is not this machine.
class ApiConfigTest : public QObject {
    Q_OBJECT

private:
    // A new file each time: QSettings keeps what it read of a file and would not notice a rewrite of the
    // same size within the same second.
    QString writeSettings(const QByteArray& content) {
        // The counter is bumped before use, so the first file is rollvane-1.ini and no two calls
        // in one run share a name.
        const QString path = _folder.filePath(QStringLiteral("rollvane-%1.ini").arg(++_written));
        QFile file(path);
        // A failed open or a short write returns an empty path instead of the path of a partly
        // written file.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size()) {
            return {};
        }
        return path;
    }

    // Removed, together with its files, when the test object is destroyed after all test functions
    // have run.
    QTemporaryDir _folder;
    int _written = 0;

private slots:
    void missingFileGivesTheDefault() {
        // A file that does not exist is not an error: load falls back to the default.
        const auto loaded = ApiConfig::load(_folder.filePath(QStringLiteral("absent.ini")));
        QVERIFY(std::holds_alternative<ApiConfig>(loaded));
        QCOMPARE(std::get<ApiConfig>(loaded).baseUrl(), QStringLiteral("http://127.0.0.1:8080"));
    }

    void fileWithoutTheKeyGivesTheDefault() {
        const auto loaded = ApiConfig::load(writeSettings("[backend]\nother=1\n"));
        QVERIFY(std::holds_alternative<ApiConfig>(loaded));
        // Here the file exists and has a [backend] section, only without base_url, and the result
        // is the same default.
        QCOMPARE(std::get<ApiConfig>(loaded).baseUrl(), ApiConfig::defaultBaseUrl);
    }

    void baseUrlFromTheSettingsFile_data() {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<QString>("baseUrl");
        QTest::newRow("https") << QByteArray("https://api.example.org")
                               << QStringLiteral("https://api.example.org");
        // The trailing slash is dropped from the stored URL while the port is kept.
        QTest::newRow("https with port and trailing slash")
            << QByteArray("https://api.example.org:8443/") << QStringLiteral("https://api.example.org:8443");
        QTest::newRow("loopback http")
            << QByteArray("http://127.0.0.1:9090") << QStringLiteral("http://127.0.0.1:9090");
        QTest::newRow("other loopback address")
            << QByteArray("http://127.3.2.1") << QStringLiteral("http://127.3.2.1");
        // The host is matched without regard to case, and the URL keeps the case it was written
        // in.
        QTest::newRow("localhost") << QByteArray("http://LocalHost:8080")
                                   << QStringLiteral("http://LocalHost:8080");
        QTest::newRow("ipv6 loopback")
            << QByteArray("http://[::1]:8080") << QStringLiteral("http://[::1]:8080");
    }

    void baseUrlFromTheSettingsFile() {
        QFETCH(QByteArray, setting);
        QFETCH(QString, baseUrl);
        const auto loaded = ApiConfig::load(writeSettings("[backend]\nbase_url=" + setting + "\n"));
        const QString* error = std::get_if<QString>(&loaded);
        // Checks that no error came back and, on failure, prints the loader's own error text.
        QVERIFY2(error == nullptr, error ? qPrintable(*error) : "");
        QCOMPARE(std::get<ApiConfig>(loaded).baseUrl(), baseUrl);
    }

    void refusedBaseUrlGivesOneLineStartUpError_data() {
        QTest::addColumn<QByteArray>("setting");
        QTest::newRow("plain http to a network host") << QByteArray("http://api.example.org");
        QTest::newRow("plain http to a private address") << QByteArray("http://10.0.0.5:8080");
        // A host name that only starts with a loopback address or with localhost is a network
        // host, so plain http to it is refused.
        QTest::newRow("loopback look-alike name") << QByteArray("http://127.0.0.1.example.org");
        QTest::newRow("localhost look-alike name") << QByteArray("http://localhost.example.org");
        QTest::newRow("not http") << QByteArray("ftp://127.0.0.1");
        // A missing host and a URL carrying a query are refused even over https.
        QTest::newRow("no host") << QByteArray("https://");
        QTest::newRow("query") << QByteArray("https://api.example.org?x=1");
    }

    void refusedBaseUrlGivesOneLineStartUpError() {
        QFETCH(QByteArray, setting);
        const QString path = writeSettings("[backend]\nbase_url=\"" + setting + "\"\n");
        const auto loaded = ApiConfig::load(path);
        QVERIFY(std::holds_alternative<QString>(loaded));
        const QString error = std::get<QString>(loaded);
        // The error must name both the refused value and the settings file it came from, and must
        // fit on one line.
        QVERIFY2(error.contains(QString::fromUtf8(setting)) && error.contains(path), qPrintable(error));
        QVERIFY(!error.contains(QLatin1Char('\n')));
    }

    void pathBuildersWriteTheId() {
        // Each builder takes an int id, and meetingDetails also takes a string; the id is placed
        // into the path unchanged.
        QCOMPARE(ApiConfig::meetingDetails(12), QStringLiteral("/api/meetings/12"));
        QCOMPARE(ApiConfig::meetingDetails(QStringLiteral("42")), QStringLiteral("/api/meetings/42"));
        QCOMPARE(ApiConfig::closeMeeting(12), QStringLiteral("/api/meetings/12/close"));
        QCOMPARE(ApiConfig::assignMeetingClerks(12), QStringLiteral("/api/meetings/12/assign-clerks"));
        QCOMPARE(ApiConfig::meetingAttendees(12), QStringLiteral("/api/attendees/meeting/12"));
        QCOMPARE(ApiConfig::attendeeDetails(5), QStringLiteral("/api/attendees/5"));
        QCOMPARE(ApiConfig::toggleAttendeeAttendance(5),
                 QStringLiteral("/api/attendees/5/toggle-attendance"));
    }
};

// No widgets are involved, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(ApiConfigTest)
#include "api_config_test.moc"
