// What the window's QML needs on a test engine beyond the interface's own
// modules: the UtilsQt module, the translator's enum, the profile services the
// profiles menu uses, and a switch for the environment the window reads.
#include "ProfilesServices.h"
#include "QmlTestSetup.h"

#include "Translations/ZelTranslator.h"
#include "kits/qmlutils/UtilsQtQml.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace {

class TestEnvironment : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void setVariable(const QString& name, const QString& value)
    {
        qputenv(name.toLocal8Bit().constData(), value.toLocal8Bit());
    }
    Q_INVOKABLE void unsetVariable(const QString& name) { qunsetenv(name.toLocal8Bit().constData()); }
};

const QmlTestEngineHook hook([](QQmlEngine* engine) {
    ProfilesServices::attachTo(engine);
    static const bool registered = [] {
        registerUtilsQtQmlModule();
        ZelTranslator::registerQmlType();
        qmlRegisterSingletonType<TestEnvironment>("ZelTestFakes", 1, 0, "TestEnvironment",
                                                  [](QQmlEngine*, QJSEngine*) -> QObject* {
                                                      return new TestEnvironment;
                                                  });
        return true;
    }();
    Q_UNUSED(registered);
});

} // namespace

#include "ScreensTestSetup.moc"
