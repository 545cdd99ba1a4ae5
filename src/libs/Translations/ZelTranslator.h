#pragma once

// The interface language: chosen at start, switched at run time from the
// settings dialog, stored app-wide under Language as the language's code.
//
// Files beside the executable:
//   Translations/<code>.qm   one per language; a file must declare the language
//                            of its code, as a translator is found by the
//                            language it reports, not by its file name
//   language.txt             the installer's choice: a first line of exactly
//                            "english" or "german" (no line break) is stored
//                            once, while nothing is stored yet
// Without a stored choice the system locale's language decides; English when
// no language matches.
//
// A language whose file is missing stays selectable but cannot be switched to:
// the previous translator stays installed and nothing is stored.
//
// Beside each language's own file, Qt's translation of its own texts (file
// dialogs, standard buttons) for that language, "qtbase_<code>.qm" from Qt's
// translations folder (Debian package qttranslations5-l10n), is installed with
// it; where it is missing those texts stay in English.
// Main thread only.

#include "kits/singleton/Singleton.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QTranslator;

class ZelTranslator : public QObject, public SingletonGlobal<ZelTranslator>
{
    Q_OBJECT
    Q_PROPERTY(ZelTranslator::Language language READ language WRITE setLanguage NOTIFY languageChanged)

public:
    // Stored by code, never by number; the numbers are the interface's.
    enum Language {
        English = 0,
        German = 1,
        Korean = 2,
        Japanese = 3,
        Ukrainian = 4,
        Chinese_China = 5,
        Chinese_Taiwan = 6,
    };
    Q_ENUM(Language)

    // Where the files are and which locale the system has.
    struct Environment
    {
        QString folder;                            // empty: the executable's folder
        std::function<QString()> systemLocaleName; // empty: QLocale::system().name()
        QString qtFolder;                          // empty: Qt's translations folder
    };

    ZelTranslator();
    explicit ZelTranslator(Environment environment);
    ~ZelTranslator() override;

    ZelTranslator::Language language() const;
    // Switches the installed translator, stores the choice and signals it. The
    // current language, or one that cannot be installed, changes nothing.
    void setLanguage(ZelTranslator::Language language);

    // True for each of the seven languages, whether or not its file loaded.
    Q_INVOKABLE bool languageAvailable(ZelTranslator::Language language) const;

    // "en", "de_DE", ...; empty for a value that is no language.
    static QString languageCode(ZelTranslator::Language language);

    // The type "Translator" of "CppTypes" 1.0, for the enum values only: the
    // interface reaches the one instance through the root context.
    static void registerQmlType();

signals:
    // After a switch through the property; not at start.
    void languageChanged(ZelTranslator::Language language);

private:
    struct LoadedTranslator
    {
        QString language; // as the file declares it
        QTranslator* translator = nullptr;
        QTranslator* qtTranslator = nullptr; // Qt's own texts; none where Qt has no file
    };

    void addTranslator(Language language);
    QTranslator* loadQtTranslator(Language language);
    void applyLanguageFile();
    Language loadLanguage() const;
    Language systemLanguage() const;
    void saveLanguage(Language language);
    bool updateTranslator(Language from, Language to);
    const LoadedTranslator* translatorFor(Language language) const;

    QString m_folder;
    QString m_qtFolder;
    std::function<QString()> m_systemLocaleName;
    Language m_language = English;
    std::vector<LoadedTranslator> m_translators;
};
