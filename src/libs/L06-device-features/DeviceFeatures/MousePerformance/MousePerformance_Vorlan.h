#pragma once

// Mouse performance of the mouse that runs the maker's own firmware: four DPI
// slots, the active slot and horizontal scrolling. The slots' codes go to the
// DPI table 0x7F as an 8-byte header (code, 0 per slot); the active slot and
// the scrolling switch are single bytes of the mode table. The firmware
// checks every request, so all of them go out checksummed whatever the
// device's protocol options say.
//
// Kept in the selected software profile, one value per device. A slot changed
// with the mouse's own button (reported as a settings change) is read back and
// stored once two reads in a row agree (SteadyReads); nothing is written back
// then.

#include "kits/jsonschema/Node.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableOwner.h"
#include "L06-device-features/DeviceFeatures/MousePerformance/IMousePerformance.h"

#include <QByteArray>
#include <QList>

#include <any>
#include <memory>
#include <optional>

class MousePerformance_Vorlan : public IMousePerformance, public ModeTableOwner
{
    Q_OBJECT

public:
    // The schema of what the feature keeps in a software profile (StoredSettingsSchemas).
    static UtilsQt::JsonValidator::NodePtr storedSettingsSchema();
    static constexpr int kSlotLimit = 4;
    static constexpr int kHeaderSize = 2 * kSlotLimit;

    // The reply of the active-slot read.
    struct SelectedDpiSlotPacket
    {
        quint8 slot = 0;

        // Nothing for an empty reply.
        static std::optional<SelectedDpiSlotPacket> parse(const QByteArray& reply);
    };

    MousePerformance_Vorlan(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                            const QList<std::any>& transports);
    ~MousePerformance_Vorlan() override;

    QStringList names() const override;
    QVector<ModeTable::Field> modeTableFields() const override;
    IFeatureSettings* settings() override;
    void initialize() override;

    int selectedDpi() const override;
    QFuture<bool> setSelectedDpi(int index) override;
    QVector<int> dpis() const override;
    QFuture<bool> setDpis(const QVector<int>& dpis) override;
    bool horizontalScrollEnabled() const override;
    QFuture<bool> setHorizontalScrollEnabled(bool enabled) override;
    int dpiSlotLimit() const override { return kSlotLimit; }

    // The codes of the configured slots, two bytes each; the others stay 0.
    QByteArray prepareMouseSettingsHeader() const;
    QFuture<bool> writeData();
    QFuture<bool> setSelectedDpiSlot(int slot);
    QFuture<bool> setHorizontalScrollMode(bool enabled);
    // Read n (SteadyReads: the lengths alternate) of the selected slot; empty
    // when the read failed (logged) or came empty.
    QFuture<std::optional<quint8>> getSelectedDpiSlot(int n);

protected:
    // Takes the active slot from the mouse; nothing is written back.
    void onDeviceSettingsChanged() override { reloadMouseSettings(); }
    void releaseReferences() override;

private:
    struct Private;

    void reloadMouseSettings();
    QFuture<bool> writeByte(quint8 table, int offset, quint8 value, const char* tag);

    std::unique_ptr<Private> d;
};
