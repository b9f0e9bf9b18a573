#pragma once
// Changes a stored print format: its header values and both item lists,
// with a filter row under each grid, the move window (F5) and a preview of
// the last document of the format's prefix (F8).

#include "printing/formats/EdicionFormato.h"

class QCheckBox;

class Tfmodformato : public EdicionFormato {
    Q_OBJECT
public:
    explicit Tfmodformato(Contexto& contexto);

    QCheckBox* FiltrarDatos = nullptr;
    QCheckBox* FiltrarLineas = nullptr;

    bool encontrado() const { return encontrado_; }
    static QString no_encontrado() { return QStringLiteral("Formato no encontrado."); }
    static QString vista_no_disponible()
    {
        return QStringLiteral("La vista previa de este documento no está disponible todavía.");
    }

    void mueva();
    void vista_previa();

private:
    Contexto& c_;
    int tipo_ = 0;
    QString prefijo_;
    bool encontrado_ = false;
};
