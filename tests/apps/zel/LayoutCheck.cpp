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
// A control's box is drawn as it is laid out: a pixel beyond its page shows as
// a cut corner.
constexpr qreal kControlTolerance = 0.5;

// The control panel's pages, one per screen: each the panel less its margins.
bool isPage(const QQuickItem* item) { return item->objectName().startsWith(QLatin1String("panel_")); }

struct Page
{
    QRectF box;   // in the scene
    QRectF panel; // the panel the page lies on, margins included
};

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

// How far a control reaches beyond its page ("<n> px left, ... bottom"), empty
// where it does not. A control may reach over the margin to the panel's very
// edge on purpose (tabs that span the panel), never to a point within it.
QString beyondPage(const QRectF& rect, const Page& page)
{
    const qreal left = page.box.left() - rect.left();
    const qreal top = page.box.top() - rect.top();
    const qreal right = rect.right() - page.box.right();
    const qreal bottom = rect.bottom() - page.box.bottom();
    const auto cut = [](qreal beyond, qreal toPanelEdge) {
        return beyond > kControlTolerance && std::abs(toPanelEdge) > kControlTolerance;
    };
    if (!cut(left, rect.left() - page.panel.left()) && !cut(top, rect.top() - page.panel.top())
        && !cut(right, page.panel.right() - rect.right()) && !cut(bottom, page.panel.bottom() - rect.bottom()))
        return {};
    return QStringLiteral("%1 px left, %2 top, %3 right, %4 bottom")
        .arg(pixels(std::max(0.0, left)), pixels(std::max(0.0, top)), pixels(std::max(0.0, right)),
             pixels(std::max(0.0, bottom)));
}

} // namespace

QStringList findings(QQuickItem* root)
{
    QStringList out;
    const QQuickWindow* window = root ? root->window() : nullptr;
    const QRectF windowRect = window ? QRectF(0, 0, window->width(), window->height()) : QRectF();
    const QRectF inside = windowRect.adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance);
    // edgeChecked: no ancestor clips the item and it belongs to no pop-up (a
    // pop-up's card is checked against the window as a whole). page: the page
    // the item lies on, a null box where none or where an item between them
    // clips or scrolls.
    std::function<void(QQuickItem*, bool, const Page&)> walk = [&](QQuickItem* item, bool edgeChecked,
                                                                     const Page& page) {
        if (!item->isVisible() || item->opacity() <= 0)
            return;
        const Page itemPage = isPage(item) ? Page{sceneRect(item), item->parentItem() ? sceneRect(item->parentItem())
                                                                                       : sceneRect(item)}
                                           : page;
        if (!itemPage.box.isNull() && item->inherits("QQuickControl") && item->width() > 0 && item->height() > 0) {
            const QString beyond = beyondPage(sceneRect(item), itemPage);
            if (!beyond.isEmpty())
                out << QStringLiteral("cut by its page's edge: %1 by %2").arg(path(item), beyond);
        }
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
        // A pop-up's items lie over the pages, not on them; what an item clips
        // or scrolls is cut where the item ends, on purpose.
        const bool ownArea = popup || item->clip() || item->inherits("QQuickFlickable");
        for (QQuickItem* child : item->childItems())
            walk(child, edgeChecked && !popup && !item->clip(), ownArea ? Page() : itemPage);
    };
    if (root)
        walk(root, true, Page());
    return out;
}

} // namespace LayoutCheck
