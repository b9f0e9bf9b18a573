#pragma once
// A small modal choice among rows (identifier, name): one column with its
// title; F2, Enter or a double click accepts the current row, Esc cancels.
// The choice interfaces and the voucher templates are chosen with it.

#include "core/windows/Ventana.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

class QListWidget;

class ListaEleccion : public core::Ventana {
    Q_OBJECT
public:
    using Fila = std::pair<int, QString>;
    ListaEleccion(Contexto& contexto, const QString& titulo, const QString& columna, std::vector<Fila> filas,
                  QSize tamano);

    // The identifier of the row accepted, once closed with Ok.
    std::optional<int> elegida() const { return elegida_; }
    QListWidget* Lista = nullptr;

    // Runs the list modally over `desde`'s main window.
    static std::optional<int> elija(Contexto& contexto, const QString& titulo, const QString& columna,
                                    std::vector<Fila> filas, QSize tamano, QWidget* desde);

private:
    void acepte();

    std::vector<Fila> filas_;
    std::optional<int> elegida_;
};
