#pragma once
// "Nuevo acreedor": one supplier after another. A NIT already registered as
// an active supplier is pointed to the edit window; one of a third party
// that is not a supplier can be marked as supplier on the spot.

#include "masters/terceros/VentanaTercero.h"

class Tfnvoproveedor : public VentanaTercero {
    Q_OBJECT
public:
    explicit Tfnvoproveedor(Contexto& contexto);

    static QString previamente_registrado()
    {
        return QStringLiteral("Proveedor previamente registrado, use la opción modificar para consultar o modificar los datos.");
    }
    static QString marcar_como_proveedor() { return QStringLiteral("NIT ya registrado, marcar como proveedor?"); }

protected:
    void tome_datos_recibidos();
    void nit_cambiado(const QString& nit) override;
    void grabado() override;
    void onActivated() override;
};
