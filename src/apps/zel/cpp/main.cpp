#include "kits/log/Log.h"
#include "kits/log/LogPipeline.h"
#include "QmlResources.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QUrl>

LOG_MODULE("Main");

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Log::installQtMessageHandler();
    QApplication::setApplicationName(QStringLiteral("ZEL"));
    QApplication::setOrganizationName(QStringLiteral("Vorlan"));
    QApplication::setApplicationVersion(QStringLiteral(ZEL_VERSION_STRING));

    initZelQmlResources();
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    const QUrl mainUrl(QStringLiteral("qrc:/Screens/main.qml"));
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreated, &app,
        [mainUrl](QObject* object, const QUrl& url) {
            if (!object && url == mainUrl)
                QCoreApplication::exit(-1);
        },
        Qt::QueuedConnection);
    LOG_INFO << "Load QML...";
    engine.load(mainUrl);
    LOG_INFO << "Start event loop";
    const int code = QApplication::exec();
    LOG_INFO << "Exit";
    Log::uninstallQtMessageHandler();
    return code;
}
