#pragma once

// One connected physical device: its features in creation order, found by name.
//
// The controller holds its features strongly; each feature holds the controller
// weakly, so both die together when the last owner lets go. Any feature's
// invalidation invalidates the controller; the controller's own end (invalidation
// or destruction) invalidates every feature it still holds, so that their pending
// work stops and references between features cannot keep a removed device alive.
//
// initFuture() finishes when the factory calls markComplete() after the last
// addFeature(); a controller destroyed before that cancels it.
//
// What a device does wrong that the user must know of, as its features find
// it (setTrouble), until they find it well again: it takes no changes (its
// writes are not confirmed, however often the program writes them again), or
// the program cannot follow it (its answers never agree, so changes made on
// the device itself are not taken).

#include "L01-base-types/DevicePlace.h"
#include "L01-base-types/Version.h"
#include "L05-device-features-base/IDeviceFeature.h"
#include "common/IInvalidatable.h"

#include <QFuture>
#include <QFutureInterface>
#include <QList>
#include <QMetaType>
#include <QSet>
#include <QString>
#include <QtGlobal>

#include <memory>

class DeviceController : public IInvalidatable
{
    Q_OBJECT
    Q_PROPERTY(bool isInoperable READ isInoperable CONSTANT)
    Q_PROPERTY(quint16 fwVersion READ fwVersion CONSTANT)
    Q_PROPERTY(bool takesNoChanges READ takesNoChanges NOTIFY troubleChanged)
    Q_PROPERTY(bool cannotFollow READ cannotFollow NOTIFY troubleChanged)

public:
    enum class Trouble { TakesNoChanges, CannotFollow };

    DeviceController(Version fwVersion, bool isInoperable);
    ~DeviceController() override;

    // Registers the uncreatable QML type "DeviceController" of "CppTypes" 1.0.
    static void registerQmlType();

    void addFeature(const IDeviceFeaturePtr& feature);
    const QList<IDeviceFeaturePtr>& features() const { return m_features; }

    QFuture<void> initFuture() const;
    void markComplete();

    // The first feature, in creation order, whose name path holds name exactly
    // (case-sensitive); empty when there is none.
    IDeviceFeaturePtr getFeature(const QString& name) const;
    // What features, models and the interface call; the same as getFeature.
    IDeviceFeaturePtr findFeature(const QString& name) const;
    // Every feature whose name path holds name, in creation order.
    QList<IDeviceFeaturePtr> getFeatures(const QString& name) const;
    bool hasFeature(const QString& name) const;

    // Looks T up by its interface name, the class name that T's meta-object
    // reports ("IDeviceInfo", "IPairing_Wireless"). Empty when nothing carries the
    // name or the feature found is not a T. A required look-up (optional false)
    // also reports through loggedAssert; it never stops the program.
    template <class T>
    std::shared_ptr<T> getFeature(bool optional = false) const
    {
        static_assert(QtPrivate::HasQ_OBJECT_Macro<T>::Value, "the looked-up interface needs its own Q_OBJECT");
        const QString name = QString::fromLatin1(T::staticMetaObject.className());
        const IDeviceFeaturePtr feature = getFeature(name);
        T* typed = qobject_cast<T*>(feature.get());
        std::shared_ptr<T> result = typed ? std::shared_ptr<T>(feature, typed) : std::shared_ptr<T>();
        if (!optional)
            reportRequiredLookup(name, result != nullptr);
        return result;
    }

    // Writes a debug record and returns; never stops the program.
    void loggedAssert(bool condition) const;

    bool isInoperable() const { return m_isInoperable; }
    Version fwVersion() const { return m_fwVersion; }
    // Where the device is found again after a restart; unknown for devices
    // that are not USB HID ones.
    const DevicePlace& place() const { return m_place; }
    void setPlace(const DevicePlace& place) { m_place = place; }
    // What tells this device apart from others of its model, which share its
    // stored settings: its serial number, or where it is plugged in where it
    // has none (the devices factory sets it before the features are made).
    // Empty where nothing does.
    QString ownIdentity() const { return m_ownIdentity; }
    void setOwnIdentity(const QString& identity) { m_ownIdentity = identity; }

    // Whether the feature of that name finds the trouble now.
    void setTrouble(const QString& feature, Trouble trouble, bool holds);
    bool takesNoChanges() const { return !m_takesNoChanges.isEmpty(); }
    bool cannotFollow() const { return !m_cannotFollow.isEmpty(); }

signals:
    void troubleChanged();

protected:
    void onInvalidation() override;

private:
    void reportRequiredLookup(const QString& name, bool found) const;
    void invalidateFeatures();

    Version m_fwVersion;
    bool m_isInoperable;
    DevicePlace m_place;
    QString m_ownIdentity;
    QSet<QString> m_takesNoChanges; // the features that find it
    QSet<QString> m_cannotFollow;
    QList<IDeviceFeaturePtr> m_features;
    QFutureInterface<void> m_initFuture;
};

using DeviceControllerPtr = std::shared_ptr<DeviceController>;
// The reference through which QML passes devices around: it never keeps one alive.
using DeviceControllerWPtr = std::weak_ptr<DeviceController>;

Q_DECLARE_METATYPE(DeviceControllerPtr)
Q_DECLARE_METATYPE(DeviceControllerWPtr)

// "DeviceControllerPtr", "DeviceControllerWPtr" and "DeviceController*", for
// queued signals and QML. Safe to call more than once.
void registerDeviceControllerMetaTypes();
