#pragma once

#include "platform/hid/HidBackend.h"

namespace Hid {

// The production backend: hidapi over Linux hidraw.
class HidapiBackend final : public Backend
{
public:
    bool init() override;
    QVector<DeviceInfo> enumerate(quint16 vendorId, quint16 productId = 0) override;
    std::unique_ptr<Device> open(const QByteArray& path, OpenError* error = nullptr) override;
    // A hidraw node is opened by the program itself, read-only, so that its
    // descriptor can be polled; other paths go through hidapi.
    std::unique_ptr<Device> openInput(const QByteArray& path, OpenError* error = nullptr) override;
    std::optional<QString> containerId(const DeviceInfo& info, QString* error = nullptr) override;
    // The USB device's folder in sysfs, which names its port.
    std::optional<QString> location(const DeviceInfo& info) const override;
    // The input handle on a node: reads the node as hidapi reads hidraw. Public for tests.
    static std::unique_ptr<Device> openInputNode(const QByteArray& path, OpenError* error = nullptr);
    bool isDeviceGoneError(const QByteArray& path, const QString& errorText) const override;
    std::optional<QByteArray> reportDescriptor(const QByteArray& path) const override;

    // The sysfs folder of the USB device that owns a hidraw node ("/dev/hidraw3"),
    // found without opening the node; sysfsRoot is replaceable for tests.
    static std::optional<QString> usbDeviceFolderOf(const QByteArray& hidrawPath,
                                                    const QString& sysfsRoot = QStringLiteral("/sys"));
    // The report descriptor that the kernel keeps for a hidraw node, read from sysfs
    // (hidapi 0.13 has no call for it).
    static std::optional<QByteArray> reportDescriptorOf(const QByteArray& hidrawPath,
                                                        const QString& sysfsRoot = QStringLiteral("/sys"));
};

} // namespace Hid
