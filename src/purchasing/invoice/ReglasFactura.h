#pragma once
// The purchase invoice's entry rules, without widgets: what happens when the
// window opens, when the clerk changes a header field or a line, moves to a
// line, asks for the suggested order, cancels or closes. The rules listen to
// the invoice's records (after the records' own listeners and the
// calculation's) and tell the window what only it can do through signals:
// open a search or the consultation, put the focus on a field, show a value
// that is no field (the supplier's name, the days to the due date, the
// units of the line's article).

#include "purchasing/invoice/ConfiguracionFactura.h"

#include "platform/db/Row.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

struct Contexto;
class RegistrosFactura;
namespace dataset { class Field; class RecordSet; }

class ReglasFactura : public QObject {
    Q_OBJECT
public:
    // Reads the configuration; nothing is opened until abra().
    ReglasFactura(const Contexto& contexto, RegistrosFactura& registros, QObject* parent = nullptr);

    const ConfiguracionFactura& configuracion() const { return configuracion_; }

    // Opens the invoice: a leftover cash voucher is dropped, the records
    // open, a leftover invoice is deleted or taken up as the clerk answers,
    // and the settings are applied to the fields.
    void abra();

    // Each time the window becomes active: the choices the searches left.
    void active(bool grilla_enfocada);

    // --- what the window shows beside the fields ------------------------------------
    const QString& nombre_proveedor() const { return nombre_proveedor_; }
    int dias() const { return dias_; }
    // The clerk typed the days to the due date (empty text does nothing).
    void cambie_dias(const QString& texto);
    // Every line goes, with the footers and the line counter.
    void borre_lineas();
    bool lotes_habilitados() const { return lotes_habilitados_; }
    const QStringList& unidades() const { return unidades_; }
    bool descripcion_editable() const { return descripcion_editable_; }

    // --- what the searches handed back -------------------------------------------------
    // The supplier chosen becomes the invoice's; none chosen clears a "?".
    void tome_proveedor_elegido(const std::optional<QString>& nit);
    // The article chosen goes into the line being edited, or a new one.
    void tome_articulo_elegido(const std::optional<QString>& codigo);

    // --- the clerk's commands -----------------------------------------------------------
    // Leaving the lines: the line being edited is kept only with an article.
    void salga_de_lineas();
    // F7: the database's suggested order replaces the lines, once agreed.
    void traiga_sugerido();
    // Esc: true when the invoice was discarded and the window may close.
    bool cancele();
    // Closing the window: changes discarded, an unsaved consolidation
    // request removed with its pending lines.
    void cierre();

signals:
    // A new invoice was started (at opening and after a save or a cancel).
    void facturaNueva();
    void busquedaProveedorPedida();
    // The line's current article, empty when it has none.
    void busquedaArticuloPedida(const QString& articulo);
    // The number check found a stored invoice to show; its identifier is in
    // the numbering's found-document slot.
    void consultaPedida();
    // A header field (TERC_NIT, FACO_NUMERO ...) or "NOMBRE_PROVEEDOR".
    void enfoquePedido(const QString& campo);
    // The prefix chosen: whether it has an accounting interface for type 21.
    void interfazPedida(const QString& prefijo);
    void nombreProveedorCambiado(const QString& nombre);
    void diasCambiados(int dias);
    void lotesHabilitados(bool habilitados);
    void unidadesCambiadas(const QStringList& unidades);
    void descripcionEditable(bool editable);

private:
    void instale();
    void aplique_configuracion();
    void deje_voucher_pendiente();
    void recupere_factura();
    void nueva_factura();

    // header
    void cambie_proveedor(dataset::Field& nit);
    void cambie_fecha(dataset::Field& fecha);
    void cambie_vence(dataset::Field& vence);
    void ponga_dias(int dias);
    void cambie_numero_proveedor(dataset::Field& numero);
    void cambie_bodega_cabecera(dataset::Field& bodega);
    void tome_proveedor(const QString& nit);
    void ponga_nombre(const QString& nombre);

    // lines
    void cambie_codigo(dataset::Field& codigo);
    bool tome_linea_de_orden(const QString& codigo);
    void vaya_a_linea_de_orden(std::int64_t item);
    void cambie_articulo();
    void cambie_bodega_linea(dataset::Field& bodega);
    void cambie_unidad(dataset::Field& unidad);
    void verifique_cantidad_ordenada();
    void cambie_lote(dataset::Field& lote);
    void entre_a_linea();
    void habilite_lotes(bool lote);
    void aplique_regla_lote(bool lote);
    void complete_lote_sin_bodega_de_lotes();
    void complete_stand();
    void cargue_unidades(const QString& articulo);
    void ponga_descripcion_editable(bool editable);
    bool lineas_de_orden() const;
    std::vector<db::Row> pendientes_de_orden(const QString& articulo, const std::optional<QString>& bodega);
    // Runs `accion` over every line without the rules of moving to a line.
    template <typename Accion>
    void recorra_lineas(Accion accion);

    // Sets a flag for as long as it lives, however the scope ends.
    struct Mientras {
        bool& marca;
        explicit Mientras(bool& m) : marca(m) { marca = true; }
        ~Mientras() { marca = false; }
        Mientras(const Mientras&) = delete;
        Mientras& operator=(const Mientras&) = delete;
    };

    const Contexto& contexto_;
    RegistrosFactura& r_;
    ConfiguracionFactura configuracion_;
    bool instaladas_ = false;
    bool recorriendo_ = false;

    QString nombre_proveedor_;
    int dias_ = 0;
    bool lotes_habilitados_ = false;
    QStringList unidades_;
    bool descripcion_editable_ = true;
};
