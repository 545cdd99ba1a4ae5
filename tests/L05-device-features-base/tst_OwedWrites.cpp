// What a device owes: which outcomes leave a block owing, which write settles
// it, and that the record outlasts the tracking object and the settings store
// (a restart of the program); that each device of a model keeps its own
// debts; and that a record that cannot be read is kept aside and owes every
// block it stood for.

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

constexpr UniqueDeviceId kModel = 0xD00D;
// A device of the model that nothing tells apart from others.
const OwedBlocks::Device kDevice{kModel, QString()};
const QString kBlock = QStringLiteral("1/header");
// Two keyboards of one product, and the receiver of the model another may be reached through.
const OwedBlocks::Device kFirst{kModel, QStringLiteral("3151:4020 at usb1/1-2")};
const OwedBlocks::Device kSecond{kModel, QStringLiteral("3151:4020 at usb1/1-3")};
const OwedBlocks::Device kReceiver{kModel, QStringLiteral("3151:4038 serial R-77")};
const QStringList kEveryBlock{QStringLiteral("0/header"), QStringLiteral("1/header"), QStringLiteral("2/header")};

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
Q_DECLARE_METATYPE(OwedBlocks::Device)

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
        owed.setup(kDevice, Category::Lightings, kEveryBlock);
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
            owed.setup(kDevice, Category::Display, {});
            auto context = std::make_unique<QObject>();
            owed.track(QStringLiteral("boot"), write.future(), Covers::Whole, context.get(), QStringLiteral("id-7"));
            context.reset(); // the feature's life ends before the answer
        }
        write.finish(true);
        letContinuationsRun();
        {
            OwedWrites next;
            next.setup(kDevice, Category::Display, {});
            QCOMPARE(next.toRewrite(), QStringList{QStringLiteral("boot")});
            QCOMPARE(next.payload(QStringLiteral("boot")), QJsonValue(QStringLiteral("id-7")));
        }
        m_settings.reset(); // written at the end
        m_settings = std::make_unique<Settings>(std::chrono::hours(1));
        OwedWrites afterRestart;
        afterRestart.setup(kDevice, Category::Display, {});
        QCOMPARE(afterRestart.toRewrite(), QStringList{QStringLiteral("boot")});
        // Other devices and features owe nothing of it.
        QVERIFY(OwedBlocks::of({kModel + 1, QString()}, Category::Display).isEmpty());
        QVERIFY(OwedBlocks::of(kDevice, Category::Lightings).isEmpty());

        // Written again and confirmed: the record is gone.
        QObject context;
        afterRestart.track(QStringLiteral("boot"), UtilsQt::createReadyFuture(true), Covers::Whole, &context);
        QVERIFY(!afterRestart.owes(QStringLiteral("boot")));
        QVERIFY(m_settings->loadPerDevice(kModel, Category::OwedBlocks).toObject().isEmpty());
    }

    // A change made while no write carries it owes at once; what can never be written owes nothing more.
    void oweAndDrop()
    {
        OwedWrites owed;
        owed.setup(kDevice, Category::Display, {});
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
        QVERIFY(m_settings->loadPerDevice(kModel, Category::OwedBlocks).isUndefined());
        owed.setup(kDevice, Category::Lightings, kEveryBlock);
        QVERIFY(OwedBlocks::of(kDevice, Category::Lightings).contains(kBlock));
    }

    // A write to one keyboard settles nothing the other of its model owes,
    // and the other does not take over what the one owes.
    void debtsBelongToTheDevice()
    {
        OwedWrites first;
        first.setup(kFirst, Category::SOCD, {});
        first.owe(QStringLiteral("0/windows"), QStringLiteral("WinDefault"));
        OwedWrites second;
        second.setup(kSecond, Category::SOCD, {});
        QVERIFY(second.toRewrite().isEmpty());
        QObject context;
        second.track(QStringLiteral("0/windows"), UtilsQt::createReadyFuture(true), Covers::Whole, &context);
        letContinuationsRun();
        QVERIFY(!second.owes(QStringLiteral("0/windows")));
        // The first keyboard back: it still owes its block, with its payload.
        OwedWrites back;
        back.setup(kFirst, Category::SOCD, {});
        QCOMPARE(back.toRewrite(), QStringList{QStringLiteral("0/windows")});
        QCOMPARE(back.payload(QStringLiteral("0/windows")), QJsonValue(QStringLiteral("WinDefault")));
        back.track(QStringLiteral("0/windows"), UtilsQt::createReadyFuture(true), Covers::Whole, &context);
        letContinuationsRun();
        QVERIFY(m_settings->loadPerDevice(kModel, Category::OwedBlocks).toObject().isEmpty());
    }

    // What names no one device (a record of the earlier form, kept per model;
    // what a device of another product of the model owes) every device takes
    // over once, as its own: settled by its own write, it stays owed by the others.
    void debtsNamingNoOneDevice_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<QList<OwedBlocks::Device>>("owing");
        QTest::addColumn<QList<OwedBlocks::Device>>("notOwing");
        QTest::newRow("the earlier form")
            << QJsonValue(QJsonObject{{"SOCD", QJsonObject{{"0/windows", "WinDefault"}}}})
            << QList<OwedBlocks::Device>{kFirst, kSecond, kReceiver, kDevice} << QList<OwedBlocks::Device>{};
        QTest::newRow("another product's")
            << QJsonValue(QJsonObject{{"devices", QJsonObject{{kReceiver.own, QJsonObject{{"SOCD", QJsonObject{{"0/windows", "WinDefault"}}}}}}}})
            << QList<OwedBlocks::Device>{kFirst, kSecond} << QList<OwedBlocks::Device>{kDevice};
    }

    void debtsNamingNoOneDevice()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(QList<OwedBlocks::Device>, owing);
        QFETCH(QList<OwedBlocks::Device>, notOwing);
        m_settings->savePerDevice(kModel, Category::OwedBlocks, stored);
        QObject context;
        for (const OwedBlocks::Device& device : owing) {
            OwedWrites owed;
            owed.setup(device, Category::SOCD, {});
            QCOMPARE(owed.toRewrite(), QStringList{QStringLiteral("0/windows")});
            QCOMPARE(owed.payload(QStringLiteral("0/windows")), QJsonValue(QStringLiteral("WinDefault")));
            owed.track(QStringLiteral("0/windows"), UtilsQt::createReadyFuture(true), Covers::Whole, &context);
            letContinuationsRun();
            // Taken once: settled, it is not owed again.
            OwedWrites again;
            again.setup(device, Category::SOCD, {});
            QVERIFY(again.toRewrite().isEmpty());
        }
        for (const OwedBlocks::Device& device : notOwing)
            QVERIFY(OwedBlocks::of(device, Category::SOCD).isEmpty());
        // Nothing else owes it.
        QVERIFY(OwedBlocks::of(kFirst, Category::Lightings).isEmpty());
    }

    // A record that cannot be read means the program does not know what the
    // device holds: every block of every feature it stood for is owed, each
    // named on its own from then on and settled as it is confirmed; the record
    // as it was is kept aside, once.
    void unreadableRecordOwesEveryBlock_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<QList<OwedBlocks::Device>>("owingEverything");
        QTest::addColumn<QList<OwedBlocks::Device>>("owingNothing");
        QTest::addColumn<QStringList>("socd"); // what kFirst owes of SOCD
        const QJsonObject firstOwesSocd{{kFirst.own, QJsonObject{{"SOCD", QJsonObject{{"0/switch", true}}}}}};
        QTest::newRow("not an object") << QJsonValue(5) << QList<OwedBlocks::Device>{kFirst, kSecond, kDevice}
                                       << QList<OwedBlocks::Device>{} << QStringList{"*"};
        QTest::newRow("a feature's entry of the earlier form not an object")
            << QJsonValue(QJsonObject{{"Lightings", "junk"}, {"SOCD", QJsonObject{{"0/switch", true}}}})
            << QList<OwedBlocks::Device>{kFirst, kSecond} << QList<OwedBlocks::Device>{} << QStringList{"0/switch"};
        QTest::newRow("the devices not an object")
            << QJsonValue(QJsonObject{{"devices", "junk"}}) << QList<OwedBlocks::Device>{kFirst, kSecond}
            << QList<OwedBlocks::Device>{} << QStringList{"*"};
        QTest::newRow("one device's entry not an object")
            << QJsonValue(QJsonObject{{"devices", QJsonObject{{kSecond.own, 5}}}}) << QList<OwedBlocks::Device>{kSecond}
            << QList<OwedBlocks::Device>{kFirst} << QStringList{};
        QTest::newRow("a feature's entry of one device not an object")
            << QJsonValue(QJsonObject{{"devices", QJsonObject{{kFirst.own, QJsonObject{{"Lightings", "junk"},
                                                                                        {"SOCD", QJsonObject{{"0/switch", true}}}}}}}})
            << QList<OwedBlocks::Device>{kFirst} << QList<OwedBlocks::Device>{kSecond} << QStringList{"0/switch"};
        QTest::newRow("what a device took not an object")
            << QJsonValue(QJsonObject{{"devices", firstOwesSocd}, {"Lightings", QJsonObject{{"*", true}}}})
            << QList<OwedBlocks::Device>{kFirst, kSecond} << QList<OwedBlocks::Device>{} << QStringList{"0/switch"};
    }

    void unreadableRecordOwesEveryBlock()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(QList<OwedBlocks::Device>, owingEverything);
        QFETCH(QList<OwedBlocks::Device>, owingNothing);
        QFETCH(QStringList, socd);
        QJsonValue kept = stored;
        if (QTest::currentDataTag() == QLatin1String("what a device took not an object")) {
            QJsonObject record = stored.toObject();
            QJsonObject devices = record.value("devices").toObject();
            QJsonObject first = devices.value(kFirst.own).toObject();
            first.insert("taken", "junk");
            devices.insert(kFirst.own, first);
            record.insert("devices", devices);
            kept = record;
        }
        m_settings->savePerDevice(kModel, Category::OwedBlocks, kept);
        Log::LogCapture capture;
        QCOMPARE(OwedBlocks::of(kFirst, Category::SOCD).keys(), socd);
        QCOMPARE(capture.count(QStringLiteral("cannot be read")), 1);
        QObject context;
        for (const OwedBlocks::Device& device : owingEverything) {
            OwedWrites owed;
            owed.setup(device, Category::Lightings, kEveryBlock);
            QCOMPARE(owed.toRewrite(), kEveryBlock);
            QCOMPARE(OwedBlocks::of(device, Category::Lightings).keys(), kEveryBlock);
            // Each is settled as it is confirmed; the others stay named.
            owed.track(kEveryBlock.first(), UtilsQt::createReadyFuture(true), Covers::Whole, &context);
            letContinuationsRun();
            QCOMPARE(OwedBlocks::of(device, Category::Lightings).keys(), kEveryBlock.mid(1));
            OwedWrites next;
            next.setup(device, Category::Lightings, kEveryBlock);
            QCOMPARE(next.toRewrite(), kEveryBlock.mid(1));
        }
        for (const OwedBlocks::Device& device : owingNothing) {
            OwedWrites owed;
            owed.setup(device, Category::Lightings, kEveryBlock);
            QVERIFY(owed.toRewrite().isEmpty());
        }
        QCOMPARE(capture.count(QStringLiteral("cannot be read")), 1);
        m_settings->saveSettings();
        const QJsonObject model =
            m_folder->readObject(QStringLiteral("settings.json"))["devices"][QString::number(kModel)].toObject();
        QCOMPARE(model.value(QStringLiteral("OwedBlocks.broken")), kept);
    }

private:
    std::unique_ptr<SettingsTestFolder> m_folder;
    std::unique_ptr<Settings> m_settings;
};

QTEST_MAIN(tst_OwedWrites)
#include "tst_OwedWrites.moc"
