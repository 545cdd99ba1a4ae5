#pragma once

// The event monitor of the chip-vendor keyboards and mice. The device reports
// key events by itself on its plain raw HID endpoints; this feature decodes them:
//
//   length 3: [report id][key index][event byte]
//   length 9: [ . ][ . ][ . ][key index][event byte][ . . . . ]
//
// Event bytes: 1 and 9 press, 2 and 10 release, 7 text-action trigger, 12 text
// action that wants a confirmation, 4 Fn pressed, 0 Fn released. A key index
// the selected layout lacks is read with the event byte as one consumer usage
// (index low, event high); a known media key is then dropped.
//
// Around the listening it keeps a short conversation with the device through
// the table memory: Stx and Etx before it listens (unless "initializeProtocol"
// is false), the application-connection flag (set at each initialisation, cleared
// at quit, when "supportsAppConnectionStatus"), the confirmation of text
// actions, and a read of the active onboard profile after each Fn press, which
// tells a profile switch from another change made with Fn.
//
// Key data is written to the log at Verbose level only, so a log taken with -v
// does not hold what the user typed.

#include "L04-protocol/Common/Protocol.h"
#include "L04-protocol/Common/WriteError.h"
#include "L05-device-features-base/IEventsMonitor.h"

#include <QFuture>
#include <QList>

#include <any>
#include <chrono>
#include <memory>
#include <optional>

class IDeviceInfo;
class IHwProfiles;
class TransportUsbHid;
namespace Evision {
class IMemory;
}

class EventsMonitor_Evision : public IEventsMonitor
{
    Q_OBJECT

public:
    // How long quitting waits for the device to take the disconnected flag.
    static constexpr std::chrono::milliseconds kQuitFlushTimeout{500};

    EventsMonitor_Evision(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                          const QList<std::any>& protocolObjects);
    ~EventsMonitor_Evision() override;

    QStringList names() const override;
    void initialize() override;

    // The decoder of one input report of a raw endpoint.
    void onNewData(const QByteArray& report);
    // True when the device's active onboard profile differs from the one the
    // program holds, once two reads agree (SteadyReads); empty when a read
    // failed or none agreed.
    QFuture<std::optional<bool>> checkProfileIndex();
    void sendTextConfirmation();
    void setAppConnectionStatus(bool connected);

    // What the application's quit does for each initialisation that ran: clear
    // the flag and wait, at most kQuitFlushTimeout, until the device took it.
    void flushDisconnectedStatus(std::chrono::milliseconds timeout = kQuitFlushTimeout);

protected:
    void releaseReferences() override;

private:
    void onControllerReady(const QFuture<void>& initFuture);
    void startListening();
    QFuture<ProtocolUtilities::WriteResult> writeStatus(Protocol::CmdId command, quint8 value);
    void onFnKeyPress();

    std::shared_ptr<IHwProfiles> m_hwProfiles;
    std::shared_ptr<IDeviceInfo> m_deviceInfo;
    std::shared_ptr<Evision::IMemory> m_memory;
    QList<std::shared_ptr<TransportUsbHid>> m_transports;
};
