// Stands in for the chip vendor's updater of the N47 mouse: its window, with
// the title and buttons the firmware update drives, exposed on the
// accessibility bus. Prints "pressed: <text>" for each press and, once
// "Update now" was pressed, "07 01"; then ends.

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

namespace {

constexpr int kSuccessDelayMs = 300;
constexpr int kExitDelayMs = 300;

void print(const QByteArray& line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    // A real window on the display, announced to the accessibility bus whatever
    // the desktop's settings say.
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    // Buttons draw without OpenGL. Left to itself the xcb platform loads the
    // system's OpenGL driver at the first window, and on AMD processors Mesa's
    // driver leaves a block to the leak checker when it is unloaded at exit,
    // which under the sanitizers would end this program with a failure.
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    QApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("USB DFU-1.0.2.5-120"));
    auto* layout = new QVBoxLayout(&window);
    bool succeeded = false;
    for (const QString& text : {QStringLiteral("Update now"), QStringLiteral("update"), QStringLiteral("Updater settings")}) {
        auto* button = new QPushButton(text, &window);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, &app, [text, &succeeded] {
            print("pressed: " + text.toUtf8());
            if (text != QLatin1String("Update now") || succeeded)
                return;
            succeeded = true;
            QTimer::singleShot(kSuccessDelayMs, [] {
                print("07 01");
                QTimer::singleShot(kExitDelayMs, qApp, &QCoreApplication::quit);
            });
        });
    }
    window.show();
    print("ready");
    return app.exec();
}
