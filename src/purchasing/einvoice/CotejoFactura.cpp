#include "purchasing/einvoice/CotejoFactura.h"

#include <QStringList>

#include <cmath>

namespace factura_electronica {

namespace {

Amount impuesto_de_linea(const Linea& linea, QStringView esquema)
{
    Amount suma;
    for (const Impuesto& i : linea.impuestos)
        if (i.esquema == esquema)
            suma += i.valor;
    return suma;
}

bool tiene_retencion(const DocumentoElectronico& d, QStringView esquema)
{
    for (const TotalImpuesto& t : d.retenciones)
        for (const Impuesto& i : t.detalle)
            if (i.esquema == esquema)
                return true;
    return false;
}

class Cotejo {
public:
    explicit Cotejo(int exponente) : tolerancia_(Amount::fromLongDouble(std::pow(10.0L, exponente))) {}

    void compare(const QString& concepto, Amount archivo, Amount calculado)
    {
        Amount diferencia = archivo - calculado;
        if (diferencia.isNegative())
            diferencia = -diferencia;
        if (diferencia > tolerancia_)
            diferencias.push_back({concepto, archivo, calculado});
    }

    std::vector<Diferencia> diferencias;

private:
    Amount tolerancia_;
};

}

std::vector<Diferencia> coteje(const DocumentoElectronico& d, const FacturaCalculada& c)
{
    Cotejo cotejo(c.exponente);
    for (const LineaCalculada& l : c.lineas) {
        if (l.linea_archivo < 0 || l.linea_archivo >= int(d.lineas.size()))
            continue;
        const Linea& linea = d.lineas[size_t(l.linea_archivo)];
        const QString nombre = QStringLiteral("Línea %1 (%2): ").arg(linea.id, linea.descripcion.left(40));
        const Amount iva = impuesto_de_linea(linea, esquema_iva);
        cotejo.compare(nombre + QStringLiteral("I.V.A."), iva, l.iva);
        cotejo.compare(nombre + QStringLiteral("Total"), linea.valor + iva + impuesto_de_linea(linea, esquema_inc),
                       l.total);
    }
    cotejo.compare(QStringLiteral("I.V.A. de la factura"), d.total_impuesto(esquema_iva), c.iva);
    for (const auto& [esquema, nombre, calculado] :
         {std::tuple{esquema_retefuente, "Retención en la fuente", c.retefuente},
          std::tuple{esquema_reteiva, "Retención de I.V.A.", c.reteiva},
          std::tuple{esquema_reteica, "Retención de ICA", c.reteica}})
        if (tiene_retencion(d, esquema))
            cotejo.compare(QString::fromUtf8(nombre), d.total_retencion(esquema), calculado);
    cotejo.compare(QStringLiteral("Total de la factura"), d.totales.a_pagar, c.total);
    return std::move(cotejo.diferencias);
}

QString texto_diferencias(const std::vector<Diferencia>& diferencias)
{
    QStringList filas;
    for (const Diferencia& x : diferencias)
        filas << QStringLiteral("%1: archivo %2, calculado %3")
                     .arg(x.concepto, x.archivo.toString(), x.calculado.toString());
    return filas.join(QLatin1Char('\n'));
}

}
