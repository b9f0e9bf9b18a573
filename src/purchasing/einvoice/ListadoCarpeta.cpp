#include "purchasing/einvoice/ListadoCarpeta.h"

#include <QDir>
#include <QTextStream>

namespace factura_electronica {

namespace {

QString columna(const QString& texto, int ancho)
{
    return texto.size() > ancho ? texto.left(ancho - 1) + u'…' : texto.leftJustified(ancho);
}

QString estado_registro(const FilaListado& f, bool con_base)
{
    if (!con_base)
        return QStringLiteral("?");
    if (f.leido->documento.documento_es_nota())
        return QStringLiteral("(devolución)");
    if (!f.registrada)
        return QStringLiteral("no");
    return QStringLiteral("sí %1-%2").arg(f.registrada->prefijo, f.registrada->numero);
}

}

std::vector<FilaListado> liste_carpeta(const QString& carpeta, db::Transaction* tr, const QString& nit_compania)
{
    const QDir dir(carpeta);
    const QStringList nombres =
        dir.entryList({QStringLiteral("*.xml"), QStringLiteral("*.zip"), QStringLiteral("*.XML"), QStringLiteral("*.ZIP")},
                      QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    std::vector<FilaListado> filas;
    for (const QString& nombre : nombres) {
        FilaListado f;
        f.archivo = nombre;
        try {
            f.leido = lea_archivo(dir.filePath(nombre));
            f.reparos = revise_documento(f.leido->documento, nit_compania);
            if (tr && !f.leido->documento.documento_es_nota())
                f.registrada = factura_registrada(*tr, f.leido->documento);
        } catch (const ErrorLectura& e) {
            f.leido.reset();
            f.error = e.mensaje();
        }
        filas.push_back(std::move(f));
    }
    return filas;
}

QString texto_listado(const std::vector<FilaListado>& filas, const NumberSeparators& separadores, bool con_base)
{
    QString texto;
    QTextStream out(&texto);
    out << columna(QStringLiteral("Archivo"), 34) << ' ' << columna(QStringLiteral("Proveedor"), 40) << ' '
        << columna(QStringLiteral("Número"), 16) << ' ' << columna(QStringLiteral("Fecha"), 10) << ' '
        << QStringLiteral("Total").rightJustified(18) << "  " << columna(QStringLiteral("Registrada"), 16) << ' '
        << QStringLiteral("Firma") << '\n';
    for (const FilaListado& f : filas) {
        out << columna(f.archivo, 34) << ' ';
        if (!f.leido) {
            out << QStringLiteral("NO SE LEYÓ: ") << f.error << '\n';
            continue;
        }
        const DocumentoElectronico& d = f.leido->documento;
        const QString proveedor = QStringLiteral("%1-%2 %3").arg(d.proveedor.nit, d.proveedor.digito_verificacion,
                                                                  d.proveedor.razon_social);
        const QString numero = d.documento_es_nota() ? QStringLiteral("NC %1").arg(d.numero) : d.numero;
        out << columna(proveedor, 40) << ' ' << columna(numero, 16) << ' ' << d.fecha.toString(Qt::ISODate) << ' '
            << formatAmount(d.totales.a_pagar, u"#,##0.00", separadores).rightJustified(18) << "  "
            << columna(estado_registro(f, con_base), 16) << ' ' << f.leido->texto_firma() << ". "
            << f.leido->texto_validacion() << '\n';
        for (const Reparo& r : f.reparos)
            out << QString(35, u' ') << (r.impide_importar ? QStringLiteral("NO SE PUEDE IMPORTAR: ") : QStringLiteral("Revise: "))
                << r.mensaje << '\n';
    }
    return texto;
}

}
