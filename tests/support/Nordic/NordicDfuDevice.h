#pragma once

// A device in Nordic's Secure DFU serial bootloader for tests: the emulator
// program (nordic-dfu-device.cpp) on one end of a socat pseudo-terminal pair;
// the program under test opens the other end, hostPath(), with its real serial
// code. Both processes are started at construction, and stopped by their
// process ids when the object goes, unless they ended first.
//
//   Emu::NordicDfuDevice device({});
//   Nordic::Bootloader client(ComId{device.hostPath(), 0x3151, 0x4026, 0});
//   ... client.writeFirmware(Emu::NordicDfuDevice::initPacket(image, 0x0111), image) ...
//   QTRY_VERIFY(device.activatedVersion());
//
// The test images: an init packet names its firmware (magic "ZNDI", version,
// size, CRC-32), and the emulator activates only the firmware it names.

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

namespace Emu {

class NordicDfuDevice
{
public:
    struct Options
    {
        quint16 mtu = 1025;
        quint32 commandMaxSize = 256;
        quint32 dataMaxSize = 4096;
        QByteArray heldInit;         // held whole and executed
        QByteArray heldData;         // received so far
        bool corruptHeld = false;    // the last held firmware byte is damaged
        QMap<quint8, quint8> errors; // opcode -> result code it is answered with
        QList<quint8> silent;        // opcodes never answered
        int badCrcAt = -1;           // data offset whose CRC Get answers a wrong CRC
        int dieAfter = -1;           // firmware bytes after which the device vanishes
    };

    explicit NordicDfuDevice(Options options);
    ~NordicDfuDevice();
    NordicDfuDevice(const NordicDfuDevice&) = delete;
    NordicDfuDevice& operator=(const NordicDfuDevice&) = delete;

    // Both processes run and the line is there.
    bool isReady() const { return m_ready; }
    // The device file the program opens.
    QString hostPath() const { return m_hostPath; }
    // Each request as the device took it: "06 02", "08 +1024".
    QStringList requests();
    // The version the device activated, once it has.
    std::optional<quint16> activatedVersion();
    // The emulator has ended (activated, vanished, or the line closed).
    bool hasEnded();

    static QByteArray initPacket(const QByteArray& firmware, quint16 version, int size = 150);

private:
    void readOutput();

    QTemporaryDir m_dir;
    QProcess m_line;
    QProcess m_device;
    QString m_hostPath;
    QStringList m_output;
    bool m_ready = false;
};

} // namespace Emu
