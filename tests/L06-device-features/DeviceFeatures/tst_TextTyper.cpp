// The typer over a scripted port: which keys go down and up for a text, the
// wait for modifiers the user holds, and what is left pressed when typing stops
// on an error (nothing the typer pressed itself).

#include "L06-device-features/DeviceFeatures/Macros/TextTyper.h"
#include "typing/FakeTypingPort.h"

#include <QTest>

#include <stdexcept>

using namespace std::chrono_literals;
using Typing::NamedKey;
using TestSupport::FakeTypingPort;

Q_DECLARE_METATYPE(std::u32string)

namespace {

struct Rig
{
    explicit Rig(TextTyper::Settings settings = {})
    {
        auto owned = std::make_unique<FakeTypingPort>();
        port = owned.get();
        typer = std::make_unique<TextTyper>(std::move(owned), settings);
    }

    // The error text of typeText, empty when it typed everything.
    QString typeFailing(const std::u32string& text)
    {
        try {
            typer->typeText(text);
        } catch (const std::exception& error) {
            return QString::fromStdString(error.what());
        }
        return {};
    }

    FakeTypingPort* port = nullptr;
    std::unique_ptr<TextTyper> typer;
};

TextTyper::Settings shortTimeout()
{
    TextTyper::Settings settings;
    settings.modifierReleaseTimeout = 300ms;
    return settings;
}

} // namespace

class tst_TextTyper : public QObject
{
    Q_OBJECT

private slots:
    void defaults()
    {
        const TextTyper::Settings settings;
        QVERIFY(settings.waitForModifierRelease);
        QVERIFY(settings.releaseHeldModifiers);
        QCOMPARE(settings.modifierReleaseTimeout, 10000ms);
        QCOMPARE(settings.probeStep, 100ms);
    }

    void keysOfAText_data()
    {
        QTest::addColumn<std::u32string>("text");
        QTest::addColumn<QStringList>("transitions");
        QTest::newRow("lower then upper: Shift stays until the end")
            << std::u32string(U"aB")
            << QStringList{"A down", "A up", "Shift down", "B down", "B up", "Shift up"};
        QTest::newRow("upper then lower: Shift goes between")
            << std::u32string(U"Ab")
            << QStringList{"Shift down", "A down", "A up", "Shift up", "B down", "B up"};
        QTest::newRow("two shifted characters share one Shift")
            << std::u32string(U"A!")
            << QStringList{"Shift down", "A down", "A up", "1 down", "1 up", "Shift up"};
        QTest::newRow("line feed is Enter, carriage return what the layout gives")
            << std::u32string(U"\n\r") << QStringList{"Return down", "Return up", "Return down", "Return up"};
        QTest::newRow("outside the layout: Shift released first")
            << std::u32string(U"A€")
            << QStringList{"Shift down", "A down", "A up", "Shift up", "U+20AC down", "U+20AC up"};
        QTest::newRow("behind AltGr: a character of its own")
            << std::u32string(U"ä") << QStringList{"U+00E4 down", "U+00E4 up"};
        QTest::newRow("beyond 16 bits: one press, one release")
            << std::u32string(U"\U0001F600") << QStringList{"U+1F600 down", "U+1F600 up"};
    }
    void keysOfAText()
    {
        QFETCH(std::u32string, text);
        QFETCH(QStringList, transitions);
        Rig rig;
        rig.typer->typeText(text);
        QCOMPARE(rig.port->transitions(), transitions);
        QCOMPARE(rig.port->journal().constFirst().text, QString("layout"));
        QCOMPARE(rig.port->journal().constLast().text, QString("end"));
    }

    void emptyTextDoesNothing()
    {
        Rig rig;
        rig.port->holdKeys({NamedKey::LeftCtrl});
        rig.typer->typeText(U"");
        QVERIFY(rig.port->journal().isEmpty());
    }

    void heldCtrlIsReleasedBeforeTyping()
    {
        Rig rig;
        rig.port->holdKeys({NamedKey::LeftCtrl}, 1);
        rig.typer->typeText(U"a");

        QStringList steps;
        for (const FakeTypingPort::Entry& entry : rig.port->journal())
            steps << entry.text;
        QCOMPARE(steps, (QStringList{"layout", "probe", "Ctrl up", "probe", "A down", "A up", "end"}));
        // One probe step between the release and the next look.
        const auto& journal = rig.port->journal();
        QVERIFY(journal.at(3).elapsedMs - journal.at(2).elapsedMs >= 100);
    }

    void rightHandModifiersAreReleasedWithTheirOwnKeys()
    {
        Rig rig;
        rig.port->holdKeys({NamedKey::RightShift, NamedKey::RightAlt}, 1);
        rig.typer->typeText(U"a");
        QCOMPARE(rig.port->transitions(), (QStringList{"RShift up", "RAlt up", "A down", "A up"}));
    }

    void stuckModifierEndsTheTextUntyped()
    {
        Rig rig(shortTimeout());
        rig.port->holdKeys({NamedKey::LeftCtrl});
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(rig.typeFailing(U"abc"), QString("Modifier key not released"));
        QVERIFY(clock.elapsed() >= 300);
        QVERIFY(clock.elapsed() < 3000);
        const QStringList transitions = rig.port->transitions();
        QVERIFY(!transitions.isEmpty());
        QVERIFY(std::all_of(transitions.cbegin(), transitions.cend(),
                            [](const QString& step) { return step == QLatin1String("Ctrl up"); }));
    }

    void heldModifiersAreWaitedForWithoutReleaseWhenAsked()
    {
        TextTyper::Settings settings;
        settings.releaseHeldModifiers = false;
        Rig rig(settings);
        rig.port->holdKeys({NamedKey::LeftWin}, 2);
        rig.typer->typeText(U"a");
        QCOMPARE(rig.port->transitions(), (QStringList{"A down", "A up"}));
    }

    // Whatever stops the text, the Shift the typer pressed does not stay down;
    // what was typed before stays typed.
    void errorsReleaseTheTypersShift_data()
    {
        QTest::addColumn<std::u32string>("text");
        QTest::addColumn<int>("failAt");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("transitions");
        QTest::newRow("null character") << std::u32string(U"aB\0c", 4) << -1
                                        << "Typing a null character is not possible"
                                        << QStringList{"A down", "A up", "Shift down", "B down", "B up", "Shift up"};
        QTest::newRow("lone surrogate") << std::u32string{U'B', char32_t(0xD800)} << -1 << "Bad character: 55296"
                                        << QStringList{"Shift down", "B down", "B up", "Shift up"};
        QTest::newRow("beyond Unicode") << std::u32string{U'B', char32_t(0x110000)} << -1 << "Bad character: 1114112"
                                        << QStringList{"Shift down", "B down", "B up", "Shift up"};
        QTest::newRow("injection refused") << std::u32string(U"BC") << 3 << "SendInput error"
                                           << QStringList{"Shift down", "B down", "B up", "Shift up"};
    }
    void errorsReleaseTheTypersShift()
    {
        QFETCH(std::u32string, text);
        QFETCH(int, failAt);
        QFETCH(QString, error);
        QFETCH(QStringList, transitions);
        Rig rig;
        if (failAt >= 0)
            rig.port->failTransition(failAt);
        QCOMPARE(rig.typeFailing(text), error);
        QCOMPARE(rig.port->transitions(), transitions);
        QCOMPARE(rig.port->journal().constLast().text, QString("end"));
    }

    void portThatCannotTypeRaises()
    {
        Rig rig;
        rig.port->setUnusable(true);
        QCOMPARE(rig.typeFailing(U"a"), QString("No display to type into"));
        QVERIFY(rig.port->transitions().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_TextTyper)
#include "tst_TextTyper.moc"
