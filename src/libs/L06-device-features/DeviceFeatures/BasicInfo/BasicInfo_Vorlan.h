#pragma once

// The basic facts the maker's keyboards report about themselves in their table
// 0x83: the number of keys (which sizes the per-key tables of other features)
// and the size of the macro memory. Read once the device can be reached (a
// wireless keyboard while it is not connected by cable through its link, a
// dongle while its partner is connected), again whenever it becomes reachable
// again; a failed read is retried every second. No configuration.

#include "L05-device-features-base/DependencyWatcher.h"
#include "L05-device-features-base/IDeviceFeature.h"

#include <QByteArray>
#include <QList>

#include <any>
#include <memory>
#include <optional>

namespace Evision {
class IMemory;
}

class BasicInfo_Vorlan : public IDeviceFeature
{
    Q_OBJECT

public:
    // Table 0x83 as the device sends it; only two bytes mean something to us.
    struct BasicInfoPacket
    {
        static constexpr quint8 kTable = 0x83;
        static constexpr int kSize = 28;
        static constexpr int kKeysNumberOffset = 5;
        static constexpr int kMacroSizeOffset = 6;
        static_assert(kKeysNumberOffset < kSize && kMacroSizeOffset < kSize);

        int keysNumber = 0;
        int macroSize = 0;

        // Nothing for a reply shorter than kSize; longer replies are cut to kSize.
        static std::optional<BasicInfoPacket> parse(const QByteArray& reply);
    };

    BasicInfo_Vorlan(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                     const QList<std::any>& transports);
    ~BasicInfo_Vorlan() override;

    QStringList names() const override;
    void initialize() override;

    // 0 before the first successful read; wait for available().
    int keysNumber() const { return m_keysNumber; }
    int macroSize() const { return m_macroSize; }

protected:
    void releaseReferences() override;

private:
    void onControllerComplete(const std::shared_ptr<DeviceController>& controller);

    DependencyWatcher m_watcher;
    std::shared_ptr<Evision::IMemory> m_memory;
    int m_macroSize = 0;
    int m_keysNumber = 0;
};
