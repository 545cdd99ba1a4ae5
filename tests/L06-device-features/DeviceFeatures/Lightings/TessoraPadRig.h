#pragma once

// The desk pad as the catalogue describes it, on the emulated table device with
// the real transport, queue and memory, its lighting in a controller filled by
// hand, and the desktop-wide monitor over the given hooks.

#include "GlobalEventsMonitor/GlobalEventsMonitor.h"
#include "L04-protocol/Evision/TableRig.h"
#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Tessora.h"
#include "features/FakeDevice.h"
#include "features/FakeDeviceInfo.h"
#include "platform/desktop/HookSource.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <chrono>
#include <memory>
#include <utility>

namespace TessoraPadRig {

constexpr UniqueDeviceId kUid = 0x7E55;
constexpr quint8 kModeTableWrite = 0x06;
constexpr quint8 kSystemEffect = 0x3D;

inline QJsonObject padConfig()
{
    return QJsonObject{
        {"mappingTable", "Tessora"},
        {"modes", QJsonArray{"Wave", "Blinking", "Breathing", "Static", "Curve", "Spectrum"}},
        {"modesWithDelay", QJsonArray{"Wave", "Blinking", "Breathing", "Curve", "Spectrum"}},
        {"modesWithColors", QJsonArray{"Wave", "Blinking", "Breathing", "Static", "Curve"}},
        {"modesWithDirections", QJsonObject{}},
        {"modesWithRandomColor", QJsonArray{"Wave", "Blinking", "Breathing", "Curve"}},
        {"minBrightness", 0}, {"maxBrightness", 4}, {"minDelay", 0}, {"maxDelay", 4},
        {"isSmoothChanging", false},
        {"hasLightingsEnabled", false},
    };
}

inline QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// The pad takes its header and flag only in the checksummed form.
inline Emu::EvisionTableDevice::Options padOptions()
{
    Emu::EvisionTableDevice::Options options;
    options.traceWriteForms = true;
    options.formRules = {{kModeTableWrite, 0, 1 << 24, true, {}}, {kSystemEffect, 0, 1 << 24, true, {}}};
    return options;
}

struct PadRig
{
    PadRig(std::unique_ptr<Desktop::HookBackend> hooks, std::chrono::milliseconds idleDelay, bool withInfo = true)
        : monitor(std::move(hooks)), table(padOptions())
    {
        if (withInfo)
            device.add<FakeDeviceInfo>();
        uid = device.add<FakeDeviceUid>();
        uid->setUid(kUid);
        lighting = device.add<Lightings_Tessora>(padConfig(), QList<std::any>{std::any(table.memory)}, idleDelay);
        lighting->setRetryDelay(std::chrono::milliseconds(60));
        device.complete();
    }

    void makeReady()
    {
        uid->setAvailable(true);
        QTRY_VERIFY_WITH_TIMEOUT(lighting->available(), 3000);
        QTRY_VERIFY(!emu().inSession());
    }

    Emu::EvisionTableDevice& emu() { return table.device; }
    QByteArray header() { return emu().table(kModeTableWrite).left(11); }
    // The header writes since the last clearTrace: payload and whether it went in a session.
    QList<std::pair<QByteArray, bool>> headerWrites()
    {
        QList<std::pair<QByteArray, bool>> writes;
        for (const auto& packet : emu().packets()) {
            if (packet.command == kModeTableWrite)
                writes.append({packet.payload.left(11), packet.inSession});
        }
        return writes;
    }
    QStringList tableWrites()
    {
        QStringList writes;
        for (const QString& line : emu().trace()) {
            if (line != QLatin1String("STX") && line != QLatin1String("ETX"))
                writes << line;
        }
        return writes;
    }

    GlobalEventsMonitor monitor;
    TableRig table;
    FakeDevice device;
    std::shared_ptr<FakeDeviceUid> uid;
    std::shared_ptr<Lightings_Tessora> lighting;
};

} // namespace TessoraPadRig
