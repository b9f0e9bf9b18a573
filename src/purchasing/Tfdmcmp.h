#pragma once
// The purchasing data module: the posting of invoices and returns, the print
// hand-over slots, the stock window's taxes flag and the suggested list the
// stock window fills for the order entry window.

#include "platform/amount/Amount.h"
#include "platform/dataset/RecordSet.h"
#include "platform/handover/Slot.h"

#include <QDate>
#include <QObject>
#include <QString>

struct Contexto;

class Tfdmcmp : public QObject {
    Q_OBJECT
public:
    explicit Tfdmcmp(QObject* parent = nullptr);

    handover::Slot<int> factura_a_imprimir;
    handover::Slot<int> remision_a_imprimir;
    handover::Slot<int> orden_a_imprimir;
    handover::Slot<int> devolucion_a_imprimir;
    handover::Slot<int> cotizacion_a_imprimir;
    handover::Slot<bool> imptos_existencias;

    // The documents-by-supplier picker and its pending-lines window: what
    // the entry window asks for, and what the picker answers (the chosen
    // prefix + number on Abort, the consolidation request on Ok).
    handover::Slot<int> tipo_origen;
    handover::Slot<int> tipo_destino;
    handover::Slot<QString> nit_documentos;
    handover::Slot<QDate> fecha_documento;
    handover::Slot<int> id_documento;
    handover::Slot<QString> documento_elegido;
    handover::Slot<int> consolidacion_elegida;

    // Articulo text 15, Bodega text 2, Sugerido decimal, Unidad text 8.
    dataset::RecordSet* Csugerido = nullptr;
    bool sugerido_pendiente = false;
    Amount precio_sugerido;

    // Created empty at the end of a successful sign-in.
    void cree_sugerido();

    // The database prepares the pending voucher of the stored invoice (or
    // return) with the chosen interface: its number, or 0 when nothing was
    // prepared. The problems it found are listed in one message, and do not
    // stop the posting. mostrar_contabilizacion tells whether the interface
    // wants the voucher reviewed. db::Error when the procedure fails.
    // The accounting interface of a document of `tipo` (21 invoice, 24
    // return) and `prefijo`: none defined is told and gives 0; with `elegir`
    // false that check is all (0). Several are offered in the choice dialog,
    // whose Esc gives 0.
    int abre_interfaz(Contexto& contexto, int tipo, const QString& prefijo, bool elegir);
    static QString sin_interfaces()
    {
        return QStringLiteral("No se han definido interfaces para el documento. No podrá grabar hasta no definirla.");
    }
    static QString interfaz_cero() { return QStringLiteral("La interfaz contable para este documento es incorrecta (ID=0)."); }
    static QString ruta_elegir_interfaz() { return QStringLiteral("elige_interfaz"); }

    int contabilice_facturac(Contexto& contexto, int factura, int interfaz);
    int contabilice_devolucionc(Contexto& contexto, int devolucion, int interfaz);
    bool mostrar_contabilizacion = false;
    // Turns the pending voucher into the company's voucher; run after the
    // review whatever the clerk did there.
    static void contabilice_pendiente(Contexto& contexto, int pendiente);

private:
    int contabilice(Contexto& contexto, const QString& procedimiento, int tipo, int documento, int interfaz);
};
