#include "L05-device-features-base/OwedWrites.h"

#include "L05-device-features-base/DeviceController.h"
#include "kits/futures/Futures.h"
#include "kits/log/Log.h"

#include <algorithm>

LOG_MODULE("OwedWrites");

OwedBlocks::Device OwedWrites::deviceOf(const std::weak_ptr<DeviceController>& controller, UniqueDeviceId model)
{
    const std::shared_ptr<DeviceController> device = controller.lock();
    return {model, device ? device->ownIdentity() : QString()};
}

void OwedWrites::setup(const OwedBlocks::Device& device, Settings::Category feature, const QStringList& everyBlock)
{
    m_device = device;
    m_feature = feature;
    m_setUp = true;
    OwedBlocks::Blocks stored = OwedBlocks::of(device, feature);
    if (stored.contains(OwedBlocks::kEveryBlock)) {
        LOG_WARNING << "What device " << device.model << " (" << device.own << ") holds of "
                    << Settings::categoryKey(feature) << " is not known: its " << everyBlock.size()
                    << " blocks are written again";
        // Each block is named on its own from now on, and settled as it is confirmed.
        for (const QString& block : everyBlock) {
            if (!stored.contains(block)) {
                OwedBlocks::owe(device, feature, block);
                stored.insert(block, true);
            }
        }
        OwedBlocks::settle(device, feature, OwedBlocks::kEveryBlock);
        stored.remove(OwedBlocks::kEveryBlock);
    }
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        Block& block = m_blocks[it.key()];
        block.stored = true;
        // A block this object still waits for, or already owes, keeps its own account.
        if (block.owes())
            continue;
        block.doubtSince = ++m_writes;
        block.payload = it.value();
    }
    // What this object owes and the store does not name yet (it was set up late) goes there now.
    for (auto it = m_blocks.begin(); it != m_blocks.end(); ++it) {
        if (it->owes() != it->stored)
            store(it.key());
    }
}

QFuture<bool> OwedWrites::track(const QString& block, const QFuture<bool>& write, Covers covers, QObject* context,
                                const QJsonValue& payload)
{
    const qint64 number = ++m_writes;
    Block& entry = m_blocks[block];
    ++entry.inFlight;
    entry.payload = payload;
    if (covers == Covers::Whole)
        entry.wholeSent = number;
    store(block);
    UtilsQt::onFinished(write, context, [this, block, number, covers](const QFuture<bool>& done) {
        finished(block, number, covers, UtilsQt::resultOf(done).value_or(false));
    });
    return write;
}

void OwedWrites::owe(const QString& block, const QJsonValue& payload)
{
    Block& entry = m_blocks[block];
    entry.doubtSince = ++m_writes;
    entry.payload = payload;
    store(block);
}

void OwedWrites::drop(const QString& block)
{
    Block& entry = m_blocks[block];
    entry.doubtSince = -1;
    entry.settledBy = m_writes;
    store(block);
}

void OwedWrites::finished(const QString& block, qint64 number, Covers covers, bool confirmed)
{
    Block& entry = m_blocks[block];
    entry.inFlight = std::max(0, entry.inFlight - 1);
    if (!confirmed)
        entry.doubtSince = std::max(entry.doubtSince, number);
    else if (covers == Covers::Whole)
        entry.settledBy = std::max(entry.settledBy, number);
    store(block);
}

QStringList OwedWrites::toRewrite() const
{
    QStringList blocks;
    for (auto it = m_blocks.cbegin(); it != m_blocks.cend(); ++it) {
        if (it->toRewrite())
            blocks << it.key();
    }
    std::sort(blocks.begin(), blocks.end());
    return blocks;
}

QFuture<bool> OwedWrites::allTaken(QObject* context, const QVector<QFuture<bool>>& writes)
{
    return UtilsQt::convert(UtilsQt::mergeFutures(context, writes), context,
                            [](const QVector<std::optional<bool>>& results) {
                                return std::all_of(results.cbegin(), results.cend(),
                                                   [](const std::optional<bool>& taken) { return taken.value_or(false); });
                            });
}

QStringList OwedWrites::recordBlocks(int count)
{
    QStringList blocks;
    for (int record = 0; record < count; ++record)
        blocks << recordBlock(record);
    return blocks;
}

QList<int> OwedWrites::recordsToRewrite(int current, int count) const
{
    QList<int> records;
    for (int record = 0; record < count; ++record) {
        if (record != current && needsRewrite(recordBlock(record)))
            records << record;
    }
    return records;
}

bool OwedWrites::needsRewrite(const QString& block) const
{
    const auto it = m_blocks.constFind(block);
    return it != m_blocks.cend() && it->toRewrite();
}

bool OwedWrites::owes(const QString& block) const
{
    const auto it = m_blocks.constFind(block);
    return it != m_blocks.cend() && it->owes();
}

QJsonValue OwedWrites::payload(const QString& block) const
{
    return m_blocks.value(block).payload;
}

void OwedWrites::store(const QString& block)
{
    Block& entry = m_blocks[block];
    const bool owes = entry.owes();
    if (!m_setUp || (owes == entry.stored && !owes))
        return;
    if (owes)
        OwedBlocks::owe(m_device, m_feature, block, entry.payload);
    else
        OwedBlocks::settle(m_device, m_feature, block);
    entry.stored = owes;
}
