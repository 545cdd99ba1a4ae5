// Lists of keys and layers in a feature's catalogue config.

#include "L06-device-features/FeatureLibrary/EnumListFromConfig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <stdexcept>

using DeviceKeys::Key;

namespace {

QJsonValue parse(const QByteArray& text)
{
    return QJsonDocument::fromJson("[" + text + "]").array().at(0);
}

// The error's text, or "none".
template <typename E>
QString errorOf(const QByteArray& json)
{
    try {
        enumListFromConfig<E>(parse(json));
    } catch (const std::exception& error) {
        return QString::fromStdString(error.what());
    }
    return QStringLiteral("none");
}

} // namespace

class tst_EnumListFromConfig : public QObject
{
    Q_OBJECT

private slots:
    void keys()
    {
        QCOMPARE(enumListFromConfig<Key>(parse(R"(["Key_Insert", 2, "Key_Fn", true, {}, "Key_Fn"])")),
                 (QVector<Key>{Key::Key_Insert, Key::Key_A, Key::Key_Fn, Key::Key_Unknown, Key::Key_Unknown,
                               Key::Key_Fn}));
        QCOMPARE(enumListFromConfig<Key>(parse("[]")), QVector<Key>());
    }

    void layers()
    {
        QCOMPARE(enumListFromConfig<LayersParameters::Layers>(parse(R"(["MacFn", 0])")),
                 (QVector<LayersParameters::Layers>{LayersParameters::MacFn, LayersParameters::WinDefault}));
    }

    void errors()
    {
        QCOMPARE(errorOf<Key>(R"(["Key_Nope"])"), QString("Unknown Key name: Key_Nope"));
        QCOMPARE(errorOf<Key>(R"(["key_fn"])"), QString("Unknown Key name: key_fn"));
        QCOMPARE(errorOf<Key>(R"([1.5])"), QString("Integrity check failed!"));
        QCOMPARE(errorOf<Key>(R"("Key_Fn")"), QString("Integrity check failed!"));
        QCOMPARE(errorOf<Key>("null"), QString("Integrity check failed!"));
        QCOMPARE(errorOf<LayersParameters::Layers>(R"(["WinFN"])"), QString("Unknown Layers name: WinFN"));
        QCOMPARE(errorOf<LayersParameters::Layers>(R"([null])"), QString("Integrity check failed!"));
    }
};

QTEST_GUILESS_MAIN(tst_EnumListFromConfig)
#include "tst_EnumListFromConfig.moc"
