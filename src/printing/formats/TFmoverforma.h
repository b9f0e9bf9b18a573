#pragma once
// "Mover Formato": moves every item of a format by a number of positions,
// or halves or doubles their positions, on the server, then closes.

#include "core/windows/Ventana.h"
#include "printing/formats/OperacionesFormato.h"

#include <array>

class QLineEdit;
class QRadioButton;

class TFmoverforma : public core::Ventana {
    Q_OBJECT
public:
    explicit TFmoverforma(Contexto& contexto);

    QLineEdit* Posiciones = nullptr;
    QLineEdit* Desde = nullptr;
    QLineEdit* Hasta = nullptr;
    // In the order of their letters: R, L, U, D, M, Y, C, X.
    std::array<QRadioButton*, 8> Opciones{};

    // What F2 sends, read from the boxes as they are (also when disabled).
    formatos::Movimiento movimiento() const;
    void grabe();

private:
    void elija(int opcion);

    Contexto& c_;
    int tipo_ = 0;
    QString prefijo_;
};
