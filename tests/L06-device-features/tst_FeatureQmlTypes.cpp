#include "L05-device-features-base/DeviceFeaturesFactory.h"
#include "L06-device-features/Registration/FeatureQmlTypes.h"
#include "L06-device-features/Registration/RegisterDeviceFeatures.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlError>
#include <QTest>

#include <memory>

namespace {

QString errorsOf(const QQmlComponent& component)
{
    QStringList texts;
    for (const QQmlError& error : component.errors())
        texts.append(error.toString());
    return texts.join('\n');
}

} // namespace

class tst_FeatureQmlTypes : public QObject
{
    Q_OBJECT

    std::unique_ptr<QQmlEngine> m_engine;
    QList<QQmlError> m_warnings;

    std::unique_ptr<QObject> create(const QByteArray& qml, QQmlComponent& component)
    {
        component.setData(qml, QUrl());
        if (!component.isReady())
            return nullptr;
        return std::unique_ptr<QObject>(component.create());
    }

private slots:
    void initTestCase()
    {
        DeviceFeaturesFactory registry;
        registerDeviceFeatures(registry);
        m_engine = std::make_unique<QQmlEngine>();
        connect(m_engine.get(), &QQmlEngine::warnings, this,
                [this](const QList<QQmlError>& warnings) { m_warnings += warnings; });
    }

    void cleanup() { QVERIFY2(m_warnings.isEmpty(), qPrintable(m_warnings.value(0).toString())); }

    void enumeratorsReadFromQml()
    {
        QQmlComponent component(m_engine.get());
        const auto probe = create(R"(
            import QtQml 2.15
            import CppTypes 1.0
            QtObject {
                property int wave: LightingParameters.Wave
                property int down: LightingParameters.Down
                property int tessora: LightingParameters.Tessora
                property int randomOn: LightingParameters.On
                property int macro: ActionParameters.Macro
                property int release: ActionParameters.Release
                property int keyA: DeviceKeys.Key_A
                property int mouseWheelRight: DeviceKeys.Key.MouseWheelRight
                property int mute: DeviceKeys.Knob_Mute
                property int mouse: DeviceInfoParameters.Mouse
                property int round: HapticsProperties.TickMode.Round
                property int control: HapticsProperties.PresetName.Control
                property int sharp: HapticsProperties.Sharp
                property int neutral: SOCDPair.Neutral
                property int custom2: SoundParameters.Custom2
                property int macFn: LayersParameters.MacFn
                property int altEsc: KeyboardPerformanceParameters.AltEsc
                property int wifi: BraskDeviceMode.DeviceMode.Wifi
                property int unknownMode: BraskDeviceMode.Unknown
                property int angelWings: IMusicReactive.AngelWings
            })",
                                  component);
        QVERIFY2(probe, qPrintable(errorsOf(component)));

        const QList<QPair<const char*, int>> expected{
            {"wave", 18},  {"down", 2},        {"tessora", 4}, {"randomOn", 1}, {"macro", 1},  {"release", 3},
            {"keyA", 2},   {"mouseWheelRight", 148}, {"mute", 22}, {"mouse", 2}, {"round", 2}, {"control", 3}, {"sharp", 1},
            {"neutral", 3}, {"custom2", 10},  {"macFn", 3},   {"altEsc", 128}, {"wifi", 1}, {"unknownMode", 255}, {"angelWings", 2},
        };
        for (const auto& [property, value] : expected)
            QCOMPARE(probe->property(property).toInt(), value);
    }

    void rowsInOrderWithTheirReasons_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("reason"); // empty for creatable items
        int position = 0;
        QTest::newRow("LightingParameters") << position++ << "Used only to register LightingParameters enums";
        QTest::newRow("ActionParameters") << position++ << "Used only to register ActionParameters enums";
        QTest::newRow("DeviceKeys") << position++ << "Used only to register DeviceKeys enums";
        QTest::newRow("DeviceInfoParameters") << position++ << "Used only to register DeviceInfo enums";
        QTest::newRow("BraskDeviceMode") << position++ << "Used only to register BraskDeviceMode enum";
        QTest::newRow("HapticsGraphItem") << position++ << "";
        QTest::newRow("MusicReactivePreviewItem") << position++ << "";
        QTest::newRow("IMusicReactive") << position++ << "Used only to register IMusicReactive enums";
        QTest::newRow("HapticsProperties") << position++ << "Used only to register HapticsProperties in QML";
        QTest::newRow("SOCDPair") << position++ << "Used only to register SOCDPair enums";
        QTest::newRow("ModTapMode") << position++ << "Used only to register ModTap_Vorlan enums";
        QTest::newRow("SoundParameters") << position++ << "Used only to register SoundParameters enums";
        QTest::newRow("LayersParameters") << position++ << "Used only to register LayersParameters enums";
        QTest::newRow("KeyboardPerformanceParameters") << position++ << "Used only to register KeyboardPerformanceParameters enums";
    }

    // Each uncreatable type refuses creation from QML with its reason.
    void rowsInOrderWithTheirReasons()
    {
        QFETCH(int, position);
        QFETCH(QString, reason);
        const auto& rows = FeatureQmlTypes::rows();
        QCOMPARE(int(rows.size()), 14);
        const FeatureQmlTypes::Row& row = rows.at(position);
        QCOMPARE(QString(row.qmlName), QString(QTest::currentDataTag()));
        QCOMPARE(QString(row.reason), reason);
        if (!row.registerType || reason.isEmpty())
            return;

        QQmlComponent component(m_engine.get());
        const auto object = create("import CppTypes 1.0\n" + QByteArray(row.qmlName) + " {}\n", component);
        QVERIFY(!object);
        QVERIFY2(errorsOf(component).contains(reason), qPrintable(errorsOf(component)));
    }
};

QTEST_GUILESS_MAIN(tst_FeatureQmlTypes)
#include "tst_FeatureQmlTypes.moc"
