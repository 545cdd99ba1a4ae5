// What a device owes: which outcomes leave a block owing, which write settles
// it, and that the record outlasts the tracking object and the settings store
// (a restart of the program), with an unreadable record kept aside.

#include "L05-device-features-base/OwedWrites.h"
#include "Settings/OwedBlocks.h"
#include "Settings/Settings.h"
#include "Settings/SettingsTestFolder.h"
#include "kits/futures/Promise.h"
#include "kits/futures/ReadyFutures.h"
#include "kits/log/LogPipeline.h"

#include <QJsonObject>
#include <QTest>

#include <chrono>
#include <memory>
#include <optional>

using Category = Settings::Category;
using Covers = OwedWrites::Covers;

namespace {

constexpr UniqueDeviceId kDevice = 0xD00D;
const QString kBlock = QStringLiteral("1/header");

// One step of a table row: a write sent, or the outcome of the n-th one sent.
struct Step
{
    enum Kind { Send, Outcome } kind = Send;
    Covers covers = Covers::Whole; // Send
    int write = 0;                 // Outcome: which write
    std::optional<bool> taken;     // Outcome: empty is cancelled
};

Step send(Covers covers) { return {Step::Send, covers, 0, {}}; }
Step outcome(int write, std::optional<bool> taken) { return {Step::Outcome, Covers::Whole, write, taken}; }

void letContinuationsRun()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

Q_DECLARE_METATYPE(QVector<Step>)

class tst_OwedWrites : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_folder = std::make_unique<SettingsTestFolder>();
        m_settings = std::make_unique<Settings>(std::chrono::hours(1));
    }
    void cleanup()
    {
        m_settings.reset();
        m_folder.reset();
    }

    void outcomes_data()
    {
        QTest::addColumn<QVector<Step>>("steps");
        QTest::addColumn<bool>("owes");
        QTest::addColumn<bool>("toRewrite");
        const Covers whole = Covers::Whole;
        const Covers part = Covers::Part;
        QTest::newRow("on its way") << QVector<Step>{send(whole)} << true << false;
        QTest::newRow("confirmed") << QVector<Step>{send(whole), outcome(0, true)} << false << false;
        QTest::newRow("not taken") << QVector<Step>{send(whole), outcome(0, false)} << true << true;
        QTest::newRow("cancelled") << QVector<Step>{send(whole), outcome(0, std::nullopt)} << true << true;
        QTest::newRow("a part confirmed") << QVector<Step>{send(part), outcome(0, true)} << false << false;
        QTest::newRow("a part lost, the whole on its way")
            << QVector<Step>{send(part), outcome(0, false), send(whole)} << true << false;
        QTest::newRow("a part lost, the whole sent after it confirmed")
            << QVector<Step>{send(part), outcome(0, false), send(whole), outcome(1, true)} << false << false;
        QTest::newRow("a part lost after the whole, which is confirmed")
            << QVector<Step>{send(whole), send(part), outcome(0, true), outcome(1, false)} << true << true;
        QTest::newRow("the whole lost, a part after it confirmed")
            << QVector<Step>{send(whole), outcome(0, false), send(part), outcome(1, true)} << true << true;
        QTest::newRow("an older whole lost after a newer one was confirmed")
            << QVector<Step>{send(whole), send(whole), outcome(1, true), outcome(0, false)} << false << false;
        QTest::newRow("a newer whole lost after an older one was confirmed")
            << QVector<Step>{send(whole), send(whole), outcome(0, true), outcome(1, false)} << true << true;
    }

    void outcomes()
    {
        QFETCH(QVector<Step>, steps);
        QFETCH(bool, owes);
        QFETCH(bool, toRewrite);
        OwedWrites owed;
        owed.setup(kDevice, Category::Lightings);
        QObject context;
        QList<UtilsQt::Promise<bool>> writes;
        for (const Step& step : steps) {
            if (step.kind == Step::Send) {
                writes << UtilsQt::Promise<bool>();
                owed.track(kBlock, writes.last().future(), step.covers, &context);
            } else if (step.taken) {
                writes[step.write].finish(*step.taken);
            } else {
                writes[step.write].cancel();
            }
            letContinuationsRun();
        }
        QCOMPARE(owed.owes(kBlock), owes);
        QCOMPARE(owed.needsRewrite(kBlock), toRewrite);
        QCOMPARE(owed.toRewrite(), toRewrite ? QStringList{kBlock} : QStringList());
        // The store names the block exactly while it owes.
        QCOMPARE(OwedBlocks::of(kDevice, Category::Lightings).contains(kBlock), owes);
        for (UtilsQt::Promise<bool>& write : writes)
            write.cancel();
    }

    // The tracking object goes (the feature with its device), and the program
    // ends: the next object, and the next program, write the block again, with
    // the payload the write had.
    void outlastsTheObjectAndTheProgram()
    {
        UtilsQt::Promise<bool> write;
        {
            OwedWrites owed;
            owed.setup(kDevice, Category::Display);
            auto context = std::make_unique<QObject>();
            owed.track(QStringLiteral("boot"), write.future(), Covers::Whole, context.get(), QStringLiteral("id-7"));
            context.reset(); // the feature's life ends before the answer
        }
        write.finish(true);
        letContinuationsRun();
        {
            OwedWrites next;
            next.setup(kDevice, Category::Display);
            QCOMPARE(next.toRewrite(), QStringList{QStringLiteral("boot")});
            QCOMPARE(next.payload(QStringLiteral("boot")), QJsonValue(QStringLiteral("id-7")));
        }
        m_settings.reset(); // written at the end
        m_settings = std::make_unique<Settings>(std::chrono::hours(1));
        OwedWrites afterRestart;
        afterRestart.setup(kDevice, Category::Display);
        QCOMPARE(afterRestart.toRewrite(), QStringList{QStringLiteral("boot")});
        // Other devices and features owe nothing of it.
        QVERIFY(OwedBlocks::of(kDevice + 1, Category::Display).isEmpty());
        QVERIFY(OwedBlocks::of(kDevice, Category::Lightings).isEmpty());

        // Written again and confirmed: the record is gone.
        QObject context;
        afterRestart.track(QStringLiteral("boot"), UtilsQt::createReadyFuture(true), Covers::Whole, &context);
        QVERIFY(!afterRestart.owes(QStringLiteral("boot")));
        QVERIFY(m_settings->loadPerDevice(kDevice, Category::OwedBlocks).toObject().isEmpty());
    }

    // A change made while no write carries it owes at once; what can never be written owes nothing more.
    void oweAndDrop()
    {
        OwedWrites owed;
        owed.setup(kDevice, Category::Display);
        owed.owe(QStringLiteral("boot"), QStringLiteral("own"));
        QVERIFY(owed.needsRewrite(QStringLiteral("boot")));
        QCOMPARE(OwedBlocks::of(kDevice, Category::Display).value(QStringLiteral("boot")), QJsonValue(QStringLiteral("own")));
        owed.drop(QStringLiteral("boot"));
        QVERIFY(!owed.owes(QStringLiteral("boot")));
        QVERIFY(OwedBlocks::of(kDevice, Category::Display).isEmpty());
    }

    // Before its device's identity is known nothing is stored; set up, it stores what it owes.
    void storedOnceSetUp()
    {
        OwedWrites owed;
        owed.owe(kBlock);
        QVERIFY(m_settings->loadPerDevice(kDevice, Category::OwedBlocks).isUndefined());
        owed.setup(kDevice, Category::Lightings);
        QVERIFY(OwedBlocks::of(kDevice, Category::Lightings).contains(kBlock));
    }

    void unreadableRecordIsKeptAside_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<QStringList>("readable");
        QTest::newRow("not an object") << QJsonValue(QStringLiteral("garbage")) << QStringList();
        QTest::newRow("a feature's entry not an object")
            << QJsonValue(QJsonObject{{"Lightings", 3}, {"SOCD", QJsonObject{{"0/switch", true}}}})
            << QStringList{QStringLiteral("0/switch")};
    }

    void unreadableRecordIsKeptAside()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(QStringList, readable);
        m_settings->savePerDevice(kDevice, Category::OwedBlocks, stored);
        Log::LogCapture capture;
        QVERIFY(OwedBlocks::of(kDevice, Category::Lightings).isEmpty());
        QCOMPARE(OwedBlocks::of(kDevice, Category::SOCD).keys(), readable);
        QCOMPARE(capture.count(QStringLiteral("cannot be read")), 1);
        QCOMPARE(m_settings->loadPerDevice(kDevice, Category::OwedBlocks).isObject(), true);
        m_settings->saveSettings();
        const QJsonObject device =
            m_folder->readObject(QStringLiteral("settings.json"))["devices"][QString::number(kDevice)].toObject();
        QCOMPARE(device.value(QStringLiteral("OwedBlocks.broken")), stored);
    }

private:
    std::unique_ptr<SettingsTestFolder> m_folder;
    std::unique_ptr<Settings> m_settings;
};

QTEST_MAIN(tst_OwedWrites)
#include "tst_OwedWrites.moc"
