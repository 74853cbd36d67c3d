// The floor of start-up: a bare window with one button, reporting its first frame as the games do.
#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "surface/qt/frame_watch.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Floor");
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QPushButton("OK"));
    window.resize(320, 200);
    surface::qt::report_first_frame(window);
    window.show();
    return application.exec();
}
