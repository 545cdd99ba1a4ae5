#pragma once

// Window automation over the accessibility bus (AT-SPI 2 over D-Bus).
//
// The bus is the one AT_SPI_BUS_ADDRESS names, else the one the session bus's
// "org.a11y.Bus" service gives (which starts it on demand). Windows are the
// children of the applications the registry lists; a control is a descendant
// whose Action interface offers "press" or "click".

#include "platform/window/WindowAutomation.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariant>

namespace Platform {

class AtspiWindowAutomation final : public WindowAutomation
{
public:
    // Each call to the bus waits at most callTimeoutMs for its answer.
    static constexpr int kDefaultCallTimeoutMs = 1000;
    // A window with more accessibles than this is not searched further.
    static constexpr int kMaxVisited = 5000;

    explicit AtspiWindowAutomation(int callTimeoutMs = kDefaultCallTimeoutMs);
    ~AtspiWindowAutomation() override;

    std::optional<Window> findWindow(const QString& title) override;
    QVector<Control> pressableControls(const Window& window) override;
    bool press(const Control& control) override;

    // Whether the accessibility bus could be reached (tries once more when not yet).
    bool isConnected();
    // Why the bus could not be reached; empty while connected or not yet tried.
    QString error() const { return m_error; }

private:
    struct Ref
    {
        QString service;
        QString path;
    };

    bool connectBus();
    QDBusMessage call(const Ref& object, const QString& interface, const QString& method,
                      const QVariantList& arguments = {});
    QVector<Ref> children(const Ref& object);
    QString name(const Ref& object);
    QStringList interfaces(const Ref& object);
    // The index of the press action, or -1.
    int pressAction(const Ref& object);

    const int m_callTimeoutMs;
    const QString m_connectionName;
    bool m_connected = false;
    QString m_error;
};

} // namespace Platform
