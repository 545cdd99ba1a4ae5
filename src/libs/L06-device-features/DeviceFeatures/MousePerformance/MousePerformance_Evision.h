#pragma once

// Mouse performance of the chip-vendor mice: polling rate, four DPI slots and
// the active slot, written to the mouse as one 10-byte record at offset 14 of
// the mode table:
//
//   [polling-rate index][code 1][0][code 2][0][code 3][0][code 4][0][active slot]
//
// Kept in the selected software profile, one value per device, or one per
// hardware profile where the device has them. A slot changed with the mouse's
// own button (reported as a settings change) is read back and stored once two
// reads in a row agree (SteadyReads); nothing is written back then. A read
// answered after a newer write of the record is not taken.
//
// On a mouse whose catalogue entry has haptics, the last byte (23) is the
// wheel's preset, owned by the haptics feature: the record goes out without it
// (14 to 22), and the selected slot is the program's alone, kept per profile
// and never taken from the mouse.

#include "kits/jsonschema/Node.h"
#include "L05-device-features-base/WriteGeneration.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableOwner.h"
#include "L06-device-features/DeviceFeatures/MousePerformance/IMousePerformance.h"

#include <QByteArray>
#include <QList>

#include <any>
#include <array>
#include <memory>
#include <optional>

class MousePerformance_Evision : public IMousePerformance, public ModeTableOwner
{
    Q_OBJECT

public:
    // The schema of what the feature keeps in a software profile (StoredSettingsSchemas).
    static UtilsQt::JsonValidator::NodePtr storedSettingsSchema();
    static constexpr int kSlotLimit = 4;

    struct MouseSettingsHeader
    {
        static constexpr int kSize = 10;

        quint8 pollingRateIndex = 0;
        std::array<quint8, kSlotLimit> codes{}; // each slot's code; its high byte on the device is 0
        quint8 selectedSlot = 0;

        QByteArray toBytes() const;
        // Nothing for a reply shorter than kSize; longer replies are cut.
        static std::optional<MouseSettingsHeader> parse(const QByteArray& reply);
    };
    static_assert(MouseSettingsHeader::kSize == 1 + 2 * kSlotLimit + 1, "one byte, two per slot, one byte");

    MousePerformance_Evision(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                             const QList<std::any>& transports);
    ~MousePerformance_Evision() override;

    QStringList names() const override;
    IFeatureSettings* settings() override;
    void initialize() override;

    int pollingRateIndex() const override;
    QFuture<bool> setPollingRateIndex(int index) override;
    int selectedDpi() const override;
    QFuture<bool> setSelectedDpi(int index) override;
    QVector<int> dpis() const override;
    QFuture<bool> setDpis(const QVector<int>& dpis) override;
    int dpiSlotLimit() const override { return kSlotLimit; }

    QVector<ModeTable::Field> modeTableFields() const override;

    MouseSettingsHeader prepareMouseSettingsHeader() const;
    QFuture<bool> writeData();

protected:
    // Takes the active slot from the mouse; nothing is written back.
    void onDeviceSettingsChanged() override { reloadMouseSettings(); }
    void onDependenciesSetup(const std::shared_ptr<DeviceController>& controller) override;
    void releaseReferences() override;

private:
    struct Private;

    void reloadMouseSettings();
    // The device has a haptics feature, which owns byte 23. Settled when the
    // device is set up and kept from then on.
    bool besideHaptics() const;
    // The bytes the record is written to.
    ModeTable::Field recordField() const;
    template <typename T, typename Announce>
    QFuture<bool> change(T& stored, const T& value, Announce announce);

    std::unique_ptr<Private> d;
};
