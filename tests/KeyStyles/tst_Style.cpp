#include "KeyStyles/Style.h"
#include "KeyStyles/StyleSet.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

class tst_Style : public QObject
{
    Q_OBJECT

private slots:
    void newStyle();
    void color2FollowsColorUntilWritten();
    void color2WrittenWithTheFollowedValueStopsFollowing();
    void sameValuesEmitNothing();
    void styleSetStartsWithOwnStyles();
    void styleSetReferenceOfDestroyedStyleReadsNull();
    void styleSetKeepsItsDefaultsAndNeverDeletesAssigned();
};

void tst_Style::newStyle()
{
    Style style;
    QCOMPARE(style.color(), QColor(0, 128, 0));
    QCOMPARE(style.color2(), QColor(0, 128, 0));
    QCOMPARE(style.borderWidth(), 0);
    QVERIFY(!style.borderColor().isValid());
}

void tst_Style::color2FollowsColorUntilWritten()
{
    Style style;
    QSignalSpy color(&style, &Style::colorChanged);
    QSignalSpy color2(&style, &Style::color2Changed);

    style.setColor(Qt::red);
    QCOMPARE(color.count(), 1);
    QCOMPARE(color2.count(), 1);
    QCOMPARE(style.color2(), QColor(Qt::red));

    style.setColor2(Qt::blue);
    QCOMPARE(color2.count(), 2);
    style.setColor(Qt::yellow);
    QCOMPARE(color.count(), 2);
    QCOMPARE(color2.count(), 2);
    QCOMPARE(style.color2(), QColor(Qt::blue));
}

void tst_Style::color2WrittenWithTheFollowedValueStopsFollowing()
{
    Style style;
    QSignalSpy color2(&style, &Style::color2Changed);
    // An invalid colour equals the stored one: still following.
    style.setColor2(QColor());
    QCOMPARE(color2.count(), 0);
    QCOMPARE(style.color2(), QColor(0, 128, 0));

    style.setColor2(QColor(0, 128, 0));
    QCOMPARE(color2.count(), 1);
    style.setColor(Qt::red);
    QCOMPARE(style.color2(), QColor(0, 128, 0));
    QCOMPARE(color2.count(), 1);
}

void tst_Style::sameValuesEmitNothing()
{
    Style style;
    QSignalSpy color(&style, &Style::colorChanged);
    QSignalSpy border(&style, &Style::borderColorChanged);
    QSignalSpy width(&style, &Style::borderWidthChanged);
    style.setColor(QColor(0, 128, 0));
    style.setBorderColor(QColor());
    style.setBorderWidth(0);
    QCOMPARE(color.count() + border.count() + width.count(), 0);
    style.setBorderColor(Qt::white);
    style.setBorderWidth(2);
    QCOMPARE(border.count(), 1);
    QCOMPARE(width.count(), 1);
}

void tst_Style::styleSetStartsWithOwnStyles()
{
    StyleSet set;
    const QList<Style*> styles{set.normal(),       set.disabled(),      set.locked(),        set.selected(),
                               set.normalInRect(), set.selectedInRect(), set.normalHovered(), set.normalPressed(),
                               set.selectedHovered(), set.selectedPressed()};
    for (Style* style : styles) {
        QVERIFY(style);
        QCOMPARE(style->parent(), &set);
        QCOMPARE(styles.count(style), 1);
    }
}

void tst_Style::styleSetReferenceOfDestroyedStyleReadsNull()
{
    StyleSet set;
    QSignalSpy normal(&set, &StyleSet::normalChanged);
    auto style = std::make_unique<Style>();
    set.setNormal(style.get());
    set.setNormal(style.get());
    QCOMPARE(normal.count(), 1);
    style.reset();
    QCOMPARE(set.normal(), nullptr);
    set.setNormal(nullptr);
    QCOMPARE(normal.count(), 1);
}

void tst_Style::styleSetKeepsItsDefaultsAndNeverDeletesAssigned()
{
    Style shared;
    QPointer<Style> ownHovered;
    {
        StyleSet set;
        ownHovered = set.normalHovered();
        QSignalSpy hovered(&set, &StyleSet::normalHoveredChanged);
        QSignalSpy pressed(&set, &StyleSet::normalPressedChanged);
        set.setNormalHovered(&shared);
        set.setNormalPressed(&shared);
        QCOMPARE(hovered.count(), 1);
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(set.normalHovered(), &shared);
        QVERIFY(ownHovered);
    }
    QVERIFY(!ownHovered);
    shared.setColor(Qt::red); // still alive
}

QTEST_GUILESS_MAIN(tst_Style)
#include "tst_Style.moc"
