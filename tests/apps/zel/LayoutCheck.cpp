#include "LayoutCheck.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QtQuick/private/qquickrectangle_p.h>
#include <QtQuick/private/qquicktext_p_p.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace LayoutCheck {

namespace {

// Sizes are fractional and glyphs overhang by a fraction: a pixel is no fault.
constexpr qreal kTolerance = 1.0;
// A control's box is drawn as it is laid out: a pixel beyond its page shows as
// a cut corner.
constexpr qreal kControlTolerance = 0.5;
// Type fitted to its item below this share of its font reads as tiny next to
// its neighbours.
constexpr qreal kSmallestFit = 0.8;
// Letters overlap by more than this before one text hides part of another:
// lines of tightly stacked texts may share a pixel of their line height.
constexpr qreal kOverlap = 2.0;
// Blank below a dialog's last item, beyond its padding, that no layout means.
constexpr qreal kBlankBelow = 24.0;
// Letters a break within a run of them (where a script has no spaces, or
// after a hyphen) leaves on either side at the least: one or two alone on a
// line read as a name cut in two.
constexpr int kShortestRun = 3;

// The control panel's pages, one per screen: each the panel less its margins.
bool isPage(const QQuickItem* item) { return item->objectName().startsWith(QLatin1String("panel_")); }

struct Page
{
    QRectF box;   // in the scene, less what an ancestor clips or the window cuts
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

bool isText(const QQuickItem* item) { return item->inherits("QQuickText"); }

// Where a text's letters are drawn (its lines as laid out, padding and
// alignment applied), in the scene.
QRectF letters(const QQuickItem* text) { return text->mapRectToScene(text->boundingRect()); }

// A tooltip of the text, or of an item around it up to the control it is
// part of, that shows the text whole.
bool shownWholeByToolTip(const QQuickItem* text, const QString& content)
{
    constexpr int kLevels = 4;
    int level = 0;
    for (const QQuickItem* at = text; at && level < kLevels; at = at->parentItem(), ++level) {
        for (const QObject* child : at->children()) {
            // The same words: a name's word joiners (U+2060) show as nothing.
            if ((child->inherits("QQuickToolTip") || child->inherits("QQuickToolTipAttached"))
                && QString(child->property("text").toString()).remove(QChar(0x2060))
                       == QString(content).remove(QChar(0x2060)))
                return true;
        }
        if (at->inherits("QQuickControl"))
            break;
    }
    return false;
}

// The pixel size a text fitted to its item (fontSizeMode) is drawn in and the
// size of its font; {0, 0} where it is not fitted or its size cannot be told
// (wrapped or styled text).
std::pair<qreal, qreal> fittedSize(const QQuickItem* text, const QString& content)
{
    enum { FixedSize, HorizontalFit, VerticalFit, Fit };
    const int mode = text->property("fontSizeMode").toInt();
    if (mode == FixedSize || text->property("wrapMode").toInt() != 0 || content.contains(QLatin1Char('<')))
        return {0, 0};
    const QFont font = text->property("font").value<QFont>();
    const qreal size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72;
    if (size <= 0)
        return {0, 0};
    const QFontMetricsF metrics(font);
    const QStringList lines = content.split(QLatin1Char('\n'));
    qreal natural = 0;
    for (const QString& line : lines)
        natural = std::max(natural, metrics.horizontalAdvance(line));
    qreal ratio = 1;
    const qreal width = text->width() - text->property("leftPadding").toReal() - text->property("rightPadding").toReal();
    if ((mode == HorizontalFit || mode == Fit) && natural > 0)
        ratio = std::min(ratio, width / natural);
    const qreal height = text->height() - text->property("topPadding").toReal() - text->property("bottomPadding").toReal();
    if ((mode == VerticalFit || mode == Fit) && metrics.height() > 0)
        ratio = std::min(ratio, height / (metrics.height() * lines.size()));
    const qreal smallest = text->property("minimumPixelSize").toReal();
    return {std::max(smallest, std::floor(size * ratio)), size};
}

// A text drawn wider than its item, or with lines below its item's end.
void checkText(const QQuickItem* text, QStringList& out)
{
    const QString content = text->property("text").toString();
    if (content.isEmpty())
        return;
    // Key legends shrink on small keys by design; the keys' own check sees them whole.
    const auto [fitted, size] = fittedSize(text, content);
    if (fitted > 0 && fitted < size * kSmallestFit && text->objectName() != QLatin1String("keyLegendText")) {
        out << QStringLiteral("text shrunk to fit: %1 %2, %3 of %4 px")
                   .arg(path(text), shown(content), pixels(fitted), pixels(size));
    }
    if (text->property("elide").toInt() != Qt::ElideNone) {
        // With no width to fit, a text is drawn whole, not shortened.
        if (text->width() > 0 && text->property("truncated").toBool() && !shownWholeByToolTip(text, content))
            out << QStringLiteral("text elided with no tooltip: %1 %2, %3 > %4 px")
                       .arg(path(text), shown(content), pixels(text->implicitWidth()), pixels(text->width()));
        return;
    }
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

// A gap between words: a space, or the zero-width space a text carries
// where it may break without one.
bool isGap(QChar c) { return c.isSpace() || c == QChar(0x200B); }

// A text of sentences rather than a name or a label: one that ends a
// sentence (a full stop, a question or an exclamation mark, in any script),
// or longer than a name runs. In Chinese and Japanese a line may end between
// any two characters of a sentence, and a paragraph's last line may be short.
bool isProse(const QString& text)
{
    constexpr int kLongestName = 16;
    static const QRegularExpression sentenceEnd(QStringLiteral("[.!?\u3002\uFF01\uFF1F\uFF0E](\\s|$)"));
    return text.size() > kLongestName || sentenceEnd.match(text).hasMatch();
}

// Where a wrapped text's lines break, as its layout laid them out: each line
// after the first starts where the language allows a break (after a space or
// a hyphen; in a script without spaces, between most characters but not
// before a closing mark or a small kana), and in a name or a label a break
// within a run of letters leaves at least kShortestRun of them on either
// side.
void checkLineBreaks(const QQuickItem* item, QStringList& out)
{
    auto* text = static_cast<QQuickText*>(const_cast<QQuickItem*>(item));
    const QQuickTextPrivate* d = QQuickTextPrivate::get(text);
    const int lines = text->lineCount();
    if (d->richText || text->wrapMode() == QQuickText::NoWrap || lines < 2)
        return;
    const QTextLayout& layout = d->layout;
    const QString content = layout.text();
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, content);
    const auto lineOf = [&](int start) {
        const QTextLine line = layout.lineForTextPosition(start);
        return line.isValid() ? content.mid(line.textStart(), line.textLength()).trimmed() : QString();
    };
    for (int index = 1; index < std::min(lines, layout.lineCount()); ++index) {
        const int start = layout.lineAt(index).textStart();
        if (start <= 0 || start >= content.size())
            continue;
        // After a space the break lies between words, whatever follows.
        const QChar previous = content.at(start - 1);
        if (isGap(previous) || previous == QChar::LineSeparator || previous == QLatin1Char('\n'))
            continue;
        breaks.setPosition(start);
        const QString where = lineOf(start - 1) + QLatin1Char('|') + lineOf(start);
        if (!breaks.isAtBoundary()) {
            out << QStringLiteral("word broken over lines: %1 %2 at %3")
                       .arg(path(item), shown(text->text()), shown(where));
            return;
        }
        int before = 0;
        for (int at = start - 1; at >= 0 && !isGap(content.at(at)) && content.at(at) != QChar::LineSeparator; --at)
            ++before;
        int after = 0;
        for (int at = start; at < content.size() && !isGap(content.at(at)) && content.at(at) != QChar::LineSeparator;
             ++at)
            ++after;
        // A sentence may end a paragraph on a short line; a name may not
        // leave a piece of itself alone.
        if ((before < kShortestRun || after < kShortestRun) && !isProse(content)) {
            out << QStringLiteral("letters alone on a line: %1 %2 at %3")
                       .arg(path(item), shown(text->text()), shown(where));
            return;
        }
    }
}

// A scroll bar shown beside what it cannot scroll (its handle the whole
// length of the bar): a user reads it as more to come.
void checkScrollBar(const QQuickItem* bar, QStringList& out)
{
    const auto* handle = bar->property("contentItem").value<QQuickItem*>();
    if (bar->width() <= 0 || bar->height() <= 0 || !handle || !handle->isVisible() || handle->opacity() <= 0)
        return;
    if (bar->property("size").toReal() >= 1.0)
        out << QStringLiteral("scroll bar with nothing to scroll: %1").arg(path(bar));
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
    // A box's list (a combo box's pop-up) no wider than the box shows.
    // (The pop-up's item belongs to the pop-up, whose parent item is the box.)
    const QObject* owner = popupItem->parent();
    if (const auto* box = owner ? owner->property("parent").value<QQuickItem*>() : nullptr;
        box && box->inherits("QQuickComboBox")) {
        const qreal wider = card.width() - sceneRect(box).width();
        if (wider > kTolerance)
            out << QStringLiteral("list wider than its box: %1 by %2 px").arg(path(popupItem), pixels(wider));
    }
    // The end of what the pop-up draws: its letters, what an item draws or clips.
    qreal lowest = -1;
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
        if (isText(item) && !item->property("text").toString().isEmpty())
            lowest = std::max(lowest, letters(item).bottom());
        else if (item->width() > 0 && item->height() > 0
                 && (item->flags().testFlag(QQuickItem::ItemHasContents) || item->clip()))
            lowest = std::max(lowest, rect.bottom());
        if (item->clip())
            return;
        for (QQuickItem* child : item->childItems())
            visit(child);
    };
    for (QQuickItem* child : popupItem->childItems())
        visit(child);
    // A height worked out from a text's height before it wrapped, or a fixed
    // one, leaves a blank under the buttons.
    const qreal scale = sceneRect(popupItem).height() / std::max(1.0, popupItem->height());
    const qreal blank = card.bottom() - lowest - popupItem->property("bottomPadding").toReal() * scale;
    if (lowest >= 0 && blank > kBlankBelow * scale) {
        out << QStringLiteral("taller than its content: %1 by %2 px blank below its last item")
                   .arg(path(popupItem), pixels(blank));
    }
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


// A view whose content may lie beyond its sides on purpose: one that scrolls
// sideways (its content wider than itself, or a horizontal list).
bool scrollsSideways(const QQuickItem* item)
{
    if (!item->inherits("QQuickFlickable"))
        return false;
    // A list by its orientation, a grid by its flow (top to bottom fills
    // columns and scrolls sideways), another view by what it may flick.
    if (item->inherits("QQuickListView"))
        return item->property("orientation").toInt() == Qt::Horizontal;
    if (item->inherits("QQuickGridView"))
        return item->property("flow").toInt() == 1;
    enum { AutoFlickDirection, HorizontalFlick, VerticalFlick };
    const int direction = item->property("flickableDirection").toInt();
    if (direction == VerticalFlick)
        return false;
    return direction == HorizontalFlick || item->property("contentWidth").toReal() > item->width() + kTolerance;
}

// How far a control that shows in part reaches past the sides of its column
// ("<n> px left, <m> px right"), empty where it does not. The column clips
// it there, as a page's edge cuts the border of a card one pixel too wide,
// and nothing scrolls it into view.
QString cutByColumn(const QRectF& rect, const QRectF& column, const QRectF& seen)
{
    if (column.isNull() || (rect & seen).isEmpty())
        return {};
    const qreal left = column.left() - rect.left();
    const qreal right = rect.right() - column.right();
    if (left <= kControlTolerance && right <= kControlTolerance)
        return {};
    return QStringLiteral("%1 px left, %2 px right").arg(pixels(std::max(0.0, left)), pixels(std::max(0.0, right)));
}

// A rectangle drawn with a border: a card, whose border a user sees whole or cut.
bool isBorderedCard(const QQuickItem* item)
{
    if (!item->inherits("QQuickRectangle"))
        return false;
    // A border never set is not drawn, whatever width and colour it reads.
    const QQuickPen* border = static_cast<QQuickRectangle*>(const_cast<QQuickItem*>(item))->border();
    return border->isValid() && border->width() > 0 && border->color().alpha() > 0;
}

// An item's children in the order they are drawn.
QList<QQuickItem*> inPaintOrder(const QQuickItem* item)
{
    QList<QQuickItem*> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    return children;
}

// What is drawn where, in the order it is drawn: texts by their letters, and
// the backgrounds and indicators of controls, by layer (the window's items,
// each pop-up).
struct Drawn
{
    const QQuickItem* item;
    const QQuickItem* control; // the control it is part of; null for a text or a plain rectangle
    QRectF rect;
    int layer;
    bool opaque = false; // a plain rectangle filled without transparency: hides what lies wholly under it
};

bool isOpaqueRectangle(const QQuickItem* item)
{
    return item->inherits("QQuickRectangle") && item->property("color").value<QColor>().alpha() == 255
           && item->opacity() >= 1;
}

bool related(const QQuickItem* a, const QQuickItem* b) { return a == b || a->isAncestorOf(b) || b->isAncestorOf(a); }

// A text under what is drawn after it over its letters, and what a button
// draws of its own content beyond its box (a label pushed out, a mark over
// the next button).
void checkOverlaps(QQuickItem* root, const QRectF& windowRect, QStringList& out)
{
    std::vector<Drawn> drawn;
    int layers = 0;
    std::function<void(QQuickItem*, const QRectF&, int, const QQuickItem*)> collect =
        [&](QQuickItem* item, const QRectF& seen, int layer, const QQuickItem* button) {
            if (!item->isVisible() || item->opacity() <= 0)
                return;
            QRectF area = seen;
            if (isPopupItem(item)) {
                layer = ++layers;
                area = windowRect;
                button = nullptr;
            }
            QQuickItem* parent = item->parentItem();
            const bool controlPart = parent && parent->inherits("QQuickControl")
                                     && (parent->property("background").value<QQuickItem*>() == item
                                         || parent->property("indicator").value<QQuickItem*>() == item);
            const bool text = isText(item) && !item->property("text").toString().isEmpty();
            const QRectF rect = text ? letters(item) : sceneRect(item);
            if (text || (controlPart && item->width() > 0 && item->height() > 0
                         && (item->flags().testFlag(QQuickItem::ItemHasContents) || !item->childItems().isEmpty()))) {
                const QRectF shownRect = rect & area;
                if (!shownRect.isEmpty())
                    drawn.push_back({item, text ? nullptr : parent, shownRect, layer});
            } else if (isOpaqueRectangle(item) && !(rect & area).isEmpty()) {
                drawn.push_back({item, nullptr, rect & area, layer, true});
            }
            const bool background = controlPart && parent->property("background").value<QQuickItem*>() == item;
            if (button && !background && (text || item->flags().testFlag(QQuickItem::ItemHasContents))
                && rect.width() > 0 && rect.height() > 0) {
                const QRectF box = sceneRect(button).adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance);
                if (!box.contains(rect & area) && !(rect & area).isEmpty()) {
                    out << QStringLiteral("beyond its button: %1 by %2 px left, %3 top, %4 right, %5 bottom")
                               .arg(path(item), pixels(std::max(0.0, box.left() - rect.left())),
                                    pixels(std::max(0.0, box.top() - rect.top())),
                                    pixels(std::max(0.0, rect.right() - box.right())),
                                    pixels(std::max(0.0, rect.bottom() - box.bottom())));
                    button = nullptr; // once a button
                }
            }
            if (background)
                return; // a card's shadow may reach beyond it; it lies under the rest
            const QQuickItem* childButton = item->inherits("QQuickAbstractButton") ? item : button;
            const QRectF childArea = item->clip() ? area & sceneRect(item) : area;
            // What an item clips cannot spill beyond the button.
            for (QQuickItem* child : inPaintOrder(item))
                collect(child, childArea, layer, item->clip() && childButton != item ? nullptr : childButton);
        };
    collect(root, windowRect, 0, nullptr);
    for (size_t under = 0; under < drawn.size(); ++under) {
        const Drawn& text = drawn[under];
        if (text.control || text.opaque)
            continue;
        // A text wholly under a panel drawn over it (a drawer pulled out) is
        // hidden, not covered in part.
        const bool hidden = std::any_of(drawn.begin() + std::ptrdiff_t(under) + 1, drawn.end(), [&](const Drawn& over) {
            return over.opaque && over.layer == text.layer && !related(over.item, text.item)
                   && over.rect.adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance).contains(text.rect);
        });
        for (size_t over = under + 1; over < drawn.size() && !hidden; ++over) {
            const Drawn& cover = drawn[over];
            if (cover.opaque || cover.layer != text.layer || related(cover.item, text.item)
                || (cover.control && cover.control->isAncestorOf(text.item)))
                continue;
            const QRectF shared = text.rect & cover.rect;
            if (shared.width() > kOverlap && shared.height() > kOverlap) {
                out << QStringLiteral("text under another item: %1 %2 under %3 by %4 × %5 px")
                           .arg(path(text.item), shown(text.item->property("text").toString()), path(cover.item),
                                pixels(shared.width()), pixels(shared.height()));
                break;
            }
        }
    }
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
    // seen: what of the scene an item may show, the window less what its
    // ancestors clip.
    // column: the sides of what of the scene an item may show left and
    // right, cut by the ancestors that clip but do not scroll sideways (a
    // page's column, a list that scrolls up and down); the window's at the
    // root and within a pop-up; none within a view that scrolls sideways,
    // which cuts on purpose.
    std::function<void(QQuickItem*, bool, const Page&, const QRectF&, const QRectF&)> walk =
        [&](QQuickItem* item, bool edgeChecked, const Page& page, const QRectF& seen, const QRectF& column) {
        if (!item->isVisible() || item->opacity() <= 0)
            return;
        const Page itemPage = isPage(item) ? Page{sceneRect(item) & seen, item->parentItem() ? sceneRect(item->parentItem())
                                                                                              : sceneRect(item)}
                                           : page;
        if (!itemPage.box.isNull() && (item->inherits("QQuickControl") || isBorderedCard(item)) && item->width() > 0
            && item->height() > 0) {
            const QString beyond = beyondPage(sceneRect(item), itemPage);
            if (!beyond.isEmpty())
                out << QStringLiteral("cut by its page's edge: %1 by %2").arg(path(item), beyond);
        }
        if ((item->inherits("QQuickControl") || isBorderedCard(item)) && item->width() > 0 && item->height() > 0) {
            const QString cut = cutByColumn(sceneRect(item), column, seen);
            if (!cut.isEmpty())
                out << QStringLiteral("cut by its column: %1 by %2").arg(path(item), cut);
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
        if (item->inherits("QQuickText")) {
            checkText(item, out);
            checkLineBreaks(item, out);
        }
        if (item->inherits("QQuickScrollBar"))
            checkScrollBar(item, out);
        if (popup)
            checkPopup(item, out);
        // A pop-up's items lie over the pages, not on them; what an item clips
        // or scrolls is cut where the item ends, on purpose.
        const bool ownArea = popup || item->clip() || item->inherits("QQuickFlickable");
        const QRectF childSeen = popup ? windowRect : item->clip() ? seen & sceneRect(item) : seen;
        // No column (a null one) within a view that scrolls sideways or a
        // panel that folds its content in and out of view and says so (the
        // profiles menu, collapsed to its pictures): what they cut, they cut
        // on purpose. A pop-up starts a column of its own.
        QRectF childColumn = column;
        if (popup)
            childColumn = windowRect;
        else if (column.isNull() || item->property("foldsContent").toBool() || scrollsSideways(item))
            childColumn = QRectF();
        else if (item->clip())
            childColumn = column & sceneRect(item);
        for (QQuickItem* child : item->childItems())
            walk(child, edgeChecked && !popup && !item->clip(), ownArea ? Page() : itemPage, childSeen, childColumn);
    };
    if (root) {
        walk(root, true, Page(), windowRect, windowRect);
        checkOverlaps(root, windowRect, out);
    }
    return out;
}

} // namespace LayoutCheck
