// The yardstick for Halvix's start: a bare Qt 6 program with a hidden window and a tray
// icon of the same size, nothing else.
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QWidget window;
    window.setWindowTitle("Bare tray");
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::darkCyan);
    QSystemTrayIcon tray(QIcon(QPixmap::fromImage(picture)));
    tray.show();
    return app.exec();
}
