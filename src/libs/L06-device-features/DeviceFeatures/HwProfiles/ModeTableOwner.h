#pragma once

// The mode-table bytes a feature owns: the values it writes to the chip-vendor
// mode table and takes back from it as its own. Features of one device share
// that table, so no two of them may own one byte; conflicts() names the
// features of a device that do, and a catalogue-wide test runs it over every
// entry of the catalogue.
//
//   class SOCD_Vorlan : public FeatureBase, public ModeTableOwner
//   {
//       QVector<ModeTable::Field> modeTableFields() const override { return {ModeTable::kSocdEnabled}; }
//   };
//
// A feature that only reads another's field (the event monitor reading the
// active profile) owns nothing.

#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableLayout.h"

#include <QStringList>
#include <QVector>

#include <memory>

class IDeviceFeature;

class ModeTableOwner
{
public:
    virtual ~ModeTableOwner() = default;

    // The fields as the feature uses them on its device, its configuration included.
    virtual QVector<ModeTable::Field> modeTableFields() const = 0;

    // One line per two features of the list that own a byte in common,
    // "<feature> and <feature> both own byte <n>", with the first such byte.
    static QStringList conflicts(const QList<std::shared_ptr<IDeviceFeature>>& features);
};

namespace ModeTable {

// Every form of addressing reaches block 0, so two fields share a byte when
// their offsets within a block overlap.
constexpr bool overlap(const Field& a, const Field& b)
{
    return a.offset < b.end() && b.offset < a.end();
}

} // namespace ModeTable
