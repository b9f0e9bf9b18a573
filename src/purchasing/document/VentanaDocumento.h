#pragma once
// The entry window every purchase document shares: header fields over the
// document's record set, a grid over its nested lines with sum footers, a
// line panel shown with F5, the window's keys, cancel and close, the grid's
// pop-up menu and the cascade placement. A document window builds its own
// controls into the three bands this one lays out and answers the hooks;
// what a document does alone stays in that document's window.

#include "core/windows/Ventana.h"

#include <QString>

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;
namespace dataset { class RecordSet; }
namespace editors { class Navigator; }
namespace grid { class DataGrid; }

namespace documento {

class VentanaDocumento : public core::Ventana {
    Q_OBJECT
public:
    VentanaDocumento(Contexto& contexto, const QString& titulo);

    grid::DataGrid* Grilla = nullptr;
    editors::Navigator* Navegador = nullptr;
    QFrame* PanelLinea = nullptr;

    bool panel_visible() const;
    // Whether the keyboard focus is in the line panel.
    bool panel_enfocado() const;
    void muestre_panel();
    void oculte_panel();

    // The status-bar warning of a function whose window is still to come.
    void no_disponible(const QString& funcion);

protected:
    // --- what the document answers -----------------------------------------------------
    virtual void grabe() = 0;
    // Esc outside the line panel: true when the document was discarded.
    virtual bool cancele() = 0;
    // Once, when the window closes however it closes.
    virtual void cierre() = 0;
    // The clerk left the grid.
    virtual void salga_de_lineas();

    // --- building -----------------------------------------------------------------------
    // The bands, top to bottom: header, grid with its navigator, line
    // panel (hidden), foot, buttons ("F2: Grabar" and "ESC:Cancelar" are
    // there; a document inserts its own between them). Enter walks the header, the panel and
    // the foot; the grid walks its cells.
    QGridLayout* cabecera_layout() const { return cabecera_; }
    QGridLayout* panel_layout() const { return panel_; }
    QGridLayout* pie_layout() const { return pie_; }
    QHBoxLayout* botones_layout() const { return botones_; }
    // The grid and its navigator over the document's lines; `articulo`
    // names the lines' article field: a line without one is dropped when
    // the clerk leaves the grid or pastes over it.
    void instale_lineas(dataset::RecordSet& lineas, const QString& articulo);
    // The panel's field that takes the focus when F5 shows it.
    void ponga_primero_del_panel(QWidget* campo) { primeroPanel_ = campo; }
    bool queryClose() override;

private:
    void conmute_panel();
    void tecla_grabe();
    void tecla_escape();
    void foco_cambiado(QWidget* antes, QWidget* ahora);

    dataset::RecordSet* lineas_ = nullptr;
    QVBoxLayout* zonaLineas_ = nullptr;
    QString articulo_;
    QGridLayout* cabecera_ = nullptr;
    QGridLayout* panel_ = nullptr;
    QGridLayout* pie_ = nullptr;
    QHBoxLayout* botones_ = nullptr;
    QWidget* primeroPanel_ = nullptr;
    bool cerrada_ = false;
};

} // namespace documento
