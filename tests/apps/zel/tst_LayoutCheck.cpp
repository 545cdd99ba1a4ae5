// The layout check over small scenes: each either holds nothing a user would
// see cut or spilled, or exactly the fault it was built to show.

#include "LayoutCheck.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The findings once the scene has settled: layouts and pop-ups place their
// items when the window polishes them before a frame, some only on a later
// frame than the first, so frames are drawn until two in a row agree.
QStringList settledFindings(QQuickWindow* window)
{
    QSignalSpy frames(window, &QQuickWindow::frameSwapped);
    QStringList previous = LayoutCheck::findings(window->contentItem());
    for (int frame = 0; frame < 20; ++frame) {
        window->update();
        if (!frames.wait(5000))
            break;
        const QStringList found = LayoutCheck::findings(window->contentItem());
        if (frame > 0 && found == previous)
            return found;
        previous = found;
    }
    QTest::qFail("The scene did not settle", __FILE__, __LINE__);
    return previous;
}

} // namespace

class tst_LayoutCheck : public QObject
{
    Q_OBJECT
private slots:
    void findsWhatIsCutOrSpilled_data()
    {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QString>("finding"); // empty: none; else among the findings

        const QString longText = QStringLiteral("text: \"Several words that need far more than the room given\"");
        QTest::newRow("text that fits") << QStringLiteral("Text { width: 200; text: \"Fits\" }") << QString();
        QTest::newRow("text wider than its item")
            << QStringLiteral("Text { width: 40; %1 }").arg(longText) << QStringLiteral("text wider than its item: RootItem > Text \"Several words");
        QTest::newRow("a hidden text") << QStringLiteral("Text { visible: false; width: 40; %1 }").arg(longText)
                                       << QString();
        QTest::newRow("a text shown at no opacity")
            << QStringLiteral("Item { opacity: 0; Text { width: 40; %1 } }").arg(longText) << QString();
        QTest::newRow("wrapped text") << QStringLiteral("Text { width: 120; wrapMode: Text.Wrap; %1 }").arg(longText)
                                      << QString();
        QTest::newRow("a word longer than the wrapped width")
            << QStringLiteral("Text { width: 40; wrapMode: Text.WordWrap; text: \"Akkuwarnschwelle\" }")
            << QStringLiteral("text wider than its item");
        QTest::newRow("a word broken inside to fit")
            << QStringLiteral("Text { width: 0.7 * implicitWidth; wrapMode: Text.Wrap; text: \"Wellenringe\" }")
            << QStringLiteral("word broken over lines: RootItem > Text \"Wellenringe\" at \"");
        QTest::newRow("names wrapped between words")
            << QStringLiteral("Text { width: 0.7 * implicitWidth; wrapMode: Text.Wrap; text: \"Regenbogen Welle\" }")
            << QString();
        QTest::newRow("a name without spaces with one letter alone")
            << QStringLiteral("Text { width: 0.9 * implicitWidth; wrapMode: Text.Wrap; text: \"スペクトラム\" }")
            << QStringLiteral("letters alone on a line: RootItem > Text \"スペクトラム\" at \"スペクトラ|ム\"");
        QTest::newRow("a sentence without spaces ending on a short line")
            << QStringLiteral("Text { width: 0.9 * implicitWidth; wrapMode: Text.Wrap; text: \"設定を保存しました。\" }")
            << QString();
        QTest::newRow("a sentence without spaces broken between its characters")
            << QStringLiteral("Text { width: 0.6 * implicitWidth; wrapMode: Text.Wrap; text: \"設定を保存しました\" }")
            << QString();
        QTest::newRow("wrapped lines below the item's end")
            << QStringLiteral("Text { width: 120; height: 20; wrapMode: Text.Wrap; %1 }").arg(longText)
            << QStringLiteral("text taller than its item");
        QTest::newRow("a text shrunk to tiny type")
            << QStringLiteral("Text { width: 60; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 2; "
                              "font.pixelSize: 14; text: \"Shrinks to its width\" }")
            << QStringLiteral("text shrunk to fit: RootItem > Text \"Shrinks to its width\"");
        QTest::newRow("a text fitted a little smaller")
            << QStringLiteral("Text { id: t; width: 0.9 * implicitWidth; fontSizeMode: Text.HorizontalFit; "
                              "minimumPixelSize: 2; font.pixelSize: 20; text: \"Nearly fits\" }")
            << QString();
        QTest::newRow("an elided text with no tooltip")
            << QStringLiteral("Text { width: 40; elide: Text.ElideRight; %1 }").arg(longText)
            << QStringLiteral("text elided with no tooltip: RootItem > Text \"Several words");
        QTest::newRow("an elided text whose tooltip shows it whole")
            << QStringLiteral("Text { id: elided; width: 40; elide: Text.ElideRight; %1; "
                              "T.ToolTip { text: elided.text } }")
                   .arg(longText)
            << QString();
        QTest::newRow("an elided text whose tooltip says something else")
            << QStringLiteral("Text { width: 40; elide: Text.ElideRight; %1; T.ToolTip { text: \"Other\" } }")
                   .arg(longText)
            << QStringLiteral("text elided with no tooltip");
        QTest::newRow("an elided text that fits") << QStringLiteral("Text { width: 200; elide: Text.ElideRight; "
                                                                    "text: \"Fits\" }")
                                                  << QString();

        // A heading with a switch after it, as a row that is too narrow lays them out.
        const auto heading = [](int switchX) {
            return QStringLiteral("Text { objectName: \"heading\"; text: \"A heading of some words\" } "
                                  "T.Switch { objectName: \"lock\"; x: %1; implicitWidth: 30; implicitHeight: 14; "
                                  "indicator: Rectangle { implicitWidth: 30; implicitHeight: 14 } }")
                .arg(switchX);
        };
        QTest::newRow("a switch after its heading") << heading(300) << QString();
        QTest::newRow("a switch over the end of its heading")
            << heading(60)
            << QStringLiteral("text under another item: RootItem > Text#heading \"A heading of some words\" under "
                              "Switch#lock > Rectangle");
        QTest::newRow("a text over a card drawn before it")
            << QStringLiteral("T.Button { width: 200; height: 40; background: Rectangle { color: \"grey\" } } "
                              "Text { text: \"Over the card\" }")
            << QString();
        QTest::newRow("two texts over each other")
            << QStringLiteral("Text { objectName: \"first\"; text: \"First words\" } "
                              "Text { objectName: \"second\"; x: 20; text: \"Second words\" }")
            << QStringLiteral("text under another item: RootItem > Text#first \"First words\" under "
                              "RootItem > Text#second");
        QTest::newRow("texts wholly under a panel drawn over them")
            << QStringLiteral("Text { text: \"Under the drawer\" } Rectangle { width: 200; height: 100; color: \"white\"; "
                              "Text { x: 100; text: \"In it\" } }")
            << QString();
        QTest::newRow("texts a pop-up covers")
            << QStringLiteral("Text { text: \"Under the dialog\" } T.Dialog { visible: true; width: 200; "
                              "height: 40; background: Rectangle {} contentItem: Text { text: \"In it\" } }")
            << QString();
        // A card with a label and a mark at its right, too narrow for the label.
        const auto card = [](int cardWidth) {
            return QStringLiteral("Row { T.Button { objectName: \"card\"; width: %1; height: 40; "
                                  "contentItem: RowLayout { Text { text: \"Eigener Sound 1\" } "
                                  "Rectangle { objectName: \"ring\"; implicitWidth: 12; implicitHeight: 12 } } "
                                  "background: Rectangle { border.width: 1 } } "
                                  "T.Button { width: 80; height: 40; background: Rectangle {} } }")
                .arg(cardWidth);
        };
        QTest::newRow("a card that holds its label") << card(200) << QString();
        QTest::newRow("a label and a mark pushed out of their card")
            << card(60) << QStringLiteral("beyond its button: Button#card > RowLayout > Text by 0 px left");

        QTest::newRow("a child cut by the window's edge")
            << QStringLiteral("Rectangle { objectName: \"strip\"; y: 250; width: 100; height: 80 }")
            << QStringLiteral("cut by the window's edge: RootItem > Rectangle#strip by 0 px left, 0 top, 0 right, "
                              "30 bottom");
        QTest::newRow("a container beyond the edge with all it draws inside")
            << QStringLiteral("Item { width: 400; height: 500; Rectangle { width: 50; height: 50 } }") << QString();
        QTest::newRow("a child beyond the edge inside an item that clips")
            << QStringLiteral("Item { width: 400; height: 300; clip: true; Rectangle { y: 250; width: 100; height: 80 } }")
            << QString();
        QTest::newRow("a child inside the window") << QStringLiteral("Item { y: 220; width: 400; height: 80 }")
                                                   << QString();

        // A page of a panel 321 wide, its margins 30.
        const auto page = [](const QString& content) {
            return QStringLiteral("Item { width: 321; height: 200; Item { objectName: \"panel_Test\"; "
                                  "anchors.fill: parent; anchors.margins: 30; %1 } }")
                .arg(content);
        };
        const auto rates = [](int buttonWidth) {
            return QStringLiteral("Row { spacing: 10; Repeater { model: 4; T.Button { objectName: \"rate\"; "
                                  "implicitWidth: %1; implicitHeight: 24 } } }")
                .arg(buttonWidth);
        };
        QTest::newRow("buttons that fill their page") << page(rates(57)) << QString();
        QTest::newRow("a button a pixel beyond its page")
            << page(rates(58))
            << QStringLiteral("cut by its page's edge: Item#panel_Test > Row > Button#rate by 0 px left, 0 top, "
                              "1 right, 0 bottom");
        QTest::newRow("tabs that span the panel")
            << page(QStringLiteral("Row { x: -30; y: -30; Repeater { model: 2; T.Button { implicitWidth: 160.5; "
                                   "implicitHeight: 50 } } }"))
            << QString();
        QTest::newRow("a bordered card past its page")
            << page(QStringLiteral("Rectangle { objectName: \"card\"; y: 120; width: 100; height: 30; "
                                   "border.width: 1 }"))
            << QStringLiteral("cut by its page's edge: Item#panel_Test > Rectangle#card by 0 px left, 0 top, "
                              "0 right, 10 bottom");
        QTest::newRow("a card past the part of its page an ancestor shows")
            << QStringLiteral("Item { width: 321; height: 120; clip: true; Item { width: 321; height: 200; "
                              "Item { objectName: \"panel_Test\"; anchors.fill: parent; anchors.margins: 30; "
                              "T.Button { objectName: \"option\"; y: 60; implicitWidth: 100; implicitHeight: 40 } } } }")
            << QStringLiteral("cut by its page's edge: Item#panel_Test > Button#option by 0 px left, 0 top, "
                              "0 right, 10 bottom");
        // A column that clips (a list that scrolls up and down) cuts what is
        // wider than it at its side: nothing scrolls it into view.
        QTest::newRow("a card wider than the list that clips it")
            << QStringLiteral("ListView { width: 200; height: 100; clip: true; model: 1; delegate: Rectangle { "
                              "objectName: \"row\"; width: 210; height: 30; border.width: 1 } }")
            << QStringLiteral("Rectangle#row by 0 px left, 10 px right");
        QTest::newRow("a card as wide as the list that clips it")
            << QStringLiteral("ListView { width: 200; height: 100; clip: true; model: 1; delegate: Rectangle { "
                              "width: 200; height: 30; border.width: 1 } }")
            << QString();
        QTest::newRow("a button past a column that clips")
            << QStringLiteral("Item { width: 150; height: 100; clip: true; Column { T.Button { objectName: \"wide\"; "
                              "implicitWidth: 160; implicitHeight: 24 } } }")
            << QStringLiteral("Button#wide by 0 px left, 10 px right");
        QTest::newRow("cards of a list that scrolls sideways")
            << QStringLiteral("ListView { width: 200; height: 100; clip: true; orientation: ListView.Horizontal; "
                              "model: 3; delegate: Rectangle { width: 90; height: 30; border.width: 1 } }")
            << QString();
        QTest::newRow("buttons of a panel folded away")
            << QStringLiteral("Item { width: 50; height: 100; clip: true; property bool foldsContent: true; "
                              "T.Button { implicitWidth: 160; implicitHeight: 24 } }")
            << QString();
        QTest::newRow("buttons scrolled beyond the page")
            << page(QStringLiteral("Flickable { anchors.fill: parent; contentHeight: 400; "
                                   "T.Button { y: 300; implicitWidth: 50; implicitHeight: 24 } }"))
            << QString();

        const auto dialog = [](const QString& size, const QString& content) {
            return QStringLiteral("T.Dialog { objectName: \"testDialog\"; visible: true; %1; padding: 10; "
                                  "background: Rectangle { border.width: 1 } contentItem: %2 }")
                .arg(size, content);
        };
        QTest::newRow("a dialog whose content fits")
            << dialog(QStringLiteral("width: 200; height: 100"),
                      QStringLiteral("Item { Rectangle { width: 50; height: 70 } }"))
            << QString();
        QTest::newRow("a child beyond the dialog's card")
            << dialog(QStringLiteral("width: 200; height: 100"),
                      QStringLiteral("Item { Rectangle { objectName: \"outside\"; x: 170; width: 60; height: 20 } }"))
            << QStringLiteral("beyond its card: Dialog#testDialog > Item > Rectangle#outside by 0 px left, 0 top, "
                              "40 right, 0 bottom");
        QTest::newRow("a title that pushes the close button out")
            << dialog(QStringLiteral("width: 150"),
                      QStringLiteral("RowLayout { Text { text: \"A title longer than the dialog\" } "
                                     "Rectangle { objectName: \"closeButton\"; implicitWidth: 20; "
                                     "implicitHeight: 20 } }"))
            << QStringLiteral("Rectangle#closeButton");
        QTest::newRow("a child beyond the card inside an item that clips")
            << dialog(QStringLiteral("width: 200; height: 100"),
                      QStringLiteral("Item { clip: true; Rectangle { x: 170; width: 60; height: 20 } }"))
            << QString();
        QTest::newRow("a hidden child beyond the card")
            << dialog(QStringLiteral("width: 200; height: 100"),
                      QStringLiteral("Item { Rectangle { visible: false; x: 170; width: 60; height: 20 } }"))
            << QString();
        QTest::newRow("a dialog as tall as its content")
            << dialog(QStringLiteral("width: 200; implicitHeight: implicitContentHeight + topPadding + bottomPadding"),
                      QStringLiteral("ColumnLayout { Text { text: \"A question\" } "
                                     "T.Button { implicitWidth: 80; implicitHeight: 30; background: Rectangle {} } }"))
            << QString();
        QTest::newRow("a dialog taller than its content")
            << dialog(QStringLiteral("width: 200; height: 250"),
                      QStringLiteral("ColumnLayout { Text { text: \"A question\" } "
                                     "T.Button { implicitWidth: 80; implicitHeight: 30; background: Rectangle {} } }"))
            << QStringLiteral("taller than its content: Overlay > Dialog#testDialog by ");
        QTest::newRow("a combo box's list as wide as the box")
            << QStringLiteral("T.ComboBox { width: 100; height: 30; Component.onCompleted: popup.open(); "
                              "popup: T.Popup { y: 30; width: 100; height: 60; background: Rectangle {} } }")
            << QString();
        QTest::newRow("a combo box's list wider than the box shows")
            << QStringLiteral("Item { scale: 0.5; transformOrigin: Item.TopLeft; T.ComboBox { width: 100; height: 30; "
                              "Component.onCompleted: popup.open(); "
                              "popup: T.Popup { y: 30; width: 100; height: 60; background: Rectangle {} } } }")
            << QStringLiteral("list wider than its box: ");
        QTest::newRow("a scroll bar beside what does not scroll")
            << QStringLiteral("T.ScrollBar { size: 1; width: 10; height: 100; contentItem: Rectangle { implicitWidth: 4 } }")
            << QStringLiteral("scroll bar with nothing to scroll: RootItem > ScrollBar");
        QTest::newRow("a scroll bar beside what scrolls")
            << QStringLiteral("T.ScrollBar { size: 0.5; width: 10; height: 100; contentItem: Rectangle { implicitWidth: 4 } }")
            << QString();
        QTest::newRow("a dialog taller than the window")
            << dialog(QStringLiteral("width: 200; height: 500"), QStringLiteral("Item {}"))
            << QStringLiteral("card beyond the window: Overlay > Dialog#testDialog (0, 0, 200 × 500)");
    }

    void findsWhatIsCutOrSpilled()
    {
        QFETCH(QString, scene);
        QFETCH(QString, finding);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(QStringLiteral("import QtQuick 2.15\n"
                                          "import QtQuick.Layouts 1.15\n"
                                          "import QtQuick.Templates 2.15 as T\n"
                                          "import QtQuick.Window 2.15\n"
                                          "Window { width: 400; height: 300; visible: true\n%1\n}\n")
                              .arg(scene)
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/scene.qml")));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        auto* window = qobject_cast<QQuickWindow*>(object.get());
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));

        const QStringList found = settledFindings(window);
        if (QTest::currentTestFailed())
            return;
        if (finding.isEmpty()) {
            QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        } else {
            QVERIFY2(!found.filter(finding).isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        }
    }
};

QTEST_MAIN(tst_LayoutCheck)
#include "tst_LayoutCheck.moc"
