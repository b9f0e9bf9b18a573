#pragma once
// The application object: titled "Compras Norvale" and dressed in the start
// skin (hue 80, saturation 0) from its creation, so that the splash and any
// message of the sign-in already wear it; the company's own colour replaces
// it once signed in. Every event is dispatched inside a guard, so an error
// that nothing else caught reaches the application-wide handler and never
// ends the program.

#include <QApplication>

#include <functional>
#include <stdexcept>

class Aplicacion : public QApplication {
public:
    Aplicacion(int& argc, char** argv);

    std::function<void(const std::exception&)> al_fallar;

    bool notify(QObject* receiver, QEvent* event) override;
};
