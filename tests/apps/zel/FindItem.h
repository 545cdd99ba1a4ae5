#pragma once

// Delegates of views have no QObject parent: items are found by searching the
// item tree.

#include <QQuickItem>
#include <QString>

#include <functional>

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

// The first item of that name that is shown, or the first of that name: a
// device's screens stay in the tree, hidden, while another device's are shown.
inline QQuickItem* findShownItem(QQuickItem* root, const QString& name)
{
    QQuickItem* first = nullptr;
    std::function<QQuickItem*(QQuickItem*)> search = [&](QQuickItem* item) -> QQuickItem* {
        if (item->objectName() == name) {
            if (item->isVisible())
                return item;
            if (!first)
                first = item;
        }
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* found = search(child))
                return found;
        }
        return nullptr;
    };
    QQuickItem* shown = search(root);
    return shown ? shown : first;
}
