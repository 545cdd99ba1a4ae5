#include "Settings/FavoriteColorsModel.h"

#include "SettingsTestStore.h"
#include "kits/log/LogPipeline.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using Category = Settings::Category;
using Log::Severity;

namespace {

constexpr int kColor = FavoriteColorsModel::ColorRole;

// Hands out indexes of rows outside the list, as a stale view could.
class ExposedModel : public FavoriteColorsModel
{
public:
    QModelIndex rawIndex(int row) const { return createIndex(row, 0); }
};

QColor colorAt(const FavoriteColorsModel& model, int row)
{
    return model.data(model.index(row), kColor).value<QColor>();
}

QList<QColor> palette(const FavoriteColorsModel& model)
{
    QList<QColor> colors;
    for (int row = 0; row < model.rowCount(); ++row)
        colors.append(colorAt(model, row));
    return colors;
}

QJsonObject exportDocument(const QJsonValue& stored)
{
    return QJsonObject{{QStringLiteral("FavoriteColors"), stored}};
}

} // namespace

class tst_FavoriteColorsModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstStartStoresTheDefaults();
    void storedFormIsTheVersionedHashedList();
    void writtenColorSurvivesARestart();
    void damagedStoredValueGivesDefaults();
    void setDataRules();
    void restoreColor();
    void rowsOutsideTheListAreRefused();
    void exportImportRoundTrip();
    void importOfAnotherSizeKeepsItsRows();
    void hostileImportsAreRefused_data();
    void hostileImportsAreRefused();
    void exportToAnUnwritablePathFails();

private:
    QString writeFile(const QString& name, const QByteArray& bytes);

    SettingsTestStore m_settings;
    std::unique_ptr<QTemporaryDir> m_files;
};

void tst_FavoriteColorsModel::init()
{
    m_settings.start();
    m_files = std::make_unique<QTemporaryDir>();
}

void tst_FavoriteColorsModel::cleanup()
{
    m_files.reset();
    m_settings.stop();
}

QString tst_FavoriteColorsModel::writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = m_files->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(bytes);
    return path;
}

void tst_FavoriteColorsModel::firstStartStoresTheDefaults()
{
    Log::LogCapture capture;
    FavoriteColorsModel model;
    // Nothing stored yet is no failure: Info, not Error.
    QVERIFY(capture.contains(Severity::Info, "Failed to load settings!"));
    QVERIFY(!capture.contains(Severity::Error, "Failed to load settings!"));
    QCOMPARE(model.rowCount(), 50);
    QCOMPARE(model.roleNames(), (QHash<int, QByteArray>{{256, "color"}}));
    QCOMPARE(colorAt(model, 0), QColor("#ff0000"));
    QCOMPARE(colorAt(model, 3), QColor("#ffff00"));
    QCOMPARE(colorAt(model, 18), QColor("#000000"));
    for (int row = 19; row < 50; ++row)
        QCOMPARE(colorAt(model, row), QColor("#ffffff"));
    QCOMPARE(FavoriteColorsModel::fromStored(m_settings.store->loadAppWide(Category::FavoriteColors)),
             FavoriteColorsModel::defaultColors());
}

void tst_FavoriteColorsModel::storedFormIsTheVersionedHashedList()
{
    const QJsonValue stored = FavoriteColorsModel::toStored({QColor(1, 2, 3)});
    const QJsonObject color{{QStringLiteral("spec"), 1}, {QStringLiteral("r"), 1}, {QStringLiteral("g"), 2},
                            {QStringLiteral("b"), 3},    {QStringLiteral("a"), 255}};
    const QJsonObject list{{QStringLiteral("content"),
                            QJsonArray{QJsonObject{{QStringLiteral("content"), color}, {QStringLiteral("version"), 0}}}},
                           {QStringLiteral("version"), 0}};
    const QJsonObject envelope{{QStringLiteral("content"), QJsonObject{{QStringLiteral("colors"), list}}},
                               {QStringLiteral("version"), 0}};
    QCOMPARE(stored, hashedValue(envelope));
}

void tst_FavoriteColorsModel::writtenColorSurvivesARestart()
{
    {
        FavoriteColorsModel model;
        QSignalSpy changed(&model, &FavoriteColorsModel::dataChanged);
        QVERIFY(model.setData(model.index(7), QColor("#123456"), kColor));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(2).value<QVector<int>>(), QVector<int>{kColor});
    }
    Log::LogCapture capture;
    FavoriteColorsModel again;
    QCOMPARE(colorAt(again, 7), QColor("#123456"));
    QVERIFY(!capture.contains(Severity::Error, "Failed to load settings!"));
}

void tst_FavoriteColorsModel::damagedStoredValueGivesDefaults()
{
    QJsonObject stored = FavoriteColorsModel::toStored({Qt::red, Qt::green}).toObject();
    stored.insert(QStringLiteral("hash"), 12345);
    m_settings.store->saveAppWide(Category::FavoriteColors, stored);

    Log::LogCapture capture;
    FavoriteColorsModel model;
    QVERIFY(capture.contains(Severity::Error, "Failed to load settings!"));
    QCOMPARE(palette(model), FavoriteColorsModel::defaultColors());
}

void tst_FavoriteColorsModel::setDataRules()
{
    FavoriteColorsModel model;
    QVERIFY(!model.setData(model.index(2), QColor(Qt::blue), Qt::DisplayRole));
    QCOMPARE(colorAt(model, 2), QColor("#ffaa00"));
    QVERIFY(!model.data(model.index(2), Qt::DisplayRole).isValid());

    QVERIFY(model.setData(model.index(2), QStringLiteral("#0000ff"), kColor));
    QCOMPARE(colorAt(model, 2), QColor(Qt::blue));
    // Not a colour: kept as an invalid colour.
    QVERIFY(model.setData(model.index(2), QStringLiteral("no colour"), kColor));
    QVERIFY(!colorAt(model, 2).isValid());
}

void tst_FavoriteColorsModel::restoreColor()
{
    FavoriteColorsModel model;
    model.setData(model.index(3), QColor(Qt::blue), kColor);
    model.setData(model.index(30), QColor(Qt::blue), kColor);
    QSignalSpy changed(&model, &FavoriteColorsModel::dataChanged);
    model.restoreColor(3);
    model.restoreColor(30);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(colorAt(model, 3), QColor("#ffff00"));
    QCOMPARE(colorAt(model, 30), QColor("#ffffff"));
    FavoriteColorsModel again;
    QCOMPARE(colorAt(again, 3), QColor("#ffff00"));
}

void tst_FavoriteColorsModel::rowsOutsideTheListAreRefused()
{
    ExposedModel model;
    QSignalSpy changed(&model, &FavoriteColorsModel::dataChanged);
    for (int row : {-1, 50, 1000}) {
        model.restoreColor(row);
        QVERIFY(!model.setData(model.rawIndex(row), QColor(Qt::blue), kColor));
        QVERIFY(!model.data(model.rawIndex(row), kColor).isValid());
    }
    QCOMPARE(changed.count(), 0);
    QCOMPARE(palette(model), FavoriteColorsModel::defaultColors());
}

void tst_FavoriteColorsModel::exportImportRoundTrip()
{
    FavoriteColorsModel model;
    model.setData(model.index(5), QColor::fromHsv(200, 100, 50, 128), kColor);
    const QList<QColor> before = palette(model);
    const QString path = m_files->filePath(QStringLiteral("palette.vorlancolors"));

    Log::LogCapture capture;
    QVERIFY(model.exportColors(QUrl::fromLocalFile(path).toString()));
    QVERIFY(capture.contains(Severity::Info, "Exporting favorite colors"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QJsonDocument::fromJson(file.readAll()).object().keys(), QStringList{QStringLiteral("FavoriteColors")});

    model.setData(model.index(5), QColor(Qt::red), kColor);
    QSignalSpy reset(&model, &FavoriteColorsModel::modelReset);
    QVERIFY(model.importColors(QUrl::fromLocalFile(path).toString()));
    QCOMPARE(reset.count(), 1);
    QCOMPARE(palette(model), before);
    QCOMPARE(colorAt(model, 5).spec(), QColor::Hsv);
}

void tst_FavoriteColorsModel::importOfAnotherSizeKeepsItsRows()
{
    QList<QColor> twelve;
    for (int i = 0; i < 12; ++i)
        twelve.append(QColor::fromHsv(i * 30, 255, 255));
    const QString path = writeFile(QStringLiteral("twelve.vorlancolors"),
                                   QJsonDocument(exportDocument(FavoriteColorsModel::toStored(twelve))).toJson());
    ExposedModel model;
    QVERIFY(model.importColors(path));
    QCOMPARE(model.rowCount(), 12);

    // Rows beyond the imported list do not exist; restoring works on the rest.
    model.restoreColor(20);
    QVERIFY(!model.data(model.rawIndex(20), kColor).isValid());
    QVERIFY(!model.setData(model.rawIndex(20), QColor(Qt::blue), kColor));
    QCOMPARE(model.rowCount(), 12);
    model.restoreColor(11);
    QCOMPARE(colorAt(model, 11), QColor("#0054ff"));

    FavoriteColorsModel again;
    QCOMPARE(again.rowCount(), 12);
}

void tst_FavoriteColorsModel::hostileImportsAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    const QString fromPath = QStringLiteral("Failed to import favorite colors from ");
    const QString unreadable = QStringLiteral("Failed to import favorite colors");
    const auto document = [](const QJsonValue& stored) { return QJsonDocument(exportDocument(stored)).toJson(); };

    QTest::newRow("not json") << QByteArray("{\"FavoriteColors\": [") << fromPath;
    QTest::newRow("other category") << QByteArray("{\"Profiles\": {}}") << fromPath;
    QJsonObject edited = FavoriteColorsModel::toStored({Qt::red}).toObject();
    edited.insert(QStringLiteral("hash"), 1);
    QTest::newRow("edited hash") << document(edited) << unreadable;
    QTest::newRow("no colours") << document(FavoriteColorsModel::toStored({})) << unreadable;
    QList<QColor> many;
    for (int i = 0; i <= FavoriteColorsModel::kMaxColors; ++i)
        many.append(Qt::red);
    QTest::newRow("too many colours") << document(FavoriteColorsModel::toStored(many)) << unreadable;
    QTest::newRow("larger than the limit")
        << QByteArray(FavoriteColorsModel::kImportSizeLimit + 1, ' ') + document(FavoriteColorsModel::toStored({}))
        << fromPath;
    // A component out of range in a correctly hashed value.
    const QJsonObject badColor{{QStringLiteral("spec"), 1}, {QStringLiteral("r"), 70000}};
    const QJsonObject envelope{
        {QStringLiteral("content"),
         QJsonObject{{QStringLiteral("colors"),
                      QJsonObject{{QStringLiteral("content"),
                                   QJsonArray{QJsonObject{{QStringLiteral("content"), badColor},
                                                          {QStringLiteral("version"), 0}}}},
                                  {QStringLiteral("version"), 0}}}}},
        {QStringLiteral("version"), 0}};
    QTest::newRow("bad colour") << document(hashedValue(envelope)) << unreadable;
}

void tst_FavoriteColorsModel::hostileImportsAreRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    const QString path = writeFile(QStringLiteral("hostile.vorlancolors"), bytes);
    FavoriteColorsModel model;
    model.setData(model.index(1), QColor(Qt::blue), kColor);
    const QList<QColor> before = palette(model);
    QSignalSpy reset(&model, &FavoriteColorsModel::modelReset);

    Log::LogCapture capture;
    QVERIFY(!model.importColors(QUrl::fromLocalFile(path).toString()));
    // The message names the path only when the file gave no value at all.
    const QString expected = error.endsWith(QLatin1Char(' ')) ? error + '"' + path + '"' : error;
    QVERIFY2(capture.messages().contains(QStringLiteral("  !!!  ") + expected),
             qPrintable(capture.messages().join('\n')));
    QCOMPARE(reset.count(), 0);
    QCOMPARE(palette(model), before);
    FavoriteColorsModel again;
    QCOMPARE(palette(again), before);
}

void tst_FavoriteColorsModel::exportToAnUnwritablePathFails()
{
    FavoriteColorsModel model;
    QVERIFY(!model.exportColors(m_files->filePath(QStringLiteral("missing/folder/x.vorlancolors"))));
    QVERIFY(!model.exportColors(QStringLiteral("https://example.invalid/x.vorlancolors")));
}

QTEST_GUILESS_MAIN(tst_FavoriteColorsModel)
#include "tst_FavoriteColorsModel.moc"
