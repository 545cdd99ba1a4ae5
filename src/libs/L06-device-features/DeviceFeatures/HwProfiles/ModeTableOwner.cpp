#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableOwner.h"

#include "L05-device-features-base/IDeviceFeature.h"

#include <algorithm>

QStringList ModeTableOwner::conflicts(const QList<std::shared_ptr<IDeviceFeature>>& features)
{
    struct Owned
    {
        QString name;
        QVector<ModeTable::Field> fields;
    };
    QList<Owned> owners;
    for (const auto& feature : features) {
        if (const auto* owner = dynamic_cast<const ModeTableOwner*>(feature.get()))
            owners.append({feature->featureName(), owner->modeTableFields()});
    }

    QStringList found;
    for (int i = 0; i < owners.size(); ++i) {
        for (int j = i + 1; j < owners.size(); ++j) {
            for (const ModeTable::Field& a : owners.at(i).fields) {
                const auto shared = std::find_if(owners.at(j).fields.cbegin(), owners.at(j).fields.cend(),
                                                 [&a](const ModeTable::Field& b) { return ModeTable::overlap(a, b); });
                if (shared == owners.at(j).fields.cend())
                    continue;
                found << QStringLiteral("%1 and %2 both own byte %3")
                             .arg(owners.at(i).name, owners.at(j).name)
                             .arg(std::max(a.offset, shared->offset));
                break;
            }
        }
    }
    return found;
}
