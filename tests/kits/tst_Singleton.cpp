#include "kits/singleton/Singleton.h"

#include <QObject>
#include <QTest>

namespace {
class Service : public QObject, public SingletonGlobal<Service>
{
};
class Other : public QObject, public Singleton<Other>
{
};
} // namespace

class tst_Singleton : public QObject
{
    Q_OBJECT
private slots:
    void publishedWhileAlive()
    {
        QVERIFY(!Service::instance());
        {
            Service service;
            QCOMPARE(Service::instance(), &service);
            QVERIFY(!Other::instance());
        }
        QVERIFY(!Service::instance());
        Service again; // a service can be built anew after the previous one is gone
        QCOMPARE(Service::instance(), &again);
    }

    void lastConstructedWinsAndAnyDestructionClears()
    {
        auto* first = new Other;
        auto* second = new Other;
        QCOMPARE(Other::instance(), second);
        delete first;
        QVERIFY(!Other::instance());
        delete second;
    }
};

QTEST_GUILESS_MAIN(tst_Singleton)
#include "tst_Singleton.moc"
