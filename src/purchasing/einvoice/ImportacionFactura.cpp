#include "purchasing/einvoice/ImportacionFactura.h"

#include "platform/report/ui/FileChooser.h"

#include "purchasing/einvoice/RegistroFacturaElectronica.h"
#include "purchasing/einvoice/ReglasDocumentoElectronico.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/windows/AbridorVentanas.h"
#include "masters/Tfdmter.h"
#include "platform/dataset/DataError.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/messages/MessageService.h"
#include "purchasing/calculation/CalculoDocumento.h"
#include "purchasing/document/BusquedasDocumento.h"
#include "purchasing/document/LlenadoEnBloque.h"

#include <QFileInfo>
#include <QStringList>
#include <QWidget>

namespace factura_electronica {

namespace {

Amount suma_descuentos(const std::vector<DescuentoCargo>& lista, bool cargos)
{
    Amount suma;
    for (const DescuentoCargo& x : lista)
        if (x.es_cargo == cargos)
            suma += x.valor;
    return suma;
}

// The NIT as the file writes it: digits, without the check digit.
QString solo_nit(const QString& nit)
{
    QString limpio = nit.section(QLatin1Char('-'), 0, 0);
    limpio.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
    return limpio;
}

// PriceAmount is meant per BaseQuantity, but many suppliers write the
// line's quantity there with the price of one unit: the price that gives
// the line's value is the one typed.
Amount precio_unitario(const Linea& linea)
{
    if (linea.sin_costo)
        return {};
    const Amount bruto = linea.valor + suma_descuentos(linea.descuentos_cargos, false)
                         - suma_descuentos(linea.descuentos_cargos, true);
    const Amount centavo = Amount::fromScaled(100);
    auto da_el_valor = [&](const Amount& precio) {
        Amount diferencia = linea.cantidad * precio - bruto;
        return (diferencia.isNegative() ? -diferencia : diferencia) <= centavo;
    };
    if (da_el_valor(linea.precio))
        return linea.precio;
    if (linea.cantidad_base && !linea.cantidad_base->isZero()) {
        const Amount por_base = linea.precio / *linea.cantidad_base;
        if (da_el_valor(por_base))
            return por_base;
    }
    return linea.precio;
}

// The line's discount as the percentage the window types.
std::optional<Amount> porcentaje_descuento(const Linea& linea, const Amount& precio)
{
    const Amount descuento = suma_descuentos(linea.descuentos_cargos, false);
    if (descuento.isZero())
        return std::nullopt;
    int con_porcentaje = 0;
    std::optional<Amount> porcentaje;
    for (const DescuentoCargo& x : linea.descuentos_cargos)
        if (!x.es_cargo && x.porcentaje) {
            ++con_porcentaje;
            porcentaje = x.porcentaje;
        }
    if (con_porcentaje == 1 && linea.descuentos_cargos.size() == 1)
        return porcentaje;
    const Amount bruto = linea.cantidad * precio;
    if (bruto.isZero())
        return std::nullopt;
    return descuento * Amount::fromUnits(100) / bruto;
}

}

ImportacionFactura::ImportacionFactura(Contexto& contexto, Ventana ventana) : contexto_(contexto), v_(std::move(ventana))
{
}

QString ImportacionFactura::titulo() const { return v_.widget ? v_.widget->windowTitle() : QString(); }

bool ImportacionFactura::importe()
{
    const QString ruta = report::dialogFileChooser().openFile(v_.widget, QStringLiteral("Importar factura electrónica"),
                                                              {QStringLiteral("Facturas electrónicas (*.xml *.zip)")});
    return !ruta.isEmpty() && importe(ruta);
}

bool ImportacionFactura::importe(const QString& ruta)
{
    std::optional<ArchivoLeido> leido;
    try {
        leido = lea_archivo(ruta);
    } catch (const ErrorLectura& e) {
        contexto_.mensajes.warning(titulo(), e.mensaje());
        return false;
    }
    if (!admita(*leido))
        return false;
    const DocumentoElectronico& d = leido->documento;
    if (!proveedor_registrado(d.proveedor))
        return false;
    const std::optional<std::vector<Emparejamiento>> articulos = empareje_lineas(d);
    if (!articulos)
        return false;
    const bool habia_lineas = !v_.lineas->isEmpty();
    if (habia_lineas
        && !contexto_.mensajes.askYesNo(titulo(), QStringLiteral("Perderá los items previamente digitados, Continuar?")))
        return false;

    QStringList rechazadas;
    {
        // A thousand lines are typed in a blink: the window shows them once, after.
        const documento::LlenadoEnBloque en_bloque(v_.widget, {v_.cabecera, v_.lineas});
        if (habia_lineas)
            v_.borre_lineas();
        archivo_ = std::move(leido);
        llene_cabecera(archivo_->documento);
        rechazadas = llene_lineas(archivo_->documento, *articulos);
        llene_pie(archivo_->documento);
    }
    if (!rechazadas.isEmpty())
        contexto_.mensajes.warning(titulo(), QStringLiteral("Estas líneas no se pudieron registrar:\n") + rechazadas.join('\n'));
    if (!acepte_diferencias()) {
        deshaga();
        return false;
    }
    if (v_.muestre_firma)
        v_.muestre_firma(archivo_->texto_firma() + QStringLiteral(" · ") + archivo_->texto_validacion());
    return true;
}

// Refusals come before anything is filled.
bool ImportacionFactura::admita(const ArchivoLeido& archivo)
{
    const DocumentoElectronico& d = archivo.documento;
    if (d.documento_es_nota()) {
        contexto_.mensajes.warning(titulo(), QStringLiteral("El archivo es la nota crédito %1: se registra como devolución, no como factura.")
                                                 .arg(d.numero));
        return false;
    }
    if (!d.moneda.isEmpty() && d.moneda != u"COP") {
        contexto_.mensajes.warning(titulo(), QStringLiteral("La factura %1 está en %2: regístrela con la tasa de cambio.")
                                                 .arg(d.numero, d.moneda));
        return false;
    }
    const QString nit_compania = solo_nit(contexto_.sesion.nit_compania);
    if (nit_compania.isEmpty()) {
        contexto_.mensajes.warning(titulo(), QStringLiteral("La compañía no tiene NIT registrado: no se puede saber si la factura es suya."));
        return false;
    }
    QStringList impiden;
    for (const Reparo& r : revise_documento(d, nit_compania))
        if (r.impide_importar)
            impiden << r.mensaje;
    if (!impiden.isEmpty()) {
        contexto_.mensajes.warning(titulo(), impiden.join('\n'));
        return false;
    }
    {
        db::Transaction tr(*contexto_.dm.compania(), db::Transaction::Mode::ReadOnly);
        if (const std::optional<FacturaRegistrada> registrada = factura_registrada(tr, d)) {
            contexto_.mensajes.warning(titulo(), registrada->mensaje());
            return false;
        }
    }
    const bool rechazada = d.validacion.presente() && !d.validacion.aceptada();
    if (!archivo.firma_valida() || rechazada)
        return contexto_.mensajes.askYesNo(titulo(),
                                           archivo.texto_firma() + QStringLiteral("\n") + archivo.texto_validacion()
                                               + QStringLiteral("\nDesea importarla de todos modos?"),
                                           widgets::YesNoDefault::No);
    return true;
}

// An unknown supplier may be created on the spot, from what the file says.
bool ImportacionFactura::proveedor_registrado(const Parte& proveedor)
{
    Tfdmter& dmter = contexto_.dmter;
    if (dmter.valide_proveedor(proveedor.nit) == QLatin1String("S"))
        return true;
    if (!contexto_.mensajes.askYesNo(titulo(), QStringLiteral("El proveedor %1 (NIT %2) no está registrado. Desea crearlo?")
                                                   .arg(proveedor.razon_social, proveedor.nit)))
        return false;
    dmter.nit_seleccionado.put(proveedor.nit);
    dmter.nombre_seleccionado.put(proveedor.razon_social);
    dmter.direccion_seleccionada.put(proveedor.direccion);
    contexto_.ventanas().abra_modal(QStringLiteral("nuevo_proveedor"), v_.widget);
    dmter.nit_seleccionado.clear();
    dmter.nombre_seleccionado.clear();
    dmter.direccion_seleccionada.clear();
    if (dmter.valide_proveedor(proveedor.nit) == QLatin1String("S"))
        return true;
    contexto_.mensajes.information(titulo(), QStringLiteral("Proveedor no encontrado."));
    return false;
}

std::optional<std::vector<Emparejamiento>> ImportacionFactura::empareje_lineas(const DocumentoElectronico& d)
{
    EmparejamientoLineas emparejamiento(*contexto_.dm.compania(), d.proveedor.nit);
    std::vector<Emparejamiento> articulos;
    std::vector<LineaPendiente> pendientes;
    articulos.reserve(d.lineas.size());
    for (int i = 0; i < int(d.lineas.size()); ++i) {
        articulos.push_back(emparejamiento.empareje(d.lineas[size_t(i)]));
        if (!articulos.back().completo())
            pendientes.push_back({i, articulos.back()});
    }
    if (pendientes.empty())
        return articulos;

    auto elija = [this](const Linea&) { return documento::elija_articulo(contexto_, QString(), v_.widget); };
    DialogoLineasSinArticulo dialogo(d, std::move(pendientes), emparejamiento, elija, contexto_.mensajes, v_.widget);
    if (al_abrir_dialogo)
        al_abrir_dialogo(dialogo);
    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;
    for (const LineaPendiente& p : dialogo.pendientes()) {
        articulos[size_t(p.linea)] = p.emparejamiento;
        emparejamiento.recuerde(d.lineas[size_t(p.linea)], p.emparejamiento.articulo);
    }
    return articulos;
}

// In the order a clerk types them: the date first, so that the supplier's
// payment days count from it, then the due date the file gives.
void ImportacionFactura::llene_cabecera(const DocumentoElectronico& d)
{
    dataset::RecordSet& f = *v_.cabecera;
    if (f.state() == dataset::State::Browse)
        f.edit();
    f[u"FACO_IMPTOS"].setText(QStringLiteral("N"));
    f[u"FACO_FECHA"].setDate(d.fecha);
    f[u"TERC_NIT"].setText(d.proveedor.nit);
    f[u"FACO_NUMPROV"].setText(numero_proveedor(d));
    f[u"FACO_VENCE"].setDate(d.vence.value_or(d.fecha));
    QString observaciones = QStringLiteral("Factura electrónica %1").arg(d.numero);
    if (!d.orden_compra.isEmpty())
        observaciones += QStringLiteral(", orden %1").arg(d.orden_compra);
    f[u"FACO_OBS"].setText(observaciones);
}

// Each line typed and posted as the clerk would; a line the window's rules
// refuse (an inactive article...) is named, never left out silently.
QStringList ImportacionFactura::llene_lineas(const DocumentoElectronico& d, const std::vector<Emparejamiento>& articulos)
{
    dataset::RecordSet& l = *v_.lineas;
    QStringList rechazadas;
    lineas_archivo_.clear();
    for (int i = 0; i < int(d.lineas.size()); ++i) {
        const Linea& linea = d.lineas[size_t(i)];
        const Emparejamiento& e = articulos[size_t(i)];
        auto rechace = [&] { rechazadas << QStringLiteral("Línea %1: %2 (%3)").arg(linea.id, linea.descripcion, e.articulo); };
        try {
            l.append();
        } catch (const dataset::Abort&) {
            rechace(); // the header's checks said why
            continue;
        }
        try {
            l[u"FCDE_CODBAR"].setText(e.articulo);
            if (l[u"ARTI_COD"].asText().isEmpty() || l[u"FCDE_DESC"].asText().isEmpty()) {
                l.cancel();
                rechace();
                continue;
            }
            if (l[u"FCDE_UNIDAD"].asText() != e.unidad)
                l[u"FCDE_UNIDAD"].setText(e.unidad);
            l[u"FCDE_CANT"].setAmount(linea.cantidad);
            const Amount precio = precio_unitario(linea);
            l[u"FCDE_PRUNIT"].setAmount(precio);
            if (const std::optional<Amount> descuento = porcentaje_descuento(linea, precio))
                l[u"FCDE_DTOPORC"].setAmount(*descuento);
            if (!linea.codigo_proveedor.isEmpty() && l[u"FCDE_CODPROV"].asText().isEmpty())
                l[u"FCDE_CODPROV"].setText(linea.codigo_proveedor.left(l[u"FCDE_CODPROV"].size() > 0 ? l[u"FCDE_CODPROV"].size() : 15));
            l.post();
            lineas_archivo_.push_back(i);
        } catch (const dataset::Abort&) {
            if (l.state() != dataset::State::Browse)
                l.cancel();
            rechace();
        }
    }
    return rechazadas;
}

void ImportacionFactura::llene_pie(const DocumentoElectronico& d)
{
    dataset::RecordSet& f = *v_.cabecera;
    if (f.state() == dataset::State::Browse)
        f.edit();
    const Amount descuento = suma_descuentos(d.descuentos_cargos, false);
    const Amount cargos = suma_descuentos(d.descuentos_cargos, true);
    if (!descuento.isZero() && !f[u"FACO_DTOMONTO"].isReadOnly())
        f[u"FACO_DTOMONTO"].setAmount(descuento);
    if (!cargos.isZero())
        f[u"FACO_ADICIONAL"].setAmount(cargos);
}

std::vector<Diferencia> ImportacionFactura::diferencias() const
{
    if (!archivo_)
        return {};
    const dataset::RecordSet& f = *v_.cabecera;
    const dataset::RecordSet& l = *v_.lineas;
    FacturaCalculada c;
    if (l.recordCount() == int(lineas_archivo_.size())) {
        const int iva = l.fieldIndex(u"FCDE_IVAMONTO");
        const int total = l.fieldIndex(u"FCDE_TOTAL");
        for (int fila = 0; fila < l.recordCount(); ++fila)
            c.lineas.push_back({lineas_archivo_[size_t(fila)], l.valueAt(fila, iva).toAmount(), l.valueAt(fila, total).toAmount()});
    }
    c.iva = f[u"FACO_IVAMONTO"].asAmount();
    c.total = f[u"FACO_TOTAL"].asAmount();
    c.retefuente = f[u"FACO_RTFTEMONTO"].asAmount();
    c.reteiva = f[u"FACO_RTIVAMONTO"].asAmount();
    c.reteica = f[u"FACO_RTICAMONTO"].asAmount();
    c.exponente = v_.calculo ? v_.calculo->exponente() : 0;
    return coteje(archivo_->documento, c);
}

bool ImportacionFactura::acepte_diferencias()
{
    const std::vector<Diferencia> lista = diferencias();
    if (lista.empty())
        return true;
    return contexto_.mensajes.askYesNo(titulo(), QStringLiteral("La factura calculada no coincide con el archivo:\n")
                                                     + texto_diferencias(lista)
                                                     + QStringLiteral("\nDesea conservarla así para revisarla?"));
}

void ImportacionFactura::deshaga()
{
    const documento::LlenadoEnBloque en_bloque(v_.widget, {v_.cabecera, v_.lineas});
    v_.borre_lineas();
    dataset::RecordSet& f = *v_.cabecera;
    if (f.state() == dataset::State::Browse)
        f.edit();
    for (const char16_t* campo : {u"FACO_NUMPROV", u"FACO_OBS", u"TERC_NIT"})
        f[campo].clear();
    archivo_.reset();
    lineas_archivo_.clear();
}

void ImportacionFactura::registre(db::Transaction& tr, int faco_id)
{
    if (archivo_)
        registre_factura_electronica(tr, faco_id, *archivo_);
}

void ImportacionFactura::olvide()
{
    archivo_.reset();
    lineas_archivo_.clear();
    if (v_.muestre_firma)
        v_.muestre_firma(QString());
}

}
