// The udev rules that give the seated user the hidraw nodes: of every product of
// the catalogue exactly the USB interfaces its entries use (all of a product
// whose entries use its only interface), and of no other product, tagged
// uaccess in a file that sorts before the rules that apply the tag. The
// interfaces that carry key or pointer reports are named in the rules' comment.
// The serial ports of the catalogue's serial bootloaders are the user's too, and
// kept from ModemManager, whose rules come later; no other serial port is.

#include "L01-base-types/VendorIds.h"
#include "L07-devices-factory/DevicesInfoCollection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// An empty set: the whole product (it has one interface).
using Interfaces = QSet<QString>;
using Grants = QMap<QString, Interfaces>; // by "vvvv:pppp", as udev writes them

QString hex(const QJsonValue& value, int digits)
{
    return QStringLiteral("%1").arg(value.toString().toUShort(nullptr, 16), digits, 16, QLatin1Char('0'));
}

struct CatalogueGrants
{
    Grants grants;
    QStringList table;    // one line per entry, for the log
    QStringList reports;  // "vvvv:pppp interface ii" of interfaces with key or pointer reports
    QSet<QString> serialPorts; // "vvvv:pppp" of the serial bootloaders
};

// What the catalogue's USB entries open: each transport's interface, where
// -1 stands for a product's only interface.
CatalogueGrants catalogueGrants()
{
    DevicesInfoCollection::initResources();
    CatalogueGrants result;
    QSet<QString> whole;
    const QDir root(DevicesInfoCollection::kCatalogueRoot);
    for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(root.filePath(folder + QStringLiteral("/devices.json")));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QJsonValue& value : QJsonDocument::fromJson(file.readAll()).array()) {
            const QJsonObject entry = value.toObject();
            const QJsonObject id = entry.value("id").toObject();
            const QJsonObject data = id.value("data").toObject();
            const QString product = hex(data.value("vid"), 4) + QLatin1Char(':') + hex(data.value("pid"), 4);
            if (id.value("type").toString() == QLatin1String("com"))
                result.serialPorts.insert(product);
            if (id.value("type").toString() != QLatin1String("usb"))
                continue;
            QStringList used;
            for (const QJsonValue& transport : entry.value("transports").toArray()) {
                const QJsonObject spec = transport.toObject().value("data").toObject();
                const int number = spec.value("interfaceNum").toInt(-1);
                if (number < 0) {
                    whole.insert(product);
                    used.append(QStringLiteral("all (one interface)"));
                    continue;
                }
                const QString interface = QStringLiteral("%1").arg(number, 2, 16, QLatin1Char('0'));
                result.grants[product].insert(interface);
                used.append(interface);
                const quint16 page = spec.value("usagePage").toString().toUShort(nullptr, 16);
                const quint16 usage = spec.value("usage").toString().toUShort(nullptr, 16);
                // Generic desktop: a keyboard or a mouse.
                if (page == 0x0001 && (usage == 0x0006 || usage == 0x0002))
                    result.reports.append(product + QStringLiteral(" interface ") + interface);
            }
            used.removeDuplicates();
            used.sort();
            result.table.append(QStringLiteral("%1 %2 %3: %4")
                                    .arg(folder, -10)
                                    .arg(product)
                                    .arg(QString::fromUtf8(QJsonDocument(entry.value("hwVersions").toObject())
                                                               .toJson(QJsonDocument::Compact)),
                                         -18)
                                    .arg(used.join(QLatin1Char(' '))));
        }
    }
    for (const QString& product : whole)
        result.grants[product].clear();
    result.reports.removeDuplicates();
    return result;
}

} // namespace

class tst_UdevRules : public QObject
{
    Q_OBJECT

private slots:
    void hidrawRulesFollowTheCatalogue()
    {
        QFile file(QStringLiteral(ZEL_UDEV_RULES));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(QFileInfo(file).fileName() < QStringLiteral("73-seat-late.rules"));
        const QString rules = QString::fromUtf8(file.readAll());

        // The interface numbers come from the USB identity, which hidraw nodes import.
        QVERIFY(rules.contains(QStringLiteral(
            "SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"3151|0c45|1a86\", IMPORT{builtin}=\"usb_id\"\n")));
        static const QRegularExpression grant(
            QStringLiteral("^SUBSYSTEM==\"hidraw\", ENV\\{ID_VENDOR_ID\\}==\"([0-9a-f]{4})\", "
                           "ENV\\{ID_MODEL_ID\\}==\"([0-9a-f]{4})\"(?:, "
                           "ENV\\{ID_USB_INTERFACE_NUM\\}==\"([0-9a-f]{2}(?:\\|[0-9a-f]{2})*)\")?, TAG\\+=\"uaccess\"$"),
            QRegularExpression::MultilineOption);
        Grants granted;
        int lines = 0;
        for (auto match = grant.globalMatch(rules); match.hasNext(); ++lines) {
            const QRegularExpressionMatch rule = match.next();
            const QString product = rule.captured(1) + QLatin1Char(':') + rule.captured(2);
            QVERIFY2(!granted.contains(product), qPrintable(product));
            const QStringList interfaces = rule.captured(3).split(QLatin1Char('|'), Qt::SkipEmptyParts);
            granted.insert(product, Interfaces(interfaces.cbegin(), interfaces.cend()));
        }
        // Every hidraw line is the import or one of those grants: nothing grants more.
        QCOMPARE(rules.count(QStringLiteral("SUBSYSTEM==\"hidraw\"")), lines + 1);

        const CatalogueGrants catalogue = catalogueGrants();
        qInfo().noquote() << "Interfaces the catalogue's entries use, and the rules grant:\n  "
                                 + catalogue.table.join(QStringLiteral("\n  "));
        for (auto it = catalogue.grants.cbegin(); it != catalogue.grants.cend(); ++it) {
            const QString product = it.key();
            QVERIFY2(granted.contains(product), qPrintable(product + " is not granted"));
            QCOMPARE(granted.value(product), it.value());
        }
        for (const QString& product : granted.keys())
            QVERIFY2(catalogue.grants.contains(product), qPrintable(product + " is no product of the catalogue"));
        const QSet<QString> vendors{QStringLiteral("%1").arg(VendorIds::kMaker, 4, 16, QLatin1Char('0')),
                                    QStringLiteral("%1").arg(VendorIds::kChipVendor, 4, 16, QLatin1Char('0')),
                                    QStringLiteral("%1").arg(VendorIds::kWch, 4, 16, QLatin1Char('0'))};
        for (const QString& product : granted.keys())
            QVERIFY2(vendors.contains(product.left(4)), qPrintable(product));

        // The rules say which interfaces with key or pointer reports they grant.
        QVERIFY(!catalogue.reports.isEmpty());
        static const QRegularExpression commentLine(QStringLiteral("^#.*$"), QRegularExpression::MultilineOption);
        QStringList comment;
        for (auto match = commentLine.globalMatch(rules); match.hasNext();)
            comment.append(match.next().captured());
        for (const QString& reports : catalogue.reports)
            QVERIFY2(comment.join(QLatin1Char(' ')).contains(reports),
                     qPrintable(reports + " is not named in the rules' comment"));

        // Serial ports: each granted product is a serial bootloader of the
        // catalogue, and each of those is granted.
        QVERIFY(QFileInfo(file).fileName() < QStringLiteral("77-mm-usb-device-blacklist.rules"));
        static const QRegularExpression serial(
            QStringLiteral("^SUBSYSTEM==\"tty\", ATTRS\\{idVendor\\}==\"([0-9a-f]{4})\", "
                           "ATTRS\\{idProduct\\}==\"([0-9a-f]{4}(?:\\|[0-9a-f]{4})*)\", "
                           "TAG\\+=\"uaccess\", ENV\\{ID_MM_DEVICE_IGNORE\\}=\"1\"$"),
            QRegularExpression::MultilineOption);
        QSet<QString> grantedPorts;
        int serialLines = 0;
        for (auto match = serial.globalMatch(rules); match.hasNext(); ++serialLines) {
            const QRegularExpressionMatch rule = match.next();
            for (const QString& product : rule.captured(2).split(QLatin1Char('|')))
                grantedPorts.insert(rule.captured(1) + QLatin1Char(':') + product);
        }
        // Every tty line is one of those: none grants a whole vendor.
        QCOMPARE(rules.count(QStringLiteral("SUBSYSTEM==\"tty\"")), serialLines);
        QVERIFY(!catalogue.serialPorts.isEmpty());
        QCOMPARE(grantedPorts, catalogue.serialPorts);
    }
};

QTEST_GUILESS_MAIN(tst_UdevRules)
#include "tst_UdevRules.moc"
