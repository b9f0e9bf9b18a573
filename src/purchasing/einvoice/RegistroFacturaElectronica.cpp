#include "purchasing/einvoice/RegistroFacturaElectronica.h"

#include "platform/dataset/Field.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"

namespace factura_electronica {

namespace {

const QString por_cufe = QStringLiteral(
    "SELECT F.FACO_ID, F.PREF_PRE, F.FACO_NUMERO"
    "  FROM FACTURA_COMPRA_ELECTRONICA E"
    "  JOIN FACTURAS_COMPRA F ON F.FACO_ID = E.FACO_ID"
    " WHERE E.FCEL_CUFE = :CUFE");

const QString por_numero_proveedor = QStringLiteral(
    "SELECT FIRST 1 FACO_ID, PREF_PRE, FACO_NUMERO"
    "  FROM FACTURAS_COMPRA"
    " WHERE TERC_NIT = :NIT"
    "   AND FACO_NUMPROV = :NUMPROV"
    "   AND COALESCE(FACO_ANULADO, 'N') <> 'S'"
    " ORDER BY FACO_ID");

const QString insercion = QStringLiteral(
    "INSERT INTO FACTURA_COMPRA_ELECTRONICA (FACO_ID, FCEL_CUFE, FCEL_ARCHIVO, FCEL_FIRMA, FCEL_DIAN, FCEL_NUMERO)"
    " VALUES (:FACO_ID, :CUFE, :ARCHIVO, :FIRMA, :DIAN, :NUMERO)");

const QString otra_estacion =
    QStringLiteral("Esa factura electrónica ya fue registrada: otra estación la acaba de grabar.");

// What the row holds besides the invoice's identifier, cut to its columns.
struct Valores {
    QString cufe, archivo, firma, dian, numero;
};

Valores valores(const ArchivoLeido& archivo)
{
    return {archivo.documento.cufe, archivo.nombre_archivo.left(255), archivo.texto_firma().left(250),
            archivo.texto_validacion().left(120), archivo.documento.numero.left(40)};
}

FacturaRegistrada de_fila(const db::Row& fila, bool cufe)
{
    return FacturaRegistrada{static_cast<int>(fila[0].toInt()), fila[1].toText().trimmed(), fila[2].toText().trimmed(),
                             cufe};
}

}

QString FacturaRegistrada::mensaje() const
{
    return QStringLiteral("Esa factura electrónica ya fue registrada: %1-%2").arg(prefijo, numero);
}

QString numero_proveedor(const DocumentoElectronico& documento) { return documento.numero.right(10); }

std::optional<FacturaRegistrada> factura_registrada(db::Transaction& tr, const DocumentoElectronico& documento)
{
    if (!documento.cufe.isEmpty())
        if (std::optional<db::Row> fila = db::queryOne(tr, por_cufe, {{"CUFE", documento.cufe}}))
            return de_fila(*fila, true);
    if (std::optional<db::Row> fila = db::queryOne(
            tr, por_numero_proveedor, {{"NIT", documento.proveedor.nit}, {"NUMPROV", numero_proveedor(documento)}}))
        return de_fila(*fila, false);
    return std::nullopt;
}

void registre_factura_electronica(db::Transaction& tr, int faco_id, const ArchivoLeido& archivo)
{
    if (std::optional<db::Row> fila = db::queryOne(tr, por_cufe, {{"CUFE", archivo.documento.cufe}}))
        throw ErrorLectura(de_fila(*fila, true).mensaje());
    const Valores v = valores(archivo);
    try {
        db::execute(tr, insercion,
                    {{"FACO_ID", faco_id}, {"CUFE", v.cufe}, {"ARCHIVO", v.archivo}, {"FIRMA", v.firma},
                     {"DIAN", v.dian}, {"NUMERO", v.numero}});
    } catch (const db::Error& e) {
        // Another workstation stored the same invoice after this save began:
        // its number is not visible from here yet.
        if (cufe_repetido(e))
            throw ErrorLectura(otra_estacion);
        throw;
    }
}

void ponga_registro(dataset::RecordSet& electronica, int faco_id, const ArchivoLeido& archivo)
{
    // Its moment is the server's, as for a row inserted by hand.
    electronica[u"FCEL_FECHA"].setRequired(false);
    if (electronica.isEmpty()) {
        electronica.append();
    } else {
        electronica.first();
        if (electronica.state() == dataset::State::Browse)
            electronica.edit();
    }
    const Valores v = valores(archivo);
    electronica[u"FACO_ID"].setInt(faco_id);
    electronica[u"FCEL_CUFE"].setText(v.cufe);
    electronica[u"FCEL_ARCHIVO"].setText(v.archivo);
    electronica[u"FCEL_FIRMA"].setText(v.firma);
    electronica[u"FCEL_DIAN"].setText(v.dian);
    electronica[u"FCEL_NUMERO"].setText(v.numero);
    electronica.post();
}

void quite_registro(dataset::RecordSet& electronica)
{
    if (electronica.state() != dataset::State::Browse)
        electronica.cancel();
    while (!electronica.isEmpty()) {
        electronica.first();
        electronica.remove();
    }
}

bool cufe_repetido(const db::Error& error) { return error.stringArguments().contains(QStringLiteral("UQ_FCEL_CUFE")); }

QString mensaje_cufe_repetido(db::Database& base, const QString& cufe)
{
    try {
        db::Transaction tr(base, db::Transaction::Mode::ReadOnly);
        if (std::optional<db::Row> fila = db::queryOne(tr, por_cufe, {{"CUFE", cufe}}))
            return de_fila(*fila, true).mensaje();
    } catch (const db::Error&) {
        // The refusal is what counts; the invoice that holds it may be named later.
    }
    return otra_estacion;
}

}
