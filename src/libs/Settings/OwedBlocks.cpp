#include "Settings/OwedBlocks.h"

#include "kits/log/Log.h"

#include <QJsonObject>

#include <functional>

LOG_MODULE("OwedBlocks");

namespace {

const QString kDevices = QStringLiteral("devices");
const QString kTaken = QStringLiteral("taken");

// Every block of every feature the record stood for.
QJsonObject everything()
{
    return QJsonObject{{OwedBlocks::kEveryBlock, QJsonObject{{OwedBlocks::kEveryBlock, true}}}};
}

QJsonObject everyBlock()
{
    return QJsonObject{{OwedBlocks::kEveryBlock, true}};
}

// Feature entries that are not objects owe every block of their feature.
bool repairFeatures(QJsonObject& holder, const QString& skipped)
{
    bool broken = false;
    for (auto it = holder.begin(); it != holder.end(); ++it) {
        if (it.key() == skipped || it.value().isObject())
            continue;
        broken = true;
        it.value() = everyBlock();
    }
    return broken;
}

// A device's entry as it can be read; broken tells whether anything could not.
QJsonObject repairedDevice(const QJsonValue& stored, bool& broken)
{
    if (!stored.isObject()) {
        broken = true;
        return everything();
    }
    QJsonObject device = stored.toObject();
    broken = repairFeatures(device, kTaken) || broken;
    if (device.contains(kTaken) && !device.value(kTaken).isObject()) {
        // What was taken is taken again: owing more is safe.
        broken = true;
        device.remove(kTaken);
    }
    return device;
}

// The readable form of the model's record. What cannot be read owes every
// block it stood for; the record as it was is kept aside first, which is
// reported once, since what replaces it can be read.
QJsonObject recordOf(Settings& store, UniqueDeviceId model)
{
    const QJsonValue stored = store.loadPerDevice(model, Settings::Category::OwedBlocks);
    if (stored.isUndefined())
        return {};
    bool broken = !stored.isObject();
    QJsonObject record = broken ? everything() : stored.toObject();
    broken = repairFeatures(record, kDevices) || broken;
    if (record.contains(kDevices)) {
        if (!record.value(kDevices).isObject()) {
            // No device's debts can be told: every device owes everything.
            broken = true;
            record.remove(kDevices);
            record.insert(OwedBlocks::kEveryBlock, everyBlock());
        } else {
            QJsonObject devices = record.value(kDevices).toObject();
            for (auto it = devices.begin(); it != devices.end(); ++it)
                it.value() = repairedDevice(it.value(), broken);
            record.insert(kDevices, devices);
        }
    }
    if (broken) {
        LOG_ERROR << "The record of what devices of model " << model
                  << " owe cannot be read: it is kept aside, and every block it stood for is written again";
        store.keepAsidePerDevice(model, Settings::Category::OwedBlocks);
        store.savePerDevice(model, Settings::Category::OwedBlocks, record);
    }
    return record;
}

QString productOf(const QString& own)
{
    return own.section(QLatin1Char(' '), 0, 0);
}

// Adds the blocks of from that blocks does not name.
void addBlocks(QJsonObject& blocks, const QJsonValue& from)
{
    const QJsonObject added = from.toObject();
    for (auto it = added.begin(); it != added.end(); ++it) {
        if (!blocks.contains(it.key()))
            blocks.insert(it.key(), it.value());
    }
}

// The debts of the feature that name no one device and are the device's too:
// the model's, every feature's (the model's or the device's own), and those of
// the devices of another product of the model.
QJsonObject inheritedBy(const QJsonObject& record, const QString& own, const QString& key)
{
    QJsonObject inherited;
    addBlocks(inherited, record.value(key));
    addBlocks(inherited, record.value(OwedBlocks::kEveryBlock));
    const QJsonObject devices = record.value(kDevices).toObject();
    addBlocks(inherited, devices.value(own).toObject().value(OwedBlocks::kEveryBlock));
    const QString product = productOf(own);
    for (auto it = devices.begin(); it != devices.end(); ++it) {
        const QString other = productOf(it.key());
        if (product.isEmpty() || other.isEmpty() || other == product)
            continue;
        addBlocks(inherited, it.value().toObject().value(key));
        addBlocks(inherited, it.value().toObject().value(OwedBlocks::kEveryBlock));
    }
    return inherited;
}

// The device's entry, having taken over what it inherits and has not taken yet.
QJsonObject entryOf(const QJsonObject& record, const QString& own, const QString& key)
{
    QJsonObject entry = record.value(kDevices).toObject().value(own).toObject();
    const QJsonObject inherited = inheritedBy(record, own, key);
    QJsonObject taken = entry.value(kTaken).toObject();
    if (inherited.isEmpty()) {
        // Nothing left to take: what was taken need not be remembered.
        taken.remove(key);
    } else if (taken.value(key) != inherited) {
        QJsonObject blocks = entry.value(key).toObject();
        addBlocks(blocks, inherited);
        entry.insert(key, blocks);
        taken.insert(key, inherited);
    }
    if (taken.isEmpty())
        entry.remove(kTaken);
    else
        entry.insert(kTaken, taken);
    return entry;
}

// Puts the device's entry back into the record; an entry with nothing in it goes.
void putEntry(QJsonObject& record, const QString& own, const QJsonObject& entry)
{
    QJsonObject devices = record.value(kDevices).toObject();
    if (entry.isEmpty())
        devices.remove(own);
    else
        devices.insert(own, entry);
    if (devices.isEmpty())
        record.remove(kDevices);
    else
        record.insert(kDevices, devices);
}

void store(Settings& settings, UniqueDeviceId model, const QJsonObject& before, const QJsonObject& after)
{
    if (after != before)
        settings.savePerDevice(model, Settings::Category::OwedBlocks, after);
}

// The device's blocks of the feature as change leaves them, stored where that changed the record.
OwedBlocks::Blocks changeBlocks(const OwedBlocks::Device& device, Settings::Category feature,
                                const std::function<void(QJsonObject&)>& change)
{
    Settings* settings = Settings::instance();
    if (!settings)
        return {};
    const QJsonObject before = recordOf(*settings, device.model);
    const QString key = Settings::categoryKey(feature);
    QJsonObject entry = entryOf(before, device.own, key);
    QJsonObject blocks = entry.value(key).toObject();
    change(blocks);
    if (blocks.isEmpty())
        entry.remove(key);
    else
        entry.insert(key, blocks);
    QJsonObject after = before;
    putEntry(after, device.own, entry);
    store(*settings, device.model, before, after);
    OwedBlocks::Blocks owed;
    for (auto it = blocks.begin(); it != blocks.end(); ++it)
        owed.insert(it.key(), it.value());
    return owed;
}

} // namespace

namespace OwedBlocks {

Blocks of(const Device& device, Settings::Category feature)
{
    return changeBlocks(device, feature, [](QJsonObject&) {});
}

void owe(const Device& device, Settings::Category feature, const QString& block, const QJsonValue& payload)
{
    changeBlocks(device, feature, [&](QJsonObject& blocks) { blocks.insert(block, payload); });
}

void settle(const Device& device, Settings::Category feature, const QString& block)
{
    changeBlocks(device, feature, [&](QJsonObject& blocks) { blocks.remove(block); });
}

} // namespace OwedBlocks
