// The floor of start-up: a bare window with one button, watched on the screen as the games are.
#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Floor");
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QPushButton("OK"));
    window.resize(320, 200);
    window.show();
    return application.exec();
}
