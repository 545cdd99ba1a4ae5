#include "common/IInvalidatable.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Records its hook into a shared journal: its name, and "!" when the hook
// found the object still valid.
class Recorder : public IInvalidatable
{
public:
    Recorder(QString name, QStringList* journal) : m_name(std::move(name)), m_journal(journal) {}

    std::atomic<int> hookRuns{0};
    std::atomic<QThread*> hookThread{nullptr};

protected:
    void onInvalidation() override
    {
        ++hookRuns;
        hookThread = QThread::currentThread();
        if (m_journal)
            m_journal->append(isValid() ? m_name + QLatin1Char('!') : m_name);
    }

private:
    QString m_name;
    QStringList* m_journal;
};

} // namespace

class tst_IInvalidatable : public QObject
{
    Q_OBJECT

private slots:
    void invalidatesOnceAndHookSeesInvalid()
    {
        QStringList journal;
        Recorder a(QStringLiteral("A"), &journal);
        QSignalSpy spy(&a, &IInvalidatable::invalidated);
        QVERIFY(a.isValid());

        a.invalidate();
        a.invalidate();

        QVERIFY(!a.isValid());
        QCOMPARE(journal, QStringList{QStringLiteral("A")}); // no "!": already invalid inside the hook
        QCOMPARE(spy.count(), 1);
    }

    void propagatesDepthFirstInLinkOrder()
    {
        QStringList journal;
        Recorder a(QStringLiteral("A"), &journal), b(QStringLiteral("B"), &journal), c(QStringLiteral("C"), &journal),
            d(QStringLiteral("D"), &journal);
        a.propagateInvalidationTo(&b);
        b.propagateInvalidationTo(&c);
        a.propagateInvalidationTo(&d);
        QPointer<Recorder> guardC(&c);

        a.invalidate();

        QCOMPARE(journal, (QStringList{"A", "B", "C", "D"}));
        QVERIFY(guardC); // invalidation never deletes
    }

    void linkFromInvalidSourceInvalidatesAtOnce()
    {
        QStringList journal;
        Recorder source(QStringLiteral("S"), &journal), dependent(QStringLiteral("D"), &journal);
        source.invalidate();

        source.propagateInvalidationTo(&dependent);
        QVERIFY(!dependent.isValid()); // before the caller goes on

        source.propagateInvalidationTo(&dependent); // both invalid: nothing more happens
        QCOMPARE(journal, (QStringList{"S", "D"}));
    }

    void cycleEndsAndDoubleLinkActsOnce()
    {
        QStringList journal;
        Recorder a(QStringLiteral("A"), &journal), b(QStringLiteral("B"), &journal);
        a.propagateInvalidationTo(&b);
        a.propagateInvalidationTo(&b);
        b.propagateInvalidationTo(&a);
        QSignalSpy spyB(&b, &IInvalidatable::invalidated);

        b.invalidate();

        QCOMPARE(journal, (QStringList{"B", "A"}));
        QCOMPARE(spyB.count(), 1);
    }

    void deletedSourceTakesItsLinks()
    {
        Recorder dependent(QStringLiteral("D"), nullptr);
        {
            Recorder source(QStringLiteral("S"), nullptr);
            source.propagateInvalidationTo(&dependent);
        }
        QVERIFY(dependent.isValid());
    }

    void dependentOfAnotherThreadIsInvalidatedByItsOwnLoop()
    {
        QThread worker;
        worker.start();
        Recorder source(QStringLiteral("S"), nullptr);
        auto* dependent = new Recorder(QStringLiteral("D"), nullptr);
        dependent->moveToThread(&worker);
        source.propagateInvalidationTo(dependent);

        source.invalidate();

        QTRY_VERIFY(!dependent->isValid());
        QCOMPARE(dependent->hookThread.load(), &worker);
        QCOMPARE(dependent->hookRuns.load(), 1);
        connect(&worker, &QThread::finished, dependent, &QObject::deleteLater);
        worker.quit();
        QVERIFY(worker.wait(5000));
    }

    // Many threads invalidating one object together still run its hook once.
    void concurrentInvalidationRunsHookOnce()
    {
        constexpr int kRounds = 200;
        constexpr int kThreads = 8;
        for (int round = 0; round < kRounds; ++round) {
            Recorder target(QStringLiteral("T"), nullptr);
            std::atomic<int> emitted{0};
            connect(&target, &IInvalidatable::invalidated, &target, [&emitted] { ++emitted; }, Qt::DirectConnection);

            std::atomic<bool> go{false};
            std::vector<std::thread> threads;
            for (int t = 0; t < kThreads; ++t)
                threads.emplace_back([&] {
                    while (!go.load())
                        std::this_thread::yield();
                    target.invalidate();
                });
            go = true;
            for (auto& thread : threads)
                thread.join();

            QCOMPARE(target.hookRuns.load(), 1);
            QCOMPARE(emitted.load(), 1);
        }
    }
};

QTEST_GUILESS_MAIN(tst_IInvalidatable)
#include "tst_IInvalidatable.moc"
