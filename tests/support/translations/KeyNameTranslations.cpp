#include "translations/KeyNameTranslations.h"

#include "DeviceKeys/DeviceKeys.h"
#include "DeviceKeys/TranslationKeys.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>
#include <QTranslator>

namespace KeyNameTranslations {

bool needsTranslation(const QString& name)
{
    static const QRegularExpression functionKey(QStringLiteral("^F\\d{1,2}$"));
    return name.size() > 1 && !functionKey.match(name).hasMatch();
}

namespace {

// Every name of every layout that needs a translation, sorted, each once;
// worked out once, as each look-up of a name writes a log record.
const QStringList& namesToTranslate()
{
    static const QStringList names = [] {
        QSet<QString> found;
        for (int layout = 0; layout < DeviceKeys::kLayoutCount; ++layout) {
            for (int key = 0; key < DeviceKeys::kKeyCount; ++key) {
                const QString name =
                    TranslationKeys::translateKeyName(DeviceKeys::Key(key), DeviceKeys::Layout(layout));
                if (needsTranslation(name))
                    found.insert(name);
            }
        }
        QStringList sorted(found.cbegin(), found.cend());
        sorted.sort();
        return sorted;
    }();
    return names;
}

} // namespace

QStringList untranslated(const QTranslator& translator)
{
    QStringList missing;
    for (const QString& name : namesToTranslate()) {
        if (translator.translate("TranslationKeys", name.toUtf8().constData()).isEmpty())
            missing.append(name);
    }
    return missing;
}

bool loadBesideExecutable(QTranslator& translator, const QString& code)
{
    const QString folder = QCoreApplication::applicationDirPath();
    return translator.load(folder + QStringLiteral("/Translations/%1.qm").arg(code), folder);
}

} // namespace KeyNameTranslations
