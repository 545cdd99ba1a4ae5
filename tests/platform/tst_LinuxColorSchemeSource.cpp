#include "platform/theme/LinuxColorSchemeSource.h"

#include "dbus/PrivateDBus.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

using Platform::ColorScheme;
using Platform::LinuxColorSchemeSource;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(Platform::ColorScheme)

// The desktop portal's settings interface as a desktop publishes it.
class FakePortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    enum class Shape { Nested, Flat, NotANumber };

    std::atomic<uint> colorScheme{0};
    std::atomic<Shape> shape{Shape::Nested};
    std::atomic<int> delayMs{0};
    std::atomic<int> answered{0};

public slots:
    QDBusVariant Read(const QString& nameSpace, const QString& key)
    {
        if (delayMs > 0)
            QThread::msleep(delayMs);
        ++answered;
        if (nameSpace != QLatin1String("org.freedesktop.appearance") || key != QLatin1String("color-scheme"))
            return QDBusVariant(QVariant(QStringLiteral("unexpected key")));
        switch (shape.load()) {
        case Shape::Flat:
            return QDBusVariant(QVariant::fromValue(uint(colorScheme)));
        case Shape::NotANumber:
            return QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant(QStringLiteral("dark")))));
        case Shape::Nested:
            break;
        }
        // Read wraps the setting's variant in another one.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant::fromValue(uint(colorScheme)))));
    }
};

class tst_LinuxColorSchemeSource : public QObject
{
    Q_OBJECT

    std::unique_ptr<PrivateDBus> m_bus;
    QThread m_portalThread;
    FakePortal* m_portal = nullptr;
    std::unique_ptr<QTemporaryDir> m_config;

    void writeConfig(const QString& relativePath, const QByteArray& text)
    {
        const QString path = m_config->filePath(relativePath);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");

    // A generous time-out: a loaded test machine must not turn an answer into none.
    LinuxColorSchemeSource source(std::chrono::milliseconds timeout = 5s)
    {
        return LinuxColorSchemeSource(connection(QStringLiteral("client")), m_config->path(), timeout);
    }

    QDBusConnection connection(const QString& name) const
    {
        return QDBusConnection::connectToBus(m_bus->address(), name);
    }

private slots:
    void initTestCase()
    {
        m_bus = std::make_unique<PrivateDBus>();
        QVERIFY2(!m_bus->address().isEmpty(), qPrintable(m_bus->error()));
        m_portal = new FakePortal;
        m_portal->moveToThread(&m_portalThread);
        connect(&m_portalThread, &QThread::finished, m_portal, &QObject::deleteLater);
        m_portalThread.start();
        // The portal answers from a thread of its own: the source's call blocks the main thread.
        QDBusConnection server = connection(QStringLiteral("portal"));
        QVERIFY(server.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), m_portal,
                                      QDBusConnection::ExportAllSlots));
        QVERIFY(server.registerService(kPortalService));
    }

    void cleanupTestCase()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
        m_portalThread.quit();
        m_portalThread.wait();
        m_bus.reset();
    }

    void init()
    {
        m_config = std::make_unique<QTemporaryDir>();
        m_portal->colorScheme = 0;
        m_portal->shape = FakePortal::Shape::Nested;
        m_portal->delayMs = 0;
    }

    void settingsFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<ColorScheme>("expected");

        const QString gtk3 = QStringLiteral("gtk-3.0/settings.ini");
        const QString gtk4 = QStringLiteral("gtk-4.0/settings.ini");
        const QString kde = QStringLiteral("kdeglobals");
        QTest::newRow("nothing") << QString() << QByteArray() << ColorScheme::NoPreference;
        QTest::newRow("gtk3 prefers dark") << gtk3 << QByteArray("[Settings]\ngtk-application-prefer-dark-theme=1\n")
                                           << ColorScheme::Dark;
        QTest::newRow("gtk4 prefers dark, as true")
            << gtk4 << QByteArray("[Settings]\ngtk-application-prefer-dark-theme = true\n") << ColorScheme::Dark;
        QTest::newRow("gtk dark theme name") << gtk3 << QByteArray("[Settings]\ngtk-theme-name=Adwaita-dark\n")
                                             << ColorScheme::Dark;
        QTest::newRow("gtk dark theme variant") << gtk3 << QByteArray("[Settings]\ngtk-theme-name=Adwaita:dark\n")
                                                << ColorScheme::Dark;
        QTest::newRow("gtk light theme") << gtk3
                                         << QByteArray("[Settings]\ngtk-theme-name=Adwaita\n"
                                                       "gtk-application-prefer-dark-theme=0\n")
                                         << ColorScheme::Light;
        QTest::newRow("gtk key of another section") << gtk3 << QByteArray("[Other]\ngtk-theme-name=Adwaita-dark\n")
                                                    << ColorScheme::NoPreference;
        QTest::newRow("kde dark scheme") << kde << QByteArray("[General]\nColorScheme=BreezeDark\n")
                                         << ColorScheme::Dark;
        QTest::newRow("kde custom scheme, dark window")
            << kde << QByteArray("[Colors:Window]\nBackgroundNormal=35,38,41\n\n[General]\nColorScheme=Mine\n")
            << ColorScheme::Dark;
        QTest::newRow("kde custom scheme, light window")
            << kde << QByteArray("[General]\nColorScheme=Mine\n[Colors:Window]\nBackgroundNormal=239,240,241\n")
            << ColorScheme::Light;
        QTest::newRow("kde garbled colour") << kde << QByteArray("[Colors:Window]\nBackgroundNormal=dark,ish\n")
                                            << ColorScheme::NoPreference;
        QTest::newRow("binary garbage") << kde << QByteArray("\0\xff[\n=\n", 6) << ColorScheme::NoPreference;
    }

    void settingsFiles()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, text);
        QFETCH(ColorScheme, expected);

        if (!file.isEmpty())
            writeConfig(file, text);
        QCOMPARE(source().colorScheme(), expected);
    }

    void portalDecidesBeforeTheFiles_data()
    {
        QTest::addColumn<uint>("portalValue");
        QTest::addColumn<int>("shape");
        QTest::addColumn<ColorScheme>("expected");

        QTest::newRow("prefer dark") << 1u << int(FakePortal::Shape::Nested) << ColorScheme::Dark;
        QTest::newRow("prefer light") << 2u << int(FakePortal::Shape::Nested) << ColorScheme::Light;
        QTest::newRow("prefer dark, one variant") << 1u << int(FakePortal::Shape::Flat) << ColorScheme::Dark;
        // No preference, or an answer that is no number: the files decide.
        QTest::newRow("no preference") << 0u << int(FakePortal::Shape::Nested) << ColorScheme::Dark;
        QTest::newRow("unknown value") << 7u << int(FakePortal::Shape::Nested) << ColorScheme::Dark;
        QTest::newRow("not a number") << 2u << int(FakePortal::Shape::NotANumber) << ColorScheme::Dark;
    }

    void portalDecidesBeforeTheFiles()
    {
        QFETCH(uint, portalValue);
        QFETCH(int, shape);
        QFETCH(ColorScheme, expected);

        writeConfig(QStringLiteral("gtk-3.0/settings.ini"), "[Settings]\ngtk-theme-name=Adwaita-dark\n");
        m_portal->colorScheme = portalValue;
        m_portal->shape = static_cast<FakePortal::Shape>(shape);
        QCOMPARE(source().colorScheme(), expected);
    }

    void portalThatHangsDoesNotHoldTheCaller()
    {
        m_portal->colorScheme = 2;
        m_portal->delayMs = 3000;
        const int answeredBefore = m_portal->answered;
        writeConfig(QStringLiteral("kdeglobals"), "[General]\nColorScheme=BreezeDark\n");
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(source(100ms).colorScheme(), ColorScheme::Dark);
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        // The late answer must not meet the next test.
        QTRY_COMPARE_WITH_TIMEOUT(m_portal->answered.load(), answeredBefore + 1, 10000);
    }

    void withoutPortalOrBus()
    {
        writeConfig(QStringLiteral("gtk-4.0/settings.ini"), "[Settings]\ngtk-application-prefer-dark-theme=1\n");
        QDBusConnection server = connection(QStringLiteral("portal"));
        QVERIFY(server.unregisterService(kPortalService));
        m_portal->colorScheme = 2;
        QCOMPARE(source().colorScheme(), ColorScheme::Dark);
        QVERIFY(server.registerService(kPortalService));

        QCOMPARE(LinuxColorSchemeSource(std::nullopt, m_config->path()).colorScheme(), ColorScheme::Dark);
        QCOMPARE(LinuxColorSchemeSource(std::nullopt, m_config->filePath(QStringLiteral("absent"))).colorScheme(),
                 ColorScheme::NoPreference);
    }
};

QTEST_GUILESS_MAIN(tst_LinuxColorSchemeSource)
#include "tst_LinuxColorSchemeSource.moc"
