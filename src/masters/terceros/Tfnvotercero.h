#pragma once
// "Nuevo tercero": any third party, one after another; a client or a
// supplier gets its client or supplier row in the same transaction.

#include "masters/terceros/VentanaTercero.h"

class Tfnvotercero : public VentanaTercero {
    Q_OBJECT
public:
    explicit Tfnvotercero(Contexto& contexto);

    static QString nit_registrado() { return QStringLiteral("El Nit ya está Registrado."); }

protected:
    void nit_cambiado(const QString& nit) override;
    void grabado() override;
};
