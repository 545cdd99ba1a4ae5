#include "DeviceKeys/Tools.h"

#include "DeviceKeys/KeyLegends.h"
#include "DeviceKeys/TranslationKeys.h"
#include "kits/log/Log.h"

#include <QMap>
#include <QQmlEngine>
#include <QtQml/qqml.h>

LOG_MODULE("DeviceKeysTools");

namespace DeviceKeys {

namespace {

constexpr Layout kLayouts[] = {Layout::US, Layout::DE, Layout::KR, Layout::JP};

// Range tests on the unsigned value, so that no negative value passes.
bool inRange(qint32 value, Key first, Key last)
{
    const auto v = static_cast<quint32>(value);
    return v >= static_cast<quint32>(first) && v <= static_cast<quint32>(last);
}

} // namespace

struct Tools::Impl
{
    QMap<Layout, QStringList> keyNames;
};

Tools::Tools()
    : m_impl(std::make_unique<Impl>())
{
    LOG_DEBUG << "Tools";
    registerMetaTypes();
    for (const Layout layout : kLayouts) {
        QStringList& names = m_impl->keyNames[layout];
        names.reserve(kKeyCount);
        for (int key = 0; key < kKeyCount; ++key)
            names.append(TranslationKeys::translateKeyName(static_cast<Key>(key), layout));
    }
}

Tools::~Tools()
{
    LOG_DEBUG << "~Tools";
}

void Tools::registerQmlSingleton()
{
    // The same object for every engine (a test runner has one engine per file);
    // no engine owns it.
    static Tools* registered = nullptr;
    registered = this;
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    qmlRegisterSingletonType<Tools>("CppTypes", 1, 0, "DeviceKeysTools",
                                    [](QQmlEngine*, QJSEngine*) -> QObject* { return registered; });
}

bool Tools::isModifier(Key key) const
{
    return inRange(static_cast<qint32>(key), Key::modStart, Key::modEnd);
}

bool Tools::isMediaKey(Key key) const
{
    return inRange(static_cast<qint32>(key), Key::mediaStart, Key::mediaEnd);
}

bool Tools::isKeyboardKey(Key key) const
{
    return inRange(static_cast<qint32>(key), Key::kbStart, Key::kbEnd);
}

bool Tools::isMouseButton(Key key) const
{
    return inRange(static_cast<qint32>(key), Key::mouseStart, Key::mouseEnd);
}

bool Tools::isKnobButton(MediaKey key) const
{
    const auto v = static_cast<quint32>(key);
    return v >= static_cast<quint32>(MediaKey::knobStart) && v <= static_cast<quint32>(MediaKey::knobEnd);
}

Key Tools::mediaKeyToKey(MediaKey key) const
{
    return DeviceKeys::mediaKeyToKey(key);
}

MediaKey Tools::keyToMediaKey(Key key) const
{
    if (const auto mediaKey = DeviceKeys::keyToMediaKey(key))
        return *mediaKey;
    // Callers pass media keys only; anything else has no media function, which is
    // what Disabled stands for.
    LOG_WARNING << "No media key for " << key << " (" << static_cast<qint32>(key) << ")";
    return MediaKey::Disabled;
}

QStringList Tools::keyNames(Layout layout) const
{
    return m_impl->keyNames.value(layout);
}

QString Tools::keyToText(Key key, Layout layout) const
{
    const qint32 keyInt = static_cast<qint32>(key);
    const auto it = m_impl->keyNames.constFind(layout);
    const int size = it == m_impl->keyNames.constEnd() ? 0 : it->size();
    if (keyInt < 0 || keyInt >= size) {
        LOG_CRITICAL << "Assertion failed: " << "keyInt >= 0 && keyInt < impl().keyNames[layout].size()";
        return {};
    }
    return it->at(keyInt);
}

QString Tools::mediaKeyToText(MediaKey key, Layout layout) const
{
    return keyToText(mediaKeyToKey(key), layout);
}

QString Tools::keyLegend(Key key, Layout layout) const
{
    return KeyLegends::legend(key, layout);
}

QString Tools::keyShortLegend(Key key, Layout layout) const
{
    return KeyLegends::shortLegend(key, layout);
}

} // namespace DeviceKeys
