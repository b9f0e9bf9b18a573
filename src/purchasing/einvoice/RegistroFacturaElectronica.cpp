#include "purchasing/einvoice/RegistroFacturaElectronica.h"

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
    try {
        db::execute(tr, insercion,
                    {{"FACO_ID", faco_id},
                     {"CUFE", archivo.documento.cufe},
                     {"ARCHIVO", archivo.nombre_archivo.left(255)},
                     {"FIRMA", archivo.texto_firma().left(250)},
                     {"DIAN", archivo.texto_validacion().left(120)},
                     {"NUMERO", archivo.documento.numero.left(40)}});
    } catch (const db::Error& e) {
        // Another workstation stored the same invoice after this save began:
        // its number is not visible from here yet.
        if (e.stringArguments().contains(QStringLiteral("UQ_FCEL_CUFE")))
            throw ErrorLectura(QStringLiteral("Esa factura electrónica ya fue registrada: otra estación la acaba de grabar."));
        throw;
    }
}

}
