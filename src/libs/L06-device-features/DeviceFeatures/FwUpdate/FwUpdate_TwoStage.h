#pragma once

// What the firmware updates share whose device restarts into a bootloader of
// its own identity, in two stages on two catalogue entries:
//
// - running firmware ("bootloaderMode" false): the entry's Transport. Once the
//   image can be had and the Bootloader would take it, the variant's entry
//   packet goes out directly through the transport and the stage ends; the
//   device is found again under its bootloader entry;
// - bootloader ("bootloaderMode" true): the entry's Bootloader client; its
//   fwDataSent is the install progress, and the variant writes the image.
//
// The feature becomes invalid with the stage's transport or bootloader. The
// image is checked by Bootloader::imageProblem in both stages, so a bad one
// never sends the device into its bootloader.

#include "L06-device-features/DeviceFeatures/FwUpdate/IFwUpdate.h"
#include "L06-device-features/FeatureLibrary/TransportRules.h"

#include <QList>

#include <any>
#include <memory>

template <class Bootloader, class Transport>
class FwUpdate_TwoStage : public IFwUpdate
{
public:
    void updateFirmware() override
    {
        LOG_DEBUG_TO(m_logger) << "updateFirmware";
        fetchImageAndWrite(QStringLiteral(".bin"), m_logger, [this](const QByteArray& image) {
            if (bootloaderModeActive())
                flash(image);
            else
                sendBootloaderEntry(*m_transport, entryPacket(), m_logger);
        });
    }
    bool bootloaderModeNeeded() const override { return true; }
    bool inoperableInBootloaderMode() const override { return true; }
    bool forceUpdateAvailable() const override { return false; }

protected:
    // Throws std::bad_optional_access when the transports lack the stage's
    // object: the Transport, or the Bootloader in bootloader mode.
    FwUpdate_TwoStage(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                      const QList<std::any>& transports, const Log::ModuleLogger& logger)
        : IFwUpdate(controller, config), m_logger(logger)
    {
        if (bootloaderModeActive()) {
            m_bootloader = TransportRules::required<Bootloader>(transports);
            m_bootloader->propagateInvalidationTo(this);
            connect(m_bootloader.get(), &Bootloader::fwDataSent, lifetimeContext(),
                    [this](int bytes) { setInstallProgress(bytes); });
        } else {
            m_transport = TransportRules::required<Transport>(transports);
            m_transport->propagateInvalidationTo(this);
        }
    }

    QString imageProblem(const QByteArray& image) const override { return Bootloader::imageProblem(image); }

    // The packet that restarts the running firmware into its bootloader.
    virtual QByteArray entryPacket() const = 0;
    // The bootloader stage, with an image that passed imageProblem.
    virtual void flash(const QByteArray& image) = 0;

    Bootloader& bootloader() const { return *m_bootloader; }

private:
    const Log::ModuleLogger m_logger;
    std::shared_ptr<Transport> m_transport;
    std::shared_ptr<Bootloader> m_bootloader;
};
