#pragma once

// The program's icon in the system tray, for QML: a picture, a tooltip, a
// menu of two entries (open and quit) and messages. The icon is shown only
// once it has its picture, so the tray never gets an empty icon; Qt's own QML tray
// type shows first and loads the picture after, which on an XEmbed tray
// earns "QSystemTrayIcon::setVisible: No Icon set" at every start.
//
// Uses the platform's tray (a StatusNotifier host on D-Bus, else an XEmbed
// tray); without a widgets application or a tray it is inert and says so
// through available.

#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class QAction;
class QMenu;
class QSystemTrayIcon;

class TrayIcon : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool available READ isAvailable CONSTANT)
    Q_PROPERTY(bool supportsMessages READ supportsMessages CONSTANT)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY visibleChanged)
    Q_PROPERTY(QUrl iconSource READ iconSource WRITE setIconSource NOTIFY iconSourceChanged)
    Q_PROPERTY(QString tooltip READ tooltip WRITE setTooltip NOTIFY tooltipChanged)
    Q_PROPERTY(QString openText READ openText WRITE setOpenText NOTIFY menuChanged)
    Q_PROPERTY(QString quitText READ quitText WRITE setQuitText NOTIFY menuChanged)
    Q_PROPERTY(bool quitEnabled READ quitEnabled WRITE setQuitEnabled NOTIFY menuChanged)

public:
    // As QSystemTrayIcon::MessageIcon.
    enum MessageIcon { NoIcon, Information, Warning, Critical };
    Q_ENUM(MessageIcon)

    explicit TrayIcon(QObject* parent = nullptr);
    ~TrayIcon() override;

    bool isAvailable() const;
    bool supportsMessages() const;
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    QUrl iconSource() const { return m_iconSource; }
    void setIconSource(const QUrl& source);
    QString tooltip() const { return m_tooltip; }
    void setTooltip(const QString& tooltip);
    QString openText() const { return m_openText; }
    void setOpenText(const QString& text);
    QString quitText() const { return m_quitText; }
    void setQuitText(const QString& text);
    bool quitEnabled() const { return m_quitEnabled; }
    void setQuitEnabled(bool enabled);

    Q_INVOKABLE void showMessage(const QString& title, const QString& text, int icon, int msecs);

signals:
    void visibleChanged();
    void iconSourceChanged();
    void tooltipChanged();
    void menuChanged();
    // A plain click on the icon.
    void triggered();
    void openTriggered();
    void quitTriggered();

private:
    // Shown only with a picture: the properties may be set in any order.
    void applyVisibility();
    void applyMenu();

    std::unique_ptr<QSystemTrayIcon> m_tray;
    std::unique_ptr<QMenu> m_menu;
    QAction* m_open = nullptr;
    QAction* m_quit = nullptr;
    bool m_visible = false;
    QUrl m_iconSource;
    QString m_tooltip;
    QString m_openText;
    QString m_quitText;
    bool m_quitEnabled = true;
};
