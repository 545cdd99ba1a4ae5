#include "UpdateModule/FwRelease.h"
#include "UpdateModule/UpdateIndex.h"
#include "kits/log/LogPipeline.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <tuple>

namespace {

const QByteArray kSwRelease =
    R"({"version": "1.4.2", "architecture": "x64", "os": "linux", "fileSize": 10, "checksum": "ab",
        "timestamp": "t", "shortDescription": "d"})";
const QByteArray kFwRelease =
    R"({"version": "0102", "device": "m1", "bootloaderType": "Sonix", "timestamp": "t", "shortDescription": "d",
        "files": [{"name": "0102.bin", "fileSize": 4, "checksum": "cd"}]})";

} // namespace

class tst_UpdateIndex : public QObject
{
    Q_OBJECT
private slots:
    void acceptsExactlyTheIndexFormat_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("valid");
        QTest::newRow("empty array") << QByteArray("[]") << true;
        QTest::newRow("sw entry") << "[{\"updateType\": \"sw\", \"releases\": [" + kSwRelease + "]}]" << true;
        QTest::newRow("fw entry") << "[{\"updateType\": \"fw\", \"devices\": [" + kFwRelease + "]}]" << true;
        QTest::newRow("sw entry with only devices") << QByteArray(R"([{"updateType": "sw", "devices": []}])") << true;
        QTest::newRow("extra keys ignored") << QByteArray(R"([{"updateType": "sw", "releases": [], "x": 1}])") << true;
        QTest::newRow("both members valid")
            << QByteArray(R"([{"updateType": "sw", "releases": [], "devices": []}])") << false;
        QTest::newRow("neither member") << QByteArray(R"([{"updateType": "sw"}])") << false;
        QTest::newRow("one member valid, the other broken")
            << QByteArray(R"([{"updateType": "sw", "releases": [], "devices": 3}])") << true;
        QTest::newRow("other update type") << QByteArray(R"([{"updateType": "hw", "releases": []}])") << false;
        QTest::newRow("release missing a key")
            << QByteArray(R"([{"updateType": "sw", "releases": [{"version": "1.0"}]}])") << false;
        QTest::newRow("size as text") << "[{\"updateType\": \"sw\", \"releases\": ["
                                             + QByteArray(kSwRelease).replace("10", "\"10\"") + "]}]"
                                      << false;
        QTest::newRow("file not an object")
            << "[{\"updateType\": \"fw\", \"devices\": [" + QByteArray(kFwRelease).replace("[{", "[1, {") + "]}]"
            << false;
        QTest::newRow("not JSON") << QByteArray("<html>Not found</html>") << false;
        QTest::newRow("top level object") << QByteArray(R"({"updateType": "sw", "releases": []})") << false;
        QTest::newRow("empty body") << QByteArray() << false;
    }

    void acceptsExactlyTheIndexFormat()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, valid);
        Log::LogCapture log;
        QString error;
        QCOMPARE(UpdateIndex::read(body, &error).has_value(), valid);
        QCOMPARE(error.isEmpty(), valid);
    }

    // Every text that goes into a request's address must be a plain name;
    // anything else refuses the whole index, and the reason names the value.
    void addressTextsArePlainNames_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("valid");
        const QString longest(64, 'a');
        const QList<std::tuple<QString, bool>> values{
            {"x86_64", true}, {"linux", true}, {"1.2.0-rc1", true}, {"0x01A3", true}, {"0102.bin", true},
            {longest, true}, {longest + "a", false}, {"", false}, {".", false}, {"..", false}, {".hidden", false},
            {"x86_64/../../../../fw/K1/9.9.9/NXP/fw.bin#", false}, {"a\\b", false}, {"a b", false},
            {"a%2fb", false}, {"a?b", false}, {"a#b", false}, {"a:b", false}, {"x86\u00e9", false},
        };
        for (const QByteArray key : {"version", "architecture", "os"}) {
            for (const auto& [value, valid] : values)
                QTest::addRow("sw %s \"%s\"", key.constData(), qPrintable(value)) << key << value << valid;
        }
        for (const QByteArray key : {"version", "device", "bootloaderType", "name"}) {
            for (const auto& [value, valid] : values)
                QTest::addRow("fw %s \"%s\"", key.constData(), qPrintable(value)) << key << value << valid;
        }
    }

    void addressTextsArePlainNames()
    {
        QFETCH(QByteArray, key);
        QFETCH(QString, value);
        QFETCH(bool, valid);
        const bool software = QTest::currentDataTag()[0] == 's';
        const QJsonDocument release = QJsonDocument::fromJson(software ? kSwRelease : kFwRelease);
        QJsonObject object = release.object();
        if (key == "name") {
            QJsonObject file = object.value("files").toArray().at(0).toObject();
            file.insert(key, value);
            object.insert("files", QJsonArray{file});
        } else {
            object.insert(key, value);
        }
        const QJsonObject entry{{"updateType", software ? "sw" : "fw"},
                                {software ? "releases" : "devices", QJsonArray{object}}};
        Log::LogCapture log;
        QString error;
        const auto index = UpdateIndex::read(QJsonDocument(QJsonArray{entry}).toJson(), &error);
        QCOMPARE(index.has_value(), valid);
        if (!valid)
            QVERIFY2(error.contains("is no plain name"), qPrintable(error));
    }

    void aLargeIndexIsRefusedUnread()
    {
        QByteArray body = "[" + QByteArray(UpdateIndex::kMaxSize - 2, ' ') + "]";
        QVERIFY(UpdateIndex::read(body));
        body.insert(1, ' ');
        QString error;
        Log::LogCapture log;
        QVERIFY(!UpdateIndex::read(body, &error));
        QCOMPARE(error, QString("larger than 1048576 bytes"));
        QCOMPARE(UpdateIndex::kMaxSize, 1024 * 1024);
    }

    // What a release may declare is held to a cap: no server can make the
    // program take in more than that for one file.
    void declaredSizesAreCapped_data()
    {
        QTest::addColumn<bool>("software");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("error"); // empty: valid
        const qint64 installer = UpdateIndex::kMaxInstallerSize;
        const qint64 firmware = UpdateIndex::kMaxFirmwareFileSize;
        QTest::newRow("installer at the cap") << true << installer << QString();
        QTest::newRow("installer over the cap")
            << true << installer + 1 << "$[0].releases[0].fileSize: 268435457 is above the maximum 268435456";
        QTest::newRow("installer of a billion bytes") << true << qint64(1'000'000'000) << "$[0].releases[0].fileSize";
        QTest::newRow("firmware at the cap") << false << firmware << QString();
        QTest::newRow("firmware over the cap")
            << false << firmware + 1 << "$[0].devices[0].files[0].fileSize: 3670017 is above the maximum 3670016";
    }

    void declaredSizesAreCapped()
    {
        QFETCH(bool, software);
        QFETCH(qint64, size);
        QFETCH(QString, error);
        const QByteArray sized = QByteArray(software ? kSwRelease : kFwRelease)
                                     .replace(software ? "\"fileSize\": 10" : "\"fileSize\": 4",
                                              "\"fileSize\": " + QByteArray::number(size));
        const QByteArray body = software ? "[{\"updateType\": \"sw\", \"releases\": [" + sized + "]}]"
                                         : "[{\"updateType\": \"fw\", \"devices\": [" + sized + "]}]";
        Log::LogCapture log;
        QString reason;
        const auto index = UpdateIndex::read(body, &reason);
        QCOMPARE(index.has_value(), error.isEmpty());
        QVERIFY2(reason.contains(error), qPrintable(reason));
        if (index && software)
            QCOMPARE(qint64(index->entries[0].releases[0].fileSize), size);
        if (index && !software)
            QCOMPARE(qint64(index->entries[0].devices[0].files[0].fileSize), size);
    }

    void readsReleases()
    {
        const QByteArray body = "[{\"updateType\": \"sw\", \"releases\": [" + kSwRelease + R"(,
            {"version": "2.0", "architecture": "x64", "os": "linux", "fileSize": 3.5, "checksum": "", "timestamp": "",
             "shortDescription": ""},
            {"version": "beta", "architecture": "x64", "os": "linux", "fileSize": -3000000000, "checksum": "",
             "timestamp": "", "shortDescription": ""}]},
            {"updateType": "fw", "devices": [)" + kFwRelease + "]}]";
        const auto index = UpdateIndex::read(body);
        QVERIFY(index);
        QCOMPARE(index->entries.size(), 2);

        const QList<SwRelease>& releases = index->entries[0].releases;
        QCOMPARE(releases.size(), 3);
        QCOMPARE(releases[0].version, QVersionNumber(1, 4, 2));
        QCOMPARE(releases[0].os, QString("linux"));
        QCOMPARE(releases[0].fileSize, 10);
        QCOMPARE(releases[1].fileSize, 0); // not whole
        QVERIFY(releases[2].version.isNull());
        QCOMPARE(releases[2].fileSize, 0); // beyond 32 bits

        QCOMPARE(index->entries[1].type, UpdateIndex::Entry::Type::Firmware);
        const FwRelease& firmware = index->entries[1].devices.at(0);
        QCOMPARE(firmware.version, Version(0x0102));
        QCOMPARE(firmware.files.size(), 1);
        QCOMPARE(firmware.files[0].name, QString("0102.bin"));
        QCOMPARE(firmware.files[0].fileSize, 4);
        QVERIFY(firmware.files[0].data.isEmpty());
    }

    void firmwareVersionText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("version");
        QTest::newRow("four digits") << "0102" << 0x0102;
        QTest::newRow("three digits") << "1A3" << 0x01A3;
        QTest::newRow("0x prefix") << "0x01a3" << 0x01A3;
        QTest::newRow("not hexadecimal") << "v1.2" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("above 16 bits keeps the low ones") << "12345" << 0x2345;
        QTest::newRow("beyond 32 bits") << "1FFFFFFFF" << 0;
    }

    void firmwareVersionText()
    {
        QFETCH(QString, text);
        QFETCH(int, version);
        QCOMPARE(int(FwRelease::parseVersion(text)), version);
    }
};

QTEST_GUILESS_MAIN(tst_UpdateIndex)
#include "tst_UpdateIndex.moc"
