#pragma once
// The small window every document print window is: it takes the document's
// identifier from its slot when it opens, reads the document's rows (and its
// voucher), and F2 or Enter prints it on the company's format for the
// document's type and prefix through the print engine; printing always ends
// by closing the window (unless the window waits for copies).

#include "core/windows/Ventana.h"
#include "platform/handover/Slot.h"
#include "printing/engine/MotorImpresion.h"

#include <functional>

class QVBoxLayout;

namespace impresion {

// What makes one print window differ from the others.
struct FichaImpresion {
    QString titulo;
    QSize tamano;
    QString texto;              // the window's text
    QChar letra;                // vocabulary letter
    int tipo = 0;
    handover::Slot<int>* ranura = nullptr;
    QString filas;              // the document procedure, binding :ID
    QString anulado;            // the annulled flag's query, binding :ID
    bool con_comprobante = false;
    QString titulo_trabajo;     // followed by the prefix and number
    QString modulo_vista;       // module of the preview setting; empty: the running module
    OpcionesImpresion opciones;
};

class VentanaImpresion : public core::Ventana {
    Q_OBJECT
public:
    VentanaImpresion(Contexto& contexto, FichaImpresion ficha);

    int identificador() const { return id_; }
    bool anulado() const { return doc_.anulado; }
    const DocumentoImpresion& documento() const { return doc_; }

    // Where finished pages go; by default the printer, or the options dialog
    // when documents are previewed. Tests catch the pages here.
    using Entrega = std::function<void(const report::Document&, bool vista_previa)>;
    void cambie_entrega(Entrega entrega) { entrega_ = std::move(entrega); }

    static QString sin_formato() { return QStringLiteral("No se encontró el formato de impresión."); }

protected:
    // The rows of the document; the order window overrides it for its range.
    virtual std::vector<db::Row> lea_filas(db::Transaction& tr);
    // Prints the rows read; false when the company has no format for them.
    bool imprima_documento(const std::vector<db::Row>& filas);
    virtual void imprima();
    void lea_anulado(db::Transaction& tr);
    void termine();

    QVBoxLayout* cuerpo() const { return cuerpo_; }
    const FichaImpresion& ficha() const { return ficha_; }

private:
    void entregue(const report::Document& paginas, bool vista_previa);

    FichaImpresion ficha_;
    int id_ = 0;
    DocumentoImpresion doc_;
    Entrega entrega_;
    QVBoxLayout* cuerpo_ = nullptr;
    int impresora_ = -1;
};

} // namespace impresion
