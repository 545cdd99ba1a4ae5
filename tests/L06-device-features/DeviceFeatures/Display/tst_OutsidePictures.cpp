// Pictures made to hurt, through every way a user takes a picture in: picked
// as a display's background, as its boot animation, as a profile picture, and
// carried by an imported profile. Each ends in the error or refusal Warning of
// its path within 12 s, the program's own memory hardly grows (the decoding
// process's is its own), and nothing of it is stored.

#include "DisplayRig.h"

#include "Profiles/ProfilesState.h"
#include "kits/log/LogPipeline.h"
#include "kits/qmlutils/QmlUtils.h"
#include "support/pictures/CraftedPictures.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QSignalSpy>

using namespace DisplayTest;
using Log::Severity;

namespace {

constexpr qint64 kPathMs = 12000;
constexpr qint64 kMaxGrowth = 100 * 1024 * 1024;

// The resident size, and the peak since the last reset.
qint64 statusBytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace

class tst_OutsidePictures : public QObject
{
    Q_OBJECT

    struct Path
    {
        QString name;
        std::function<bool()> ended; // the path's error or Warning is there
    };

private slots:
    void craftedPicturesAreRefusedOnEveryPath_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        // A PNG header declaring 12000 x 12000, the way an icon or SVG carries one.
        QByteArray largePng = Crafted::picture(QSize(4, 4), "png");
        qToBigEndian(quint32(12000), largePng.data() + 16);
        qToBigEndian(quint32(12000), largePng.data() + 20);

        QTest::newRow("huge frame behind a zero-size extension")
            << Crafted::gifHiding(Crafted::gifFrame(16000, 16000)) << "hidden.gif";
        QTest::newRow("5,000 frames behind a zero-size extension")
            << Crafted::gifHiding(Crafted::gifFrame(1, 1).repeated(5000)) << "frames.gif";
        QTest::newRow("image data far beyond its frame") << Crafted::gifLongImageData(555000) << "codes.gif";
        QTest::newRow("large frames on a one-pixel screen") << Crafted::gifLargeFramesOnTinyScreen(200, 8192, 8100)
                                                            << "screen.gif";
        QTest::newRow("icon named .png holding a large PNG") << Crafted::iconHoldingPng(largePng) << "icon.png";
        QTest::newRow("SVG of 10x10 holding a large PNG") << Crafted::svgWithPng(largePng) << "small.svg";
        QTest::newRow("compressed SVG") << Crafted::gzip(Crafted::svgWithPng(largePng).repeated(200)) << "packed.svgz";
        // Within the size their headers declare: refused for what they carry.
        QTest::newRow("PNG with compressed text chunks") << Crafted::pngWithTexts(150, 7) << "texts.png";
        QTest::newRow("progressive JPEG with 20,000 added scans") << Crafted::jpegWithScans(QSize(4000, 3000), 20000)
                                                                  << "scans.jpg";
    }

    void craftedPicturesAreRefusedOnEveryPath()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        DisplayRig rig;
        QVERIFY(rig.start());
        const QString path = rig.folder.home() + QLatin1Char('/') + name;
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        const QUrl url = QUrl::fromLocalFile(path);
        const QString base64 = QString::fromLatin1(bytes.toBase64());
        const QString importPath = rig.folder.home() + QStringLiteral("/carrying.vorlanprofile");
        ProfilesState carried;
        carried.profilesList = {Profile{1, QJsonObject(), ProfileInfo{"Carrying", "data:image/png;base64," + base64, {}, true}}};
        QFile import(importPath);
        QVERIFY(import.open(QIODevice::WriteOnly));
        import.write(QJsonDocument(QJsonObject{{"Profiles", carried.toStored()}}).toJson());
        import.close();
        const QString profilePicture = rig.profiles.data(rig.profiles.index(0), ProfilesController::PictureRole).toString();
        QmlUtils utils;
        QSignalSpy checked(&utils, &QmlUtils::imageChecked);

        const qint64 before = statusBytes("VmRSS:");
        resetPeak();
        Log::LogCapture capture;
        const auto pick = [&](bool animation) {
            const int request = utils.checkImage(url, animation);
            return QTest::qWaitFor([&] { return !checked.isEmpty() && checked.last().at(0).toInt() == request; }, kPathMs)
                   && !checked.last().at(1).toBool();
        };
        const QList<Path> paths{
            {"background", [&] {
                 if (!pick(false))
                     return false;
                 rig.feature->addBackgroundImage(url);
                 return QTest::qWaitFor([&] { return capture.contains(Severity::Error, "Failed to load image from "); },
                                        kPathMs);
             }},
            {"boot animation", [&] {
                 if (!pick(true))
                     return false;
                 rig.feature->addBootImage(url);
                 return QTest::qWaitFor(
                     [&] {
                         return capture.count("Failed to create boot image from ") >= 2
                                && !rig.feature->imageProcessingInProgress();
                     },
                     kPathMs);
             }},
            {"profile picture", [&] {
                 if (!pick(false))
                     return false;
                 rig.profiles.setData(rig.profiles.index(0), url, ProfilesController::PictureRole);
                 return QTest::qWaitFor([&] { return capture.contains(Severity::Error, "Invalid image specified!"); },
                                        kPathMs);
             }},
            {"imported profile", [&] {
                 if (!rig.profiles.importProfiles(QUrl::fromLocalFile(importPath)))
                     return false;
                 return QTest::qWaitFor(
                     [&] {
                         return capture.contains(Severity::Warning,
                                                 "Picture of imported profile \"Carrying\" is refused");
                     },
                     kPathMs);
             }},
        };
        for (const Path& path : paths) {
            QElapsedTimer elapsed;
            elapsed.start();
            QVERIFY2(path.ended(), qPrintable(path.name + ": " + capture.messages().join('\n')));
            QVERIFY2(elapsed.elapsed() < kPathMs, qPrintable(path.name + ": " + QString::number(elapsed.elapsed())));
        }
        const qint64 growth = statusBytes("VmHWM:") - before;
        QVERIFY2(growth < kMaxGrowth, qPrintable(QString::number(growth)));

        // Nothing of it stored: no picture in the lists, the profile pictures as
        // they were or the program's own, and not one of its bytes in the settings.
        QVERIFY(rig.images.backgroundImages().isEmpty());
        QVERIFY(rig.images.bootImages().isEmpty());
        QCOMPARE(rig.profiles.data(rig.profiles.index(0), ProfilesController::PictureRole).toString(), profilePicture);
        const QString imported = rig.profiles.state().profilesList.last().info.picture;
        QVERIFY(imported.startsWith(QStringLiteral("data:image/webp;base64,")));
        for (const Settings::Category category : {Settings::Category::Profiles, Settings::Category::Display}) {
            const QByteArray stored = QJsonDocument(QJsonObject{{"v", rig.settings.loadAppWide(category)}}).toJson();
            QVERIFY(!stored.contains(base64.left(64).toLatin1()));
        }
    }

    // A JPEG whose bytes would also read as a GIF of 18000 x 18000 is taken for
    // the 16 x 16 JPEG its content is, whatever its name: nothing reads it as a GIF.
    void aPictureIsWhatItsContentIs()
    {
        DisplayRig rig;
        QVERIFY(rig.start());
        const QString path = rig.folder.home() + QStringLiteral("/named.gif");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(Crafted::picture(QSize(16, 16), "jpeg", Qt::blue));
        file.close();
        QmlUtils utils;
        QSignalSpy checked(&utils, &QmlUtils::imageChecked);
        utils.checkImage(QUrl::fromLocalFile(path), true);
        QVERIFY(checked.wait(kPathMs));
        QVERIFY(checked.last().at(1).toBool());
        QCOMPARE(QmlUtils::imageSize(QUrl::fromLocalFile(path)), QSize(16, 16));
        rig.feature->addBackgroundImage(QUrl::fromLocalFile(path));
        QTRY_COMPARE_WITH_TIMEOUT(rig.images.backgroundImages().size(), 1, kWaitMs);
    }
};

QTEST_MAIN(tst_OutsidePictures)
#include "tst_OutsidePictures.moc"
