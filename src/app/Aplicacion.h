#pragma once
// The application object: titled "Compras Norvale" and dressed in the start
// skin (hue 80, saturation 0) from its creation, so that the splash and any
// message of the sign-in already wear it; the company's own colour replaces
// it once signed in. It speaks Colombian Spanish: the locale names days and
// months, and Qt's own texts come from its Spanish translations (from
// `traducciones`, the system's folder unless another is given; without them
// Qt's texts stay English and the program runs all the same). Every event is dispatched inside a guard, so an error
// that nothing else caught reaches the application-wide handler and never
// ends the program.

#include <QApplication>
#include <QTranslator>

#include <functional>
#include <stdexcept>

class Aplicacion : public QApplication {
public:
    Aplicacion(int& argc, char** argv, const QString& traducciones = carpetaTraducciones());

    static QString carpetaTraducciones();

    std::function<void(const std::exception&)> al_fallar;

    bool notify(QObject* receiver, QEvent* event) override;

private:
    QTranslator qtbase_;
};
