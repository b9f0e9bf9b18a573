#pragma once
// "Contabilización": the pending voucher a posting procedure prepared,
// shown for review before it is stored. The clerk may change the concept
// and reference and add, change or delete lines; F2 stores it balanced
// (unless unbalanced vouchers are allowed) and drops any stored voucher of
// the same document, which CONTABILIZA_PENDIENTE then replaces.
//
// Opens on comprobante_actual (the pending number) of the accounting data
// module, or on tipo_contabilizar / id_contabilizar of the shared one.

#include "accounting/revision/ReglasComprobante.h"
#include "core/windows/Ventana.h"

#include <optional>

class QLabel;
class QLineEdit;
namespace dataset { class Field; class RecordSet; }
namespace db { class Value; }
namespace grid { class DataGrid; }

class Tfcontabiliza : public core::Ventana {
    Q_OBJECT
public:
    explicit Tfcontabiliza(Contexto& contexto);

    static QString pregunta_salir()
    {
        return QStringLiteral("Desea salir del comprobante y perder los movimientos que no ha grabado?");
    }
    static QString pregunta_plantilla()
    {
        return QStringLiteral("Al traer la plantilla perderá los movimientos digitados en el comprobante, Continuar?");
    }

    dataset::RecordSet* CContabilizacion = nullptr;
    dataset::RecordSet* CDetalle = nullptr;
    grid::DataGrid* Grilla = nullptr;
    QLineEdit* Concepto = nullptr;
    QLineEdit* Referencia = nullptr;
    QLabel* NombreCuenta = nullptr;
    QLabel* NombreTercero = nullptr;

    Amount debitos() const;
    Amount creditos() const;
    // F5: the current line, empty of amounts, takes what balances the voucher.
    void cuadre_linea();
    // Replaces the lines by those of the template.
    void aplique_plantilla(int plantilla);

protected:
    bool queryClose() override;

private:
    void abra(const db::Value& pendiente, int tipo, const QString& id);
    void configure_detalle();
    void al_cambiar_cuenta(dataset::Field& f);
    void al_cambiar_tercero(dataset::Field& f);
    void al_cambiar_subcentro(dataset::Field& f);
    void al_cambiar_base();
    void calcule_valor();
    void al_salir_columna(const QString& campo);
    void repita_anterior(dataset::Field& f);
    // "?" typed in a cell: the picker runs once the cell editor is done.
    void elija_despues(const QString& campo, const QString& filtro);
    void elija(const QString& campo, const QString& filtro);
    void muestre_nombres();
    void revise_linea(dataset::RecordSet& s);
    void plantillas();
    void grabe();
    void escape();

    std::optional<reglas_comprobante::Cuenta> cuenta(const QString& codigo) const;
    QString anterior(QStringView campo) const;
    Amount monto(QStringView campo) const;
    bool hay_cambios() const;

    int siguiente_item_ = 1;
    int tipo_ = 0;
    int id_ = 0;
    bool cambiando_ = false; // a rule writes a field: the others stay quiet
    bool grabado_ = false;
};
