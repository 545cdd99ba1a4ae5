#include "L04-protocol/Common/CommandSet.h"
#include "L04-protocol/Common/ProtocolContext.h"
#include "kits/log/LogPipeline.h"

#include <QMetaEnum>
#include <QTest>
#include <QThread>

#include <vector>

using Protocol::CmdId;
using Protocol::Type;

namespace {
// The device families' command bytes as the protocol documents them; -1: no byte.
struct Row
{
    CmdId id;
    int evision;
    int vorlan;
};
const std::vector<Row> kDocumented{
    {CmdId::Stx, 0x01, 0x81},
    {CmdId::Etx, 0x02, 0x82},
    {CmdId::ModeTableRead, 0x05, 0x05},
    {CmdId::ModeTableWrite, 0x06, 0x06},
    {CmdId::DefaultLayoutRead, 0x07, 0x87},
    {CmdId::KeyMappingRead, 0x08, 0x88},
    {CmdId::KeyMappingWrite, 0x09, 0x89},
    {CmdId::CustomColorsRead, 0x0A, 0x8A},
    {CmdId::CustomColorsWrite, 0x0B, 0x8B},
    {CmdId::CustomColorsTableRead, -1, 0x9B},
    {CmdId::LightingsStream, -1, 0xB1},
    {CmdId::MacroTableRead, 0x14, 0x94},
    {CmdId::MacroTableWrite, 0x15, 0x95},
    {CmdId::ReadDongleState, 0xAA, 0xAA},
    {CmdId::ReadBatteryState, 0x1A, 0x9A},
    {CmdId::SetBootAnimation, 0x22, 0x22},
    {CmdId::ConfirmKeyPress, 0x27, 0xA7},
    {CmdId::WriteTime, 0x28, 0x28},
    {CmdId::SetBackgroundImage, 0x32, 0x32},
    {CmdId::SetAnimationFramesCount, 0x38, 0x38},
    {CmdId::SelectBackground, 0x39, 0x39},
    {CmdId::SelectBootAnimation, 0x3A, 0x3A},
    {CmdId::SetAnimationFrameDelays, 0x3B, 0x3B},
    {CmdId::SetAppConnectionStatus, -1, 0xA6},
    {CmdId::SystemEffectControl, 0x3D, -1},
    {CmdId::ToBootloader, 0xEE, 0x00},
};
} // namespace

class tst_CommandSet : public QObject
{
    Q_OBJECT

private slots:
    void bytesOfBothFamilies_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("expectedSize");
        QTest::newRow("Evision") << int(Type::Evision) << 23;
        QTest::newRow("Vorlan") << int(Type::Vorlan) << 25;
    }
    void bytesOfBothFamilies()
    {
        QFETCH(int, type);
        QFETCH(int, expectedSize);
        const auto set = Protocol::commandsByType(Type(type));
        QCOMPARE(set->type(), Type(type));
        QCOMPARE(set->size(), expectedSize);
        QCOMPARE(int(kDocumented.size()), int(CmdId::COUNT));

        Log::LogCapture capture;
        for (const Row& row : kDocumented) {
            const int expected = Type(type) == Type::Vorlan ? row.vorlan : row.evision;
            const std::optional<quint8> byte = set->require(row.id);
            QCOMPARE(set->contains(row.id), expected >= 0);
            QCOMPARE(byte ? int(*byte) : -1, expected);
        }
        QCOMPARE(capture.count(QStringLiteral("Command not supported: ")), int(CmdId::COUNT) - expectedSize);
    }

    void keysOfTheEnumerations()
    {
        const QMetaEnum type = QMetaEnum::fromType<Type>();
        QCOMPARE(type.keyToValue("Evision"), 0);
        QCOMPARE(type.keyToValue("Vorlan"), 1);
        const QMetaEnum cmd = QMetaEnum::fromType<CmdId>();
        QCOMPARE(cmd.keyToValue("LightingsStream"), 10);
        QCOMPARE(cmd.keyToValue("COUNT"), 26);
    }

    void oneSharedSetPerFamily()
    {
        QCOMPARE(Protocol::commandsByType(Type::Vorlan).get(), Protocol::commandsByType(Type::Vorlan).get());
        QCOMPARE(Protocol::commandsByType(Type::Evision).get(), Protocol::commandsByType(Type::Evision).get());
        QVERIFY(Protocol::commandsByType(Type::Evision) != Protocol::commandsByType(Type::Vorlan));

        // First use from several threads still builds one set per family.
        std::vector<Protocol::CommandSet*> seen(4);
        std::vector<std::unique_ptr<QThread>> threads;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            threads.emplace_back(QThread::create([&seen, i] { seen[i] = Protocol::commandsByType(Type::Vorlan).get(); }));
            threads.back()->start();
        }
        for (auto& thread : threads)
            thread->wait();
        for (Protocol::CommandSet* set : seen)
            QCOMPARE(set, Protocol::commandsByType(Type::Vorlan).get());
    }

    void requireOfAMissingCommand_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("id");
        QTest::addColumn<QByteArray>("context");
        QTest::addColumn<QString>("message");
        QTest::newRow("no context") << int(Type::Evision) << int(CmdId::LightingsStream) << QByteArray()
                                    << "  !!!  Command not supported: CmdId(10, LightingsStream)\"\"";
        QTest::newRow("context") << int(Type::Vorlan) << int(CmdId::SystemEffectControl) << QByteArray("DeskPad")
                                 << "  !!!  Command not supported: CmdId(24, SystemEffectControl)\" (DeskPad)\"";
        QTest::newRow("COUNT") << int(Type::Vorlan) << int(CmdId::COUNT) << QByteArray()
                               << "  !!!  Command not supported: CmdId(26, COUNT)\"\"";
        QTest::newRow("out of range") << int(Type::Vorlan) << 200 << QByteArray()
                                      << "  !!!  Command not supported: CmdId(200, out-of-range)\"\"";
    }
    void requireOfAMissingCommand()
    {
        QFETCH(int, type);
        QFETCH(int, id);
        QFETCH(QByteArray, context);
        QFETCH(QString, message);
        const auto set = Protocol::commandsByType(Type(type));
        Log::LogCapture capture;
        const std::optional<quint8> byte =
            set->require(CmdId(id), context.isNull() ? nullptr : context.constData());
        QVERIFY(!byte);
        QVERIFY(!set->contains(CmdId(id)));
        const auto entries = capture.entries();
        QCOMPARE(int(entries.size()), 1);
        QCOMPARE(entries[0].severity, Log::Severity::Error);
        QCOMPARE(entries[0].module, QStringLiteral("CommandSet"));
        QCOMPARE(entries[0].function, QStringLiteral("require"));
        QCOMPARE(entries[0].message, message);
    }

    void unknownFamilyGivesTheEvisionSet()
    {
        Log::LogCapture capture;
        const auto set = Protocol::commandsByType(Type(7));
        QCOMPARE(set.get(), Protocol::commandsByType(Type::Evision).get());
        QCOMPARE(capture.messages().value(0), QStringLiteral("  !!!  Unknown commandsSet:\"\""));
        QCOMPARE(capture.entries().at(0).function, QStringLiteral("commandsByType"));
    }

    void defaultProtocolContext()
    {
        const ProtocolContext context;
        QCOMPARE(context.commandSet.get(), Protocol::commandsByType(Type::Evision).get());
        QVERIFY(!context.useChecksum);
        QVERIFY(!context.useExtendedAddressing);
        QCOMPARE(context.type, Type::Evision);
    }
};

QTEST_GUILESS_MAIN(tst_CommandSet)
#include "tst_CommandSet.moc"
