#pragma once

// Watches named properties of other features of one controller and tells whether
// every one holds a value accepted for it.
//
//   watcher.addPropertyToWatch(controller, "IDeviceUid", "available", {true}, false);
//   watcher.onSatisfiedChanged([this](bool satisfied) { ... });
//
// Satisfaction is computed afresh at each test and reported on every change
// notification of any watched property, even when it did not change. A required
// watch of a missing feature never holds; an optional one is skipped. After
// invalidation nothing is watched and no callback runs.

#include "common/IInvalidatable.h"

#include <QList>
#include <QObject>
#include <QQmlProperty>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>

class DeviceController;

class DependencyWatcher : public IInvalidatable
{
    Q_OBJECT

public:
    struct PropertyContext
    {
        QQmlProperty property; // no object when a required feature is missing
        QVariantList acceptedValues;
    };

    DependencyWatcher();
    ~DependencyWatcher() override;

    void addPropertyToWatch(const std::shared_ptr<DeviceController>& controller, const QString& featureName,
                            const QString& propertyName, const QVariantList& acceptedValues, bool optional);

    // True with nothing watched; otherwise every watched property must equal one
    // of its accepted values (QVariant equality).
    bool isSatisfied() const;

    // Every callback runs on every report, until invalidation.
    void onSatisfiedChanged(std::function<void(bool)> callback);

signals:
    void isSatisfiedChanged(bool satisfied);

public slots:
    void propertyChanged();

protected:
    void onInvalidation() override;

private:
    QList<std::shared_ptr<PropertyContext>> m_properties;
    std::unique_ptr<QObject> m_context;
};
