#pragma once

// One key of an object node: whether it must be present, and the nodes that its
// value must pass, all of them, when it is.

#include "kits/jsonschema/Node.h"

#include <QList>

namespace UtilsQt::JsonValidator {

struct Field
{
    enum class Presence { Required, Optional };

    QString key;
    Presence presence = Presence::Required;
    QList<NodePtr> nodes;

    static Field required(QString key, QList<NodePtr> nodes)
    {
        return {std::move(key), Presence::Required, std::move(nodes)};
    }
    static Field optional(QString key, QList<NodePtr> nodes)
    {
        return {std::move(key), Presence::Optional, std::move(nodes)};
    }
};

} // namespace UtilsQt::JsonValidator
