#include "masters/Tfdmter.h"

#include "core/Tfdm.h"
#include "core/config/Configuracion.h"
#include "platform/dataset/Field.h"
#include "core/lookups/ConsultasPreparadas.h"

#include <array>
#include <optional>

namespace {

const QString selectExisteNit = QStringLiteral(R"sql(
    select 1
      from terceros
     where terc_nit = :NIT)sql");

const QString selectNombreProveedor = QStringLiteral(R"sql(
    select t.terc_nom
      from terceros t
      join proveedores p on p.terc_nit = t.terc_nit
     where t.terc_nit = :NIT
       and t.terc_prov = 'S')sql");

const QString selectProveedorActivo = QStringLiteral(R"sql(
    select terc_prov
      from terceros
     where terc_nit = :NIT
       and terc_estado = 'S')sql");

const QString selectNombreActivo = QStringLiteral(R"sql(
    select terc_nom
      from terceros
     where terc_nit = :NIT
       and terc_estado = 'S')sql");

const QString selectCliente = QStringLiteral(R"sql(
    select terc_clie
      from terceros
     where terc_nit = :NIT)sql");

const QString selectRetencionesProveedor = QStringLiteral(R"sql(
    select t.terc_nom,
           p.prov_retefte,
           p.prov_rteiva,
           p.prov_rteica,
           p.prov_simplificado
      from terceros t
      join proveedores p on p.terc_nit = t.terc_nit
     where t.terc_nit = :NIT
       and t.terc_estado = 'S'
       and t.terc_prov = 'S')sql");

const QString selectBaseRetencion = QStringLiteral(R"sql(
    select p.prov_rtftebase
      from terceros t
      join proveedores p on p.terc_nit = t.terc_nit
     where t.terc_nit = :NIT
       and t.terc_prov = 'S')sql");

const QString porcentajeSimplificado = QStringLiteral("PORCENTAJE DE RETENCION DE IVA PARA REGIMEN SIMPLIFICADO");

const QString selectCostoProveedor = QStringLiteral(R"sql(
    select costo
      from costo_proveedor(:NIT, :ARTICULO, :FECHA))sql");

std::optional<db::Row> lea(Tfdm& dm, const QString& sql, const db::Bindings& valores)
{
    if (!dm.compania())
        return std::nullopt;
    return dm.consultas().una(sql, valores);
}

std::optional<db::Row> lea(Tfdm& dm, const QString& sql, const QString& nit)
{
    return lea(dm, sql, {{QStringLiteral("NIT"), nit}});
}

QString primerTexto(const std::optional<db::Row>& fila)
{
    return fila ? (*fila)[0].toText() : QString();
}

// An empty or zero percentage in the document takes the supplier's; one the
// clerk or a previous supplier left stays.
void completeSiVacio(dataset::Field& documento, const db::Value& proveedor)
{
    if (documento.isNull() || documento.asAmount().isZero())
        documento.setValue(proveedor);
}

} // namespace

bool Tfdmter::existe_nit(const QString& nit)
{
    return lea(dm_, selectExisteNit, nit).has_value();
}

int Tfdmter::dv(const QString& nit)
{
    static constexpr std::array<int, 15> pesos{3, 7, 13, 17, 19, 23, 29, 37, 41, 43, 47, 53, 59, 67, 71};
    int suma = 0;
    size_t posicion = 0;
    for (auto c = nit.crbegin(); c != nit.crend() && posicion < pesos.size(); ++c) {
        if (*c < u'0' || *c > u'9')
            continue;
        suma += (c->unicode() - u'0') * pesos[posicion++];
    }
    const int resto = suma % 11;
    return resto <= 1 ? resto : 11 - resto;
}

QString Tfdmter::nombre_proveedor(const QString& nit) { return primerTexto(lea(dm_, selectNombreProveedor, nit)); }
QString Tfdmter::valide_proveedor(const QString& nit) { return primerTexto(lea(dm_, selectProveedorActivo, nit)); }
QString Tfdmter::nom_tercero(const QString& nit) { return primerTexto(lea(dm_, selectNombreActivo, nit)); }
QString Tfdmter::valide_solocliente(const QString& nit) { return primerTexto(lea(dm_, selectCliente, nit)); }

QString Tfdmter::valide_proveedor_ret(const QString& nit, dataset::Field& rtfte, dataset::Field& simplificado,
                                      dataset::Field& rtica, dataset::Field& rtiva)
{
    const auto proveedor = lea(dm_, selectRetencionesProveedor, nit);
    if (!proveedor)
        return QString();
    const bool esSimplificado = proveedor->value(u"PROV_SIMPLIFICADO").toText() == QLatin1String("S");
    // Read before any field changes, so that a setting that is not a number
    // leaves the document as it was.
    std::optional<Amount> rtivaSimplificado;
    if (esSimplificado)
        rtivaSimplificado = dm_.config().decimal(QStringLiteral("COMPRAS"), QStringLiteral("FACTURAS"), porcentajeSimplificado);

    completeSiVacio(rtfte, proveedor->value(u"PROV_RETEFTE"));
    completeSiVacio(rtiva, proveedor->value(u"PROV_RTEIVA"));
    completeSiVacio(rtica, proveedor->value(u"PROV_RTEICA"));
    simplificado.setValue(proveedor->value(u"PROV_SIMPLIFICADO"));
    if (rtivaSimplificado)
        rtiva.setAmount(*rtivaSimplificado);
    return proveedor->value(u"TERC_NOM").toText();
}

Amount Tfdmter::base_rtfte(const QString& nit)
{
    const auto fila = lea(dm_, selectBaseRetencion, nit);
    return fila ? (*fila)[0].toAmount() : Amount();
}

Amount Tfdmter::precio_proveedor(const QString& nit, const QString& articulo, const QDate& fecha)
{
    if (nit.isEmpty() || articulo.isEmpty())
        return Amount();
    const auto fila = lea(dm_, selectCostoProveedor,
                          {{QStringLiteral("NIT"), nit}, {QStringLiteral("ARTICULO"), articulo}, {QStringLiteral("FECHA"), fecha}});
    return fila ? (*fila)[0].toAmount() : Amount();
}
