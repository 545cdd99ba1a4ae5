#pragma once

// The program memory of an emulated device with a bootloader: the running
// firmware's version, the image the bootloader writes, and the restart that
// makes a valid image (SyntheticImage) the running firmware. An image that does
// not check out leaves the chip without firmware: it stays in its bootloader.

#include <QByteArray>
#include <QString>

namespace Emu {

class EmulatedFlash
{
public:
    // imageOffset: the bytes the chip keeps ahead of the image it checks (a vector table).
    EmulatedFlash(QString model, quint16 release, int imageOffset = 0)
        : m_model(std::move(model)), m_release(release), m_imageOffset(imageOffset)
    {
    }

    void erase()
    {
        m_image.clear();
        m_valid = false;
        m_packets = 0;
        ++m_erases;
    }
    void program(const QByteArray& packet)
    {
        m_image.append(packet);
        ++m_packets;
    }
    // A block programmed at its address, for bootloaders that address their
    // blocks; the image grows to reach it (unwritten bytes read as 0xFF).
    void programAt(int address, const QByteArray& block)
    {
        if (m_image.size() < address + block.size())
            m_image.append(QByteArray(address + block.size() - m_image.size(), char(0xFF)));
        m_image.replace(address, block.size(), block);
        ++m_packets;
    }
    QByteArray read(int address, int length) const { return m_image.mid(address, length); }
    // The restart: a valid image for this model becomes the running firmware.
    // Returns whether the chip has a firmware to run.
    bool boot();

    const QString& model() const { return m_model; }
    quint16 release() const { return m_release; }
    bool hasFirmware() const { return m_valid; }
    const QByteArray& image() const { return m_image; }
    int packetsWritten() const { return m_packets; }
    // Every erase since it was made, a device that starts without firmware's included.
    int erases() const { return m_erases; }

private:
    QString m_model;
    quint16 m_release;
    int m_imageOffset;
    QByteArray m_image;
    bool m_valid = true; // the firmware it left the factory with
    int m_packets = 0;
    int m_erases = 0;
};

} // namespace Emu
