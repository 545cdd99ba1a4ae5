#include "DeviceKeys/KeyLegends.h"
#include "DeviceKeys/Tools.h"
#include "DeviceKeys/TranslationKeys.h"

#include "kits/log/LogPipeline.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

using DeviceKeys::Key;
using DeviceKeys::Layout;
using DeviceKeys::MediaKey;
using DeviceKeys::Tools;

class tst_Tools : public QObject
{
    Q_OBJECT
private slots:
    void keyNames_data()
    {
        QTest::addColumn<Key>("key");
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<QString>("name");
        QTest::newRow("Y on DE") << Key::Key_Y << Layout::DE << "Z";
        QTest::newRow("Z on DE") << Key::Key_Z << Layout::DE << "Y";
        QTest::newRow("Y on US") << Key::Key_Y << Layout::US << "Y";
        QTest::newRow("Z on US") << Key::Key_Z << Layout::US << "Z";
        QTest::newRow("Y on KR") << Key::Key_Y << Layout::KR << "Y";
        QTest::newRow("grave on DE") << Key::Key_QuoteLeft << Layout::DE << "Caret";
        QTest::newRow("minus on DE") << Key::Key_Minus << Layout::DE << "SharpS";
        QTest::newRow("ISO key on DE") << Key::Key_VerticalLine << Layout::DE << "<";
        QTest::newRow("ISO key on US") << Key::Key_VerticalLine << Layout::US << "Vertical Line";
        QTest::newRow("grave on JP") << Key::Key_QuoteLeft << Layout::JP << "Mode Switch";
        QTest::newRow("bracket on JP") << Key::Key_BracketLeft << Layout::JP << "@";
        QTest::newRow("apostrophe on JP") << Key::Key_Apostrophe << Layout::JP << ":";
        QTest::newRow("minus on JP, common") << Key::Key_Minus << Layout::JP << "Minus";
        QTest::newRow("F11 on JP") << Key::Key_F11 << Layout::JP << "F11";
        QTest::newRow("Fn") << Key::Key_Fn << Layout::US << "Fn";
        QTest::newRow("Disabled") << Key::Key_Disabled << Layout::US << "Disabled";
        QTest::newRow("no underscore") << Key::MouseProfileButton << Layout::US << "MouseProfileButton";
        QTest::newRow("Backslash2 on US") << Key::Key_Backslash2 << Layout::US << "Backslash";
        QTest::newRow("Backslash on US") << Key::Key_Backslash << Layout::US << "Backslash";
        QTest::newRow("Backslash2 on DE") << Key::Key_Backslash2 << Layout::DE << "Backslash";
        QTest::newRow("Backslash on DE") << Key::Key_Backslash << Layout::DE << "Hashtag";
        QTest::newRow("Yen") << Key::Key_Yen << Layout::JP << QString(QChar(0x00A5));
        QTest::newRow("Kana") << Key::Key_Hiragana_Katakana << Layout::JP << "Kana";
        QTest::newRow("keypad") << Key::Keypad_7 << Layout::US << "7 Pad";
        QTest::newRow("tail of the name") << Key::Key_LeftCtrl << Layout::US << "LeftCtrl";
        QTest::newRow("Unknown") << Key::Key_Unknown << Layout::US << "Unknown";
        QTest::newRow("knob") << Key::Key_KnobLongPress << Layout::US << "Knob Long Press";
        QTest::newRow("DPI") << Key::MouseDPIButton << Layout::DE << "DPI";
    }
    void keyNames()
    {
        QFETCH(Key, key);
        QFETCH(Layout, layout);
        QFETCH(QString, name);
        QCOMPARE(TranslationKeys::translateKeyName(key, layout), name);
        Tools tools;
        QCOMPARE(tools.keyToText(key, layout), name);
    }

    // What each layout prints on its keys: the layout's own symbols where they
    // differ from a US board, short words for the others.
    void keyLegends_data()
    {
        QTest::addColumn<Key>("key");
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<QString>("legend");
        QTest::newRow("shift") << Key::Key_LeftShift << Layout::US << "Shift";
        QTest::newRow("caps lock") << Key::Key_CapsLock << Layout::US << "Caps";
        QTest::newRow("return") << Key::Key_Return << Layout::US << "Enter";
        QTest::newRow("escape") << Key::Key_Escape << Layout::US << "Esc";
        QTest::newRow("page up") << Key::Key_PageUp << Layout::US << "PgUp";
        QTest::newRow("semicolon") << Key::Key_Semicolon << Layout::US << ";";
        QTest::newRow("apostrophe") << Key::Key_Apostrophe << Layout::US << "'";
        QTest::newRow("bracket") << Key::Key_BracketRight << Layout::US << "]";
        QTest::newRow("letter") << Key::Key_Q << Layout::US << "Q";
        QTest::newRow("digit") << Key::Key_0 << Layout::US << "0";
        QTest::newRow("function key") << Key::Key_F12 << Layout::JP << "F12";
        QTest::newRow("keypad digit") << Key::Keypad_7 << Layout::US << "7";
        QTest::newRow("KR as US") << Key::Key_BracketLeft << Layout::KR << "[";
        QTest::newRow("DE letter swapped") << Key::Key_Y << Layout::DE << "Z";
        QTest::newRow("DE umlaut") << Key::Key_Semicolon << Layout::DE << QString::fromUtf8("Ö");
        QTest::newRow("DE symbol") << Key::Key_Slash << Layout::DE << "-";
        QTest::newRow("DE control") << Key::Key_LeftCtrl << Layout::DE << "Strg";
        QTest::newRow("DE from US") << Key::Key_Escape << Layout::DE << "Esc";
        QTest::newRow("JP symbol") << Key::Key_Apostrophe << Layout::JP << ":";
        QTest::newRow("JP half width") << Key::Key_QuoteLeft << Layout::JP << QString::fromUtf8("半/全");
        QTest::newRow("JP from US") << Key::Key_LeftShift << Layout::JP << "Shift";
        QTest::newRow("space bar") << Key::Key_Space << Layout::US << QString();
        QTest::newRow("media key") << Key::Key_Mute << Layout::US << QString();
        QTest::newRow("mouse button") << Key::MouseLeftButton << Layout::US << QString();
        QTest::newRow("no key") << Key(149) << Layout::US << QString();
    }
    void keyLegends()
    {
        QFETCH(Key, key);
        QFETCH(Layout, layout);
        QFETCH(QString, legend);
        QCOMPARE(KeyLegends::legend(key, layout), legend);
        Tools tools;
        QCOMPARE(tools.keyLegend(key, layout), legend);
    }

    // Where the legend or name does not fit: mouse buttons by their numbers,
    // any other key by its legend.
    void keyShortLegends_data()
    {
        QTest::addColumn<Key>("key");
        QTest::addColumn<QString>("shortLegend");
        QTest::newRow("middle button") << Key::MouseMiddleButton << "M3";
        QTest::newRow("back button") << Key::MouseBackButton << "M4";
        QTest::newRow("forward button") << Key::MouseForwardButton << "M5";
        QTest::newRow("profile button") << Key::MouseProfileButton << "P";
        QTest::newRow("keyboard key") << Key::Key_PageUp << "PgUp";
        QTest::newRow("space bar") << Key::Key_Space << QString();
    }
    void keyShortLegends()
    {
        QFETCH(Key, key);
        QFETCH(QString, shortLegend);
        QCOMPARE(Tools().keyShortLegend(key, Layout::US), shortLegend);
    }

    // A key of a board that shows nothing would leave its chip out: every key
    // a keyboard has, but the space bar and the maker's key, has a legend in
    // every layout, short enough for a key cap.
    void everyKeyboardKeyHasALegend()
    {
        for (int layout = 0; layout < DeviceKeys::kLayoutCount; ++layout) {
            for (int value = int(Key::Key_A); value <= int(Key::kbEnd); ++value) {
                const Key key = Key(value);
                if (key == Key::Key_Space)
                    continue;
                const QString legend = KeyLegends::legend(key, Layout(layout));
                QVERIFY2(!legend.isEmpty() && legend.size() <= 9,
                         qPrintable(DeviceKeys::keyName(key) + QStringLiteral(" on ") + DeviceKeys::layoutName(Layout(layout))));
            }
            for (int value = int(Key::modStart); value <= int(Key::modEnd); ++value)
                QVERIFY(!KeyLegends::legend(Key(value), Layout(layout)).isEmpty());
        }
    }

    void translationIsLogged()
    {
        Log::LogCapture capture;
        QCOMPARE(TranslationKeys::translateKeyName(Key(149), Layout::US), QString());
        TranslationKeys::translateKeyName(Key::Key_Y, Layout::DE);
        QCOMPARE(capture.messages(), (QStringList{"Translation of  into US", "Translation of Key_Y into DE"}));
    }

    void constructionBuildsEveryLayout()
    {
        Log::LogCapture capture;
        {
            Tools tools;
            QCOMPARE(Tools::instance(), &tools);
            for (const Layout layout : {Layout::US, Layout::DE, Layout::KR, Layout::JP})
                QCOMPARE(tools.keyNames(layout).size(), 149);
            QCOMPARE(tools.keyNames(Layout(7)), QStringList());
            QCOMPARE(tools.keyNames(Layout::KR), tools.keyNames(Layout::US));
            QCOMPARE(tools.keyNames(Layout::JP).at(int(Key::Key_QuoteLeft)), "Mode Switch");

            // The layouts differ from US in exactly their own names.
            int deDiffers = 0, jpDiffers = 0;
            for (int key = 0; key < 149; ++key) {
                deDiffers += tools.keyNames(Layout::DE)[key] != tools.keyNames(Layout::US)[key];
                jpDiffers += tools.keyNames(Layout::JP)[key] != tools.keyNames(Layout::US)[key];
            }
            QCOMPARE(deDiffers, 12);
            QCOMPARE(jpDiffers, 6);
        }
        QVERIFY(!Tools::instance());
        QCOMPARE(capture.count("Translation of "), 596);
        QVERIFY(capture.messages().contains("Tools"));
        QCOMPARE(capture.messages().last(), "~Tools");
    }

    void keysOutsideTheTablesGiveNoText()
    {
        Tools tools;
        const QString assertion = "Assertion failed: keyInt >= 0 && keyInt < impl().keyNames[layout].size()";
        for (const auto& [key, layout] : {std::pair{Key(149), Layout::US}, {Key(-1), Layout::US},
                                           {Key(1 << 30), Layout::DE}, {Key::Key_A, Layout(4)}, {Key::Key_A, Layout(-1)}}) {
            Log::LogCapture capture;
            QCOMPARE(tools.keyToText(key, layout), QString());
            QVERIFY(capture.contains(Log::Severity::Critical, assertion));
        }
        Log::LogCapture capture;
        QCOMPARE(tools.mediaKeyToText(MediaKey(99), Layout::US), "Unknown");
        QVERIFY(capture.messages().isEmpty());
    }

    void classification()
    {
        Tools tools;
        const auto count = [](auto predicate) {
            int n = 0;
            for (int key = -5; key < 200; ++key)
                n += predicate(Key(key));
            return n;
        };
        QCOMPARE(count([&](Key k) { return tools.isKeyboardKey(k); }), 105);
        QCOMPARE(count([&](Key k) { return tools.isMediaKey(k); }), 19);
        QCOMPARE(count([&](Key k) { return tools.isModifier(k); }), 8);
        QCOMPARE(count([&](Key k) { return tools.isMouseButton(k); }), 13);
        QVERIFY(tools.isKeyboardKey(Key::Key_Unknown));
        QVERIFY(tools.isKeyboardKey(Key::Key_Vorlan));
        QVERIFY(!tools.isKeyboardKey(Key(-1)));
        QVERIFY(!tools.isMouseButton(Key(-136)));
        for (int knob = 132; knob <= 135; ++knob) {
            const Key k = Key(knob);
            QVERIFY(!tools.isKeyboardKey(k) && !tools.isMediaKey(k) && !tools.isModifier(k) && !tools.isMouseButton(k));
        }
        QVERIFY(tools.isKnobButton(MediaKey::Knob_VolumeDecrease));
        QVERIFY(tools.isKnobButton(MediaKey::Knob_Mute));
        QVERIFY(!tools.isKnobButton(MediaKey::Disabled));
        QVERIFY(!tools.isKnobButton(MediaKey(23)));
        QVERIFY(!tools.isKnobButton(MediaKey(-1)));
    }

    void mediaKeys()
    {
        Tools tools;
        QCOMPARE(tools.mediaKeyToText(MediaKey::Knob_SwitchScreen, Layout::US), "Knob Press");
        QCOMPARE(tools.mediaKeyToText(MediaKey::PlayStop, Layout::US), "PlayPause");
        QCOMPARE(tools.keyToMediaKey(Key::Key_KnobLongPress), MediaKey::Knob_Mute);
        QCOMPARE(tools.mediaKeyToKey(MediaKey::Disabled), Key::Key_Disabled);
        QCOMPARE(tools.mediaKeyToKey(MediaKey(23)), Key::Key_Unknown);

        Log::LogCapture capture;
        QCOMPARE(tools.keyToMediaKey(Key::Key_A), MediaKey::Disabled);
        QVERIFY(capture.contains(Log::Severity::Warning, "No media key for Key_A"));
    }

    void usableFromQml()
    {
        Tools tools;
        // Any message of the engine (an unknown type, a failed call) fails the test.
        static QStringList qtMessages;
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& message) { qtMessages.append(message); });
        {
            QQmlEngine engine;
            tools.registerQmlSingleton();
            qmlRegisterUncreatableMetaObject(DeviceKeys::staticMetaObject, "CppTypes", 1, 0, "DeviceKeys", "enums only");
            QQmlComponent component(&engine);
            component.setData(R"(
                import QtQml 2.15
                import CppTypes 1.0
                QtObject {
                    property string y: DeviceKeysTools.keyToText(DeviceKeys.Key_Y, DeviceKeys.DE)
                    property string media: DeviceKeysTools.mediaKeyToText(DeviceKeys.PlayStop, DeviceKeys.US)
                    property bool modifier: DeviceKeysTools.isModifier(DeviceKeys.Key_LeftCtrl)
                    property bool notModifier: DeviceKeysTools.isModifier(3)
                    property int knob: DeviceKeysTools.keyToMediaKey(DeviceKeys.Key_KnobPress)
                    property int names: DeviceKeysTools.keyNames(DeviceKeys.JP).length
                    property string outside: DeviceKeysTools.keyToText(500, 0)
                    property string legend: DeviceKeysTools.keyLegend(DeviceKeys.Key_Semicolon, DeviceKeys.DE)
                }
            )", QUrl());
            QScopedPointer<QObject> object(component.create());
            QVERIFY2(object, qPrintable(component.errorString()));
            QCOMPARE(object->property("y").toString(), "Z");
            QCOMPARE(object->property("media").toString(), "PlayPause");
            QCOMPARE(object->property("modifier").toBool(), true);
            QCOMPARE(object->property("notModifier").toBool(), false);
            QCOMPARE(object->property("knob").toInt(), int(MediaKey::Knob_SwitchScreen));
            QCOMPARE(object->property("names").toInt(), 149);
            QCOMPARE(object->property("outside").toString(), QString());
            QCOMPARE(object->property("legend").toString(), QString::fromUtf8("Ö"));
        }
        qInstallMessageHandler(previous);
        QCOMPARE(qtMessages, QStringList());
    }
};

QTEST_GUILESS_MAIN(tst_Tools)
#include "tst_Tools.moc"
