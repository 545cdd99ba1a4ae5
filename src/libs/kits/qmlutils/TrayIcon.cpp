#include "kits/qmlutils/TrayIcon.h"

#include "kits/qmlutils/QmlUtils.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

TrayIcon::TrayIcon(QObject* parent) : QObject(parent)
{
    // Widgets need a widgets application; a plain one (the QML tests) has no tray.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    m_tray = std::make_unique<QSystemTrayIcon>();
    m_menu = std::make_unique<QMenu>();
    m_open = m_menu->addAction(QString());
    m_quit = m_menu->addAction(QString());
    m_quit->setObjectName(QStringLiteral("quitItem"));
    m_tray->setContextMenu(m_menu.get());
    connect(m_open, &QAction::triggered, this, &TrayIcon::openTriggered);
    connect(m_quit, &QAction::triggered, this, &TrayIcon::quitTriggered);
    connect(m_tray.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            emit triggered();
    });
}

TrayIcon::~TrayIcon()
{
    // The tray refers to the menu: it goes first.
    m_tray.reset();
}

bool TrayIcon::isAvailable() const
{
    return m_tray && QSystemTrayIcon::isSystemTrayAvailable();
}

bool TrayIcon::supportsMessages() const
{
    return m_tray && QSystemTrayIcon::supportsMessages();
}

void TrayIcon::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    applyVisibility();
    emit visibleChanged();
}

void TrayIcon::setIconSource(const QUrl& source)
{
    if (m_iconSource == source)
        return;
    m_iconSource = source;
    if (m_tray) {
        // QIcon keeps only the file's name: a picture that is not there counts as none.
        const QString path = QmlUtils::pathOf(source);
        m_tray->setIcon(!source.isEmpty() && QFile::exists(path) ? QIcon(path) : QIcon());
    }
    applyVisibility();
    emit iconSourceChanged();
}

void TrayIcon::applyVisibility()
{
    if (m_tray)
        m_tray->setVisible(m_visible && !m_tray->icon().isNull());
}

void TrayIcon::setTooltip(const QString& tooltip)
{
    if (m_tooltip == tooltip)
        return;
    m_tooltip = tooltip;
    if (m_tray)
        m_tray->setToolTip(tooltip);
    emit tooltipChanged();
}

void TrayIcon::setOpenText(const QString& text)
{
    if (m_openText == text)
        return;
    m_openText = text;
    applyMenu();
    emit menuChanged();
}

void TrayIcon::setQuitText(const QString& text)
{
    if (m_quitText == text)
        return;
    m_quitText = text;
    applyMenu();
    emit menuChanged();
}

void TrayIcon::setQuitEnabled(bool enabled)
{
    if (m_quitEnabled == enabled)
        return;
    m_quitEnabled = enabled;
    applyMenu();
    emit menuChanged();
}

void TrayIcon::applyMenu()
{
    if (!m_menu)
        return;
    m_open->setText(m_openText);
    m_quit->setText(m_quitText);
    m_quit->setEnabled(m_quitEnabled);
}

void TrayIcon::showMessage(const QString& title, const QString& text, int icon, int msecs)
{
    if (m_tray)
        m_tray->showMessage(title, text, QSystemTrayIcon::MessageIcon(icon), msecs);
}
