#include "kits/log/Log.h"
#include "kits/log/LogPipeline.h"

#include <QFile>
#include <QObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

LOG_MODULE("LogTest");

class Holder : public QObject
{
    Q_OBJECT
public:
    enum class Color { Red = 1, Green = 7 };
    Q_ENUM(Color)
};

namespace {
int g_formatted = 0;
struct Expensive
{
};
Log::Record& operator<<(Log::Record& record, const Expensive&)
{
    ++g_formatted;
    return record << "expensive";
}
} // namespace

class tst_Log : public QObject
{
    Q_OBJECT

private slots:
    void streamingRules()
    {
        Log::LogCapture capture;
        LOG_INFO << "text " << QStringLiteral("quoted") << " " << Log::raw(QStringLiteral("raw")) << " " << 42 << " "
                 << -7 << " " << 3000000000u << " " << true;
        LOG_INFO << Holder::Color::Green << " " << static_cast<Holder::Color>(3);
        LOG_INFO << "empty: " << QString();
        const QStringList messages = capture.messages();
        QCOMPARE(messages.size(), 3);
        QCOMPARE(messages[0], QStringLiteral("text \"quoted\" raw 42 -7 3000000000 true"));
        QCOMPARE(messages[1], QStringLiteral("Color(7, Green) Color(3, out-of-range)"));
        QCOMPARE(messages[2], QStringLiteral("empty: \"\""));
    }

    void attentionPrefixFromWarningOn_data()
    {
        QTest::addColumn<int>("severity");
        QTest::addColumn<bool>("prefixed");
        QTest::newRow("verbose") << 0 << false;
        QTest::newRow("info") << 2 << false;
        QTest::newRow("warning") << 3 << true;
        QTest::newRow("error") << 4 << true;
        QTest::newRow("critical") << 5 << true;
    }
    void attentionPrefixFromWarningOn()
    {
        QFETCH(int, severity);
        QFETCH(bool, prefixed);
        Log::LogCapture capture;
        ZEL_LOG_AT(zelModuleLogger, static_cast<Log::Severity>(severity)) << "message";
        QCOMPARE(capture.messages().value(0), prefixed ? QStringLiteral("  !!!  message") : QStringLiteral("message"));
    }

    void thresholdDropsBeforeFormatting()
    {
        Log::LogCapture capture(Log::Severity::Info);
        g_formatted = 0;
        LOG_DEBUG << Expensive{};
        LOG_VERBOSE << Expensive{};
        QCOMPARE(g_formatted, 0);
        QVERIFY(capture.messages().isEmpty());
        LOG_INFO << Expensive{};
        QCOMPARE(g_formatted, 1);
    }

    void thresholdFromVerbosity()
    {
        QCOMPARE(Log::thresholdForVerbosity(0), Log::Severity::Info);
        QCOMPARE(Log::thresholdForVerbosity(1), Log::Severity::Debug);
        QCOMPARE(Log::thresholdForVerbosity(2), Log::Severity::Verbose);
        QCOMPARE(Log::thresholdForVerbosity(3), Log::Severity::Verbose);
    }

    void lineFormat()
    {
        Log::Entry entry;
        entry.severity = Log::Severity::Warning;
        entry.module = QStringLiteral("DeviceId");
        entry.function = QStringLiteral("getEndpoint");
        entry.line = 12;
        entry.elapsedNs = 3'045'000'000;
        entry.thread = 1;
        entry.message = QStringLiteral("  !!!  gone");
        QCOMPARE(Log::formatLine(entry),
                 QStringLiteral("[    3.045] T#1  [Warn    ] [DeviceId             ] [::getEndpoint:12]  "
                                "  !!!  gone"));
        entry.module.clear();
        QCOMPARE(Log::formatLine(entry),
                 QStringLiteral("[    3.045] T#1  [Warn    ] [::getEndpoint:12]    !!!  gone"));
    }

    void recordCarriesModuleFunctionAndThread()
    {
        Log::LogCapture capture;
        LOG_INFO << "main";
        QThread* worker = QThread::create([] { LOG_INFO << "worker"; });
        worker->start();
        worker->wait();
        delete worker;
        const auto entries = capture.entries();
        QCOMPARE(int(entries.size()), 2);
        QCOMPARE(entries[0].module, QStringLiteral("LogTest"));
        QCOMPARE(entries[0].function, QStringLiteral("recordCarriesModuleFunctionAndThread"));
        QCOMPARE(entries[0].file, QStringLiteral("tst_Log.cpp"));
        QVERIFY(entries[1].thread != entries[0].thread);
    }

    void qtMessagesAreRouted()
    {
        Log::LogCapture capture;
        Log::installQtMessageHandler();
        qWarning("from qt %d", 5);
        qCritical("bad");
        Log::uninstallQtMessageHandler();
        QVERIFY(capture.contains(Log::Severity::Warning, QStringLiteral("  !!!  from qt 5")));
        QVERIFY(capture.contains(Log::Severity::Error, QStringLiteral("bad")));
        QCOMPARE(capture.entries().front().module, QStringLiteral("default"));
    }

    void fileSinkAppendsLineFeeds()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("log.txt"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old\n");
        }
        auto sink = std::make_shared<Log::FileSink>(path);
        QVERIFY(sink->isOpen());
        Log::setSinks({sink});
        LOG_INFO << "one";
        LOG_ERROR << "two";
        Log::resetToDefaults();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        QVERIFY(content.startsWith("old\n"));
        QVERIFY(!content.contains('\r'));
        const QList<QByteArray> lines = content.split('\n');
        QCOMPARE(lines.size(), 4); // old, one, two, and the empty tail
        QVERIFY(lines[1].endsWith("]  one"));
        QVERIFY(lines[2].endsWith("]    !!!  two"));
    }

    void fileSinkToMissingFolderStaysClosed()
    {
        Log::FileSink sink(QStringLiteral("/nonexistent-folder/x/log.txt"));
        QVERIFY(!sink.isOpen());
        QVERIFY(!sink.errorString().isEmpty());
        sink.write(Log::Entry{}, QStringLiteral("ignored"));
    }

    // Records made at the same time on several threads reach the sinks one
    // after the other, so no line is ever cut by another.
    void threadsNeverInterleaveWithinALine()
    {
        class OverlapSink final : public Log::Sink
        {
        public:
            void write(const Log::Entry&, const QString&) override
            {
                if (inside.fetch_add(1) != 0)
                    overlapped = true;
                QThread::yieldCurrentThread();
                inside.fetch_sub(1);
            }
            std::atomic<int> inside{0};
            std::atomic<bool> overlapped{false};
        };

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("threads.log"));
        auto overlap = std::make_shared<OverlapSink>();
        auto file = std::make_shared<Log::FileSink>(path);
        Log::setSinks({overlap, file});

        constexpr int kThreads = 8;
        constexpr int kRecords = 300;
        std::vector<std::unique_ptr<QThread>> threads;
        for (int t = 0; t < kThreads; ++t) {
            const char mark = char('a' + t);
            threads.emplace_back(QThread::create([mark] {
                const QByteArray body(400, mark);
                for (int i = 0; i < kRecords; ++i)
                    LOG_INFO << "<" << body << ">";
            }));
        }
        for (auto& thread : threads)
            thread->start();
        for (auto& thread : threads)
            QVERIFY(thread->wait(30000));
        Log::resetToDefaults();

        QVERIFY(!overlap->overlapped);
        QFile log(path);
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = log.readAll().split('\n');
        QCOMPARE(lines.size(), kThreads * kRecords + 1);
        const QRegularExpression whole(QStringLiteral("^\\[ *\\d+\\.\\d{3}\\] T#\\d+ +\\[Info    \\] "
                                                      "\\[LogTest +\\] \\[::operator\\(\\):\\d+\\]  <([a-h])\\1{399}>$"));
        for (int i = 0; i + 1 < lines.size(); ++i)
            QVERIFY2(whole.match(QString::fromLatin1(lines[i])).hasMatch(), lines[i].left(120).constData());
    }
};

QTEST_GUILESS_MAIN(tst_Log)
#include "tst_Log.moc"
