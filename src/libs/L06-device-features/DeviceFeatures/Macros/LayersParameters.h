#pragma once

// The key-mapping layers of a device. WinFn and MacFn are the Fn layers.
// Stored settings and the catalogue write them by name. No instances.

#include <QMetaType>
#include <QObject>
#include <QVector>

class LayersParameters
{
    Q_GADGET
public:
    enum Layers : int {
        WinDefault = 0,
        WinFn = 1,
        MacDefault = 2,
        MacFn = 3,
    };
    Q_ENUM(Layers)

    using LayersList = QVector<Layers>;

    LayersParameters() = delete;
};

Q_DECLARE_METATYPE(LayersParameters::LayersList)
