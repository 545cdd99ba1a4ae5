#include "L01-base-types/EndpointSpecs.h"
#include "kits/log/LogPipeline.h"

#include <QTest>

LOG_MODULE("Test");

namespace {

UsbEndpointCommon allSet()
{
    UsbEndpointCommon common;
    common.interfaceNum = -1;
    common.usagePage = 0xFF60;
    common.usage = 0x61;
    common.isOptional = true;
    common.endpointIndex = 2;
    common.hwVersions = HwVersionRange{Version(0x0101), std::nullopt};
    common.maxBufferSize = 64;
    return common;
}

} // namespace

class tst_EndpointSpecs : public QObject
{
    Q_OBJECT

private slots:
    // Every kind: its catalogue "type" text, its name and its text form.
    void kinds_data()
    {
        QTest::addColumn<QString>("typeText");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fullText");
        QTest::addColumn<int>("index");
        int index = 0;
        const auto row = [&index](const char* type, const char* name, bool full) {
            QTest::newRow(type) << QString(type) << QString(name) << full << index++;
        };
        row("usb-endpoint-raw", "UsbEndpointRaw", true);
        row("usb-endpoint-raw-feature", "UsbEndpointRawFeature", true);
        row("usb-endpoint-raw-nordic", "UsbEndpointRawNordic", true);
        row("usb-endpoint-vorlan", "UsbEndpointVorlan", true);
        row("usb-endpoint-vorlan-sync", "UsbEndpointVorlanSync", true);
        row("usb-endpoint-pair", "UsbEndpointPair", true);
        row("usb-endpoint-bootloader-sonix", "UsbEndpointBootloaderSonix", true);
        row("usb-endpoint-bootloader-wireless", "UsbEndpointBootloaderWireless", true);
        row("usb-endpoint-brask", "UsbEndpointBrask", true);
        row("usb-endpoint-brask-actions", "UsbEndpointBraskActions", true);
        row("usb-endpoint-bootloader-telink", "UsbEndpointBootloaderTelink", false);
        row("usb-endpoint-bootloader-telink-long", "UsbEndpointBootloaderTelinkLong", false);
        row("usb-endpoint-bootloader-realtek", "UsbEndpointBootloaderRealtek", false);
        row("usb-endpoint-bootloader-nxp", "UsbEndpointBootloaderNXP", true);
        row("usb-endpoint-bootloader-wch", "UsbEndpointBootloaderWCH", true);
        row("usb-endpoint-bootloader-rz", "UsbEndpointBootloaderRZ", true);
        row("com-bootloader-nordic", "ComNordicEndpoint", false);
    }
    void kinds()
    {
        QFETCH(QString, typeText);
        QFETCH(QString, name);
        QFETCH(bool, fullText);
        QFETCH(int, index);

        const std::optional<EndpointKind> kind = endpointKindFromType(typeText);
        QVERIFY(kind);
        QCOMPARE(int(*kind), index);

        const EndpointSpec spec = makeEndpointSpec(*kind, allSet());
        QCOMPARE(int(spec.index()), int(*kind));
        QCOMPARE(endpointKind(spec), *kind);
        QCOMPARE(QString::fromLatin1(endpointKindInfo(*kind).name), name);

        const QString text = fullText ? name
                                            + "(Common; IN = -1; UP = 0xff60; U = 0x0061; OPT = 1; EI = 2, "
                                              "HwVersions = low - 257, high - Unspecified)"
                                      : name;
        QCOMPARE(endpointSpecText(spec), text);
        Log::LogCapture capture;
        LOG_INFO << spec;
        QCOMPARE(capture.messages().value(0), text);

        const bool usb = name != QLatin1String("ComNordicEndpoint");
        QCOMPARE(usbEndpointCommon(spec) != nullptr, usb);
        if (usb)
            QCOMPARE(*usbEndpointCommon(spec), allSet());
    }

    void catalogueOrderOfTheVariant()
    {
        QCOMPARE(kEndpointKinds.size(), std::size_t(17));
        QCOMPARE(EndpointSpec(UsbEndpointRaw{}).index(), std::size_t(0));
        QCOMPARE(EndpointSpec(UsbEndpointBootloaderRealtek{}).index(), std::size_t(12));
        QCOMPARE(EndpointSpec(ComNordicEndpoint{}).index(), std::size_t(16));
    }

    void unknownTypeTexts_data()
    {
        QTest::addColumn<QString>("typeText");
        QTest::newRow("empty") << "";
        QTest::newRow("upper case") << "USB-ENDPOINT-RAW";
        QTest::newRow("unknown usb kind") << "usb-endpoint-magic";
        QTest::newRow("unknown com kind") << "com-bootloader-other";
    }
    void unknownTypeTexts()
    {
        QFETCH(QString, typeText);
        QVERIFY(!endpointKindFromType(typeText));
    }

    void absentOptionalsPrintUnspecified()
    {
        UsbEndpointRaw spec;
        spec.interfaceNum = 1;
        spec.usagePage = 0xFF00;
        spec.usage = 1;
        spec.maxBufferSize = 64; // never shown
        QCOMPARE(spec.toString(),
                 QStringLiteral("UsbEndpointRaw(Common; IN = 1; UP = 0xff00; U = 0x0001; OPT = Unspecified; "
                                "EI = Unspecified, HwVersions = Unspecified)"));
        spec.isOptional = false;
        QVERIFY(spec.toString().contains(QLatin1String("OPT = 0;")));

        UsbEndpointBootloaderTelink telink(allSet());
        QCOMPARE(telink.toString(), QStringLiteral("UsbEndpointBootloaderTelink"));
        QCOMPARE(ComNordicEndpoint{}.toString(), QStringLiteral("ComNordicEndpoint"));
    }

    void equality()
    {
        UsbEndpointCommon other = allSet();
        other.maxBufferSize = 8;
        QCOMPARE(makeEndpointSpec(EndpointKind::UsbEndpointVorlan, allSet()),
                 makeEndpointSpec(EndpointKind::UsbEndpointVorlan, other));
        QVERIFY(makeEndpointSpec(EndpointKind::UsbEndpointVorlan, allSet())
                != makeEndpointSpec(EndpointKind::UsbEndpointPair, allSet()));

        other.hwVersions->high = Version(0x0200);
        QVERIFY(makeEndpointSpec(EndpointKind::UsbEndpointRaw, allSet())
                != makeEndpointSpec(EndpointKind::UsbEndpointRaw, other));
        other = allSet();
        other.isOptional.reset();
        QVERIFY(makeEndpointSpec(EndpointKind::UsbEndpointRaw, allSet())
                != makeEndpointSpec(EndpointKind::UsbEndpointRaw, other));

        QCOMPARE(EndpointSpec(ComNordicEndpoint{}), makeEndpointSpec(EndpointKind::ComNordicEndpoint, allSet()));
    }
};

QTEST_GUILESS_MAIN(tst_EndpointSpecs)
#include "tst_EndpointSpecs.moc"
