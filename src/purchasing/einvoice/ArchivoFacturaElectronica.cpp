#include "purchasing/einvoice/ArchivoFacturaElectronica.h"

#include "purchasing/einvoice/ArchivoZip.h"
#include "purchasing/einvoice/LectorDocumentoElectronico.h"

#include <QFile>
#include <QFileInfo>

namespace factura_electronica {

namespace {

ArchivoLeido verifique(DocumentoElectronico documento, const QByteArray& original)
{
    ArchivoLeido a;
    a.firma_documento = verifique_firma(documento.xml_documento);
    if (documento.en_contenedor) {
        if (!documento.xml_respuesta.isEmpty())
            a.firma_respuesta = verifique_firma(documento.xml_respuesta);
        // The container is signed by some senders only; its own signature is
        // the first one found outside the attachments, which are text.
        const ResultadoFirma contenedor = verifique_firma(original);
        if (contenedor.estado != ResultadoFirma::Estado::sin_firma)
            a.firma_contenedor = contenedor;
    }
    a.documento = std::move(documento);
    return a;
}

}

bool ArchivoLeido::firma_valida() const
{
    return firma_documento.valida() && (!firma_respuesta || firma_respuesta->valida()) &&
           (!firma_contenedor || firma_contenedor->valida());
}

QString ArchivoLeido::texto_firma() const
{
    const QString que = documento.documento_es_nota() ? QStringLiteral("la nota crédito") : QStringLiteral("la factura");
    if (!firma_documento.valida())
        return QStringLiteral("Firma inválida: %1: %2").arg(que, firma_documento.motivo);
    if (firma_respuesta && !firma_respuesta->valida())
        return QStringLiteral("Firma inválida: la respuesta de la DIAN: %1").arg(firma_respuesta->motivo);
    if (firma_contenedor && !firma_contenedor->valida())
        return QStringLiteral("Firma inválida: el contenedor: %1").arg(firma_contenedor->motivo);
    return QStringLiteral("Firma válida");
}

QString ArchivoLeido::texto_validacion() const
{
    const ValidacionDian& v = documento.validacion;
    if (!v.presente())
        return QStringLiteral("Sin validación de la DIAN");
    if (!v.cufe.isEmpty() && v.cufe != documento.cufe)
        return QStringLiteral("Sin validación de la DIAN: su respuesta es de otro documento (CUFE %1…)").arg(v.cufe.left(16));
    if (v.aceptada())
        return QStringLiteral("Validada por la DIAN (%1)").arg(v.codigo);
    return QStringLiteral("Rechazada por la DIAN (%1)").arg(v.codigo.left(10));
}

ArchivoLeido lea_contenido(const QByteArray& contenido, const QString& nombre, const LimitesXml& limites)
{
    if (!parece_zip(contenido)) {
        ArchivoLeido a = verifique(lea_documento(contenido, limites), contenido);
        a.nombre_archivo = a.nombre_xml = nombre;
        return a;
    }
    std::optional<ErrorLectura> primer_error;
    for (EntradaZip& entrada : xml_del_zip(contenido, limites.bytes)) {
        try {
            ArchivoLeido a = verifique(lea_documento(entrada.contenido, limites), entrada.contenido);
            a.nombre_archivo = nombre;
            a.nombre_xml = entrada.nombre;
            return a;
        } catch (const ErrorLectura& e) {
            if (!primer_error)
                primer_error = ErrorLectura(QStringLiteral("%1: %2").arg(entrada.nombre, e.mensaje()));
        }
    }
    throw *primer_error;
}

ArchivoLeido lea_archivo(const QString& ruta, const LimitesXml& limites)
{
    QFile archivo(ruta);
    const QString nombre = QFileInfo(ruta).fileName();
    if (!archivo.open(QIODevice::ReadOnly))
        throw ErrorLectura(QStringLiteral("No se pudo abrir %1: %2").arg(nombre, archivo.errorString()));
    // The size is checked before anything is read. A .zip also carries the
    // PDF, so the file may be larger than the XML's limit, which the XML
    // inside still keeps.
    const qsizetype maximo = limites.bytes * 4;
    if (archivo.size() > maximo)
        throw ErrorLectura(QStringLiteral("El archivo %1 pasa de %2 MB: no se lee.")
                               .arg(nombre)
                               .arg(maximo / (1024 * 1024)));
    return lea_contenido(archivo.readAll(), nombre, limites);
}

}
