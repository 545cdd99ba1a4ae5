#pragma once

// Delegates of views have no QObject parent: items are found by searching the
// item tree.

#include <QQuickItem>
#include <QString>

inline QQuickItem* findItem(QQuickItem* item, const QString& name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findItem(child, name))
            return found;
    }
    return nullptr;
}
