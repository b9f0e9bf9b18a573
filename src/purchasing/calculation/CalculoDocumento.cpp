#include "purchasing/calculation/CalculoDocumento.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/config/Configuracion.h"
#include "core/lookups/ConsultasPreparadas.h"
#include "masters/TfdmArt.h"
#include "masters/Tfdmter.h"
#include "platform/dataset/Aggregate.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/messages/MessageService.h"

namespace calculo {

namespace {

const QString modulo = QStringLiteral("COMPRAS");
const QString descuento_mayor = QStringLiteral("Descuento mayor que el total.");

const QString sql_retencion_articulo = QStringLiteral(
    "select coar_rtfte, coar_rtbase"
    "  from contabil_articulo"
    " where arti_cod = :ARTI_COD");

Amount monto(const dataset::Field* campo) { return campo ? campo->asAmount() : Amount(); }

// The header amounts the totals read, and the fields they come from.
struct MontoCabecera {
    Amount Cabecera::*valor;
    QString CamposCabecera::*campo;
};
const MontoCabecera montos_cabecera[] = {
    {&Cabecera::dtoporc, &CamposCabecera::dtoporc},     {&Cabecera::dtomonto, &CamposCabecera::dtomonto},
    {&Cabecera::adicional, &CamposCabecera::adicional}, {&Cabecera::iva, &CamposCabecera::ivamonto},
    {&Cabecera::extra, &CamposCabecera::extra},         {&Cabecera::total, &CamposCabecera::total},
    {&Cabecera::rtfteporc, &CamposCabecera::rtfteporc}, {&Cabecera::rtfte, &CamposCabecera::rtftemonto},
    {&Cabecera::rtivapor, &CamposCabecera::rtivapor},   {&Cabecera::rtiva, &CamposCabecera::rtivamonto},
    {&Cabecera::rticapor, &CamposCabecera::rticapor},   {&Cabecera::rtica, &CamposCabecera::rticamonto},
};

const QString& campo_de(const CamposCabecera& campos, Amount Cabecera::*valor)
{
    for (const MontoCabecera& m : montos_cabecera)
        if (m.valor == valor)
            return campos.*m.campo;
    Q_UNREACHABLE();
}

std::optional<Amount> suma(const dataset::RecordSet& lineas, QStringView nombre)
{
    const dataset::Aggregate* agregado = lineas.aggregate(nombre);
    return agregado ? agregado->value() : std::nullopt;
}

// The header handlers first turn an emptied value into 0; the assignment
// fires the same handler again, which then does the work.
bool vacio_a_cero(dataset::Field& campo)
{
    if (!campo.isNull())
        return false;
    campo.setText(QStringLiteral("0"));
    return true;
}

void ponga_en_edicion(dataset::RecordSet& registros)
{
    if (registros.state() == dataset::State::Browse)
        registros.edit();
}

} // namespace

CalculoDocumento::CalculoDocumento(ReglasDocumento reglas, dataset::RecordSet& cabecera, dataset::RecordSet& lineas,
                                   const Contexto& contexto, QObject* parent)
    : QObject(parent), reglas_(std::move(reglas)), cabecera_(cabecera), lineas_(lineas), contexto_(contexto)
{
    const core::Configuracion& config = contexto_.dm.config();
    const ClavesDocumento& claves = reglas_.claves;
    auto es_si = [&](const Clave& clave) {
        return clave.existe() && config.es_si(modulo, clave.categoria, clave.propiedad);
    };
    modo_.fomento = es_si(claves.fomento);
    modo_.descuento_items = es_si(claves.descuento_items);
    modo_.por_articulo = !reglas_.linea.rtfte.isEmpty() && es_si(claves.por_articulo);
    if (claves.porcentaje_simplificado.existe()) {
        const Amount porcentaje = config.decimal(modulo, claves.porcentaje_simplificado.categoria,
                                                 claves.porcentaje_simplificado.propiedad);
        factor_retencion_ = static_cast<float>(porcentaje.toLongDouble() / 100);
    }
    modo_.exponente = static_cast<int>(config.entero(modulo, claves.redondeo.categoria, claves.redondeo.propiedad));
}

dataset::Field* CalculoDocumento::campo_cabecera(const QString& nombre) const
{
    return nombre.isEmpty() ? nullptr : cabecera_.findField(nombre);
}

dataset::Field* CalculoDocumento::campo_linea(const QString& nombre) const
{
    return nombre.isEmpty() ? nullptr : lineas_.findField(nombre);
}

Amount CalculoDocumento::monto_cabecera(const QString& nombre) const { return monto(campo_cabecera(nombre)); }

void CalculoDocumento::reinicie()
{
    retencion_articulos_ = Amount();
    base_proveedor_.reset();
    proveedor_exento = false;
    linea_facturada_con_iva = false;
    limpie_pantallas();
}

void CalculoDocumento::limpie_pantallas()
{
    suma_mercancia_ = Amount();
    neto_a_pagar_ = Amount();
    emit pantallasCambiadas();
}

Amount CalculoDocumento::base_minima()
{
    const QString nit = cabecera_.field(reglas_.cabecera.nit).asText();
    if (!base_proveedor_ || base_proveedor_->first != nit)
        base_proveedor_.emplace(nit, nit.isEmpty() ? Amount() : contexto_.dmter.base_rtfte(nit));
    return base_proveedor_->second;
}

// --- handlers -------------------------------------------------------------------

void CalculoDocumento::instale_manejadores()
{
    instale_cabecera();
    instale_lineas();
}

void CalculoDocumento::limpie_retenciones()
{
    for (const QString* nombre :
         {&reglas_.cabecera.rtftemonto, &reglas_.cabecera.rtivamonto, &reglas_.cabecera.rticamonto})
        if (dataset::Field* campo = campo_cabecera(*nombre))
            campo->setText(QStringLiteral("0"));
}

void CalculoDocumento::instale_cabecera()
{
    const CamposCabecera& c = reglas_.cabecera;
    // The foot discount is the lines' own sum in line-discount mode: no
    // window may let it be typed.
    for (const QString* nombre : {&c.dtoporc, &c.dtomonto})
        if (dataset::Field* campo = campo_cabecera(*nombre))
            campo->setReadOnly(modo_.descuento_items);
    // Handlers of the fields the totals write do nothing while they run: the
    // calculation makes the writes those handlers would make.
    auto en_cabecera = [this](const QString& nombre, std::function<void(dataset::Field&)> accion) {
        dataset::Field* campo = campo_cabecera(nombre);
        if (!campo)
            return;
        campo->onChange.add([this, accion = std::move(accion)](dataset::Field& f) {
            if (calculando_ || vacio_a_cero(f))
                return;
            accion(f);
        });
    };

    en_cabecera(c.dtoporc, [this](dataset::Field&) {
        // The discount amount follows the percentage.
        cabecera_.field(reglas_.cabecera.dtomonto).setAmount(Amount());
        calcule_totales();
    });
    for (const QString* nombre : {&c.dtomonto, &c.adicional})
        en_cabecera(*nombre, [this](dataset::Field&) {
            limpie_retenciones();
            calcule_totales();
        });
    for (const QString* nombre : {&c.ivamonto, &c.extra, &c.rtftemonto, &c.rtivamonto, &c.rticamonto})
        en_cabecera(*nombre, [this](dataset::Field&) { calcule_totales(); });

    if (reglas_.porcentajes_limpian_retencion) {
        const std::pair<const QString*, const QString*> porcentajes[] = {
            {&c.rtfteporc, &c.rtftemonto}, {&c.rtivapor, &c.rtivamonto}, {&c.rticapor, &c.rticamonto}};
        for (const auto& [porcentaje, importe] : porcentajes)
            en_cabecera(*porcentaje, [this, importe = *importe](dataset::Field&) {
                cabecera_.field(importe).setText(QStringLiteral("0"));
            });
    } else {
        en_cabecera(c.rtfteporc, [this](dataset::Field&) { calcule_totales(); });
    }

    if (reglas_.descuento_pronto_pago) {
        en_cabecera(c.dtofpor, [this](dataset::Field& porcentaje) {
            const Amount base = monto_cabecera(reglas_.cabecera.total) - monto_cabecera(reglas_.cabecera.ivamonto);
            cabecera_.field(reglas_.cabecera.dtofmonto)
                .setAmount(Amount::fromLongDouble(porcentaje.asAmount().toLongDouble() * base.toLongDouble() / 100));
        });
        en_cabecera(c.dtofmonto, [this](dataset::Field& importe) {
            const Amount base = monto_cabecera(reglas_.cabecera.total) - monto_cabecera(reglas_.cabecera.ivamonto);
            if (importe.asAmount() <= base)
                return;
            contexto_.mensajes.information(reglas_.titulo, descuento_mayor);
            importe.setText(QStringLiteral("0"));
        });
    }

    if (dataset::Field* imptos = campo_cabecera(c.imptos))
        imptos->onChange.add([this](dataset::Field&) { cambie_imptos(); });
}

void CalculoDocumento::instale_lineas()
{
    const CamposLinea& l = reglas_.linea;
    for (const QString* nombre : {&l.prunit, &l.ivaporc})
        if (dataset::Field* campo = campo_linea(*nombre))
            campo->onChange.add([this](dataset::Field&) {
                if (manejadores_linea)
                    calcule_item();
            });
    if (dataset::Field* descuento = campo_linea(l.dtoporc))
        descuento->onChange.add([this](dataset::Field& f) {
            if (!manejadores_linea || vacio_a_cero(f))
                return;
            calcule_item();
        });
}

// --- lines ----------------------------------------------------------------------------

void CalculoDocumento::derive_impuestos_linea()
{
    if (lineas_.isEmpty() && lineas_.state() == dataset::State::Browse)
        return;
    const CamposLinea& l = reglas_.linea;
    const QString articulo = lineas_.field(l.articulo).asText();
    dataset::Field& iva = lineas_.field(l.ivaporc);
    dataset::Field& consumo = lineas_.field(l.consumo);
    // A line without article has no taxes; nothing to ask.
    if (articulo.isEmpty()) {
        iva.setAmount(Amount());
        consumo.setAmount(Amount());
    } else {
        contexto_.dmart.imptos_articulo(articulo, iva, consumo);
    }
    if (proveedor_exento)
        iva.setAmount(Amount());
    // The cost and factor the line holds now.
    consumo.setAmount(consumo_linea(consumo.asAmount(), lineas_.field(l.cant).asAmount(),
                                    lineas_.field(l.prunit).asAmount(), monto(campo_linea(l.factor)),
                                    modo_.fomento, reglas_.reglas_linea.evaluacion));
}

void CalculoDocumento::calcule_item()
{
    if (lineas_.isEmpty() && lineas_.state() == dataset::State::Browse)
        return;
    ponga_en_edicion(lineas_);
    const CamposLinea& l = reglas_.linea;
    const CamposCabecera& c = reglas_.cabecera;

    DatosLinea datos;
    datos.costo = lineas_.field(l.prunit).asAmount();
    datos.cantidad = lineas_.field(l.cant).asAmount();
    datos.descuento = lineas_.field(l.dtoporc).asAmount();
    datos.iva_porc = lineas_.field(l.ivaporc).asAmount();
    datos.consumo = monto(campo_linea(l.consumo));

    EntornoLinea entorno;
    // Anything but "N" counts as taxes included, an empty flag too.
    entorno.impuestos_incluidos = cabecera_.field(c.imptos).asText() != QLatin1String("N");
    entorno.modo_fomento = modo_.fomento;
    const dataset::Field* simplificado = campo_cabecera(c.simplificado);
    entorno.simplificado = simplificado && simplificado->isYes();
    entorno.factor_retencion = factor_retencion_;
    entorno.suma_mercancia = suma_mercancia_;
    entorno.linea_facturada_con_iva = linea_facturada_con_iva;
    if (entorno.simplificado && reglas_.reglas_linea.regimen == RegimenSimplificado::FactorSobreBase)
        entorno.base_minima = base_minima();

    const ImportesLinea importes = calcule_linea(datos, entorno, reglas_.reglas_linea);
    lineas_.field(l.dtomonto).setAmount(importes.descuento_unidad);
    if (entorno.impuestos_incluidos) {
        lineas_.field(l.total).setAmount(importes.total);
        lineas_.field(l.ivamonto).setAmount(importes.iva);
    } else {
        lineas_.field(l.ivamonto).setAmount(importes.iva);
        lineas_.field(l.total).setAmount(importes.total);
    }
}

void CalculoDocumento::participacion_linea()
{
    dataset::Field* rtfte = campo_linea(reglas_.linea.rtfte);
    if (!rtfte)
        return;
    if (!modo_.por_articulo) {
        rtfte->setAmount(Amount());
        return;
    }
    if (!rtfte->isNull())
        retencion_articulos_ -= rtfte->asAmount();

    const CamposLinea& l = reglas_.linea;
    Amount tasa, base;
    // Prepared once: it runs on every line posted.
    if (const auto fila = contexto_.dm.consultas().una(sql_retencion_articulo,
                                                       {{"ARTI_COD", lineas_.field(l.articulo).asText()}})) {
        tasa = (*fila)[0].toAmount();
        base = (*fila)[1].toAmount();
    }
    const Amount participacion = participacion_retencion(lineas_.field(l.total).asAmount(),
                                                         lineas_.field(l.ivamonto).asAmount(),
                                                         monto(campo_linea(l.consumo)), tasa, base);
    rtfte->setAmount(participacion);
    retencion_articulos_ += participacion;
}

void CalculoDocumento::quite_participacion()
{
    const dataset::Field* rtfte = campo_linea(reglas_.linea.rtfte);
    if (!modo_.por_articulo || !rtfte || rtfte->isNull())
        return;
    retencion_articulos_ -= rtfte->asAmount();
}

// --- totals ------------------------------------------------------------------------------

void CalculoDocumento::calcule_totales()
{
    if (calculando_ || convirtiendo_ || !cabecera_.isActive())
        return;
    // Cleared however the run ends, so that a failed run does not leave the
    // totals switched off for the rest of the document.
    calculando_ = true;
    struct Fin {
        bool& marca;
        ~Fin() { marca = false; }
    } fin{calculando_};

    if (cabecera_.state() != dataset::State::Edit && cabecera_.state() != dataset::State::Insert)
        cabecera_.edit();

    const CamposCabecera& c = reglas_.cabecera;
    EntradaTotales e;
    e.sumas.total = suma(lineas_, u"SumTotal").value_or(Amount());
    e.sumas.iva = suma(lineas_, u"SumIva").value_or(Amount());
    e.sumas.consumo = suma(lineas_, u"SumConsumo");
    e.sumas.descuento_items = suma(lineas_, u"SumDtoit");
    for (const MontoCabecera& m : montos_cabecera)
        e.cabecera.*m.valor = monto_cabecera(c.*m.campo);
    const dataset::Field* simplificado = campo_cabecera(c.simplificado);
    e.cabecera.simplificado = simplificado && simplificado->isYes();
    e.suma_mostrada = suma_mercancia_;
    e.retencion_articulos = retencion_articulos_;
    if (reglas_.reglas_totales.retenciones == Retenciones::Factura && !modo_.por_articulo)
        e.base_minima = base_minima();
    e.modo = modo_;

    aplique(calculo::calcule_totales(e, reglas_.reglas_totales));
}

void CalculoDocumento::aplique(const ResultadoTotales& resultado)
{
    if (resultado.descuento_mayor)
        contexto_.mensajes.information(reglas_.titulo, descuento_mayor);
    for (const Escritura& escritura : resultado.escrituras)
        cabecera_.field(campo_de(reglas_.cabecera, escritura.campo)).setAmount(escritura.valor);
    suma_mercancia_ = resultado.suma_mercancia;
    if (resultado.neto)
        neto_a_pagar_ = *resultado.neto;
    emit pantallasCambiadas();
}

void CalculoDocumento::lleve_fomento()
{
    if (!modo_.fomento)
        return;
    ponga_en_edicion(cabecera_);
    cabecera_.field(reglas_.cabecera.extra).setAmount(-suma(lineas_, u"SumConsumo").value_or(Amount()));
}

// --- taxes included ----------------------------------------------------------------------

bool CalculoDocumento::convierte_costos() const
{
    switch (reglas_.conversion) {
    case ConversionCostos::Nunca:
        return false;
    case ConversionCostos::Siempre:
        return true;
    case ConversionCostos::SegunConfiguracion:
        // Read for every line: the key may change while the module runs.
        return contexto_.dm.config().es_si(modulo, reglas_.claves.recalcular_costos.categoria,
                                           reglas_.claves.recalcular_costos.propiedad);
    }
    return false;
}

void CalculoDocumento::cambie_imptos()
{
    const QString nuevo = cabecera_.field(reglas_.cabecera.imptos).asText();
    if (nuevo == imptos_recordado_)
        return;
    if (!lineas_.isEmpty()) {
        const CamposLinea& l = reglas_.linea;
        const bool a_incluidos = nuevo == QLatin1String("S");
        lineas_.checkBrowseOrPost();
        {
            // Every line is converted against the totals as they stood
            // before the change (the simplified-regime IVA reads the
            // merchandise sum they showed); storing each line in the cache
            // is no posting of it: no totals, no line checks, no shares.
            convirtiendo_ = true;
            struct Fin {
                bool& marca;
                ~Fin() { marca = false; }
            } fin{convirtiendo_};
            for (lineas_.first(); !lineas_.eof(); lineas_.next()) {
                lineas_.edit();
                if (convierte_costos()) {
                    dataset::Field& costo = lineas_.field(l.prunit);
                    costo.setAmount(costo_convertido(costo.asAmount(), lineas_.field(l.ivaporc).asAmount(),
                                                     a_incluidos, reglas_.reglas_linea.evaluacion));
                }
                calcule_item();
                try {
                    lineas_.post();
                } catch (const dataset::Abort&) {
                    // A listener of another window may still refuse; the
                    // line keeps what it had rather than stopping the others.
                    if (lineas_.state() != dataset::State::Browse)
                        lineas_.cancel();
                }
            }
        }
        calcule_totales();
    }
    imptos_recordado_ = nuevo;
}

} // namespace calculo
