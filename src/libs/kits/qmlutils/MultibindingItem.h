#pragma once

// One property of one object taking part in a Multibinding. enableR: changes
// of this property are passed to the others; enableW: changes of the others
// are written here. While enableW is false the latest value of the others is
// kept and written once it turns true again (a spin box held by its arrow
// writes when the arrow is released). writeDelay, in milliseconds: a value for
// this item waits that long, a later one replacing it, so a quick series of
// changes ends in one write.

#include "kits/qmlutils/ListModelItemProxy.h"

#include <QMetaProperty>
#include <QObject>
#include <QQmlPropertyMap>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariant>


class MultibindingItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* object READ object WRITE setObject NOTIFY objectChanged)
    Q_PROPERTY(QString property READ property WRITE setProperty NOTIFY propertyChanged)
    Q_PROPERTY(bool enableR MEMBER m_enableR NOTIFY enableRChanged)
    Q_PROPERTY(bool enableW READ writeEnabled WRITE setWriteEnabled NOTIFY enableWChanged)
    Q_PROPERTY(int writeDelay READ writeDelay WRITE setWriteDelay NOTIFY writeDelayChanged)

public:
    explicit MultibindingItem(QObject* parent = nullptr);

    QObject* object() const { return m_object; }
    void setObject(QObject* object);
    QString property() const { return m_property; }
    void setProperty(const QString& property);
    bool readEnabled() const { return m_enableR; }
    bool writeEnabled() const { return m_enableW; }
    void setWriteEnabled(bool enabled);
    int writeDelay() const { return m_writeDelay; }
    void setWriteDelay(int milliseconds);

    // Whether a value of the others is written at once (enabled, no delay).
    bool writesAtOnce() const { return m_enableW && m_writeDelay <= 0; }
    // Keeps the value for a later write: when writing is enabled again, or after the delay.
    void deferWrite(const QVariant& value);

    // Whether the object has the property, so that it can be read and written.
    bool isBound() const { return m_object && (m_map || m_metaProperty.isValid()); }
    QVariant read() const;
    // Writes the value unless the property already holds it (after conversion
    // to the property's type); true when something was written.
    bool write(const QVariant& value);
    // Whether the property holds the value, after conversion to its type.
    bool holds(const QVariant& value) const;

signals:
    void objectChanged();
    void propertyChanged();
    void enableRChanged();
    void enableWChanged();
    void writeDelayChanged();
    // The watched property changed on its object.
    void valueChanged();
    // The object or the property name changed: the binding syncs again.
    void rebound();

private:
    void bind();
    void writePending();

    QPointer<QObject> m_object;
    QString m_property;
    bool m_enableR = true;
    bool m_enableW = true;
    int m_writeDelay = 0;
    QVariant m_pending; // invalid: nothing waits
    QTimer m_delay;
    QMetaProperty m_metaProperty;
    // A property map's keys are read, written and watched through the map:
    // its meta-object changes as keys are added.
    QPointer<QQmlPropertyMap> m_map;
    QPointer<ListModelItemProxy> m_proxy;
    QMetaObject::Connection m_notify;
};
