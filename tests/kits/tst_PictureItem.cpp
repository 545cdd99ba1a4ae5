// Pictures drawn on the CPU: tinted, cut to a circle, from files and data
// URLs (decoded by the decoding process); painted as either renderer paints
// them; animations played from the frames it returned.

#include "common/GifEncoder.h"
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
        // A picture of its own for each row: one decoded before is kept and may be ready at once.
        static int rows = 0;
        const int side = 16 + rows++;
        PictureItem picture;
        picture.setSize(QSizeF(40, 40));
        picture.setSource(squareDataUrl(Qt::red, side));
        picture.setColor(tint);
        picture.setRound(round);
        QCOMPARE(picture.status(), 2); // being decoded
        QTRY_COMPARE(picture.status(), 1);
        QCOMPARE(picture.implicitWidth(), qreal(side));
        QCOMPARE(picture.naturalSize(), QSize(side, side));
        QCOMPARE(picture.paintedWidth(), 40.0);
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
            QTRY_COMPARE(picture.status(), 3);
        }
        picture.setSource(QUrl());
        QCOMPARE(picture.status(), 0);
    }

    // Every frame with its delay, played while the item is visible; a still view shows the first.
    void animationPlays()
    {
        QList<QImage> frames;
        for (const QColor& color : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
            QImage frame(12, 8, QImage::Format_RGB32);
            frame.fill(color);
            frames.append(frame);
        }
        const QUrl gif(QStringLiteral("data:image/gif;base64,")
                       + QString::fromLatin1(encodeGif(frames, std::chrono::milliseconds(40), false).toBase64()));
        PictureItem picture;
        picture.setSize(QSizeF(24, 16));
        picture.setAnimated(true);
        picture.setSource(gif);
        QTRY_COMPARE(picture.status(), 1);
        QTRY_VERIFY(picture.currentFrame() == 2);
        picture.setVisible(false);
        QTest::qWait(10);
        const int hidden = picture.currentFrame();
        QTest::qWait(200);
        QCOMPARE(picture.currentFrame(), hidden);

        PictureItem still;
        still.setSource(gif);
        QTRY_COMPARE(still.status(), 1);
        QTest::qWait(200);
        QCOMPARE(still.currentFrame(), 0);
    }
};

QTEST_MAIN(tst_PictureItem)
#include "tst_PictureItem.moc"
