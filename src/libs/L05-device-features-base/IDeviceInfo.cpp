#include "L05-device-features-base/IDeviceInfo.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

LOG_MODULE("IDeviceInfo");

namespace {

// Strictly relative, with no special case for zero: two zeros are equal, a zero
// and anything else are not.
bool fuzzyEqualRelative(qreal p, qreal q)
{
    return std::fabs(p - q) * 1e12 <= std::min(std::fabs(p), std::fabs(q));
}

bool sameRegions(const QVector<DeviceKeys::KeyRegion>& a, const QVector<DeviceKeys::KeyRegion>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size())
            return false;
        for (int j = 0; j < a[i].size(); ++j) {
            // Qt's fuzzy point equality, absolute where a coordinate is zero.
            if (a[i][j] != b[i][j])
                return false;
        }
    }
    return true;
}

bool sameRect(const QRectF& a, const QRectF& b)
{
    return fuzzyEqualRelative(a.x(), b.x()) && fuzzyEqualRelative(a.y(), b.y())
        && fuzzyEqualRelative(a.width(), b.width()) && fuzzyEqualRelative(a.height(), b.height());
}

bool sameKey(const DeviceKeys::Info& a, const DeviceKeys::Info& b)
{
    return a.key == b.key && a.keyCode == b.keyCode && a.keyIndex == b.keyIndex && a.keyLayer == b.keyLayer
        && a.customizable == b.customizable && a.icon == b.icon && a.gradientDirection == b.gradientDirection
        && sameRegions(a.regions, b.regions) && sameRect(a.rect, b.rect);
}

} // namespace

IDeviceInfo::IDeviceInfo(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config)
    : IDeviceFeature(controller, config)
{
    LOG_DEBUG;
    DeviceKeys::registerMetaTypes();
}

IDeviceInfo::~IDeviceInfo()
{
    LOG_DEBUG;
}

QStringList IDeviceInfo::names() const
{
    return {QStringLiteral("IDeviceInfo")};
}

bool IDeviceInfo::neKeyInfoLists(const QList<DeviceKeys::Info>& a, const QList<DeviceKeys::Info>& b) const
{
    if (a.isSharedWith(b))
        return false;
    if (a.size() != b.size())
        return true;
    for (int i = 0; i < a.size(); ++i) {
        if (!sameKey(a[i], b[i]))
            return true;
    }
    return false;
}
