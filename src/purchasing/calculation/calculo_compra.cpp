#include "purchasing/calculation/calculo_compra.h"

namespace calculo {

namespace {

long double ld(Amount a) { return a.toLongDouble(); }

// The fixed-point rounding of a value formed in extended precision.
Amount almacenado(long double valor) { return Amount::fromLongDouble(valor); }

Amount al_multiplo(long double valor, int exponente) { return Amount::roundedToPowerOfTen(valor, exponente); }

// The IVA that the buyer assumes and withholds for a simplified-regime
// supplier stands in for the line's IVA.
Amount iva_regimen_simplificado(Amount iva, const EntornoLinea& entorno, RegimenSimplificado regimen)
{
    if (!entorno.simplificado)
        return iva;
    const long double factor = static_cast<long double>(entorno.factor_retencion);
    switch (regimen) {
    case RegimenSimplificado::Ninguno:
        return iva;
    case RegimenSimplificado::IvaCero:
        return Amount();
    case RegimenSimplificado::FactorSobreBase:
        return entorno.suma_mercancia > entorno.base_minima ? almacenado(ld(iva) * factor) : Amount();
    case RegimenSimplificado::FactorSiHabiaIva:
        return entorno.linea_facturada_con_iva ? almacenado(ld(iva) * factor) : Amount();
    }
    return iva;
}

} // namespace

ImportesLinea calcule_linea(const DatosLinea& linea, const EntornoLinea& entorno, const ReglasLinea& reglas)
{
    const long double P = ld(linea.costo);
    const long double Q = ld(linea.cantidad);
    const long double D = ld(linea.descuento);
    const long double R = ld(linea.iva_porc);

    ImportesLinea r;
    r.descuento_unidad = almacenado(P * D / 100);
    r.neto = reglas.evaluacion == Evaluacion::Factura ? almacenado((1 - D / 100) * (P * Q))
                                                      : almacenado(P * Q * (100 - D) / 100);
    // Outside levy mode the consumption is a tax of its own: out of the IVA
    // base and into the total.
    const bool consumo_fuera_de_base = reglas.consumo_fuera_de_base_iva || !entorno.modo_fomento;
    const bool consumo_en_total = reglas.consumo_siempre_en_total || !entorno.modo_fomento;

    if (!entorno.impuestos_incluidos) {
        const Amount base = reglas.consumo_fuera_de_base_iva ? r.neto - linea.consumo : r.neto;
        r.iva = iva_regimen_simplificado(almacenado(ld(base) * R / 100), entorno, reglas.regimen);
        r.total = r.neto + r.iva;
        if (consumo_en_total)
            r.total += linea.consumo;
        return r;
    }
    r.total = r.neto;
    const long double B = ld(consumo_fuera_de_base ? r.neto - linea.consumo : r.neto);
    const long double iva = reglas.evaluacion == Evaluacion::Factura ? R * (B / (R + 100)) : R * B / (100 + R);
    r.iva = iva_regimen_simplificado(almacenado(iva), entorno, reglas.regimen);
    return r;
}

Amount consumo_linea(Amount valor, Amount cantidad, Amount costo, Amount factor, bool modo_fomento,
                     Evaluacion evaluacion)
{
    const long double V = ld(valor), Q = ld(cantidad), P = ld(costo), F = ld(factor);
    if (evaluacion == Evaluacion::Factura)
        return almacenado(modo_fomento ? V * Q * P / 100 : V * Q * F);
    return almacenado(modo_fomento ? P * Q * V / 100 : F * Q * V);
}

Amount costo_convertido(Amount costo, Amount iva_porc, bool a_impuestos_incluidos, Evaluacion evaluacion)
{
    const long double P = ld(costo), R = ld(iva_porc);
    if (evaluacion == Evaluacion::Factura)
        return almacenado(a_impuestos_incluidos ? P * (1 + R / 100) : P / (1 + R / 100));
    return almacenado(a_impuestos_incluidos ? P * (100 + R) / 100 : P * 100 / (100 + R));
}

Amount participacion_retencion(Amount total, Amount iva, Amount consumo, Amount tasa, Amount base_minima)
{
    const Amount base = total - iva - consumo;
    if (base_minima > base)
        return Amount();
    return almacenado(ld(base) * ld(tasa) / 100);
}

ResultadoTotales calcule_totales(const EntradaTotales& e, const ReglasTotales& reglas)
{
    ResultadoTotales r;
    r.escrituras.reserve(16);
    r.cabecera = e.cabecera;
    Cabecera& c = r.cabecera;
    const int d = e.modo.exponente;
    const bool con_retenciones = reglas.retenciones != Retenciones::Ninguna;

    auto escriba = [&](Amount Cabecera::*campo, Amount valor) {
        r.escrituras.push_back({campo, valor});
        c.*campo = valor;
    };
    auto limpie_retenciones = [&] {
        if (!con_retenciones)
            return;
        escriba(&Cabecera::rtfte, Amount());
        escriba(&Cabecera::rtiva, Amount());
        escriba(&Cabecera::rtica, Amount());
    };
    // Writing the foot discount clears the withholdings (its change handler
    // does), so that they are computed anew below.
    auto escriba_descuento = [&](Amount valor) {
        escriba(&Cabecera::dtomonto, valor);
        limpie_retenciones();
    };

    const Amount I = e.sumas.iva;
    const Amount C = e.sumas.consumo.value_or(Amount());
    Amount S = e.sumas.total - I;

    if (reglas.limpia_retenciones_si_cambia_suma && e.suma_mostrada != S.roundedHalfEvenToPowerOfTen(d))
        limpie_retenciones();

    if (e.modo.fomento) {
        const bool lleva = reglas.fomento == FomentoEnExtra::ConSumaConsumo ? e.sumas.consumo.has_value()
                         : reglas.fomento == FomentoEnExtra::ConConsumoNoCero ? !C.isZero()
                                                                              : false;
        if (lleva)
            escriba(&Cabecera::extra, -C);
    }

    if (c.dtomonto.isZero()) {
        const Amount base = reglas.descuento_sin_consumo ? S - C : S;
        escriba_descuento(al_multiplo(ld(c.dtoporc) * ld(base) / 100, d));
    }
    if (c.dtomonto > S) {
        r.descuento_mayor = true;
        escriba_descuento(Amount());
    }

    if (!S.isZero()) {
        const Amount base_iva = reglas.iva_reparte_sin_consumo ? S - C : S;
        auto iva_repartido = [&](Amount sobre) {
            if (reglas.iva_reparte_sin_consumo && !(base_iva > Amount()))
                return Amount();
            return al_multiplo(ld(I) * ld(sobre) / ld(base_iva), d);
        };
        if (e.modo.descuento_items) {
            escriba(&Cabecera::iva, iva_repartido(c.adicional + base_iva));
            if (e.sumas.descuento_items) {
                escriba_descuento(*e.sumas.descuento_items);
                S += c.dtomonto;
            }
        } else {
            escriba(&Cabecera::iva, iva_repartido(base_iva - c.dtomonto + c.adicional));
        }
    }

    r.suma_mercancia = S.roundedHalfEvenToPowerOfTen(d);
    S = S - c.dtomonto + c.adicional;
    escriba(&Cabecera::total, (S + c.iva + c.extra).roundedHalfEvenToPowerOfTen(d));
    if (!con_retenciones)
        return r;

    // The withholding base leaves the consumption tax out.
    if (!e.modo.fomento)
        S -= C;
    // Nothing to withhold on: no withholding is left over from amounts the
    // base had before (lines deleted, a discount as large as the goods).
    if (S.isZero()) {
        limpie_retenciones();
        r.neto = c.total;
        return r;
    }

    if (reglas.retenciones == Retenciones::Siempre) {
        escriba(&Cabecera::rtfte, al_multiplo(ld(c.rtfteporc) * ld(S) / 100, d));
        escriba(&Cabecera::rtiva, c.simplificado ? c.iva : al_multiplo(ld(c.rtivapor) * ld(c.iva) / 100, d));
        escriba(&Cabecera::rtica, al_multiplo(ld(c.rticapor) * ld(S) / 1000, d));
    } else {
        const Amount base_minima = e.modo.por_articulo ? Amount() : e.base_minima;
        if (e.modo.por_articulo)
            escriba(&Cabecera::rtfte, e.retencion_articulos.roundedHalfEvenToPowerOfTen(d));
        else if (base_minima >= S)
            escriba(&Cabecera::rtfte, Amount());
        else if (c.rtfte.isZero())
            escriba(&Cabecera::rtfte, al_multiplo(ld(c.rtfteporc) * ld(S) / 100, d));
        if (c.rtiva.isZero())
            escriba(&Cabecera::rtiva,
                    c.simplificado ? c.iva : al_multiplo(ld(c.rtivapor) * ld(c.iva) / 100, d));
        if (c.rtica.isZero() && base_minima < S)
            escriba(&Cabecera::rtica, al_multiplo(ld(c.rticapor) * ld(S) / 1000, d));
    }
    r.neto = c.total - c.rtfte - c.rtiva - c.rtica;
    return r;
}

} // namespace calculo
