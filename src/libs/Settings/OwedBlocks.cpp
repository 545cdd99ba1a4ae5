#include "Settings/OwedBlocks.h"

#include "kits/log/Log.h"

#include <QJsonObject>

#include <functional>

LOG_MODULE("OwedBlocks");

namespace {

// The readable part of the device's record. An unreadable record, or feature
// entry, is kept aside and replaced by what could be read, so it is reported once.
QJsonObject recordOf(Settings& store, UniqueDeviceId device)
{
    const QJsonValue stored = store.loadPerDevice(device, Settings::Category::OwedBlocks);
    if (stored.isUndefined())
        return {};
    QJsonObject record = stored.toObject();
    bool broken = !stored.isObject();
    for (auto it = record.begin(); it != record.end();) {
        if (it.value().isObject()) {
            ++it;
            continue;
        }
        broken = true;
        it = record.erase(it);
    }
    if (broken) {
        LOG_ERROR << "The record of what device " << device
                  << " owes cannot be read: it is kept aside, and the blocks it named are settled by their next writes";
        store.keepAsidePerDevice(device, Settings::Category::OwedBlocks);
        store.savePerDevice(device, Settings::Category::OwedBlocks, record);
    }
    return record;
}

// Stores the feature's blocks as change leaves them, where it says it changed them.
void changeBlocks(UniqueDeviceId device, Settings::Category feature, const std::function<bool(QJsonObject&)>& change)
{
    Settings* store = Settings::instance();
    if (!store)
        return;
    QJsonObject record = recordOf(*store, device);
    const QString key = Settings::categoryKey(feature);
    QJsonObject blocks = record.value(key).toObject();
    if (!change(blocks))
        return;
    if (blocks.isEmpty())
        record.remove(key);
    else
        record.insert(key, blocks);
    store->savePerDevice(device, Settings::Category::OwedBlocks, record);
}

} // namespace

namespace OwedBlocks {

Blocks of(UniqueDeviceId device, Settings::Category feature)
{
    Settings* store = Settings::instance();
    if (!store)
        return {};
    const QJsonObject blocks = recordOf(*store, device).value(Settings::categoryKey(feature)).toObject();
    Blocks owed;
    for (auto it = blocks.begin(); it != blocks.end(); ++it)
        owed.insert(it.key(), it.value());
    return owed;
}

void owe(UniqueDeviceId device, Settings::Category feature, const QString& block, const QJsonValue& payload)
{
    changeBlocks(device, feature, [&](QJsonObject& blocks) {
        if (blocks.value(block) == payload)
            return false;
        blocks.insert(block, payload);
        return true;
    });
}

void settle(UniqueDeviceId device, Settings::Category feature, const QString& block)
{
    changeBlocks(device, feature, [&](QJsonObject& blocks) {
        if (!blocks.contains(block))
            return false;
        blocks.remove(block);
        return true;
    });
}

} // namespace OwedBlocks
