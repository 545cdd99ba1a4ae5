#pragma once

// A mouse's DPI slots and active slot and, where the model offers them, its
// polling rate, debounce time and horizontal scrolling. The model's ranges come
// from the catalogue entry's "config" and never change:
//
//   {"dpiFormula": "Evision_V2", "dpiSlotCount": 4, "dpiMin": 200, "dpiMax": 8000,
//    "dpiStep": 100, "dpiIndication": "No", "pollingRates": [125, 250, 500, 1000]}
//
// The optional "pollingRates", "debounceTimeMax" and "canEnableHorizontalScroll"
// decide which sections the panel shows. Each family's class keeps the values
// in the selected software profile and writes them to the mouse; the setters a
// family does not support refuse with a finished false.
//
// selectedDpi is the index of the active slot, not a DPI value; dpis holds one
// DPI value per slot. The mouse stores codes, never DPI values: dpiToCode
// derives them from the configured formula each time a header is built.

#include "L05-device-features-base/FeatureBase.h"
#include "L06-device-features/DeviceFeatures/MousePerformance/MousePerformanceParameters.h"
#include "kits/futures/Futures.h"

#include <QFuture>
#include <QJsonValue>
#include <QVector>

#include <memory>
#include <optional>

class IMousePerformance : public FeatureBase
{
    Q_OBJECT
    Q_PROPERTY(int debounceTimeMax READ debounceTimeMax CONSTANT)
    Q_PROPERTY(int dpiSlotCount READ dpiSlotCount CONSTANT)
    Q_PROPERTY(int dpiMin READ dpiMin CONSTANT)
    Q_PROPERTY(int dpiMax READ dpiMax CONSTANT)
    Q_PROPERTY(int dpiStep READ dpiStep CONSTANT)
    Q_PROPERTY(MousePerformanceParameters::Indication dpiIndication READ dpiIndication CONSTANT)
    Q_PROPERTY(QVector<int> pollingRates READ pollingRates CONSTANT)
    Q_PROPERTY(int pollingRateIndex READ pollingRateIndex WRITE writePollingRateIndex NOTIFY pollingRateIndexChanged)
    Q_PROPERTY(int selectedDpi READ selectedDpi WRITE writeSelectedDpi NOTIFY selectedDpiChanged)
    Q_PROPERTY(QVector<int> dpis READ dpis WRITE writeDpis NOTIFY dpisChanged)
    Q_PROPERTY(int debounceTime READ debounceTime WRITE writeDebounceTime NOTIFY debounceTimeChanged)
    Q_PROPERTY(bool canEnableHorizontalScroll READ canEnableHorizontalScroll CONSTANT)
    Q_PROPERTY(bool horizontalScrollEnabled READ horizontalScrollEnabled WRITE writeHorizontalScrollEnabled NOTIFY
                   horizontalScrollEnabledChanged)

public:
    using DpiFormula = MousePerformanceParameters::DpiFormula;
    using Indication = MousePerformanceParameters::Indication;

    // Filled once from the catalogue; the values before loading.
    struct Config
    {
        DpiFormula dpiFormula = MousePerformanceParameters::Evision_V1;
        int dpiSlotCount = 0;
        int dpiMin = 0;
        int dpiMax = 0;
        int dpiStep = 0;
        Indication dpiIndication = MousePerformanceParameters::No;
        QVector<int> pollingRates;
        int debounceTimeMax = 0;
        bool canEnableHorizontalScroll = false;
    };

    // The config is read by each family's constructor (loadConfig), not here.
    IMousePerformance(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config);
    ~IMousePerformance() override;

    QStringList names() const override;
    Settings::Category settingsCategory() const override;

    virtual int pollingRateIndex() const;
    virtual QFuture<bool> setPollingRateIndex(int index);
    virtual int selectedDpi() const = 0;
    virtual QFuture<bool> setSelectedDpi(int index) = 0;
    virtual QVector<int> dpis() const = 0;
    virtual QFuture<bool> setDpis(const QVector<int>& dpis) = 0;
    virtual int debounceTime() const;
    virtual QFuture<bool> setDebounceTime(int milliseconds);
    virtual bool horizontalScrollEnabled() const;
    virtual QFuture<bool> setHorizontalScrollEnabled(bool enabled);
    // How many slots the family's device header has room for.
    virtual int dpiSlotLimit() const = 0;

    // Fills the record. Raises "Integrity check failed!" or "Out of range" for a
    // missing or malformed required value and std::invalid_argument for an
    // unknown formula or indication name.
    void loadConfig(const QJsonValue& config);

    DpiFormula dpiFormula() const { return m_config.dpiFormula; }
    int dpiSlotCount() const { return m_config.dpiSlotCount; }
    int dpiMin() const { return m_config.dpiMin; }
    int dpiMax() const { return m_config.dpiMax; }
    int dpiStep() const { return m_config.dpiStep; }
    Indication dpiIndication() const { return m_config.dpiIndication; }
    QVector<int> pollingRates() const { return m_config.pollingRates; }
    int debounceTimeMax() const { return m_config.debounceTimeMax; }
    bool canEnableHorizontalScroll() const { return m_config.canEnableHorizontalScroll; }

    // The code of a DPI value under the configured formula; nothing for a
    // formula outside the four (possible only through a numeric "dpiFormula").
    std::optional<quint8> dpiToCode(int dpi) const;
    static std::optional<quint8> dpiToCode(DpiFormula formula, int dpi);

    // The stored form of a DPI list: a versioned array, {"content": [...], "version": 0}.
    static QJsonValue writeDpiSlots(const QVector<int>& dpis);
    // Anything but such an array, or an unreadable element, gives an empty list.
    static QVector<int> readDpiSlots(const QJsonValue& stored);

signals:
    void pollingRateIndexChanged(int index);
    void selectedDpiChanged(int dpi);
    void dpisChanged(const QVector<int>& dpis);
    void debounceTimeChanged(int debounceTime);
    void horizontalScrollEnabledChanged(bool enabled);

protected:
    // Follows the event monitor's report of settings changed on the device
    // itself (onDeviceSettingsChanged), for the variants that use the monitor.
    void onDependenciesSetup(const std::shared_ptr<DeviceController>& controller) override;
    // The mouse reported settings changed on itself; nothing by default.
    virtual void onDeviceSettingsChanged() {}

    // After loadConfig: a slot count the family's header has no room for is
    // refused with std::invalid_argument, so the feature is not created.
    void checkSlotCount() const;

    // One value per configured slot: the stored values, and for the slots they
    // lack (a list edited outside the program), the family's defaults.
    QVector<int> completeDpis(QVector<int> stored, const QVector<int>& defaults) const;

    // The Critical record of a setter called while the feature is unavailable.
    void assertAvailable() const;

    // The setters' order: an equal value gives a finished true and nothing else;
    // otherwise the value is stored, announced and saved, and the device write
    // returned. A failed write leaves the new value stored, and the values are
    // written again (resyncOnFailure) until the device takes them.
    template <typename T, typename Announce, typename Save, typename Write>
    QFuture<bool> changeSetting(T& stored, const T& value, Announce announce, Save save, Write write)
    {
        assertAvailable();
        if (stored == value)
            return UtilsQt::createReadyFuture(true);
        stored = value;
        announce(value);
        save();
        return resyncOnFailure(write());
    }

private:
    void writePollingRateIndex(int index) { setPollingRateIndex(index); }
    void writeSelectedDpi(int index) { setSelectedDpi(index); }
    void writeDpis(const QVector<int>& dpis) { setDpis(dpis); }
    void writeDebounceTime(int milliseconds) { setDebounceTime(milliseconds); }
    void writeHorizontalScrollEnabled(bool enabled) { setHorizontalScrollEnabled(enabled); }

    Config m_config;
};
