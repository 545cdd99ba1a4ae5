// The udev rules that give the seated user the hidraw nodes: every vendor the
// program looks for has its rule, tagged uaccess, and the file sorts before the
// rules that apply the tag. The maker's serial bootloader ports are the user's
// too, and kept from ModemManager, whose rules come later.

#include "L01-base-types/VendorIds.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

class tst_UdevRules : public QObject
{
    Q_OBJECT

private slots:
    void everyVendorHasItsRule()
    {
        QFile file(QStringLiteral(ZEL_UDEV_RULES));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(QFileInfo(file).fileName() < QStringLiteral("73-seat-late.rules"));
        const QString rules = QString::fromUtf8(file.readAll());
        for (const quint16 vendor : {VendorIds::kMaker, VendorIds::kChipVendor, VendorIds::kWch}) {
            const QString hex = QStringLiteral("%1").arg(vendor, 4, 16, QLatin1Char('0'));
            const QRegularExpression rule(QStringLiteral("^SUBSYSTEM==\"hidraw\", ATTRS\\{idVendor\\}==\"%1\", TAG\\+=\"uaccess\"$").arg(hex),
                                          QRegularExpression::MultilineOption);
            QVERIFY2(rules.contains(rule), qPrintable(hex));
        }
        QVERIFY(QFileInfo(file).fileName() < QStringLiteral("77-mm-usb-device-blacklist.rules"));
        const QRegularExpression serial(QStringLiteral("^SUBSYSTEM==\"tty\", ATTRS\\{idVendor\\}==\"3151\", "
                                                       "TAG\\+=\"uaccess\", ENV\\{ID_MM_DEVICE_IGNORE\\}=\"1\"$"),
                                        QRegularExpression::MultilineOption);
        QVERIFY(rules.contains(serial));
    }
};

QTEST_GUILESS_MAIN(tst_UdevRules)
#include "tst_UdevRules.moc"
