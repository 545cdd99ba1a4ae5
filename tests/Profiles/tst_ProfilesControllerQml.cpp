#include "Profiles/ProfilesController.h"

#include "ProfilesFixture.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

// The interface reaches the controller as a root-context object; these are the
// calls its profile menu and dialog make.
class tst_ProfilesControllerQml : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProfilesFixture> f;

private slots:
    void init() { f = std::make_unique<ProfilesFixture>(); }
    void cleanup() { f.reset(); }

    void theInterfaceEditsProfilesThroughTheModel()
    {
        QQmlEngine engine;
        QList<QQmlError> warnings;
        connect(&engine, &QQmlEngine::warnings, [&warnings](const QList<QQmlError>& list) { warnings += list; });
        engine.rootContext()->setContextProperty(QString::fromLatin1(ProfilesController::kContextName),
                                                 &f->profiles());

        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml 2.15
            QtObject {
                property int rows: ProfilesModel.rowCount()
                property int selected: ProfilesModel.selectedProfile
                function run() {
                    var info = ProfilesModel.createProfileInfo(true)
                    info.title = "Work"
                    info.appList = ["/usr/bin/editor"]
                    info.appEnabled = false
                    ProfilesModel.createProfile(info)

                    var made = ProfilesModel.createProfileInfo()
                    ProfilesModel.duplicateProfile(1, made)
                    ProfilesModel.moveProfile(2, 0)
                    ProfilesModel.selectedProfile = 1
                    ProfilesModel.switchingEnabled = false
                    return made.title + "|" + (made.picture.indexOf("data:image/webp;base64,") === 0)
                }
            })",
                          QUrl("qrc:/ProfilesModelTest.qml"));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));

        QVariant result;
        QVERIFY(QMetaObject::invokeMethod(object.get(), "run", Q_RETURN_ARG(QVariant, result)));
        QCOMPARE(result.toString(), QStringLiteral("Profile|true"));
        QCOMPARE(f->titles(), (QStringList{"Profile", "Profile", "Work"}));
        const ProfileInfo work = f->profiles().state().profilesList.at(2).info;
        QVERIFY(work == (ProfileInfo{"Work", QString(), {"/usr/bin/editor"}, false}));
        QCOMPARE(object->property("selected").toInt(), 1);
        QCOMPARE(f->profiles().switchingEnabled(), false);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.value(0).toString()));
    }
};

QTEST_MAIN(tst_ProfilesControllerQml)
#include "tst_ProfilesControllerQml.moc"
