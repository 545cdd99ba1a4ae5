#include "L04-protocol/Evision/TableRig.h"
#include "L06-device-features/FeatureLibrary/TransportRules.h"

#include <QTest>

#include <typeinfo>

namespace {
struct Queue
{
    int id = 0;
};
struct Actions
{
};
struct DerivedQueue : Queue
{
};

template <typename T>
std::any hold(int id = 0)
{
    auto object = std::make_shared<T>();
    if constexpr (std::is_base_of_v<Queue, T>)
        object->id = id;
    return object;
}
} // namespace

Q_DECLARE_METATYPE(QList<std::any>)

class tst_TransportRules : public QObject
{
    Q_OBJECT
private slots:
    void atElement0TakesOnlyTheFirstElement()
    {
        const QList<std::any> queueFirst{hold<Queue>(1), hold<Actions>(), hold<Queue>(2)};
        QCOMPARE(TransportRules::atElement0<Queue>(queueFirst)->id, 1);

        // A list whose first transport is of another kind rejects the feature,
        // even though the object it wants comes later.
        const QList<std::any> actionsFirst{hold<Actions>(), hold<Queue>(2)};
        QVERIFY_EXCEPTION_THROWN(TransportRules::atElement0<Queue>(actionsFirst), std::bad_any_cast);
        QVERIFY(TransportRules::required<Actions>(actionsFirst));
    }

    void atElement0_rejects_data()
    {
        QTest::addColumn<QList<std::any>>("transports");
        QTest::newRow("empty list") << QList<std::any>{};
        QTest::newRow("element holding nothing") << QList<std::any>{std::any(), hold<Queue>()};
        QTest::newRow("null pointer") << QList<std::any>{std::shared_ptr<Queue>()};
        QTest::newRow("derived class") << QList<std::any>{hold<DerivedQueue>()};
        QTest::newRow("raw pointer") << QList<std::any>{static_cast<Queue*>(nullptr)};
    }

    void atElement0_rejects()
    {
        QFETCH(QList<std::any>, transports);
        QVERIFY_EXCEPTION_THROWN(TransportRules::atElement0<Queue>(transports), std::bad_any_cast);
    }

    void requiredTakesTheFirstOfTheExactType()
    {
        const QList<std::any> transports{std::any(), hold<DerivedQueue>(7), std::shared_ptr<Queue>(), hold<Queue>(3),
                                         hold<Queue>(4)};
        QCOMPARE(TransportRules::required<Queue>(transports)->id, 3);
        QCOMPARE(TransportRules::requiredOrBadCast<Queue>(transports)->id, 3);
        QCOMPARE(TransportRules::required<DerivedQueue>(transports)->id, 7);
    }

    void missingRequiredObject()
    {
        const QList<std::any> transports{hold<DerivedQueue>(), std::any(), std::shared_ptr<Queue>()};
        QVERIFY(!TransportRules::first<Queue>(transports));
        QVERIFY_EXCEPTION_THROWN(TransportRules::required<Queue>(transports), std::bad_optional_access);
        QVERIFY_EXCEPTION_THROWN(TransportRules::requiredOrBadCast<Queue>(transports), std::bad_any_cast);
        QVERIFY_EXCEPTION_THROWN(TransportRules::required<Queue>({}), std::bad_optional_access);
    }

    void everyKeepsListOrder()
    {
        const QList<std::any> transports{hold<Queue>(1), hold<Actions>(), hold<DerivedQueue>(9), hold<Queue>(2)};
        const auto queues = TransportRules::every<Queue>(transports);
        QCOMPARE(queues.size(), 2);
        QCOMPARE(queues[0]->id, 1);
        QCOMPARE(queues[1]->id, 2);
        QVERIFY(TransportRules::every<Queue>({}).isEmpty());
    }

    void syncMemoryWinsWhateverItsPlace()
    {
        TableRig async;
        SyncTableRig sync;
        const std::shared_ptr<Evision::IMemory> syncMemory = sync.memory;
        for (const QList<std::any>& transports : {QList<std::any>{async.memory, sync.memory},
                                                  QList<std::any>{sync.memory, async.memory},
                                                  QList<std::any>{hold<Queue>(), sync.memory}}) {
            QCOMPARE(TransportRules::syncMemoryOrElement0(transports), syncMemory);
        }
    }

    void asyncMemoryOnlyAtElement0()
    {
        TableRig async;
        SyncTableRig sync;
        const std::shared_ptr<Evision::IMemory> asyncMemory = async.memory;
        QCOMPARE(TransportRules::syncMemoryOrElement0({async.memory, hold<Queue>()}), asyncMemory);
        QVERIFY_EXCEPTION_THROWN(TransportRules::syncMemoryOrElement0({hold<Queue>(), async.memory}),
                                 std::bad_any_cast);
        QVERIFY_EXCEPTION_THROWN(TransportRules::syncMemoryOrElement0({}), std::bad_any_cast);

        // "Memory at element 0" takes no synchronous memory in its place, and
        // "required Memory" finds none in a list that has only the synchronous one.
        QVERIFY_EXCEPTION_THROWN(TransportRules::atElement0<Evision::Memory>({sync.memory, async.memory}),
                                 std::bad_any_cast);
        QCOMPARE(TransportRules::atElement0<Evision::Memory>({async.memory, sync.memory}), async.memory);
        QVERIFY_EXCEPTION_THROWN(TransportRules::required<Evision::Memory>({sync.memory}), std::bad_optional_access);
    }
};

QTEST_GUILESS_MAIN(tst_TransportRules)
#include "tst_TransportRules.moc"
