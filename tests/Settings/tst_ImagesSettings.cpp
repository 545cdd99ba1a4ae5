#include "Settings/ImagesSettings.h"

#include "Settings/Settings.h"
#include "Settings/SettingsQmlTypes.h"
#include "SettingsTestFolder.h"
#include "common/GifEncoder.h"
#include "common/JsonSerializationVersioned.h"
#include "kits/log/LogPipeline.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageReader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Category = Settings::Category;
using Log::Severity;
using namespace std::chrono_literals;

namespace JS = JsonSerialization;

namespace {

const QString kWebpPrefix = QStringLiteral("data:image/webp;base64,");
const QString kGifPrefix = QStringLiteral("data:image/gif;base64,");
const QString kBootFailed = QStringLiteral("Failed to create boot image from ");
const QSize kDisplay(64, 32);

QImage filled(const QColor& color)
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

QJsonValue legacyValue(const QStringList& boot, const QStringList& background)
{
    return JS::writeVersioned(LegacyDeviceImages{boot, background}, true);
}

} // namespace

class tst_ImagesSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsTestFolder> m_folder;
    std::unique_ptr<Settings> m_store;

    QUrl pictureFile(const QString& name, const QColor& color)
    {
        const QString path = m_folder->home() + QLatin1Char('/') + name;
        filled(color).save(path, "PNG");
        return QUrl::fromLocalFile(path);
    }

    QUrl animationFile(const QString& name)
    {
        const QString path = m_folder->home() + QLatin1Char('/') + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(encodeGif({filled(Qt::red), filled(Qt::green), filled(Qt::blue)}, 100ms, false));
        return QUrl::fromLocalFile(path);
    }

    static QString waitFor(const QFuture<QString>& future)
    {
        if (!QTest::qWaitFor([&] { return future.isFinished(); }, 20000))
            return QStringLiteral("<still running>");
        return future.isCanceled() ? QStringLiteral("<cancelled>") : future.result();
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<SettingsTestFolder>();
        m_store = std::make_unique<Settings>(10s);
    }
    void cleanup()
    {
        m_store.reset();
        m_folder.reset();
    }

    void firstStartStoresEmptyListsAndHasNoPendingRequest()
    {
        Log::LogCapture capture;
        ImagesSettings images;
        QCOMPARE(ImagesSettings::instance(), &images);
        QVERIFY(capture.contains(Severity::Info,
                                 "Settings for images not found! Look for images in the devices section"));
        QVERIFY(images.bootImages().isEmpty());
        QVERIFY(images.pendingBootImage().isFinished());
        QCOMPARE(images.pendingBootImage().result(), QString());
        ImagesData stored;
        JS::readVersioned(m_store->loadAppWide(Category::Display), stored, true);
        QVERIFY(stored.bootImages.isEmpty() && stored.backgroundImages.isEmpty());
    }

    void legacyPerDeviceImagesAreMergedOnce()
    {
        m_store->savePerDevice(1, Category::Display, legacyValue({"boot-a"}, {"shared", "own-1"}));
        m_store->savePerDevice(2, Category::Display, legacyValue({"boot-a", "boot-b"}, {"shared"}));
        const QJsonValue broken = QJsonObject{{"hash", 1}, {"content", QJsonObject()}};
        m_store->savePerDevice(3, Category::Display, broken);

        Log::LogCapture capture(Severity::Error);
        {
            ImagesSettings images;
            QCOMPARE(images.bootImages(), (QStringList{"boot-a", "boot-b"}));
            QCOMPARE(images.backgroundImages(), (QStringList{"shared", "own-1"}));
            QVERIFY(images.backgroundImageId(0) != images.backgroundImageId(1));
        }
        QCOMPARE(capture.messages(), QStringList{"  !!!  Failed to load device settings for images!"});
        QVERIFY(m_store->loadPerDevice(1, Category::Display).isNull());
        QVERIFY(m_store->loadPerDevice(2, Category::Display).isNull());
        QCOMPARE(m_store->loadPerDevice(3, Category::Display), broken);

        // The next start reads the app-wide value; ids stay as they were made.
        ImagesSettings again;
        QCOMPARE(again.backgroundImages(), (QStringList{"shared", "own-1"}));
        m_store.reset();
        const QJsonObject file = m_folder->readObject("settings_display.json");
        ImagesData stored;
        JS::readVersioned(file["common-settings"]["Display"], stored, true);
        QCOMPARE(stored.bootImages.size(), 2);
        QVERIFY(!m_folder->readObject("settings.json")["devices"].toObject().contains("1"));
    }

    void damagedStoredValueGivesEmptyListsAndIsKeptAside()
    {
        QJsonObject stored = JS::writeVersioned(ImagesData{{{"boot", "{1}"}}, {}}, true).toObject();
        stored.insert("hash", 7);
        m_store->saveAppWide(Category::Display, stored);

        Log::LogCapture capture(Severity::Error);
        ImagesSettings images;
        QCOMPARE(capture.messages(), QStringList{"  !!!  Failed to load settings for images!"});
        QVERIFY(images.bootImages().isEmpty());
        QCOMPARE(m_store->loadAppWide(Category::Display), QJsonValue(stored)); // not written back

        const QString data = waitFor(images.addBackgroundImage(pictureFile("a.png", Qt::red), kDisplay, QRect()));
        ImagesData now;
        JS::readVersioned(m_store->loadAppWide(Category::Display), now, true);
        QCOMPARE(now.backgroundImages.size(), 1);
        QCOMPARE(now.backgroundImages.first().data, data);
        QVERIFY(now.bootImages.isEmpty());
        m_store.reset();
        QCOMPARE(m_folder->readObject("settings_display.json")["common-settings"]["Display.broken"], QJsonValue(stored));
    }

    void backgroundImages()
    {
        ImagesSettings images;
        QSignalSpy changed(&images, &ImagesSettings::backgroundImagesChanged);
        const QString data =
            waitFor(images.addBackgroundImage(pictureFile("a.png", Qt::red), kDisplay, QRect(0, 0, 10, 10)));
        QVERIFY(data.startsWith(kWebpPrefix));
        QCOMPARE(images.backgroundImages(), QStringList{data});
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toStringList(), QStringList{data});
        const QString id = images.backgroundImageId(0);
        QCOMPARE(id.size(), 38);
        QVERIFY(id.startsWith('{') && id.endsWith('}'));
        QCOMPARE(images.indexOfBackgroundImage(id), 0);
        QCOMPARE(images.indexOfBackgroundImage(QString()), -1);
        QCOMPARE(images.indexOfBackgroundImage(QStringLiteral("{nope}")), -1);
        QCOMPARE(images.backgroundImageId(1), QString());

        Log::LogCapture capture(Severity::Error);
        QCOMPARE(waitFor(images.addBackgroundImage(QUrl(), kDisplay, QRect())), QString());
        QVERIFY(capture.contains("Empty image path"));
        QCOMPARE(waitFor(images.addBackgroundImage(QUrl::fromLocalFile("/nonexistent.png"), kDisplay, QRect())),
                 QString());
        QVERIFY(capture.contains("Failed to load image from "));
        QCOMPARE(images.backgroundImages().size(), 1);
        QCOMPARE(changed.count(), 1);

        images.removeBackgroundImage(0);
        QVERIFY(images.backgroundImages().isEmpty());
        QCOMPARE(changed.count(), 2);
    }

    void bootImageFromAStillPictureTakesTheSecondWay()
    {
        ImagesSettings images;
        QSignalSpy changed(&images, &ImagesSettings::bootImagesChanged);
        Log::LogCapture capture(Severity::Error);
        const QString data = waitFor(images.addBootImage(pictureFile("a.png", Qt::red), kDisplay, QRect()));
        QVERIFY(data.startsWith(kGifPrefix));
        QCOMPARE(capture.count(kBootFailed), 1);
        QCOMPARE(images.bootImages(), QStringList{data});
        QCOMPARE(changed.count(), 1);
        QCOMPARE(images.pendingBootImage().result(), data);
    }

    // Stored as the program encodes it, at the display's size: never the bytes picked.
    void bootImageFromAnAnimationIsEncodedAgain()
    {
        ImagesSettings images;
        Log::LogCapture capture(Severity::Error);
        const QUrl url = animationFile("a.gif");
        const QString data = waitFor(images.addBootImage(url, kDisplay, QRect()));
        QVERIFY(data.startsWith(kGifPrefix));
        QFile file(url.toLocalFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(data != kGifPrefix + QString::fromLatin1(file.readAll().toBase64()));
        const QByteArray gif = QByteArray::fromBase64(data.mid(kGifPrefix.size()).toLatin1());
        QBuffer buffer;
        buffer.setData(gif);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "gif");
        QCOMPARE(reader.imageCount(), 3);
        QCOMPARE(reader.read().size(), kDisplay);
        QCOMPARE(reader.nextImageDelay(), 100);
        QVERIFY(capture.messages().isEmpty());
    }

    // Neither way makes a picture of these: the request ends with an empty text
    // and two errors, nothing is stored, and a picture beyond the limits is
    // refused from its header at once (the animation of 20,000 frames took over
    // three minutes and gigabytes to decode).
    void bootImageFromNoPictureGivesAnEmptyText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("beyondLimits"); // refused from its declarations, undecoded
        QTest::newRow("plain text") << QByteArray("plain text") << false;
        QTest::newRow("48-byte GIF of a 16000x16000 canvas")
            << QByteArray::fromHex("474946383961803e803e800000000000ffffff2c00000000800100000002012c002c0000"
                                   "1000803e803e0002012c003b")
            << true;
        // A 240x135 screen with two colours, then 1x1 frames of one code each.
        QByteArray frames = QByteArray::fromHex("474946383961" "f000" "8700" "800000" "000000ffffff");
        for (int i = 0; i < 20000; ++i)
            frames += QByteArray::fromHex("2c" "0000" "0000" "0100" "0100" "00" "02012c00");
        QTest::newRow("20,000 frames") << frames + '\x3B' << true;
    }
    void bootImageFromNoPictureGivesAnEmptyText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, beyondLimits);
        ImagesSettings images;
        const QString path = m_folder->home() + QStringLiteral("/picked.gif");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        Log::LogCapture capture(Severity::Warning);
        QElapsedTimer elapsed;
        elapsed.start();
        QCOMPARE(waitFor(images.addBootImage(QUrl::fromLocalFile(path), kDisplay, QRect())), QString());
        QCOMPARE(waitFor(images.addBackgroundImage(QUrl::fromLocalFile(path), kDisplay, QRect())), QString());
        // Refused before decoding, which took minutes: the bound leaves room for a loaded machine.
        QVERIFY2(elapsed.elapsed() < 10000, qPrintable(QString::number(elapsed.elapsed())));
        QCOMPARE(capture.count(kBootFailed), 2);
        QVERIFY(capture.contains(Severity::Error, "Failed to load image from "));
        if (beyondLimits)
            QVERIFY(capture.contains(Severity::Warning, " refused: "));
        QVERIFY(images.bootImages().isEmpty());
        QVERIFY(images.backgroundImages().isEmpty());
    }

    void newerBootRequestSupersedesTheRunningOne()
    {
        ImagesSettings images;
        const QFuture<QString> first = images.addBootImage(pictureFile("red.png", Qt::red), kDisplay, QRect());
        const QFuture<QString> second = images.addBootImage(animationFile("b.gif"), kDisplay, QRect());
        QVERIFY(first.isFinished() && first.isCanceled());
        const QString data = waitFor(second);
        QVERIFY(data.startsWith(kGifPrefix));
        QTest::qWait(200); // let the first request's work come back
        QCOMPARE(images.bootImages(), QStringList{data});
    }

    void removingOutsideTheListStillSavesAndSignals()
    {
        m_store->saveAppWide(Category::Display, JS::writeVersioned(ImagesData{{{"a", "{1}"}, {"b", "{2}"}}, {}}, true));
        ImagesSettings images;
        QSignalSpy changed(&images, &ImagesSettings::bootImagesChanged);
        QSignalSpy saved(m_store.get(), &Settings::settingsChanged);
        images.removeBootImage(5);
        QCOMPARE(images.bootImages(), (QStringList{"a", "b"}));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(saved.count(), 1);
        images.removeBootImage(0);
        QCOMPARE(images.bootImages(), QStringList{"b"});
    }

    void destructionCancelsTheRunningRequest()
    {
        QFuture<QString> future;
        {
            ImagesSettings images;
            future = images.addBootImage(pictureFile("a.png", Qt::red), kDisplay, QRect());
        }
        QVERIFY(future.isFinished() && future.isCanceled());
        QTest::qWait(200); // the job's late result finds nobody and does no harm
    }

    void qmlReadsTheServiceWithoutOwningIt()
    {
        auto images = std::make_unique<ImagesSettings>();
        waitFor(images->addBackgroundImage(pictureFile("a.png", Qt::red), kDisplay, QRect()));
        registerSettingsQmlTypes();
        {
            QQmlEngine engine;
            QQmlComponent component(&engine);
            component.setData("import QtQml 2.15\nimport Settings 1.0\n"
                              "QtObject { property var pictures: ImagesSettings.backgroundImages }",
                              QUrl());
            std::unique_ptr<QObject> object(component.create());
            QVERIFY2(object, qPrintable(component.errorString()));
            QCOMPARE(object->property("pictures").toStringList(), images->backgroundImages());
        }
        QCOMPARE(ImagesSettings::instance(), images.get()); // still alive after the engine
    }
};

QTEST_MAIN(tst_ImagesSettings)
#include "tst_ImagesSettings.moc"
