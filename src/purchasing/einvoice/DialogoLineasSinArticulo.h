#pragma once
// The lines of an electronic invoice the import could not give an article
// or a unit, all in one list: the clerk picks the article of each (F9, the
// article search) and its unit, and goes on (F2) only when none is left;
// Esc leaves the invoice as it was. No line is ever dropped.

#include "purchasing/einvoice/DocumentoElectronico.h"
#include "purchasing/einvoice/EmparejamientoLineas.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QTableWidget;

namespace widgets { class MessageService; }

namespace factura_electronica {

struct LineaPendiente {
    int linea = 0;            // index into the document's lines
    Emparejamiento emparejamiento;
};

class DialogoLineasSinArticulo : public QDialog {
    Q_OBJECT
public:
    using Elector = std::function<std::optional<QString>(const Linea&)>;

    DialogoLineasSinArticulo(const DocumentoElectronico& documento, std::vector<LineaPendiente> pendientes,
                             EmparejamientoLineas& emparejamiento, Elector elija, widgets::MessageService& mensajes,
                             QWidget* parent = nullptr);

    const std::vector<LineaPendiente>& pendientes() const { return pendientes_; }
    QTableWidget* tabla() const { return tabla_; }

    // F9: the article of the current row.
    void elija_articulo();
    // F2: accepted once every line has an article and a unit.
    void continue_();

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void muestre_fila(int fila);

    const DocumentoElectronico& documento_;
    std::vector<LineaPendiente> pendientes_;
    EmparejamientoLineas& emparejamiento_;
    Elector elija_;
    widgets::MessageService& mensajes_;
    QTableWidget* tabla_ = nullptr;
};

}
