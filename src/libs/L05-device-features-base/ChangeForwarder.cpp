#include "L05-device-features-base/ChangeForwarder.h"

#include <QMetaMethod>

ChangeForwarder::ChangeForwarder(QObject* sender, const char* signalName, std::function<void()> onSignal,
                                 QObject* parent)
    : QObject(parent), m_onSignal(std::move(onSignal))
{
    if (!sender)
        return;
    const QMetaObject* meta = sender->metaObject();
    const QByteArray name(signalName);
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal && method.name() == name) {
            const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("fire()"));
            m_connection = connect(sender, method, this, slot);
            return;
        }
    }
}

void ChangeForwarder::fire()
{
    if (m_onSignal)
        m_onSignal();
}
