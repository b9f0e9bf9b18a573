#pragma once
// The application object: every event is dispatched inside a guard, so an
// error that nothing else caught reaches the application-wide handler and
// never ends the program.

#include <QApplication>

#include <functional>
#include <stdexcept>

class Aplicacion : public QApplication {
public:
    Aplicacion(int& argc, char** argv) : QApplication(argc, argv) {}

    std::function<void(const std::exception&)> al_fallar;

    bool notify(QObject* receiver, QEvent* event) override;
};
