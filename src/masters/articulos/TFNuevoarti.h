#pragma once
// "Nuevo artículo": one article after another. The code is offered by the
// configured coding (consecutive or by group); a code some article already
// holds is refused at once. F2 stores the article and starts the next one;
// the keys of the article's units, barcodes, prices, accounts, composition
// and additional data store it first and then open their window, and coming
// back reloads the stored article to go on changing it.

#include "core/windows/Ventana.h"
#include "masters/articulos/codificacion_articulo.h"

#include <QString>

class FichaArticulo;
namespace dataset { class RecordSet; }

class TFNuevoarti : public core::Ventana {
    Q_OBJECT
public:
    explicit TFNuevoarti(Contexto& contexto);

    dataset::RecordSet* CArticulo = nullptr;

    static QString faltan_datos() { return QStringLiteral("Debe indicar al menos código, descripción y grupo"); }
    static QString codigos_alfanumericos()
    {
        return QStringLiteral("No se puede usar la opción de codificación automática por usar códigos alfanuméricos");
    }

    // Stores the article; false (after its message) when refused or failed.
    bool grabe();

protected:
    void onActivated() override;

private:
    void nuevo();
    void proponga_codigo();
    void ofrezca(const codificacion_articulo::Propuesta& propuesta);
    void revise_codigo();
    void abra_detalle(const QString& ruta, bool conGrupo, const QString& tecla);
    void recargue(const QString& codigo);
    void cancele();

    FichaArticulo* ficha_ = nullptr;
    codificacion_articulo::Modo modo_;
    QString propuesto_;
    bool revisando_ = false;
    // The article held has reached the other companies: its later saves
    // carry only its changes there.
    bool copiado_ = false;
};
