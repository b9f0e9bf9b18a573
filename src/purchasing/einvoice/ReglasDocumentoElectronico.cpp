#include "purchasing/einvoice/ReglasDocumentoElectronico.h"

#include "platform/amount/Amount.h"

#include <array>

namespace factura_electronica {

namespace {

// The documents' amounts carry two decimals at most; one hundredth covers a
// product rounded by the sender.
const Amount tolerancia = Amount::fromScaled(100);

bool difiere(Amount a, Amount b)
{
    const Amount diferencia = a - b;
    return (diferencia.isNegative() ? -diferencia : diferencia) > tolerancia;
}

QString texto(Amount valor)
{
    return valor.toString();
}

class Revision {
public:
    Revision(const DocumentoElectronico& d, const QString& nit_compania) : d_(d), nit_compania_(nit_compania) {}

    std::vector<Reparo> revise()
    {
        revise_nit();
        revise_comprador();
        try {
            revise_lineas();
            revise_impuestos();
            revise_totales();
        } catch (const AmountOverflow&) {
            anote(Regla::fuera_de_rango,
                  QStringLiteral("Los valores de la factura son demasiado grandes para sumarlos."), true);
        }
        return std::move(reparos_);
    }

private:
    void anote(Regla regla, QString mensaje, bool impide = false)
    {
        reparos_.push_back(Reparo{regla, impide, std::move(mensaje)});
    }

    void revise_nit()
    {
        const Parte& p = d_.proveedor;
        if (p.tipo_identificacion != u"31")
            return;
        const std::optional<int> digito = digito_verificacion(p.nit);
        if (!digito) {
            anote(Regla::digito_verificacion,
                  QStringLiteral("El NIT del proveedor «%1» no es un número.").arg(p.nit.left(20)), true);
            return;
        }
        if (p.digito_verificacion != QString::number(*digito))
            anote(Regla::digito_verificacion,
                  QStringLiteral("El dígito de verificación del NIT %1 del proveedor no corresponde: "
                                 "la factura dice %2 y debe ser %3.")
                      .arg(p.nit, p.digito_verificacion.isEmpty() ? QStringLiteral("(nada)") : p.digito_verificacion)
                      .arg(*digito),
                  true);
    }

    void revise_comprador()
    {
        if (nit_compania_.isEmpty() || d_.comprador.nit == nit_compania_)
            return;
        anote(Regla::comprador,
              QStringLiteral("La factura es para el NIT %1 (%2), no para esta compañía (NIT %3).")
                  .arg(d_.comprador.nit, d_.comprador.razon_social, nit_compania_),
              true);
    }

    void revise_lineas()
    {
        Amount suma;
        Amount gravado;
        for (const Linea& l : d_.lineas) {
            suma += l.valor;
            Amount esperado = l.cantidad * l.precio;
            for (const DescuentoCargo& dc : l.descuentos_cargos)
                esperado += dc.es_cargo ? dc.valor : -dc.valor;
            if (difiere(esperado, l.valor))
                anote(Regla::valor_linea, QStringLiteral("Línea %1: cantidad × precio − descuentos + cargos da %2, "
                                                         "la factura dice %3.")
                                              .arg(l.id, texto(esperado), texto(l.valor)));
            gravado += base_de_linea(l);
        }
        if (difiere(suma, d_.totales.valor_lineas))
            anote(Regla::suma_lineas, QStringLiteral("Las líneas suman %1 y el total de líneas de la factura dice %2.")
                                          .arg(texto(suma), texto(d_.totales.valor_lineas)));
        if (difiere(gravado, d_.totales.base_gravable))
            anote(Regla::base_gravable,
                  QStringLiteral("Las bases gravables de las líneas suman %1 y la base gravable de la factura dice %2.")
                      .arg(texto(gravado), texto(d_.totales.base_gravable)));
    }

    // A line counts once in the taxed base, whatever number of taxes it bears.
    static Amount base_de_linea(const Linea& l)
    {
        Amount base;
        for (const Impuesto& i : l.impuestos)
            if (i.base && *i.base > base)
                base = *i.base;
        return base;
    }

    void revise_impuestos()
    {
        for (const auto* grupo : {&d_.impuestos, &d_.retenciones})
            for (const TotalImpuesto& t : *grupo) {
                Amount suma;
                for (const Impuesto& i : t.detalle) {
                    suma += i.valor;
                    revise_tarifa(i);
                }
                if (difiere(suma, t.valor))
                    anote(Regla::suma_impuesto, QStringLiteral("El total del impuesto %1 dice %2 y sus partes suman %3.")
                                                    .arg(esquema_de(t), texto(t.valor), texto(suma)));
            }
    }

    void revise_tarifa(const Impuesto& i)
    {
        if (!i.porcentaje || !i.base)
            return;
        const Amount esperado = percentage(*i.base, *i.porcentaje);
        if (difiere(esperado, i.valor))
            anote(Regla::tarifa_impuesto, QStringLiteral("Impuesto %1: %2 % de %3 da %4, la factura dice %5.")
                                              .arg(i.esquema, texto(*i.porcentaje), texto(*i.base), texto(esperado),
                                                   texto(i.valor)));
    }

    static QString esquema_de(const TotalImpuesto& t)
    {
        return t.detalle.empty() ? QStringLiteral("(sin detalle)") : t.detalle.front().esquema;
    }

    void revise_totales()
    {
        const Totales& t = d_.totales;
        Amount impuestos;
        for (const TotalImpuesto& i : d_.impuestos)
            impuestos += i.valor;
        if (difiere(t.valor_lineas + impuestos, t.total_con_impuestos))
            anote(Regla::total_con_impuestos,
                  QStringLiteral("Líneas %1 más impuestos %2 dan %3; el total con impuestos de la factura dice %4.")
                      .arg(texto(t.valor_lineas), texto(impuestos), texto(t.valor_lineas + impuestos),
                           texto(t.total_con_impuestos)));

        Amount descuentos;
        Amount cargos;
        for (const DescuentoCargo& dc : d_.descuentos_cargos)
            (dc.es_cargo ? cargos : descuentos) += dc.valor;
        if (difiere(descuentos, t.descuentos.value_or(Amount())))
            anote(Regla::suma_descuentos, QStringLiteral("Los descuentos de la factura suman %1 y su total dice %2.")
                                              .arg(texto(descuentos), texto(t.descuentos.value_or(Amount()))));
        if (difiere(cargos, t.cargos.value_or(Amount())))
            anote(Regla::suma_cargos, QStringLiteral("Los cargos de la factura suman %1 y su total dice %2.")
                                          .arg(texto(cargos), texto(t.cargos.value_or(Amount()))));

        // Withholdings are informed apart and never taken from the payable amount.
        const Amount a_pagar = t.total_con_impuestos - t.descuentos.value_or(Amount()) + t.cargos.value_or(Amount()) -
                               t.anticipos.value_or(Amount()) + t.redondeo.value_or(Amount());
        if (difiere(a_pagar, t.a_pagar))
            anote(Regla::total_a_pagar, QStringLiteral("El total a pagar debería ser %1 y la factura dice %2.")
                                            .arg(texto(a_pagar), texto(t.a_pagar)));
    }

    const DocumentoElectronico& d_;
    const QString& nit_compania_;
    std::vector<Reparo> reparos_;
};

}

std::optional<int> digito_verificacion(QStringView nit)
{
    static constexpr std::array<int, 15> pesos = {3, 7, 13, 17, 19, 23, 29, 37, 41, 43, 47, 53, 59, 67, 71};
    if (nit.isEmpty() || nit.size() > static_cast<qsizetype>(pesos.size()))
        return std::nullopt;
    int suma = 0;
    for (qsizetype i = 0; i < nit.size(); ++i) {
        const QChar c = nit[nit.size() - 1 - i];
        if (c < u'0' || c > u'9')
            return std::nullopt;
        suma += (c.unicode() - '0') * pesos[static_cast<std::size_t>(i)];
    }
    const int resto = suma % 11;
    return resto > 1 ? 11 - resto : resto;
}

std::vector<Reparo> revise_documento(const DocumentoElectronico& documento, const QString& nit_compania)
{
    return Revision(documento, nit_compania).revise();
}

}
