#pragma once

// Keeps one property of several objects equal, in both directions: when the
// property of one item changes, the value is written to every other item.
// On completion, and whenever an item is rebound, the first readable item
// with a valid value gives its value to the others.
//
// A write may come back changed (a model that trims a title, say): the
// changed value is then passed on in turn, so all items settle on what the
// last writer kept. Invalid values (a proxy without a row) are never passed on.
//
//   Multibinding {
//       MultibindingItem { object: proxy; property: "title" }
//       MultibindingItem { object: root; property: "profileTitle" }
//   }

#include "kits/qmlutils/MultibindingItem.h"

#include <QObject>
#include <QQmlListProperty>
#include <QQmlParserStatus>
#include <QVector>

class Multibinding : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QQmlListProperty<MultibindingItem> items READ items)
    Q_CLASSINFO("DefaultProperty", "items")

public:
    // A ping-pong between items that keep changing what they are given stops
    // after this many rounds per item.
    static constexpr int kMaxRounds = 8;

    explicit Multibinding(QObject* parent = nullptr);

    QQmlListProperty<MultibindingItem> items();
    void append(MultibindingItem* item);

    void classBegin() override {}
    void componentComplete() override;

    // Passes the item's current value to the others.
    void syncFrom(MultibindingItem* source);

private:
    static void appendItem(QQmlListProperty<MultibindingItem>* list, MultibindingItem* item);
    static int itemCount(QQmlListProperty<MultibindingItem>* list);
    static MultibindingItem* itemAt(QQmlListProperty<MultibindingItem>* list, int index);

    void syncFromFirst();
    void propagate(MultibindingItem* source);

    QVector<MultibindingItem*> m_items;
    bool m_completed = false;
    bool m_busy = false;
    // Items whose change is still to be passed on, in the order they changed.
    QVector<MultibindingItem*> m_pending;
};
