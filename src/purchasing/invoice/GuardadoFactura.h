#pragma once
// "F2: Grabar" of the purchase invoice: the invoice's identifier, header and
// lines stored in one transaction, its prices copied to the group's
// companies, its accounting voucher, its print, the cash voucher prepared
// for it, and a new invoice on the same prefix. No widgets: what only the
// window can do (finish the line being typed, show the replication panel,
// open the review and print windows) it hands over as functions.
//
// Until the header and lines are applied nothing of the invoice is on the
// server, and a refused step leaves the invoice in the window to be saved
// again (with the identifier it already got). From the apply on the invoice
// is stored: a later step that fails is told and the save goes on.

#include <QString>

#include <functional>
#include <optional>

struct Contexto;
class EgresoCompra;
class RegistrosFactura;

class GuardadoFactura {
public:
    struct Ventana {
        std::function<void()> termine_linea;
        // The replication panel's text, empty to hide it.
        std::function<void(const QString&)> panel;
        // The posting review, modal.
        std::function<void()> revise_contabilizacion;
        // The print window, modal; false when there is none to open.
        std::function<bool()> imprima;
        // With the invoice's final identifier, right before the apply: what
        // the window stores beside the invoice in the same apply (the
        // electronic invoice it was imported from), so both or neither.
        std::function<void(int id)> antes_de_aplicar;
        // The invoice is stored.
        std::function<void(int id)> grabada;
    };

    // Where a save stopped, for the window's focus and the tests.
    enum class Paso { Linea, SinLineas, Numero, Interfaz, Cabecera, Aplicacion, Grabada };

    GuardadoFactura(Contexto& contexto, RegistrosFactura& registros, EgresoCompra& egreso, Ventana ventana);

    Paso grabe();
    // The line being typed posted when it names an article, dropped
    // otherwise; false when its checks refused it.
    bool termine_linea();

    // A stored invoice whose next one could not be started (the connection
    // was lost then) starts it now; the save runs this first too.
    void reanude();
    bool nueva_pendiente() const { return nueva_pendiente_; }

    // The stored invoice's identifier and number of the last save.
    int ultima_factura() const { return ultima_factura_; }

    static QString titulo() { return QStringLiteral("Factura de compra"); }

private:
    void lleve_fomento();
    void quite_iva_simplificado();
    bool ponga_identificador();
    bool aplique(bool reintento);
    bool ya_guardada(int id);
    void replique();
    void contabilice(int id, int interfaz);
    void imprima(int id);
    void grabe_egreso(int id, const QString& prefijo);
    void nueva_factura(const QString& prefijo);
    void informe(const std::exception& error);

    Contexto& contexto_;
    RegistrosFactura& r_;
    EgresoCompra& egreso_;
    Ventana ventana_;
    int ultima_factura_ = 0;
    bool nueva_pendiente_ = false;
    QString prefijo_pendiente_;
};
