#include "platform/window/WindowActivation.h"

#include <QTest>
#include <QWindow>

class tst_WindowActivation : public QObject
{
    Q_OBJECT
private slots:
    void minimisedHiddenWindowComesBack()
    {
        QWindow window;
        window.resize(200, 100);
        window.setWindowStates(Qt::WindowMinimized);
        QVERIFY(!window.isVisible());

        Platform::showWindow(&window);
        QVERIFY(window.isVisible());
        QVERIFY(!(window.windowStates() & Qt::WindowMinimized));

        Platform::showWindow(nullptr); // nothing to show, nothing happens
    }
};

QTEST_MAIN(tst_WindowActivation)
#include "tst_WindowActivation.moc"
