#include "Translations/ZelTranslator.h"

#include "Settings/Settings.h"
#include "Settings/SettingsTestStore.h"
#include "kits/log/LogPipeline.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Category = Settings::Category;
using Language = ZelTranslator::Language;
using Log::Severity;

namespace {

const QStringList kCodes = {"en", "de_DE", "ko", "ja", "uk", "zh_CN", "zh_TW"};

// A key name as the interface shows it in the installed language.
QString spaceKey()
{
    return QCoreApplication::translate("TranslationKeys", "Space");
}

// One of Qt's own texts (a standard button of its dialogs) in the installed language.
QString qtCancel()
{
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

} // namespace

class tst_ZelTranslator : public QObject
{
    Q_OBJECT

    SettingsTestStore m_settings;
    std::unique_ptr<QTemporaryDir> m_appFolder;

    // A folder laid out like the program's: the built translation files and,
    // when given, a "language.txt"; Qt's own texts in German and Japanese only.
    ZelTranslator::Environment environment(const QString& locale = QStringLiteral("en_US"))
    {
        return {m_appFolder->path(), [locale] { return locale; }, qEnvironmentVariable("ZEL_QT_TRANSLATIONS")};
    }

    QString translationFile(const QString& code) const
    {
        return m_appFolder->path() + QStringLiteral("/Translations/") + code + QStringLiteral(".qm");
    }

    void writeLanguageFile(const QByteArray& text)
    {
        QFile file(m_appFolder->filePath(QStringLiteral("language.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

private slots:
    void init()
    {
        m_settings.start();
        m_appFolder = std::make_unique<QTemporaryDir>();
        QDir().mkpath(m_appFolder->filePath(QStringLiteral("Translations")));
        const QString built = QCoreApplication::applicationDirPath() + QStringLiteral("/Translations/");
        for (const QString& code : kCodes)
            QVERIFY2(QFile::copy(built + code + QStringLiteral(".qm"), translationFile(code)), qPrintable(code));
    }

    void cleanup()
    {
        m_settings.stop();
        m_appFolder.reset();
    }

    void filesBesideTheExecutable()
    {
        Log::LogCapture capture;
        ZelTranslator translator(ZelTranslator::Environment{QString(), [] { return QStringLiteral("en_US"); }, QString()});
        for (const QString& code : kCodes) {
            const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/Translations/") + code +
                QStringLiteral(".qm");
            QVERIFY2(capture.contains(
                         Severity::Info,
                         QStringLiteral("Loading translation from: \"%1\" with language: \"%2\"").arg(path, code)),
                     qPrintable(code));
        }
        // Qt's own translations as the system installs them, for every other language.
        QVERIFY(capture.contains(Severity::Info, QStringLiteral("Loading Qt's translation from: ")));
        QVERIFY(capture.contains(Severity::Info, QStringLiteral("/qtbase_zh_TW.qm")));
        QCOMPARE(capture.count(QStringLiteral("!!!")), 0);
        for (int language = ZelTranslator::English; language <= ZelTranslator::Chinese_Taiwan; ++language)
            QVERIFY(translator.languageAvailable(static_cast<Language>(language)));
        QVERIFY(!translator.languageAvailable(static_cast<Language>(7)));
        QVERIFY(!translator.languageAvailable(static_cast<Language>(-1)));
    }

    void startLanguage_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<QByteArray>("languageFile"); // null: no file
        QTest::addColumn<QString>("locale");
        QTest::addColumn<Language>("expected");
        QTest::addColumn<QJsonValue>("storedAfter");
        QTest::addColumn<QString>("space");

        const QJsonValue nothing(QJsonValue::Undefined);
        const QByteArray noFile;
        QTest::newRow("stored choice over the locale")
            << QJsonValue("ko") << noFile << "de_DE" << ZelTranslator::Korean << QJsonValue("ko") << "스페이스";
        QTest::newRow("stored code of no language")
            << QJsonValue("de") << noFile << "de_DE" << ZelTranslator::English << QJsonValue("de") << "Space";
        QTest::newRow("language.txt german") << nothing << QByteArray("german") << "en_US" << ZelTranslator::German
                                             << QJsonValue("de_DE") << "Leertaste";
        QTest::newRow("language.txt english")
            << nothing << QByteArray("english") << "de_DE" << ZelTranslator::English << QJsonValue("en") << "Space";
        QTest::newRow("language.txt with its line break")
            << nothing << QByteArray("german\n") << "uk_UA" << ZelTranslator::Ukrainian << nothing << "Пробіл";
        QTest::newRow("language.txt of another text")
            << nothing << QByteArray("German") << "de_AT" << ZelTranslator::German << nothing << "Leertaste";
        QTest::newRow("empty language.txt")
            << nothing << QByteArray("") << "ja_JP" << ZelTranslator::Japanese << nothing << "スペース";
        QTest::newRow("language.txt after a stored choice")
            << QJsonValue("ja") << QByteArray("german") << "en_US" << ZelTranslator::Japanese << QJsonValue("ja")
            << "スペース";
        QTest::newRow("stored value that is no text")
            << QJsonValue(1) << QByteArray("german") << "en_US" << ZelTranslator::German << QJsonValue("de_DE")
            << "Leertaste";
        QTest::newRow("locale de_DE") << nothing << noFile << "de_DE" << ZelTranslator::German << nothing
                                      << "Leertaste";
        QTest::newRow("locale uk_UA") << nothing << noFile << "uk_UA" << ZelTranslator::Ukrainian << nothing
                                      << "Пробіл";
        QTest::newRow("locale zh_TW") << nothing << noFile << "zh_TW" << ZelTranslator::Chinese_China << nothing
                                      << "空格";
        QTest::newRow("locale zh_HK") << nothing << noFile << "zh_HK" << ZelTranslator::Chinese_China << nothing
                                      << "空格";
        QTest::newRow("locale ko") << nothing << noFile << "ko" << ZelTranslator::Korean << nothing << "스페이스";
        QTest::newRow("locale pt_BR") << nothing << noFile << "pt_BR" << ZelTranslator::English << nothing << "Space";
        QTest::newRow("locale C") << nothing << noFile << "C" << ZelTranslator::English << nothing << "Space";
        QTest::newRow("no locale name") << nothing << noFile << "" << ZelTranslator::English << nothing << "Space";
    }

    void startLanguage()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(QByteArray, languageFile);
        QFETCH(QString, locale);
        QFETCH(Language, expected);
        QFETCH(QJsonValue, storedAfter);
        QFETCH(QString, space);

        if (!stored.isUndefined())
            m_settings.store->saveAppWide(Category::Language, stored);
        if (!languageFile.isNull())
            writeLanguageFile(languageFile);

        ZelTranslator translator(environment(locale));
        QCOMPARE(translator.language(), expected);
        QCOMPARE(m_settings.store->loadAppWide(Category::Language), storedAfter);
        QCOMPARE(spaceKey(), space);
    }

    void laterStartsIgnoreLanguageFile()
    {
        writeLanguageFile("german");
        {
            ZelTranslator first(environment());
            QCOMPARE(first.language(), ZelTranslator::German);
            first.setLanguage(ZelTranslator::Korean);
        }
        ZelTranslator second(environment());
        QCOMPARE(second.language(), ZelTranslator::Korean);
    }

    void switchAtRunTime()
    {
        m_settings.store->saveAppWide(Category::Language, QStringLiteral("de_DE"));
        ZelTranslator translator(environment());
        QCOMPARE(spaceKey(), QStringLiteral("Leertaste"));
        QSignalSpy changed(&translator, &ZelTranslator::languageChanged);
        QSignalSpy stored(m_settings.store.get(), &Settings::settingsChanged);

        Log::LogCapture capture;
        translator.setProperty("language", ZelTranslator::Japanese);
        QVERIFY(capture.contains(Severity::Debug, QStringLiteral("Remove translator for \"German\"")));
        QVERIFY(capture.contains(Severity::Debug, QStringLiteral("Install translator for \"Japanese\"")));
        QCOMPARE(translator.language(), ZelTranslator::Japanese);
        QCOMPARE(m_settings.store->loadAppWide(Category::Language), QJsonValue("ja"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.takeFirst().at(0).value<Language>(), ZelTranslator::Japanese);
        QCOMPARE(spaceKey(), QStringLiteral("スペース"));

        capture.clear();
        stored.clear();
        translator.setLanguage(ZelTranslator::Japanese);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(stored.count(), 0);
        QCOMPARE(capture.count(QStringLiteral("Install translator")), 0);

        translator.setLanguage(ZelTranslator::English);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m_settings.store->loadAppWide(Category::Language), QJsonValue("en"));
        QCOMPARE(spaceKey(), QStringLiteral("Space"));
        QCOMPARE(QCoreApplication::translate("TranslationKeys", "SharpS"), QStringLiteral("ß"));
    }

    // Qt's own texts follow the interface language where Qt has them, and stay
    // in English elsewhere rather than in the language chosen before.
    void qtTextsFollowTheLanguage()
    {
        m_settings.store->saveAppWide(Category::Language, QStringLiteral("de_DE"));
        Log::LogCapture capture;
        ZelTranslator translator(environment());
        QCOMPARE(capture.count(QStringLiteral("Qt's own texts")), 1);
        QVERIFY(capture.contains(Severity::Warning,
                                 QStringLiteral("Qt's own texts (file dialogs, standard buttons) stay in English for "
                                                "ko, uk, zh_CN, zh_TW: no Qt translations in")));
        QCOMPARE(qtCancel(), QStringLiteral("Abbrechen"));
        translator.setLanguage(ZelTranslator::Japanese);
        QCOMPARE(qtCancel(), QStringLiteral("キャンセル"));
        translator.setLanguage(ZelTranslator::Korean);
        QCOMPARE(spaceKey(), QStringLiteral("스페이스"));
        QCOMPARE(qtCancel(), QStringLiteral("Cancel"));
        translator.setLanguage(ZelTranslator::German);
        translator.setLanguage(ZelTranslator::English);
        QCOMPARE(qtCancel(), QStringLiteral("Cancel"));
    }

    // The built files carry the interface texts beside the key names: texts
    // of the QML screens and of the C++ models, placeholders kept.
    void interfaceTextsInEachLanguage_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("delay");
        QTest::newRow("German") << ZelTranslator::German << QStringLiteral("Einstellungen")
                                << QStringLiteral("Pause (ms)");
        QTest::newRow("Korean") << ZelTranslator::Korean << QStringLiteral("설정") << QStringLiteral("지연(ms)");
        QTest::newRow("Japanese") << ZelTranslator::Japanese << QStringLiteral("設定")
                                  << QStringLiteral("遅延（ミリ秒）");
        QTest::newRow("Ukrainian") << ZelTranslator::Ukrainian << QStringLiteral("Налаштування")
                                   << QStringLiteral("Затримка (мс)");
        QTest::newRow("Chinese (China)") << ZelTranslator::Chinese_China << QStringLiteral("设置")
                                         << QStringLiteral("延迟（毫秒）");
        QTest::newRow("Chinese (Taiwan)") << ZelTranslator::Chinese_Taiwan << QStringLiteral("設定")
                                          << QStringLiteral("延遲（毫秒）");
    }

    void interfaceTextsInEachLanguage()
    {
        QFETCH(Language, language);
        QFETCH(QString, settings);
        QFETCH(QString, delay);
        ZelTranslator translator(environment());
        translator.setLanguage(language);
        QCOMPARE(QCoreApplication::translate("SettingsDialog", "Settings"), settings);
        QCOMPARE(QCoreApplication::translate("MacroTableModel", "Delay (ms)"), delay);
        const QString failure =
            QCoreApplication::translate("ProfilesMenu", "Failed to %1 profiles. Please check the file and try again.");
        QVERIFY(!failure.startsWith(QLatin1String("Failed")));
        QCOMPARE(failure.count(QLatin1String("%1")), 1);

        translator.setLanguage(ZelTranslator::English);
        QCOMPARE(QCoreApplication::translate("SettingsDialog", "Settings"), QStringLiteral("Settings"));
    }

    void qmlTextsFollowTheSwitch()
    {
        ZelTranslator translator(environment());
        ZelTranslator::registerQmlType();
        QQmlEngine engine;
        connect(&translator, &ZelTranslator::languageChanged, &engine, &QQmlEngine::retranslate);
        engine.rootContext()->setContextProperty(QStringLiteral("ZelTranslator"), &translator);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml 2.15
            import CppTypes 1.0
            QtObject {
                property string space: qsTranslate("TranslationKeys", "Space")
                property bool german: ZelTranslator.language === Translator.German
                function choose() { ZelTranslator.language = Translator.German }
            })",
                          QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("space").toString(), QStringLiteral("Space"));

        QVERIFY(QMetaObject::invokeMethod(object.get(), "choose"));
        QCOMPARE(object->property("space").toString(), QStringLiteral("Leertaste"));
        QVERIFY(object->property("german").toBool());

        QQmlComponent creating(&engine);
        creating.setData("import QtQml 2.15\nimport CppTypes 1.0\nTranslator {}", QUrl());
        QVERIFY(creating.isError());
        QVERIFY2(creating.errorString().contains(QLatin1String("root-context object ZelTranslator")),
                 qPrintable(creating.errorString()));
        QCOMPARE(ZelTranslator::instance(), &translator);
    }

    void languageWithoutItsFile()
    {
        QVERIFY(QFile::remove(translationFile(QStringLiteral("ko"))));
        m_settings.store->saveAppWide(Category::Language, QStringLiteral("de_DE"));
        Log::LogCapture capture;
        ZelTranslator translator(environment());
        QVERIFY(capture.contains(Severity::Warning,
                                 QStringLiteral("Could not load translation: \"%1\"").arg(translationFile("ko"))));
        QVERIFY(translator.languageAvailable(ZelTranslator::Korean));

        QSignalSpy changed(&translator, &ZelTranslator::languageChanged);
        translator.setLanguage(ZelTranslator::Korean);
        QVERIFY(capture.contains(Severity::Critical,
                                 QStringLiteral("Assertion failed: optTranslNew.has_value(); Could not find suitable "
                                                "translator for language \"ko\" (available translators: "
                                                "\"en, de_DE, ja, uk, zh_CN, zh_TW\")")));
        QCOMPARE(translator.language(), ZelTranslator::German);
        QCOMPARE(spaceKey(), QStringLiteral("Leertaste"));
        QCOMPARE(m_settings.store->loadAppWide(Category::Language), QJsonValue("de_DE"));
        QCOMPARE(changed.count(), 0);
    }

    void fileDeclaringAnotherLanguage()
    {
        QVERIFY(QFile::remove(translationFile(QStringLiteral("ko"))));
        QVERIFY(QFile::copy(qEnvironmentVariable("ZEL_MISMATCHED_QM"), translationFile(QStringLiteral("ko"))));
        Log::LogCapture capture;
        ZelTranslator translator(environment());
        QVERIFY(capture.contains(Severity::Info, QStringLiteral("with language: \"fr_FR\"")));
        translator.setLanguage(ZelTranslator::Korean);
        QVERIFY(capture.contains(Severity::Critical, QStringLiteral("available translators: \"en, de_DE, fr_FR, ja")));
        QCOMPARE(translator.language(), ZelTranslator::English);
    }

    // The interface shows its source texts, and the choice stays stored.
    void startLanguageWithoutItsFile()
    {
        QVERIFY(QFile::remove(translationFile(QStringLiteral("ko"))));
        m_settings.store->saveAppWide(Category::Language, QStringLiteral("ko"));
        Log::LogCapture capture;
        ZelTranslator translator(environment());
        QVERIFY(capture.contains(Severity::Critical, QStringLiteral("for language \"ko\"")));
        QCOMPARE(translator.language(), ZelTranslator::English);
        QCOMPARE(spaceKey(), QStringLiteral("Space"));
        QCOMPARE(m_settings.store->loadAppWide(Category::Language), QJsonValue("ko"));
    }

    void valueOfNoLanguage()
    {
        ZelTranslator translator(environment(QStringLiteral("de_DE")));
        QSignalSpy changed(&translator, &ZelTranslator::languageChanged);
        Log::LogCapture capture;
        translator.setLanguage(static_cast<Language>(42));
        QVERIFY(capture.contains(Severity::Warning, QStringLiteral("Could not update translator for \"\"")));
        QCOMPARE(translator.language(), ZelTranslator::German);
        QCOMPARE(changed.count(), 0);
    }

    // Run by its own test entry with a Ukrainian process locale.
    void processLocaleDecides()
    {
        const QString expected = qEnvironmentVariable("ZEL_EXPECTED_LANGUAGE");
        if (expected.isEmpty())
            QSKIP("needs the locale of its own test entry");
        ZelTranslator translator;
        QCOMPARE(QString::fromLatin1(QMetaEnum::fromType<Language>().valueToKey(translator.language())), expected);
    }
};

QTEST_GUILESS_MAIN(tst_ZelTranslator)
#include "tst_ZelTranslator.moc"
