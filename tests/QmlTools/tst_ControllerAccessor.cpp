#include "QmlTools/ControllerAccessor.h"
#include "QmlTools/QmlToolsTypes.h"

#include "features/FakeDevice.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

class tst_ControllerAccessor : public QObject
{
    Q_OBJECT
private slots:
    void pinsTheControllerWhileBound()
    {
        ControllerAccessor accessor;
        QSignalSpy changed(&accessor, &ControllerAccessor::controllerChanged);
        QSignalSpy rawChanged(&accessor, &ControllerAccessor::controllerRawChanged);

        auto device = std::make_unique<FakeDevice>();
        DeviceController* raw = device->controller().get();
        const DeviceControllerWPtr weak = device->controller();
        accessor.setController(weak);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(rawChanged.count(), 1);
        QCOMPARE(rawChanged.at(0).at(0).value<DeviceController*>(), raw);
        QCOMPARE(accessor.controllerRaw(), raw);
        QCOMPARE(accessor.controller().lock().get(), raw);

        // The same controller again: nothing at all.
        accessor.setController(weak);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(rawChanged.count(), 1);

        // The list lets go; the accessor still holds it.
        device.reset();
        QVERIFY(!weak.expired());

        accessor.setController(DeviceControllerWPtr());
        QVERIFY(weak.expired());
        QCOMPARE(changed.count(), 2);
        QCOMPARE(rawChanged.count(), 2);
        QVERIFY(!accessor.controllerRaw());
    }

    void expiredReferenceIsNoController()
    {
        ControllerAccessor accessor;
        QSignalSpy changed(&accessor, &ControllerAccessor::controllerChanged);
        QSignalSpy rawChanged(&accessor, &ControllerAccessor::controllerRawChanged);
        DeviceControllerWPtr expired;
        {
            FakeDevice gone;
            expired = gone.controller();
        }
        accessor.setController(expired);
        QVERIFY(accessor.controller().expired());
        QVERIFY(!accessor.controllerRaw());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(rawChanged.count(), 0);
    }

    void destroyedAccessorReleasesTheController()
    {
        DeviceControllerWPtr weak;
        {
            ControllerAccessor accessor;
            FakeDevice device;
            weak = device.controller();
            accessor.setController(weak);
            device.release();
            QVERIFY(!weak.expired());
        }
        QVERIFY(weak.expired());
    }

    // QML hands a weak reference it got from C++ back to the accessor and reads
    // the controller's properties through the raw pointer.
    void boundFromQml()
    {
        registerQmlToolsTypes();
        DeviceController::registerQmlType();
        FakeDevice device(0x0123, true);
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("testDevice"),
                                                 QVariant::fromValue(DeviceControllerWPtr(device.controller())));
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.15\nimport QmlTools 1.0\n"
                          "ControllerAccessor {\n"
                          "  controller: testDevice\n"
                          "  property bool inoperable: controllerRaw ? controllerRaw.isInoperable : false\n"
                          "  property int version: controllerRaw ? controllerRaw.fwVersion : 0\n"
                          "}",
                          QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("inoperable").toBool(), true);
        QCOMPARE(object->property("version").toInt(), 0x0123);
    }
};

QTEST_GUILESS_MAIN(tst_ControllerAccessor)
#include "tst_ControllerAccessor.moc"
