#pragma once
// What the windows that create or edit a third party share: the
// identification (NIT with its mask and check digit by the settings, the
// type that governs the four name parts, the name), the address and
// contact, the accounting panel with its account boxes (F11), F2 to save and
// Esc. The supplier windows add the supplier's data, nested under the third
// party so that one apply stores both; the general ones add the country and
// the flags, whose client and supplier rows are nested the same way.

#include "core/windows/Ventana.h"
#include "masters/terceros/ReglasTercero.h"

#include <QString>

#include <vector>

class QFormLayout;
class QGroupBox;
class QPushButton;
class CajaCuenta;
namespace dataset { class RecordSet; class Field; }
namespace editors { class FieldLineEdit; class FieldLookupCombo; }

class VentanaTercero : public core::Ventana {
    Q_OBJECT
public:
    enum class Clase { Proveedor, General };
    enum class Modo { Nuevo, Modificar };

    dataset::RecordSet* CTercero = nullptr;
    dataset::RecordSet* CProveedor = nullptr;
    dataset::RecordSet* CCliente = nullptr; // general windows only
    dataset::RecordSet* CGrupos = nullptr;
    dataset::RecordSet* CTipos = nullptr;
    dataset::RecordSet* CCiudades = nullptr;
    dataset::RecordSet* CPaises = nullptr;

    // False when the window refused to open (its message has been shown):
    // the opener drops it.
    bool puede_abrir() const { return puede_abrir_; }
    const terceros::ReglasNit& reglas_nit() const { return reglas_; }
    QGroupBox* panel_contable() const { return contable_; }
    QPushButton* boton_grabar() const { return grabar_; }
    // The editor of a field, by the field's name.
    QWidget* editor(const QString& campo) const;

    // F2.
    void grabe();

protected:
    VentanaTercero(Contexto& contexto, const QString& titulo, QSize tamano, Clase clase, Modo modo);

    // The third party of the NIT (empty for a new one), then the window
    // built and the row shown. The derived constructor calls it.
    void arme(const QString& nit);
    void rechace_apertura(const QString& mensaje);
    // A new third party in insert state, with its defaults.
    void inserte_nuevo();

    // What the derived window decides.
    virtual void nit_cambiado(const QString&) {}
    // After a successful apply.
    virtual void grabado() = 0;
    virtual void escape();

    void muestre_contable(bool visible);
    void cancele_y_cierre();
    // The group chosen in the group list, else the first of the table.
    QString grupo_actual() const;

    Clase clase_;
    Modo modo_;
    bool cambiando_nit_ = false;

private:
    void abra_conjuntos(const QString& nit);
    void construya();
    QWidget* identificacion();
    QWidget* datos_proveedor();
    QWidget* datos_generales();
    QGroupBox* panel_de_cuentas();
    editors::FieldLineEdit* campo(QFormLayout* filas, dataset::RecordSet* s, const QString& nombre,
                                  const QString& etiqueta);
    void cuenta(QFormLayout* filas, dataset::RecordSet* s, const QString& nombre, const QString& etiqueta);
    void al_cambiar_nit(dataset::Field& nit);
    void aplique_tipo(bool mover_foco);
    void copie_ciudad();
    bool cuentas_validas();
    bool valide();
    void cree_filas_anidadas();

    terceros::ReglasNit reglas_;
    bool puede_abrir_ = true;
    QGroupBox* contable_ = nullptr;
    QWidget* datos_ = nullptr; // the panel the accounts take the place of
    QPushButton* grabar_ = nullptr;
    std::vector<std::pair<editors::FieldLineEdit*, CajaCuenta*>> cuentas_;
};
