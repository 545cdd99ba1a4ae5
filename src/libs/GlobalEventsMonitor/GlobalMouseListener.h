#pragma once

// Receives the pointer position on every movement while it is registered with
// GlobalEventsMonitor. moved is emitted on the mouse hook thread; connect to it
// with an automatic connection so that positions arrive as queued calls.

#include <QObject>
#include <QPoint>

class GlobalMouseListener : public QObject
{
    Q_OBJECT
public:
    GlobalMouseListener() = default;

signals:
    void moved(QPoint pos);
};
