#pragma once

// Whether a language names every key: each key name of every keyboard layout
// (TranslationKeys) needs a translation in the context "TranslationKeys" of
// the language's translation file, but for the names that read the same in
// every language (a single character, a function key).

#include <QString>
#include <QStringList>

class QTranslator;

namespace KeyNameTranslations {

bool needsTranslation(const QString& name);

// The key names that need a translation and that translator lacks, sorted, each once.
QStringList untranslated(const QTranslator& translator);

// The translation file beside the executable of the language with that code
// ("de_DE"), loaded into translator; false when it cannot be loaded.
bool loadBesideExecutable(QTranslator& translator, const QString& code);

} // namespace KeyNameTranslations
