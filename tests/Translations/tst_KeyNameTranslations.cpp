// Every language names every key: the translation files built beside the test
// translate each key name of every keyboard layout.

#include "Translations/ZelTranslator.h"
#include "translations/KeyNameTranslations.h"

#include <QMetaEnum>
#include <QTest>
#include <QTranslator>

class tst_KeyNameTranslations : public QObject
{
    Q_OBJECT
private slots:
    void everyLanguageNamesEveryKey_data()
    {
        QTest::addColumn<QString>("code");
        const QMetaEnum languages = QMetaEnum::fromType<ZelTranslator::Language>();
        for (int i = 0; i < languages.keyCount(); ++i) {
            const QString code = ZelTranslator::languageCode(ZelTranslator::Language(languages.value(i)));
            QTest::newRow(languages.key(i)) << code;
        }
    }
    void everyLanguageNamesEveryKey()
    {
        QFETCH(QString, code);
        QTranslator translator;
        QVERIFY(KeyNameTranslations::loadBesideExecutable(translator, code));
        QCOMPARE(KeyNameTranslations::untranslated(translator), QStringList());
    }

    // The check itself: a language without key names lacks all of them but
    // those that read the same in every language.
    void aLanguageWithoutKeyNamesFails()
    {
        const QTranslator none;
        const QStringList missing = KeyNameTranslations::untranslated(none);
        for (const char* name : {"LeftShift", "Semicolon", "1 Pad", "SharpS", "Mode Switch", "Fn"})
            QVERIFY2(missing.contains(QLatin1String(name)), name);
        for (const char* name : {"A", "7", "F11", "@", "<"})
            QVERIFY2(!missing.contains(QLatin1String(name)), name);
    }
};

QTEST_GUILESS_MAIN(tst_KeyNameTranslations)
#include "tst_KeyNameTranslations.moc"
