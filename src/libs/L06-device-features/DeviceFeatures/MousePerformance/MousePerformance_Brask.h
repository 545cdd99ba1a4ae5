#pragma once

// Mouse performance of the gaming-brand mouse and its dongle: per hardware
// profile five DPI slots, the active slot, the polling rate and the debounce
// time, kept in the selected software profile and written with three set
// requests, never read back:
//
//   0x4E [debounce ms]
//   0x40 [polling-rate index]
//   0x44 [active slot + 1][code 0][0][code 1][0][code 2][0][code 3][0][code 4][0]
//
// Each initialisation (first start, software-profile switch, hardware-profile
// switch) sends the three in this order. On the wireless mouse's own entry the
// feature works only while the mouse is on its cable (BraskDeviceMode USB).

#include "L06-device-features/DeviceFeatures/MousePerformance/IMousePerformance.h"

#include <QByteArray>
#include <QList>

#include <any>
#include <memory>

class MousePerformance_Brask : public IMousePerformance
{
    Q_OBJECT

public:
    static constexpr int kSlotLimit = 5;
    static constexpr quint8 kDebounceCommand = 0x4E;
    static constexpr quint8 kPollingCommand = 0x40;
    static constexpr quint8 kDpiCommand = 0x44;
    static constexpr int kDpiRecordSize = 1 + 2 * kSlotLimit;
    static_assert(kDpiRecordSize == 11, "the active slot, then a code and a zero per slot");

    // transports: element 0 must hold the device's Brask::Queue (std::bad_any_cast
    // otherwise). A "dpiSlotCount" above kSlotLimit throws std::invalid_argument.
    MousePerformance_Brask(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                           const QList<std::any>& transports);
    ~MousePerformance_Brask() override;

    QStringList names() const override;
    IFeatureSettings* settings() override;
    void initialize() override;

    int pollingRateIndex() const override;
    QFuture<bool> setPollingRateIndex(int index) override;
    int selectedDpi() const override;
    QFuture<bool> setSelectedDpi(int index) override;
    QVector<int> dpis() const override;
    QFuture<bool> setDpis(const QVector<int>& dpis) override;
    int debounceTime() const override;
    QFuture<bool> setDebounceTime(int milliseconds) override;
    int dpiSlotLimit() const override { return kSlotLimit; }

    // The payloads, from the current settings element.
    QByteArray prepareDebounceTimeHeader() const;
    QByteArray preparePollingHeader() const;
    QByteArray prepareDpiHeader() const;
    QFuture<bool> writeData(quint8 command, const QByteArray& payload);

protected:
    void onDependenciesSetup(const std::shared_ptr<DeviceController>& controller) override;
    void releaseReferences() override;

private:
    struct Private;

    template <typename T, typename Announce>
    QFuture<bool> change(T& stored, const T& value, Announce announce, quint8 command);

    std::unique_ptr<Private> d;
};
