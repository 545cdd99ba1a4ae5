// The configuration record, the DPI code formulas and the slot limit, shared
// by every mouse family.

#include "L06-device-features/DeviceFeatures/MousePerformance/MousePerformance_Evision.h"
#include "L06-device-features/DeviceFeatures/MousePerformance/MousePerformance_Vorlan.h"

#include "ThrownError.h"
#include "kits/log/LogPipeline.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <stdexcept>

using MousePerformanceParameters::DpiFormula;

namespace {

const QJsonObject kBase{{"dpiFormula", "Vorlan"}, {"dpiSlotCount", 4}, {"dpiMin", 200},
                        {"dpiMax", 6000},         {"dpiStep", 100},    {"dpiIndication", "No"}};

// The base config with keys replaced; an undefined value removes the key.
QJsonObject with(const QString& key, const QJsonValue& value, const QString& key2 = {}, const QJsonValue& value2 = {})
{
    QJsonObject config = kBase;
    config.insert(key, value);
    if (!key2.isEmpty())
        config.insert(key2, value2);
    return config;
}

// A feature whose config the test replaces; no device behind it.
std::unique_ptr<MousePerformance_Vorlan> feature()
{
    Log::LogCapture quiet; // the missing table memory is not this test's concern
    return std::make_unique<MousePerformance_Vorlan>(std::weak_ptr<DeviceController>(), kBase, QList<std::any>{});
}

} // namespace

class tst_IMousePerformance : public QObject
{
    Q_OBJECT

private slots:
    void dpiToCode_data()
    {
        QTest::addColumn<DpiFormula>("formula");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("code");
        const struct
        {
            DpiFormula formula;
            int dpi;
            int code;
        } rows[] = {
            {MousePerformanceParameters::Evision_V1, 50, 0},    {MousePerformanceParameters::Evision_V1, 4950, 98},
            {MousePerformanceParameters::Evision_V1, 4999, 98}, {MousePerformanceParameters::Evision_V1, 5000, 99},
            {MousePerformanceParameters::Evision_V1, 8000, 129}, {MousePerformanceParameters::Evision_V2, 200, 0},
            {MousePerformanceParameters::Evision_V2, 4900, 47}, {MousePerformanceParameters::Evision_V2, 4999, 47},
            {MousePerformanceParameters::Evision_V2, 5000, 48}, {MousePerformanceParameters::Evision_V2, 8000, 63},
            {MousePerformanceParameters::Brask, 100, 1},        {MousePerformanceParameters::Brask, 12000, 120},
            {MousePerformanceParameters::Vorlan, 100, 0},       {MousePerformanceParameters::Vorlan, 200, 1},
            {MousePerformanceParameters::Vorlan, 6000, 59},     {MousePerformanceParameters::Brask, 30000, 300 & 0xFF},
        };
        for (const auto& row : rows)
            QTest::addRow("%s %d", QMetaEnum::fromType<DpiFormula>().valueToKey(row.formula), row.dpi)
                << row.formula << row.dpi << row.code;
    }
    void dpiToCode()
    {
        QFETCH(DpiFormula, formula);
        QFETCH(int, dpi);
        QFETCH(int, code);
        QCOMPARE(IMousePerformance::dpiToCode(formula, dpi), std::optional<quint8>(quint8(code)));
    }

    void unknownFormulaGivesNoCode()
    {
        QCOMPARE(IMousePerformance::dpiToCode(DpiFormula(7), 800), std::optional<quint8>());
    }

    void loadConfig_data()
    {
        QTest::addColumn<QJsonObject>("config");
        QTest::addColumn<QString>("error"); // empty: loads
        QTest::addColumn<int>("formula");
        QTest::addColumn<QVector<int>>("pollingRates");
        QTest::addColumn<int>("debounceTimeMax");
        QTest::addColumn<bool>("horizontalScroll");

        QTest::newRow("minimal") << kBase << "" << 3 << QVector<int>{} << 0 << false;
        QTest::newRow("rates") << with("pollingRates", QJsonArray{125, "fast", 1000}) << "" << 3
                               << QVector<int>{125, 0, 1000} << 0 << false;
        QTest::newRow("rates as text") << with("pollingRates", "125") << "" << 3 << QVector<int>{} << 0 << false;
        QTest::newRow("rates as object") << with("pollingRates", QJsonObject{{"a", 1}}) << "" << 3 << QVector<int>{}
                                         << 0 << false;
        QTest::newRow("numeric formula") << with("dpiFormula", 2) << "" << 2 << QVector<int>{} << 0 << false;
        QTest::newRow("debounce and scrolling")
            << with("debounceTimeMax", "0x14", "canEnableHorizontalScroll", 1)
            << "" << 3 << QVector<int>{} << 20 << true;
        QTest::newRow("formula in lower case") << with("dpiFormula", "brask") << "Unknown dpiFormula: \"brask\"" << 0
                                               << QVector<int>{} << 0 << false;
        QTest::newRow("unknown indication") << with("dpiIndication", "Blink") << "Unknown dpiIndication: \"Blink\""
                                            << 0 << QVector<int>{} << 0 << false;
        QTest::newRow("no step") << with("dpiStep", QJsonValue::Undefined) << "Integrity check failed!" << 0
                                 << QVector<int>{} << 0 << false;
        QTest::newRow("huge max") << with("dpiMax", 5e9) << "Out of range" << 0 << QVector<int>{} << 0 << false;
        QTest::newRow("scrolling as text") << with("canEnableHorizontalScroll", "yes") << "Integrity check failed!"
                                           << 0 << QVector<int>{} << 0 << false;
    }
    void loadConfig()
    {
        QFETCH(QJsonObject, config);
        QFETCH(QString, error);
        auto mouse = feature();
        if (!error.isEmpty()) {
            const QString thrown = TestSupport::thrownBy([&] { mouse->loadConfig(config); });
            QVERIFY2(thrown.endsWith(error), qPrintable(thrown));
            return;
        }
        mouse->loadConfig(config);
        mouse->loadConfig(config); // again: nothing appended twice
        QTEST(int(mouse->dpiFormula()), "formula");
        QTEST(mouse->pollingRates(), "pollingRates");
        QTEST(mouse->debounceTimeMax(), "debounceTimeMax");
        QTEST(mouse->canEnableHorizontalScroll(), "horizontalScroll");
        QCOMPARE(mouse->dpiStep(), 100);
        QCOMPARE(mouse->property("pollingRates").value<QVector<int>>(), mouse->pollingRates());
    }

    // The device headers have room for four slots: a fifth is refused before anything is built.
    void slotCountAboveTheHeaderIsRefused()
    {
        Log::LogCapture capture;
        const QJsonObject five = with("dpiSlotCount", 5);
        const QString expected = QStringLiteral("\"dpiSlotCount\" 5 exceeds the 4 slots of the device header");
        const QString evision = TestSupport::thrownBy([&] {
            MousePerformance_Evision(std::weak_ptr<DeviceController>(), five, QList<std::any>{});
        });
        const QString vorlan = TestSupport::thrownBy([&] {
            MousePerformance_Vorlan(std::weak_ptr<DeviceController>(), five, QList<std::any>{});
        });
        QVERIFY2(evision.endsWith(expected), qPrintable(evision));
        QVERIFY2(vorlan.endsWith(expected), qPrintable(vorlan));
        QVERIFY(capture.contains(Log::Severity::Error, expected));
    }

    void chipVendorMouseNeedsItsMemoryFirst()
    {
        QVERIFY_EXCEPTION_THROWN(
            MousePerformance_Evision(std::weak_ptr<DeviceController>(), with("dpiFormula", "Evision_V2"), {}),
            std::bad_any_cast);
    }
};

QTEST_GUILESS_MAIN(tst_IMousePerformance)
#include "tst_IMousePerformance.moc"
