// The gaming-brand emulator at the report level: what later tests rely on.

#include "Brask/BraskDevice.h"
#include "hid/ReportProbe.h"

#include <QTest>

using Emu::BraskDevice;
using FakeHid::Fault;
using FakeHid::ReportProbe;

namespace {
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }
const QByteArray kPath = "/dev/hidraw-brask";
} // namespace

class tst_BraskEmulator : public QObject
{
    Q_OBJECT

private slots:
    void repliesEchoOrComeFromHandlers()
    {
        FakeHid::FakeHidBackend fake;
        BraskDevice mouse(fake, kPath);
        mouse.setCommandHandler(0x62, [](const QByteArray& request) -> std::optional<QByteArray> {
            return request.mid(2, 3) == hex("010000") ? std::optional<QByteArray>(hex("03")) : std::nullopt;
        });
        ReportProbe probe(kPath);

        const QByteArray echo = probe.exchange(hex("A0420506"));
        QCOMPARE(echo.size(), 64);
        QCOMPARE(echo.left(4), hex("A1420506"));
        QCOMPARE(probe.exchange(hex("A062010000")).left(3), hex("A16203"));
        QCOMPARE(probe.exchange(hex("A062020000"), 50), QByteArray());
        // Input reports of other ids are not requests.
        QCOMPARE(probe.exchange(hex("A162"), 50), QByteArray());
        QCOMPARE(mouse.commands(), (QList<quint8>{0x42, 0x62, 0x62}));
    }

    void eventsOvertakeTheReply()
    {
        FakeHid::FakeHidBackend fake;
        BraskDevice mouse(fake, kPath);
        mouse.setCommandHandler(0x02, [&mouse](const QByteArray&) -> std::optional<QByteArray> {
            mouse.notify('P', hex("0101"));
            return hex("55");
        });
        ReportProbe probe(kPath);
        mouse.notify('Q', hex("04"));
        QCOMPARE(probe.read().left(3), hex("A15104"));
        probe.write(hex("A002"));
        QCOMPARE(probe.read().left(4), hex("A1500101"));
        QCOMPARE(probe.read().left(3), hex("A10255"));
    }

    void actionTableIsReassembled()
    {
        FakeHid::FakeHidBackend fake;
        BraskDevice::Options options;
        options.actionsHeaderSize = 1;
        BraskDevice mouse(fake, kPath, options);
        ReportProbe probe(kPath);
        QByteArray table(120, '\0');
        for (int i = 0; i < table.size(); ++i)
            table[i] = char(0x80 + i);
        for (int offset = 0; offset < table.size(); offset += 55)
            probe.exchange(hex("A04A07") + char(offset) + char(table.size()) + table.mid(offset, 55));

        QCOMPARE(mouse.actionTables(), QList<QByteArray>{table});
        const auto chunks = mouse.actionsChunks();
        QCOMPARE(chunks.size(), 3);
        QCOMPARE(chunks[2].offset, 110);
        QCOMPARE(chunks[2].bytes.size(), 10);
        QCOMPARE(chunks[0].header, hex("07"));

        // An empty table is one chunk [0][0].
        probe.exchange(hex("A04A070000"));
        QCOMPARE(mouse.actionTables().size(), 2);
        QVERIFY(mouse.actionTables().last().isEmpty());
    }

    void faults()
    {
        FakeHid::FakeHidBackend fake;
        BraskDevice mouse(fake, kPath);
        mouse.injectFault(Fault::WrongReply);
        mouse.injectFault(Fault::DropReply);
        ReportProbe probe(kPath);
        const QByteArray wrong = probe.exchange(hex("A062"));
        QVERIFY(wrong.at(1) != char(0x62) && wrong.at(1) != 'P' && wrong.at(1) != 'Q');
        QCOMPARE(probe.exchange(hex("A062"), 50), QByteArray());
        QCOMPARE(probe.exchange(hex("A062")).left(2), hex("A162"));
        QCOMPARE(mouse.repliesSent(), 2);
    }
};

QTEST_GUILESS_MAIN(tst_BraskEmulator)
#include "tst_BraskEmulator.moc"
