#pragma once
// Bringing earlier purchase documents into the one being entered: a
// delivery note (22), an order (23) or a quotation (25) typed by prefix and
// number in its header field, or several consolidated through the
// documents-by-supplier picker. The database writes what is still pending
// into a consolidation request; the lines come from it and are typed into
// the document field by field, so that every rule of the entry window runs
// on them as if the clerk had typed them.
//
// The entry window hands over its records, its field names and what only it
// can do (its state, its footers, its focus); questions and messages go
// through the message service.

#include "platform/dataset/RecordSet.h"
#include "platform/db/Row.h"

#include <QString>

#include <functional>

struct Contexto;
class QWidget;

namespace documento {

class TraidaDocumentos {
public:
    static constexpr int remision = 22;
    static constexpr int orden = 23;
    static constexpr int cotizacion = 25;

    // The destination's field names; the defaults are the invoice's.
    struct Campos {
        int tipo_destino = 21;
        QString nit = QStringLiteral("TERC_NIT");
        QString fecha = QStringLiteral("FACO_FECHA");
        QString bodega = QStringLiteral("BODE_COD");
        QString consolida = QStringLiteral("FACO_CONSOLIDA");
        QString observaciones = QStringLiteral("FACO_OBS");
        QString campo_remision = QStringLiteral("FACO_REMISION");
        QString campo_orden = QStringLiteral("FACO_ORDEN");
        QString campo_cotizacion = QStringLiteral("FACO_COTIZACI");
        // lines
        QString articulo = QStringLiteral("ARTI_COD");
        QString codigo = QStringLiteral("FCDE_CODBAR");
        QString bodega_linea = QStringLiteral("BODE_COD");
        QString cantidad = QStringLiteral("FCDE_CANT");
        QString unidad = QStringLiteral("FCDE_UNIDAD");
        QString costo = QStringLiteral("FCDE_PRUNIT");
        QString descuento = QStringLiteral("FCDE_DTOPORC");
        QString monto_descuento = QStringLiteral("FCDE_DTOMONTO");
        QString descripcion = QStringLiteral("FCDE_DESC");
        QString lote = QStringLiteral("FCDE_LOTE");
        QString vence = QStringLiteral("LOTE_VENCE");
    };

    // What the entry window does for the bringing.
    struct Ventana {
        dataset::RecordSet* cabecera = nullptr;
        dataset::RecordSet* lineas = nullptr;
        QWidget* widget = nullptr;                        // titles the questions
        std::function<void()> borre_lineas;               // every line, the footers, the line counter
        std::function<void(int)> ponga_dias;              // the days counter (moves the due date)
        std::function<void(const QString&)> ponga_orden;  // the order's identifier ("0": none)
        std::function<void()> marque_orden_traida;
        std::function<void(bool)> marque_lineas_de_remision;
        std::function<bool()> verifica_orden;             // order verification on
        std::function<bool()> linea_con_lote;             // the current line's article is lot-managed
        std::function<void(bool)> cantidades_editables;   // quantity and unit columns
        std::function<void()> recalcule_pies;
        // Before consolidating: moves the focus to the header warehouse and
        // says whether the header lets it go on (its own message when not).
        std::function<bool()> antes_de_consolidar;
        std::function<void()> enfoque_lineas;
        // The request the window must clean when it is replaced or the
        // window closes without storing (0: none).
        int* consolidacion_por_limpiar = nullptr;
    };

    TraidaDocumentos(Contexto& contexto, Ventana ventana, Campos campos);

    // A new document: every type may be handled again, nothing was handled.
    void nuevo_documento();
    // Leaving the related-document field of a type: "?" consolidates;
    // otherwise a changed text, when the type may be handled, brings it.
    void salga_del_campo(int tipo);
    // The button beside the field.
    void consolide(int tipo);
    // One document by its text (prefix + the last six characters as number).
    void traiga(int tipo, const QString& texto);

    bool manejo_permitido(int tipo) const;

private:
    QString campo_de(int tipo) const;
    bool ya_usado(int tipo, int id);
    bool confirme_reemplazo(int tipo);
    int nueva_solicitud(int tipo, int id);
    // The header takes a new request; the one it replaces is cleaned.
    void cambie_solicitud(int solicitud);
    void traiga_lineas(int tipo, int solicitud);
    void traiga_consolidado(int tipo, int solicitud);
    bool solo_bodega_de_cabecera();
    void lote_de_fila(int tipo, const db::Row& fila, int columna_lote, int columna_vence);
    QString titulo() const;

    Contexto& contexto_;
    Ventana v_;
    Campos c_;
    bool maneja_remisiones_ = true;
    bool maneja_ordenes_ = true;
    QString ultima_[3];
};

} // namespace documento
