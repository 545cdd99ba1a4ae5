#pragma once

// The maker's V65 across its two identities:
//
// - running: the chip vendor's table device on its synchronous configuration
//   interface 3 (usage page 0xFF14), with interface 2 (0xFF13) and the raw
//   key-event endpoint beside it, as the catalogue lists them; the release is
//   the firmware's version. Table 0x00 with the payload 01 restarts it into
//   its bootloader: every interface leaves, and after a gap
// - bootloader: NXP's MCU bootloader (NxpBootloaderDevice) under product id
//   0x4021. Reset with a valid image for the model brings the running firmware
//   back with the image's version; anything else brings the bootloader back.
//
//   Emu::NxpKeyboard keyboard(fake, {});          // a V65 running 0x0200
//   ... table 0x00 through the real transport ...
//   QTRY_VERIFY(keyboard.bootloader());
//
// Emulators of a left identity are kept until the end, as their transports may
// still hold them.

#include "Evision/EvisionTableDevice.h"
#include "NXP/NxpBootloaderDevice.h"
#include "hid/Reenumerator.h"

#include <QObject>

#include <memory>

namespace Emu {

class NxpKeyboard
{
public:
    static constexpr quint8 kEnterBootloaderTable = 0x00;

    struct Options
    {
        QString model = QStringLiteral("V65");
        quint16 productId = 0x4020;
        quint16 bootloaderProductId = 0x4021;
        quint16 release = 0x0200;
        quint16 bootloaderRelease = 0x0001;
        QString containerId = QStringLiteral("v65");
        QByteArray path = "/dev/hidraw-v65";
        bool startsInBootloader = false;
        quint32 packetSize = 32;
        std::chrono::milliseconds restartGap = FakeHid::Reenumerator::kDefaultGap;
    };

    NxpKeyboard(FakeHid::FakeHidBackend& backend, Options options);
    ~NxpKeyboard();

    // The identity it shows now: one of the two, or neither between them.
    EvisionTableDevice* running() const { return m_running.get(); }
    NxpBootloaderDevice* bootloader() const { return m_bootloader.get(); }
    quint16 release() const { return m_release; }
    int restarts() const { return m_restarts; }
    // The entry writes the running firmware took, in order (the payload of each).
    QList<QByteArray> entryWrites() const { return m_entryWrites; }

private:
    void plugRunning();
    void plugBootloader(bool blank);
    void enterBootloader();
    QByteArray nextPath();

    FakeHid::FakeHidBackend& m_backend;
    const Options m_options;
    FakeHid::Reenumerator m_reenumerator;
    QObject m_context;
    quint16 m_release;
    int m_generation = 0;
    int m_restarts = 0;
    QList<QByteArray> m_entryWrites;
    std::shared_ptr<EvisionTableDevice> m_running;
    std::shared_ptr<NxpBootloaderDevice> m_bootloader;
    QList<std::shared_ptr<void>> m_gone;
};

} // namespace Emu
