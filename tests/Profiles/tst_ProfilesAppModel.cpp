// The list of programs linked to the profile being edited.

#include "Profiles/ProfilesAppModel.h"
#include "kits/log/LogPipeline.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class tst_ProfilesAppModel : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString file(const QString& name, bool executable)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("x");
        file.close();
        QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (executable)
            permissions |= QFileDevice::ExeOwner;
        file.setPermissions(permissions);
        return path;
    }

private slots:
    void appendTakesExecutablesOnly()
    {
        ProfilesAppModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy changed(&model, &ProfilesAppModel::appListChanged);
        const QString tool = file("tool.sh", true);

        model.append(QUrl::fromLocalFile(file("notes.txt", false)));
        model.append(QUrl::fromLocalFile(m_dir.path())); // a folder
        model.append(QUrl::fromLocalFile(m_dir.filePath("missing")));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(model.isLinkableApplication(QUrl::fromLocalFile(file("plain", false))), false);
        QCOMPARE(model.isLinkableApplication(QUrl::fromLocalFile(tool)), true);
        QVERIFY(model.linkNameFilter().endsWith(" (*)"));

        model.append(QUrl::fromLocalFile(tool));
        model.append(QUrl::fromLocalFile(tool)); // the dialog refuses duplicates, not the model
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.last().first().toStringList(), QStringList({tool, tool}));

        model.remove(5);
        QCOMPARE(changed.count(), 3);
        model.remove(0);
        QCOMPARE(model.appList(), QStringList({tool}));
    }

    void setAppListResetsSilently()
    {
        ProfilesAppModel model;
        QSignalSpy changed(&model, &ProfilesAppModel::appListChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.setAppList({"/a/b", "/c/d"});
        QCOMPARE(changed.count(), 0);
        QCOMPARE(reset.count(), 1);
        QVERIFY(model.compareLists({"/a/b", "/c/d"}));
        QVERIFY(!model.compareLists({"/c/d", "/a/b"}));
        QVERIFY(!model.compareLists({"/a/b"}));
    }

    void roles()
    {
        ProfilesAppModel model;
        const QString game = file("my.game.run", true);
        model.setAppList({game});
        const QModelIndex row = model.index(0);
        QCOMPARE(model.roleNames().value(ProfilesAppModel::NameRole), QByteArray("name"));
        QCOMPARE(model.data(row, ProfilesAppModel::NameRole).toString(), QString("MY"));
        QCOMPARE(model.data(row, ProfilesAppModel::PathRole).toString(), game);
        QVERIFY(model.data(row, ProfilesAppModel::IconRole).toString().startsWith("data:image/webp;base64,"));
        QCOMPARE(model.data(row, ProfilesAppModel::ExistsRole).toBool(), true);
        QFile::remove(game);
        QCOMPARE(model.data(row, ProfilesAppModel::ExistsRole).toBool(), false);

        Log::LogCapture capture;
        QVERIFY(!model.data(row, Qt::DisplayRole).isValid());
        QVERIFY(capture.contains(Log::Severity::Critical, "Should not get here! (Missing switch-case?)"));
    }

    void appNameIfLinked()
    {
        ProfilesAppModel model;
        model.setAppList({"/opt/Foo/foo.bin"});
        QCOMPARE(model.getAppNameIfExists(QUrl::fromLocalFile("/opt/Foo/foo.bin")), QString("FOO"));
        QCOMPARE(model.getAppNameIfExists(QUrl::fromLocalFile("/opt/foo/foo.bin")), QString());
    }
};

QTEST_MAIN(tst_ProfilesAppModel)
#include "tst_ProfilesAppModel.moc"
