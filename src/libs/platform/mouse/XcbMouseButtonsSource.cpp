#include "platform/mouse/XcbMouseButtonsSource.h"

#include "kits/log/Log.h"

#include <QMetaObject>

#include <xcb/xcb.h>

#include <cstdlib>

LOG_MODULE("MouseButtons");

namespace Platform {

namespace {

constexpr uint8_t kRightButton = 3;
constexpr uint8_t kPrimaryButton = 1;

} // namespace

std::unique_ptr<MouseButtonsSource> createMouseButtonsSource()
{
    return std::make_unique<XcbMouseButtonsSource>();
}

XcbMouseButtonsSource::XcbMouseButtonsSource(const QByteArray& display, QObject* parent) : MouseButtonsSource(parent)
{
    const QByteArray name = display.isEmpty() ? qgetenv("DISPLAY") : display;
    if (name.isEmpty()) {
        LOG_INFO << "No X display: the left mouse button is taken as the primary one";
        return;
    }
    xcb_connection_t* connection = xcb_connect(name.constData(), nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        LOG_INFO << "Cannot connect to the X display " << name
                 << ": the left mouse button is taken as the primary one";
        return;
    }
    m_connection = connection;
    m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &XcbMouseButtonsSource::readEvents);
}

XcbMouseButtonsSource::~XcbMouseButtonsSource()
{
    m_notifier.reset();
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool XcbMouseButtonsSource::isConnected() const
{
    return m_connection != nullptr;
}

bool XcbMouseButtonsSource::primaryIsRight()
{
    if (!m_connection)
        return false;
    xcb_generic_error_t* error = nullptr;
    xcb_get_pointer_mapping_reply_t* reply =
        xcb_get_pointer_mapping_reply(m_connection, xcb_get_pointer_mapping(m_connection), &error);
    scheduleQueuedEvents();
    bool swapped = false;
    if (reply) {
        const int length = xcb_get_pointer_mapping_map_length(reply);
        const uint8_t* map = xcb_get_pointer_mapping_map(reply);
        swapped = length >= kRightButton && map[kRightButton - 1] == kPrimaryButton && map[0] != kPrimaryButton;
        std::free(reply);
    } else {
        LOG_WARNING << "The X server gave no pointer mapping"
                    << (error ? QStringLiteral(" (error %1)").arg(error->error_code) : QString());
        std::free(error);
        if (xcb_connection_has_error(m_connection))
            disconnectAfterError();
    }
    return swapped;
}

void XcbMouseButtonsSource::readEvents()
{
    if (!m_connection)
        return;
    bool mappingChanged = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        if ((event->response_type & 0x7F) == XCB_MAPPING_NOTIFY) {
            const auto* mapping = reinterpret_cast<const xcb_mapping_notify_event_t*>(event);
            mappingChanged = mappingChanged || mapping->request == XCB_MAPPING_POINTER;
        }
        std::free(event);
    }
    if (xcb_connection_has_error(m_connection)) {
        disconnectAfterError();
        return;
    }
    if (mappingChanged)
        emit buttonsChanged();
}

void XcbMouseButtonsSource::scheduleQueuedEvents()
{
    QMetaObject::invokeMethod(this, &XcbMouseButtonsSource::readEvents, Qt::QueuedConnection);
}

void XcbMouseButtonsSource::disconnectAfterError()
{
    LOG_WARNING << "The connection to the X display broke: the left mouse button is taken as the primary one";
    m_notifier.reset();
    xcb_disconnect(m_connection);
    m_connection = nullptr;
}

} // namespace Platform
