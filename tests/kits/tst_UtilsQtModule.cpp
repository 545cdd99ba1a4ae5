// The "UtilsQt" QML module: the list-item proxy, the multi-binding and the
// QmlUtils file test, in a real QML engine.
#include "kits/qmlutils/ListModelItemProxy.h"
#include "kits/qmlutils/QmlUtils.h"
#include "kits/qmlutils/UtilsQtQml.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include <sched.h>

namespace {

enum Role { TitleRole = Qt::UserRole, TagsRole };

// Keeps titles trimmed and refuses empty ones, as a real model may.
class TitlesModel : public QStandardItemModel
{
public:
    explicit TitlesModel(const QStringList& titles)
    {
        setItemRoleNames({{TitleRole, "title"}, {TagsRole, "tags"}});
        for (const QString& title : titles) {
            auto* item = new QStandardItem;
            item->setData(title, TitleRole);
            item->setData(QStringList{title.toLower()}, TagsRole);
            appendRow(item);
        }
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role == TitleRole) {
            const QString title = value.toString().trimmed();
            return !title.isEmpty() && QStandardItemModel::setData(index, title, role);
        }
        return QStandardItemModel::setData(index, value, role);
    }
    QString titleAt(int row) const { return data(index(row, 0), TitleRole).toString(); }
};

} // namespace

class tst_UtilsQtModule : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QObject> create(const QByteArray& body)
    {
        QQmlComponent component(&m_engine);
        component.setData("import QtQml 2.15\nimport UtilsQt 1.0\n" + body, QUrl("qrc:/test.qml"));
        std::unique_ptr<QObject> object(component.create());
        if (!object)
            qWarning() << component.errors();
        return object;
    }

    QQmlEngine m_engine;

private slots:
    void initTestCase() { registerUtilsQtQmlModule(); }

    void proxyReadsWritesAndFollowsTheModel()
    {
        TitlesModel model({"Work", "Games"});
        ListModelItemProxy proxy;
        proxy.setModel(&model);
        QVERIFY(!proxy.valid());
        QVERIFY(!proxy.value("title").isValid());

        proxy.setIndex(1);
        QVERIFY(proxy.valid());
        QCOMPARE(proxy.value("title").toString(), "Games");

        model.setData(model.index(1, 0), "Play", TitleRole);
        QCOMPARE(proxy.value("title").toString(), "Play");

        // A write from QML goes through setData and keeps what the model kept.
        m_engine.rootContext()->setContextProperty("proxy", &proxy);
        auto writer = create("QtObject { Component.onCompleted: proxy.title = '  Fun  ' }");
        QVERIFY(writer);
        QCOMPARE(model.titleAt(1), "Fun");
        QCOMPARE(proxy.value("title").toString(), "Fun");
        auto refused = create("QtObject { Component.onCompleted: proxy.title = '   ' }");
        QCOMPARE(model.titleAt(1), "Fun");
        QCOMPARE(proxy.value("title").toString(), "Fun");
        m_engine.rootContext()->setContextProperty("proxy", nullptr);
    }

    void proxyIndexTracking_data()
    {
        QTest::addColumn<bool>("keepIndexTrack");
        QTest::addColumn<int>("indexAfterMove");
        QTest::addColumn<QString>("titleAfterMove");
        QTest::addColumn<int>("indexAfterRemove");
        QTest::newRow("tracks its row") << true << 2 << "B" << -1;
        QTest::newRow("stays at its index") << false << 1 << "C" << 1;
    }
    void proxyIndexTracking()
    {
        QFETCH(bool, keepIndexTrack);
        QFETCH(int, indexAfterMove);
        QFETCH(QString, titleAfterMove);
        QFETCH(int, indexAfterRemove);

        // QStringListModel moves rows with the proper notifications.
        QStringListModel model({"A", "B", "C"});
        ListModelItemProxy proxy;
        proxy.setKeepIndexTrack(keepIndexTrack);
        proxy.setModel(&model);
        proxy.setIndex(1);
        // B goes to the end: A C B.
        model.moveRow({}, 1, {}, 3);
        QCOMPARE(proxy.index(), indexAfterMove);
        QCOMPARE(proxy.value("display").toString(), titleAfterMove);

        model.removeRow(2);
        QCOMPARE(proxy.index(), indexAfterRemove);
        QCOMPARE(proxy.valid(), indexAfterRemove >= 0);
    }

    void multibindingKeepsPropertiesEqual()
    {
        TitlesModel model({"Work"});
        ListModelItemProxy proxy;
        proxy.setModel(&model);
        proxy.setIndex(0);
        m_engine.rootContext()->setContextProperty("proxy", &proxy);
        auto object = create("QtObject {\n"
                             "  id: root\n"
                             "  property string title: 'unset'\n"
                             "  property var tags: []\n"
                             "  property string other: ''\n"
                             "  property Multibinding titles: Multibinding {\n"
                             "    MultibindingItem { object: proxy; property: 'title' }\n"
                             "    MultibindingItem { object: root; property: 'title' }\n"
                             "    MultibindingItem { object: root; property: 'other' }\n"
                             "  }\n"
                             "  property Multibinding tagLists: Multibinding {\n"
                             "    MultibindingItem { object: proxy; property: 'tags' }\n"
                             "    MultibindingItem { object: root; property: 'tags' }\n"
                             "  }\n"
                             "}");
        QVERIFY(object);
        // The first item gives its value at completion.
        QCOMPARE(object->property("title").toString(), "Work");
        QCOMPARE(object->property("other").toString(), "Work");
        QCOMPARE(object->property("tags").toStringList(), QStringList{"work"});

        // Model to items.
        model.setData(model.index(0, 0), "Home", TitleRole);
        QCOMPARE(object->property("title").toString(), "Home");

        // Item to model; the model's trimmed value comes back to every item.
        object->setProperty("title", "  Office ");
        QCOMPARE(model.titleAt(0), "Office");
        QCOMPARE(object->property("title").toString(), "Office");
        QCOMPARE(object->property("other").toString(), "Office");

        // A value the model refuses is undone everywhere.
        object->setProperty("other", " ");
        QCOMPARE(model.titleAt(0), "Office");
        QCOMPARE(object->property("title").toString(), "Office");
        QCOMPARE(object->property("other").toString(), "Office");

        // A list written from QML reaches the model as a list.
        object->setProperty("tags", QVariant::fromValue(QStringList{"a", "b"}));
        QCOMPARE(model.data(model.index(0, 0), TagsRole).toStringList(), (QStringList{"a", "b"}));

        // Without a row nothing is passed on.
        proxy.setIndex(5);
        QCOMPARE(object->property("title").toString(), "Office");
        m_engine.rootContext()->setContextProperty("proxy", nullptr);
    }

    // A file is a picture once the decoding process took it for one: the answer
    // comes as a signal, and what it found stays known for the file.
    void checkImageDecodesInTheDecodingProcess()
    {
        QTemporaryDir dir;
        const QString picture = dir.filePath("picture.png");
        QImage image(8, 4, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(picture));
        const QString text = dir.filePath("notes.png");
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();

        QmlUtils utils;
        QSignalSpy checked(&utils, &QmlUtils::imageChecked);
        const auto check = [&](const QUrl& url) {
            const int request = utils.checkImage(url, false);
            return checked.wait(20000) && checked.last().at(0).toInt() == request && checked.last().at(1).toBool();
        };
        QVERIFY(!utils.isImage(QUrl::fromLocalFile(picture))); // nothing decoded yet
        QVERIFY(check(QUrl::fromLocalFile(picture)));
        QVERIFY(utils.isImage(QUrl::fromLocalFile(picture)));
        QCOMPARE(utils.imageSize(QUrl::fromLocalFile(picture)), QSize(8, 4));
        QVERIFY(!check(QUrl::fromLocalFile(text)));
        QVERIFY(!utils.isImage(QUrl::fromLocalFile(text)));
        QVERIFY(!utils.imageSize(QUrl::fromLocalFile(text)).isValid());
        QVERIFY(!check(QUrl::fromLocalFile(dir.filePath("missing.png"))));
        QVERIFY(!check(QUrl::fromLocalFile(dir.path())));
        QVERIFY(!check(QUrl("https://example.invalid/picture.png")));
        QCOMPARE(checked.last().at(2).toString(), QStringLiteral("The file is no local file"));
    }

    // The answer to a check never comes within the call that asked for it,
    // however soon the decoding ends (a file refused unread ends at once):
    // the caller has the number first, and then the reason. On one processor
    // the picture thread, once woken, runs before the caller goes on, as on a
    // loaded machine.
    void checkImageAnswersOnALaterTurn()
    {
        QTemporaryDir dir;
        const QString text = dir.filePath("notes.png");
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();
        cpu_set_t all;
        QCOMPARE(::sched_getaffinity(0, sizeof all, &all), 0);
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &all)) {
                CPU_SET(cpu, &one);
                break;
            }
        }
        // Every thread of the process: the picture threads start on the first check.
        const auto pin = [](const cpu_set_t& set) {
            QDir tasks(QStringLiteral("/proc/self/task"));
            for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                ::sched_setaffinity(pid_t(task.toInt()), sizeof set, &set);
        };

        QmlUtils utils;
        QSignalSpy checked(&utils, &QmlUtils::imageChecked);
        int withinTheCall = 0;
        for (int i = 0; i < 50; ++i) {
            pin(one);
            const int request = utils.checkImage(QUrl::fromLocalFile(text), false);
            withinTheCall += checked.count() > i ? 1 : 0;
            pin(all);
            QVERIFY(checked.count() > i || checked.wait(20000));
            QCOMPARE(checked.at(i).at(0).toInt(), request);
            QVERIFY(!checked.at(i).at(1).toBool());
            QCOMPARE(checked.at(i).at(2).toString(), QStringLiteral("The file is no BMP, GIF, JPEG, PNG or WebP picture"));
        }
        QCOMPARE(withinTheCall, 0);
    }
};

QTEST_MAIN(tst_UtilsQtModule)
#include "tst_UtilsQtModule.moc"
