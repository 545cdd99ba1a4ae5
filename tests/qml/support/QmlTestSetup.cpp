#include "QmlTestSetup.h"

#include "QmlResources.h"
#include "QmlTestTypes.h"

#include <QQmlEngine>
#include <QQmlError>
#include <QtTest/qtestcase.h>

#include <cstdio>
#include <dlfcn.h>
#include <link.h>
#include <vector>

namespace {

std::vector<QmlTestSetup::EngineHook>& hooks()
{
    static std::vector<QmlTestSetup::EngineHook> list;
    return list;
}

int g_warnings = 0;

void failOnWarnings(const QList<QQmlError>& warnings)
{
    for (const QQmlError& warning : warnings) {
        ++g_warnings;
        const QByteArray text = "QML warning: " + warning.toString().toUtf8();
        std::fprintf(stderr, "%s\n", text.constData());
        // Inside a test function the warning fails that function; outside one
        // (while a file loads) the run fails at its end.
        if (QTest::currentTestFunction())
            QTest::qFail(text.constData(), warning.url().toString().toUtf8().constData(), warning.line());
    }
}

int keepLoaded(struct dl_phdr_info* info, size_t, void*)
{
    if (info->dlpi_name && info->dlpi_name[0] != '\0')
        dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

} // namespace

void QmlTestSetup::addEngineHook(EngineHook hook)
{
    hooks().push_back(std::move(hook));
}

int QmlTestSetup::warningCount()
{
    return g_warnings;
}

void QmlTestSetup::qmlEngineAvailable(QQmlEngine* engine)
{
    initZelQmlResources();
    registerQmlTestTypes();
    engine->addImportPath(QStringLiteral("qrc:/"));
    connect(engine, &QQmlEngine::warnings, engine, &failOnWarnings);
    for (const EngineHook& hook : hooks())
        hook(engine);
}

void QmlTestSetup::keepLibrariesLoaded()
{
    dl_iterate_phdr(&keepLoaded, nullptr);
}

void QmlTestSetup::cleanupTestCase()
{
    keepLibrariesLoaded();
}

QmlTestEngineHook::QmlTestEngineHook(QmlTestSetup::EngineHook hook)
{
    QmlTestSetup::addEngineHook(std::move(hook));
}
