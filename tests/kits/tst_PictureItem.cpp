// Pictures drawn on the CPU: tinted, cut to a circle, from files and data
// URLs; painted as either renderer paints them.

#include "kits/qmlutils/PictureItem.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A filled square, encoded as a PNG data URL.
QUrl squareDataUrl(const QColor& color, int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QUrl(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
}

} // namespace

class tst_PictureItem : public QObject
{
    Q_OBJECT
private slots:
    void drawsTintedAndRound_data()
    {
        QTest::addColumn<QColor>("tint");
        QTest::addColumn<bool>("round");
        QTest::addColumn<QColor>("centre");
        QTest::addColumn<QColor>("corner");
        const QColor white(Qt::white);
        QTest::newRow("as it is") << QColor(Qt::transparent) << false << QColor(Qt::red) << QColor(Qt::red);
        QTest::newRow("tinted") << QColor(Qt::blue) << false << QColor(Qt::blue) << QColor(Qt::blue);
        QTest::newRow("round") << QColor(Qt::transparent) << true << QColor(Qt::red) << white;
        QTest::newRow("tinted and round") << QColor(Qt::green) << true << QColor(Qt::green) << white;
    }

    void drawsTintedAndRound()
    {
        QFETCH(QColor, tint);
        QFETCH(bool, round);
        QFETCH(QColor, centre);
        QFETCH(QColor, corner);
        PictureItem picture;
        picture.setSize(QSizeF(40, 40));
        picture.setSource(squareDataUrl(Qt::red, 16));
        picture.setColor(tint);
        picture.setRound(round);
        QCOMPARE(picture.status(), 1);
        QCOMPARE(picture.implicitWidth(), 16.0);
        // Painted as the renderer paints it, onto a white page.
        QImage shot(40, 40, QImage::Format_ARGB32_Premultiplied);
        shot.fill(Qt::white);
        QPainter painter(&shot);
        picture.paint(&painter);
        painter.end();
        QCOMPARE(QColor(shot.pixel(20, 20)), centre);
        QCOMPARE(QColor(shot.pixel(1, 1)), corner);
    }

    // A missing or unreadable picture is an error and draws nothing; no
    // source is no picture.
    void badSourcesAreErrors()
    {
        QTemporaryDir dir;
        QFile garbage(dir.filePath(QStringLiteral("garbage.png")));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write("not a picture");
        garbage.close();
        PictureItem picture;
        for (const QUrl& url : {QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing.png"))),
                                QUrl::fromLocalFile(garbage.fileName()), QUrl(QStringLiteral("data:image/png;base64,AAAA")),
                                QUrl(QStringLiteral("qrc:/no/such/picture.svg"))}) {
            picture.setSource(url);
            QCOMPARE(picture.status(), 3);
        }
        picture.setSource(QUrl());
        QCOMPARE(picture.status(), 0);
    }
};

QTEST_MAIN(tst_PictureItem)
#include "tst_PictureItem.moc"
