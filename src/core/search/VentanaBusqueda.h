#pragma once
// The skeleton of every look-up window: a search box with its "Buscar en:"
// choice of columns and its any-position tick, a read-only grid over the
// rows found with incremental search and ordering by a title click, and the
// two ways it is used. Opened from the menu (desde_menu) it browses: Enter
// and a double click modify. Opened by a document it picks: Enter and a
// double click write the choice into the caller's slot and close, with Ok
// when the caller runs it modally (AbridorVentanas::elija).
//
// The derived window names its columns and builds its statement from the
// criteria; the text typed reaches the server only bound, and the ordering
// column only as one of the grid's own fields, mapped to the expression the
// derived window gave for it.

#include "core/search/CriterioBusqueda.h"
#include "core/windows/Ventana.h"

#include <QString>

#include <vector>

class QButtonGroup;
class QCheckBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
namespace dataset { class RecordSet; }
namespace grid { class DataGrid; struct GridColumn; }

namespace core {

class VentanaBusqueda : public Ventana {
    Q_OBJECT
public:
    // One choice of "Buscar en:": its caption and the SQL column it searches
    // and orders by (written by our code, never by the clerk).
    struct Opcion {
        QString titulo;
        QString columna;
    };

    struct Criterio {
        QString texto;
        int opcion = 0;           // index into the "Buscar en:" choices
        bool cualquierPosicion = false;
        QString orden;            // a checked column expression
        bool porTitulo = false;   // the order came from a title click
    };

    VentanaBusqueda(Contexto& contexto, const QString& titulo, QSize tamano);

    dataset::RecordSet* CBusqueda = nullptr;
    grid::DataGrid* grilla() const { return grilla_; }
    QLineEdit* cajaTexto() const { return texto_; }
    QCheckBox* cualquierPosicion() const { return cualquiera_; }
    // Opened from the menu to browse and maintain, not to pick.
    bool modoConsulta() const { return consulta_; }
    const Criterio& criterio() const { return criterio_; }

    // Runs the search of the box, ordered by the chosen column.
    void busque();
    // Runs the statement again and stays on the row of the same key.
    void refresque();

protected:
    // --- for the derived constructor, in this order ---------------------------------
    // The "Buscar en:" choices (label e.g. "Buscar en:") and the tick's caption.
    void arme(const QString& etiqueta, std::vector<Opcion> opciones, const QString& textoCualquiera,
              int elegida = 0);
    // A grid column; `expresion` is what ordering by it splices (the field
    // name when empty). Only these columns can order the rows.
    int agregueColumna(const grid::GridColumn& columna, const QString& expresion = {});
    // A key button in the foot, before the closing button.
    QPushButton* agregueBoton(const QString& titulo, QKeyCombination tecla, std::function<void()> accion);
    // A key whose window comes in a later part of the module: it answers in
    // the status bar.
    QPushButton* agreguePendiente(const QString& titulo, QKeyCombination tecla);
    // After the columns: the modes, the buttons that end the foot and the first search.
    void termine(const QString& campoClave);

    // --- what the derived window decides ---------------------------------------------
    virtual busqueda::Consulta consulta(const Criterio& criterio) const = 0;
    // The order of a search that no title chose: the chosen column.
    virtual QString ordenInicial(const Criterio& criterio) const;
    // Writes the current row into the caller's slot.
    virtual void entregue() = 0;
    virtual void modifique();
    // After every run of the statement.
    virtual void buscado(const Criterio&) {}
    // Adds a control to the row of the search choices, before its stretch.
    void agregueOpcion(QWidget* control);

    // Enter on the grid or a double click: modify or select by the mode.
    void elija();
    // Enter on the grid; a window whose Enter always selects overrides it.
    virtual void enter_en_grilla() { elija(); }
    // Another window opened from this one: in the main window's area, or
    // modally over this one while this one is a modal picker.
    void abra_ventana(const QString& ruta);
    // The pick: the slot is written, then the window closes (Ok when modal).
    void seleccione();

private:
    void ordenePorTitulo(const QString& campo);
    void ejecute(const QString& claveActual);
    QString claveActual() const;

    Criterio criterio_;
    bool consulta_ = false;
    QString campoClave_;
    std::vector<Opcion> opciones_;
    std::vector<std::pair<QString, QString>> ordenables_; // field -> expression
    grid::DataGrid* grilla_ = nullptr;
    QLineEdit* texto_ = nullptr;
    QCheckBox* cualquiera_ = nullptr;
    QButtonGroup* buscarEn_ = nullptr;
    QHBoxLayout* opcionesFila_ = nullptr;
    QHBoxLayout* pie_ = nullptr;
    QPushButton* seleccionar_ = nullptr;
};

} // namespace core
