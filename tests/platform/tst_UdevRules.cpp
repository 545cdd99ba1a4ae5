// The udev rules that give the seated user the hidraw nodes: the maker's every
// device, and of the two bootloader vendors (who make other companies'
// keyboards and adapters too) exactly the products the catalogue lists, tagged
// uaccess in a file that sorts before the rules that apply the tag. The maker's
// serial bootloader ports are the user's too, and kept from ModemManager,
// whose rules come later.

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

#include <numeric>

namespace {

using Products = QMap<quint16, QSet<QString>>; // by vendor; an empty text: every product

QString hex4(quint16 value)
{
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0'));
}

// The USB identities of the catalogue, product ids as udev writes them.
Products catalogueProducts()
{
    DevicesInfoCollection::initResources();
    Products products;
    const QDir root(DevicesInfoCollection::kCatalogueRoot);
    for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(root.filePath(folder + QStringLiteral("/devices.json")));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QJsonValue& entry : QJsonDocument::fromJson(file.readAll()).array()) {
            const QJsonObject id = entry.toObject().value("id").toObject();
            if (id.value("type").toString() != QLatin1String("usb"))
                continue;
            const QJsonObject data = id.value("data").toObject();
            const quint16 vendor = data.value("vid").toString().toUShort(nullptr, 16);
            products[vendor].insert(hex4(data.value("pid").toString().toUShort(nullptr, 16)));
        }
    }
    return products;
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

        static const QRegularExpression hidraw(
            QStringLiteral("^SUBSYSTEM==\"hidraw\", ATTRS\\{idVendor\\}==\"([0-9a-f]{4})\"(?:, "
                           "ATTRS\\{idProduct\\}==\"([0-9a-f]{4})\")?, TAG\\+=\"uaccess\"$"),
            QRegularExpression::MultilineOption);
        Products granted;
        for (auto match = hidraw.globalMatch(rules); match.hasNext();) {
            const QRegularExpressionMatch rule = match.next();
            granted[rule.captured(1).toUShort(nullptr, 16)].insert(rule.captured(2));
        }
        // Every hidraw line is one of those rules.
        QCOMPARE(rules.count(QStringLiteral("SUBSYSTEM==\"hidraw\"")),
                 std::accumulate(granted.cbegin(), granted.cend(), 0, [](int n, const auto& s) { return n + s.size(); }));

        const Products catalogue = catalogueProducts();
        QCOMPARE(granted.value(VendorIds::kMaker), QSet<QString>{QString()});
        for (const quint16 vendor : {VendorIds::kChipVendor, VendorIds::kWch}) {
            QVERIFY2(!catalogue.value(vendor).isEmpty(), qPrintable(hex4(vendor)));
            QCOMPARE(granted.value(vendor), catalogue.value(vendor));
        }
        QCOMPARE(QSet<quint16>(granted.keyBegin(), granted.keyEnd()),
                 (QSet<quint16>{VendorIds::kMaker, VendorIds::kChipVendor, VendorIds::kWch}));

        QVERIFY(QFileInfo(file).fileName() < QStringLiteral("77-mm-usb-device-blacklist.rules"));
        const QRegularExpression serial(QStringLiteral("^SUBSYSTEM==\"tty\", ATTRS\\{idVendor\\}==\"3151\", "
                                                       "TAG\\+=\"uaccess\", ENV\\{ID_MM_DEVICE_IGNORE\\}=\"1\"$"),
                                        QRegularExpression::MultilineOption);
        QVERIFY(rules.contains(serial));
    }
};

QTEST_GUILESS_MAIN(tst_UdevRules)
#include "tst_UdevRules.moc"
