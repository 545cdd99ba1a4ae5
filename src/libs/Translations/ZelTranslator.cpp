#include "Translations/ZelTranslator.h"

#include "Settings/Settings.h"
#include "kits/log/Log.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonValue>
#include <QLibraryInfo>
#include <QLocale>
#include <QMetaEnum>
#include <QQmlEngine>
#include <QStringList>
#include <QTranslator>

#include <array>
#include <utility>

LOG_MODULE("ZelTranslator");

namespace {

using Language = ZelTranslator::Language;

// In the order of the values: searches take the first match.
const std::array<std::pair<Language, QLatin1String>, 7> kCodes = {{
    {ZelTranslator::English, QLatin1String("en")},
    {ZelTranslator::German, QLatin1String("de_DE")},
    {ZelTranslator::Korean, QLatin1String("ko")},
    {ZelTranslator::Japanese, QLatin1String("ja")},
    {ZelTranslator::Ukrainian, QLatin1String("uk")},
    {ZelTranslator::Chinese_China, QLatin1String("zh_CN")},
    {ZelTranslator::Chinese_Taiwan, QLatin1String("zh_TW")},
}};

// The installer's texts in "language.txt" and what each stands for.
const std::array<std::pair<QLatin1String, Language>, 2> kLanguageFileChoices = {{
    {QLatin1String("english"), ZelTranslator::English},
    {QLatin1String("german"), ZelTranslator::German},
}};

QString enumName(Language language)
{
    return QString::fromLatin1(QMetaEnum::fromType<Language>().valueToKey(language));
}

// "de_DE" gives "de"; a code without "_" is its own language part.
QString languagePart(const QString& localeName)
{
    const QStringList parts = localeName.split(QLatin1Char('_'), Qt::SkipEmptyParts);
    return parts.isEmpty() ? QString() : parts.constFirst();
}

QJsonValue storedLanguage()
{
    const Settings* settings = Settings::instance();
    return settings ? settings->loadAppWide(Settings::Category::Language) : QJsonValue(QJsonValue::Undefined);
}

} // namespace

ZelTranslator::ZelTranslator() : ZelTranslator(Environment{}) {}

ZelTranslator::ZelTranslator(Environment environment)
    : m_folder(environment.folder.isEmpty() ? QCoreApplication::applicationDirPath() : environment.folder),
      m_qtFolder(environment.qtFolder.isEmpty() ? QLibraryInfo::location(QLibraryInfo::TranslationsPath)
                                                : environment.qtFolder),
      m_systemLocaleName(environment.systemLocaleName ? std::move(environment.systemLocaleName)
                                                      : [] { return QLocale::system().name(); })
{
    LOG_DEBUG;
    for (const auto& [language, code] : kCodes) {
        LOG_DEBUG << "Add translator for " << enumName(language);
        addTranslator(language);
    }
    // Said once: the program works on, with Qt's dialogs in English.
    QStringList withoutQt;
    for (const LoadedTranslator& loaded : m_translators) {
        if (!loaded.qtTranslator && loaded.language != languageCode(English))
            withoutQt.append(loaded.language);
    }
    if (!withoutQt.isEmpty()) {
        LOG_WARNING << "Qt's own texts (file dialogs, standard buttons) stay in English for "
                    << Log::raw(withoutQt.join(QStringLiteral(", "))) << ": no Qt translations in " << m_qtFolder
                    << " (Debian package qttranslations5-l10n)";
    }
    if (!storedLanguage().isString())
        applyLanguageFile();
    // The engine does not exist yet: nothing to tell, nothing new to store.
    updateTranslator(m_language, loadLanguage());
}

ZelTranslator::~ZelTranslator()
{
    LOG_DEBUG;
    // The translators are children: deleting them uninstalls them, so a later
    // translator starts from a clean application.
}

ZelTranslator::Language ZelTranslator::language() const
{
    return m_language;
}

void ZelTranslator::setLanguage(ZelTranslator::Language language)
{
    if (language == m_language || !updateTranslator(m_language, language))
        return;
    saveLanguage(language);
    emit languageChanged(language);
}

bool ZelTranslator::languageAvailable(ZelTranslator::Language language) const
{
    return !languageCode(language).isEmpty();
}

QString ZelTranslator::languageCode(ZelTranslator::Language language)
{
    for (const auto& [candidate, code] : kCodes) {
        if (candidate == language)
            return code;
    }
    return {};
}

void ZelTranslator::registerQmlType()
{
    qmlRegisterUncreatableType<ZelTranslator>(
        "CppTypes", 1, 0, "Translator", QStringLiteral("The translator is the root-context object ZelTranslator"));
}

void ZelTranslator::addTranslator(Language language)
{
    LOG_DEBUG;
    const QString path = m_folder + QStringLiteral("/Translations/%1.qm").arg(languageCode(language));
    auto* translator = new QTranslator(this);
    // An empty file would install without translating anything, and Qt reports
    // such an installation as failed: it counts as not loaded.
    if (!translator->load(path, m_folder) || translator->isEmpty()) {
        LOG_WARNING << "Could not load translation: " << path;
        delete translator;
        return;
    }
    LOG_INFO << "Loading translation from: " << path << " with language: " << translator->language();
    m_translators.push_back({translator->language(), translator, loadQtTranslator(language)});
}

QTranslator* ZelTranslator::loadQtTranslator(Language language)
{
    // Qt's texts are English already.
    if (language == English)
        return nullptr;
    auto* translator = new QTranslator(this);
    // The locale's names from the most to the least particular: "de_DE" finds qtbase_de.qm.
    if (!translator->load(QLocale(languageCode(language)), QStringLiteral("qtbase"), QStringLiteral("_"), m_qtFolder)
        || translator->isEmpty()) {
        delete translator;
        return nullptr;
    }
    LOG_INFO << "Loading Qt's translation from: " << translator->filePath();
    return translator;
}

void ZelTranslator::applyLanguageFile()
{
    QFile file(m_folder + QStringLiteral("/language.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    // The line break stays part of the line: "german\n" is no choice.
    const QString firstLine = QString::fromUtf8(file.readLine());
    for (const auto& [text, language] : kLanguageFileChoices) {
        if (firstLine == text) {
            saveLanguage(language);
            return;
        }
    }
}

ZelTranslator::Language ZelTranslator::loadLanguage() const
{
    LOG_DEBUG;
    const QJsonValue stored = storedLanguage();
    LOG_DEBUG << "Settings language: " << (stored.isString() ? stored.toString() : QStringLiteral("not available"));
    if (!stored.isString())
        return systemLanguage();
    for (const auto& [language, code] : kCodes) {
        if (code == stored.toString())
            return language;
    }
    return English;
}

ZelTranslator::Language ZelTranslator::systemLanguage() const
{
    LOG_DEBUG;
    const QString localeName = m_systemLocaleName();
    LOG_DEBUG << "System locale is " << localeName;
    const QString wanted = languagePart(localeName);
    for (const auto& [language, code] : kCodes) {
        if (languagePart(code) == wanted)
            return language;
    }
    return English;
}

void ZelTranslator::saveLanguage(Language language)
{
    LOG_DEBUG << enumName(language);
    Settings* settings = Settings::instance();
    if (!settings) {
        LOG_ERROR << "No settings store: the language is not saved";
        return;
    }
    settings->saveAppWide(Settings::Category::Language, languageCode(language));
}

bool ZelTranslator::updateTranslator(Language from, Language to)
{
    LOG_DEBUG;
    if (!languageAvailable(to)) {
        LOG_WARNING << "Could not update translator for " << enumName(to);
        return false;
    }
    const LoadedTranslator* next = translatorFor(to);
    if (!next) {
        QStringList available;
        for (const LoadedTranslator& loaded : m_translators)
            available.append(loaded.language);
        LOG_CRITICAL << "Assertion failed: optTranslNew.has_value(); Could not find suitable translator for language "
                     << languageCode(to) << " (available translators: " << available.join(QStringLiteral(", "))
                     << ")";
        return false;
    }
    if (const LoadedTranslator* previous = translatorFor(from)) {
        LOG_DEBUG << "Remove translator for " << enumName(from);
        QCoreApplication::removeTranslator(previous->translator);
        if (previous->qtTranslator)
            QCoreApplication::removeTranslator(previous->qtTranslator);
    }
    LOG_DEBUG << "Install translator for " << enumName(to);
    m_language = to;
    if (next->qtTranslator)
        QCoreApplication::installTranslator(next->qtTranslator);
    return QCoreApplication::installTranslator(next->translator);
}

const ZelTranslator::LoadedTranslator* ZelTranslator::translatorFor(Language language) const
{
    const QString code = languageCode(language);
    for (const LoadedTranslator& loaded : m_translators) {
        if (loaded.language == code)
            return &loaded;
    }
    return nullptr;
}
