#include "LayoutCheck.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>

#include <cmath>
#include <functional>

namespace LayoutCheck {

namespace {

// Sizes are fractional and glyphs overhang by a fraction: a pixel is no fault.
constexpr qreal kTolerance = 1.0;

QString typeName(const QObject* object)
{
    static const QRegularExpression qmlSuffix(QStringLiteral("(_QML(TYPE)?_\\d+)+$"));
    QString name = QString::fromLatin1(object->metaObject()->className()).remove(qmlSuffix);
    if (name.startsWith(QLatin1String("QQuick")))
        name = name.mid(6);
    return name;
}

bool isPopupItem(const QQuickItem* item) { return item->inherits("QQuickPopupItem"); }

// A pop-up's item carries no name; the pop-up (its QObject parent) does.
QString label(const QQuickItem* item)
{
    const QObject* named = isPopupItem(item) && item->parent() ? item->parent() : item;
    return named->objectName().isEmpty() ? typeName(named)
                                         : typeName(named) + QLatin1Char('#') + named->objectName();
}

// The item and its parent, then every named ancestor and pop-up up to the root.
QString path(const QQuickItem* item)
{
    QStringList parts;
    int depth = 0;
    for (const QQuickItem* at = item; at; at = at->parentItem(), ++depth) {
        const QObject* named = isPopupItem(at) && at->parent() ? at->parent() : at;
        if (depth < 2 || !named->objectName().isEmpty() || isPopupItem(at))
            parts.prepend(label(at));
    }
    return parts.join(QStringLiteral(" > "));
}

QString shown(const QString& text)
{
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char('|'));
    return QLatin1Char('"') + line + QLatin1Char('"');
}

QString pixels(qreal value) { return QString::number(std::lround(value)); }

QRectF sceneRect(const QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

// A text drawn wider than its item, or with lines below its item's end.
void checkText(const QQuickItem* text, QStringList& out)
{
    const QString content = text->property("text").toString();
    if (content.isEmpty() || text->property("elide").toInt() != Qt::ElideNone)
        return;
    const qreal contentWidth = text->property("contentWidth").toReal();
    if (contentWidth > text->width() + kTolerance) {
        out << QStringLiteral("text wider than its item: %1 %2, %3 > %4 px")
                   .arg(path(text), shown(content), pixels(contentWidth), pixels(text->width()));
        return;
    }
    // A single line may be a little taller than a tight item without losing
    // anything; a line of a longer text that starts below the item's end is
    // drawn over what follows.
    const int lines = text->property("lineCount").toInt();
    const qreal contentHeight = text->property("contentHeight").toReal();
    if (lines > 1 && contentHeight - contentHeight / lines / 2 > text->height() + kTolerance) {
        out << QStringLiteral("text taller than its item: %1 %2, %3 > %4 px")
                   .arg(path(text), shown(content), pixels(contentHeight), pixels(text->height()));
    }
}

// Every visible item of the pop-up within its card (its background), and the
// card within the window. What an item clips is not drawn, so its children
// need not be inside.
void checkPopup(QQuickItem* popupItem, QStringList& out)
{
    auto* background = popupItem->property("background").value<QQuickItem*>();
    const QRectF card = background && background->isVisible() ? sceneRect(background) : sceneRect(popupItem);
    const QRectF inside = card.adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance);
    if (QQuickWindow* window = popupItem->window()) {
        const QRectF windowRect(0, 0, window->width(), window->height());
        if (!windowRect.adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance).contains(card)) {
            out << QStringLiteral("card beyond the window: %1 (%2, %3, %4 × %5)")
                       .arg(path(popupItem), pixels(card.x()), pixels(card.y()), pixels(card.width()),
                            pixels(card.height()));
        }
    }
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
        if (item == background || !item->isVisible() || item->opacity() <= 0)
            return;
        const QRectF rect = sceneRect(item);
        if (item->width() > 0 && item->height() > 0 && !inside.contains(rect)) {
            out << QStringLiteral("beyond its card: %1 by %2 px left, %3 top, %4 right, %5 bottom")
                       .arg(path(item), pixels(std::max(0.0, card.left() - rect.left())),
                            pixels(std::max(0.0, card.top() - rect.top())),
                            pixels(std::max(0.0, rect.right() - card.right())),
                            pixels(std::max(0.0, rect.bottom() - card.bottom())));
            return;
        }
        if (item->clip())
            return;
        for (QQuickItem* child : item->childItems())
            visit(child);
    };
    for (QQuickItem* child : popupItem->childItems())
        visit(child);
}

} // namespace

QStringList findings(QQuickItem* root)
{
    QStringList out;
    const QQuickWindow* window = root ? root->window() : nullptr;
    const QRectF windowRect = window ? QRectF(0, 0, window->width(), window->height()) : QRectF();
    const QRectF inside = windowRect.adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance);
    // edgeChecked: no ancestor clips the item and it belongs to no pop-up (a
    // pop-up's card is checked against the window as a whole).
    std::function<void(QQuickItem*, bool)> walk = [&](QQuickItem* item, bool edgeChecked) {
        if (!item->isVisible() || item->opacity() <= 0)
            return;
        const bool popup = isPopupItem(item);
        // What is drawn, by the item itself or within its clip: a container
        // that draws nothing may reach beyond the window with all it holds inside.
        const bool draws = item->flags().testFlag(QQuickItem::ItemHasContents) || item->clip();
        if (edgeChecked && draws && !popup && window && item->width() > 0 && item->height() > 0) {
            const QRectF rect = sceneRect(item);
            if (!inside.contains(rect)) {
                out << QStringLiteral("cut by the window's edge: %1 by %2 px left, %3 top, %4 right, %5 bottom")
                           .arg(path(item), pixels(std::max(0.0, windowRect.left() - rect.left())),
                                pixels(std::max(0.0, windowRect.top() - rect.top())),
                                pixels(std::max(0.0, rect.right() - windowRect.right())),
                                pixels(std::max(0.0, rect.bottom() - windowRect.bottom())));
                return;
            }
        }
        if (item->inherits("QQuickText"))
            checkText(item, out);
        if (popup)
            checkPopup(item, out);
        for (QQuickItem* child : item->childItems())
            walk(child, edgeChecked && !popup && !item->clip());
    };
    if (root)
        walk(root, true);
    return out;
}

} // namespace LayoutCheck
