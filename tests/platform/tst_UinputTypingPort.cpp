// Typing through a kernel virtual keyboard. The typer drives the port; the key
// events it sends are read back through the test display's keymap, as a
// program with the usual input method receives them, and must give exactly the
// text typed, on several layouts, with characters outside the layout through
// the Unicode input method. Where /dev/uinput opens, the same goes through a
// real device whose events are read from its node, grabbed so that nothing
// else on the machine receives them.
//
// Runs on a private X server (the layouts are switched there) with
// WAYLAND_DISPLAY set, so that the session's own choice of port is tested too.

#include "L06-device-features/DeviceFeatures/Macros/TextTyper.h"
#include "ScopedEnvironment.h"
#include "desktop/XTestInput.h"
#include "kits/log/LogPipeline.h"
#include "platform/desktop/DesktopSession.h"
#include "platform/typing/UinputKeyboard.h"
#include "platform/typing/UinputTypingPort.h"
#include "platform/typing/X11TypingPort.h"
#include "typing/KeyEventText.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <linux/input.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

using TestSupport::KeyEventText;
using Typing::UinputKeyboard;
using Typing::UinputTypingPort;

namespace {

// Hands every transition to a reader, refusing one key when asked.
class RecordingKeyboard final : public Typing::KeyEventSink
{
public:
    RecordingKeyboard(KeyEventText& text, std::optional<quint16> refused) : m_text(text), m_refused(refused) {}

    bool key(quint16 code, bool pressed) override
    {
        if (m_refused == code)
            return false;
        m_text.key(code, pressed);
        return true;
    }

private:
    KeyEventText& m_text;
    std::optional<quint16> m_refused;
};

bool setLayout(const QString& layout)
{
    return QProcess::execute(QStringLiteral("setxkbmap"), {layout}) == 0;
}

// The node of the kernel's input device, once it is there.
QString eventNode(const QString& systemName)
{
    const QStringList events =
        QDir(QStringLiteral("/sys/class/input/") + systemName).entryList({QStringLiteral("event*")}, QDir::Dirs);
    return events.isEmpty() ? QString() : QStringLiteral("/dev/input/") + events.constFirst();
}

} // namespace

class tst_UinputTypingPort : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!XTestInput::onPrivateXvfb())
            QSKIP("needs a virtual X server of the test's own: its layout is switched");
    }

    void cleanup() { QVERIFY(setLayout(QStringLiteral("us"))); }

    void typedTextArrives_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("text");
        QTest::newRow("us: keys, Shift, Enter") << "us" << QString::fromUtf8("aB\n1! x");
        // Beyond the layout, and beyond 16 bits: one code each.
        QTest::newRow("us: characters outside the layout") << "us" << QString::fromUtf8("€ä\U0001F600z");
        // The code's digits need Shift on AZERTY, and € needs AltGr there.
        QTest::newRow("fr: shifted digits, AltGr") << "fr" << QString::fromUtf8("azerty 123 €");
        QTest::newRow("de: AltGr, own letters") << "de" << QString::fromUtf8("yz@ßÄ");
    }

    void typedTextArrives()
    {
        QFETCH(QString, layout);
        QFETCH(QString, text);
        QVERIFY(setLayout(layout));
        KeyEventText received;
        const QString error = received.open();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        auto port = std::make_shared<UinputTypingPort>(std::make_unique<RecordingKeyboard>(received, std::nullopt));
        TextTyper typer(port);
        const QVector<uint> codePoints = text.toUcs4();
        typer.typeText(std::u32string(codePoints.cbegin(), codePoints.cend()));
        QCOMPARE(received.text(), text);
        QVERIFY2(received.faults().isEmpty(), qPrintable(received.faults().join(QLatin1Char('\n'))));
        QVERIFY(received.heldKeys().empty());
    }

    // A key refused inside the input method's sequence ends the text; Ctrl and Shift are up again.
    void refusedKeyLeavesNothingHeld()
    {
        KeyEventText received;
        QVERIFY(received.open().isEmpty());
        auto port = std::make_shared<UinputTypingPort>(std::make_unique<RecordingKeyboard>(received, KEY_U));
        TextTyper typer(port);
        QVERIFY_EXCEPTION_THROWN(typer.typeText(U"a€"), std::runtime_error);
        QCOMPARE(received.text(), QStringLiteral("a"));
        QVERIFY(received.heldKeys().empty());
    }

    // A kernel virtual keyboard is made only where the layout can be read and
    // the path takes the device: a node that merely opens is not enough.
    void creatingTheDevice_data()
    {
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QString>("whyNot");
        const QByteArray display = qgetenv("DISPLAY");
        QTest::newRow("opens, but no input device") << display << QByteArray("/dev/null")
                                                    << QStringLiteral("/dev/null: UI_SET_EVBIT: ");
        QTest::newRow("no such node") << display << QByteArray("/nonexistent/uinput")
                                      << QStringLiteral("/nonexistent/uinput: ");
        // The layout is read first: no device is tried without it.
        QTest::newRow("no layout") << QByteArray(":99999") << QByteArray("/dev/null")
                                   << QStringLiteral("cannot connect to display :99999");
    }
    void creatingTheDevice()
    {
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, path);
        QFETCH(QString, whyNot);
        TestSupport::ScopedEnvironment environment;
        environment.set("DISPLAY", display);
        QString why;
        QCOMPARE(UinputTypingPort::create(path.constData(), &why), nullptr);
        QVERIFY2(!why.isEmpty() && why.startsWith(whyNot), qPrintable(why));
    }

    // On a Wayland session the kernel virtual keyboard where one can be
    // made, else XTest; either way said once, and the session tells the
    // interface what the port does.
    void sessionChoosesThePort()
    {
        QVERIFY(!qgetenv("WAYLAND_DISPLAY").isEmpty());
        Log::LogCapture capture;
        const std::shared_ptr<Typing::TypingPort> port = Typing::platformTypingPort();
        QCOMPARE(Typing::platformTypingPort(), port);
        const QString denied = Typing::uinputUnusable();
        Desktop::Session wayland;
        wayland.kind = Desktop::SessionKind::Wayland;
        const Desktop::TypingRoute route = Desktop::typingRoute(wayland);
        QCOMPARE(route.uinputUnusable, denied);
        QCOMPARE(route.throughUinput, denied.isEmpty());
        if (denied.isEmpty()) {
            QVERIFY(dynamic_cast<UinputTypingPort*>(port.get()));
            QCOMPARE(capture.count(QStringLiteral("typed through a kernel virtual keyboard, into every program")), 1);
        } else {
            QVERIFY(dynamic_cast<Typing::X11TypingPort*>(port.get()));
            QCOMPARE(capture.count(QStringLiteral("No kernel virtual keyboard (") + denied), 1);
            QCOMPARE(capture.count(QStringLiteral("into programs running through XWayland only")), 1);
        }
        QCOMPARE(Desktop::DesktopSession(wayland, route).typingReachesEveryProgram(), denied.isEmpty());
    }

    void realDevice()
    {
        auto device = std::make_unique<UinputKeyboard>();
        if (const QString denied = device->create(); !denied.isEmpty())
            QSKIP(qPrintable(QStringLiteral("No kernel virtual keyboard can be made here (%1): it is typed through "
                                            "only where it can")
                                 .arg(denied)));
        QString node;
        QTRY_VERIFY_WITH_TIMEOUT(!(node = eventNode(device->systemName())).isEmpty() && QFile::exists(node), 5000);
        const int fd = ::open(QFile::encodeName(node).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            QSKIP(qPrintable(QStringLiteral("%1 cannot be read here (%2)").arg(node, QString::fromLocal8Bit(strerror(errno)))));
        const auto closeNode = qScopeGuard([fd] { ::close(fd); });
        // Only this test receives what the device types: no desktop, no console.
        QVERIFY2(::ioctl(fd, EVIOCGRAB, 1) == 0, strerror(errno));

        KeyEventText received;
        QVERIFY(received.open().isEmpty());
        TextTyper typer(std::make_shared<UinputTypingPort>(std::move(device)));
        const QString text = QString::fromUtf8("aB\n€ 1");
        const QVector<uint> codePoints = text.toUcs4();
        typer.typeText(std::u32string(codePoints.cbegin(), codePoints.cend()));
        QTRY_COMPARE_WITH_TIMEOUT(
            [&] {
                input_event event{};
                while (::read(fd, &event, sizeof(event)) == ssize_t(sizeof(event))) {
                    if (event.type == EV_KEY && event.value != 2) // not auto-repeat
                        received.key(event.code, event.value == 1);
                }
                return received.text();
            }(),
            text, 5000);
        QVERIFY(received.faults().isEmpty());
        QVERIFY(received.heldKeys().empty());
    }
};

QTEST_GUILESS_MAIN(tst_UinputTypingPort)
#include "tst_UinputTypingPort.moc"
