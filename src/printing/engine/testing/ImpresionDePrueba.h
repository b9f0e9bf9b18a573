#pragma once
// For the print engine's tests: a company with an invoice of as many lines
// as asked and its voucher, formats written as rows of the format tables,
// and the printed PDF read back as words with their page and position
// (poppler's pdftotext -bbox), in points from the page's top-left corner.

#include "app/modules/ModulosDatos.h"
#include "core/Tfdm.h"
#include "core/testing/CompaniaDePrueba.h"
#include "platform/report/PagedOutput.h"
#include "platform/widgets/messages/ScriptedMessageService.h"
#include "printing/engine/MotorImpresion.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace impresion::prueba {

struct Palabra {
    int pagina; // from 1
    QString texto;
    double x0, y0, x1, y1;
};

inline bool pdftotext_instalado() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

inline std::vector<Palabra> palabras(const QByteArray& pdf)
{
    QTemporaryDir carpeta;
    const QString entrada = carpeta.filePath(QStringLiteral("d.pdf"));
    const QString salida = carpeta.filePath(QStringLiteral("d.html"));
    QFile f(entrada);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(pdf);
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), entrada, salida});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QFile h(salida);
    if (!h.open(QIODevice::ReadOnly))
        return {};
    const QString html = QString::fromUtf8(h.readAll());
    std::vector<Palabra> todas;
    int pagina = 0;
    static const QRegularExpression marca(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = marca.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++pagina;
            continue;
        }
        QString t = m.captured(5);
        t.replace(QStringLiteral("&amp;"), QStringLiteral("&")).replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        todas.push_back({pagina, t, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble()});
    }
    return todas;
}

// The pages' count in the PDF as poppler sees it.
inline int paginas(const QByteArray& pdf)
{
    int n = 0;
    for (const Palabra& p : palabras(pdf))
        n = std::max(n, p.pagina);
    return n;
}

#define REQUIRE_PDFTOTEXT()                                                                     \
    do {                                                                                        \
        if (!::impresion::prueba::pdftotext_instalado()) {                                      \
            if (qEnvironmentVariableIsSet("NORVALE_REQUIRE_PDFTOPPM"))                          \
                FAIL() << "pdftotext (poppler-utils) is required but not installed";            \
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";                       \
        }                                                                                       \
    } while (false)

// Words on that page, in reading order.
inline std::vector<Palabra> en_pagina(const std::vector<Palabra>& todas, int pagina)
{
    std::vector<Palabra> r;
    for (const Palabra& p : todas)
        if (p.pagina == pagina)
            r.push_back(p);
    return r;
}

inline std::vector<Palabra> con_texto(const std::vector<Palabra>& todas, const QString& texto)
{
    std::vector<Palabra> r;
    for (const Palabra& p : todas)
        if (p.texto == texto)
            r.push_back(p);
    return r;
}

class ImpresionDePrueba : public core::prueba::CompaniaDePrueba {
protected:
    void SetUp() override
    {
        CompaniaDePrueba::SetUp();
        ejecute("INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, ARTI_PESO) VALUES ('A1', 'TORNILLO', 'UND', 2)");
        modulos.emplace(mensajes);
        dm = &modulos->dm;
        dm->conecte_compania(db::testdb::embeddedParams(path));
        core::Sesion s;
        s.modulo = QStringLiteral("COMPRAS");
        s.usuario = QStringLiteral("COMPRAS1");
        s.nombre_usuario = QStringLiteral("CLARA COMPRAS");
        s.nombre_compania = QStringLiteral("DISTRIBUIDORA NORVALE S.A.S.");
        s.nit_compania = QStringLiteral("NIT 900.555.123-4");
        s.direccion_compania = QStringLiteral("Calle 10 # 20-30, Medellín");
        s.telefonos_compania = QStringLiteral("(604) 444 5566");
        dm->inicie_sesion(std::move(s));
        dm->cargue_configuracion();
    }

    // An invoice of `lineas` lines of 1 unit at 1000 + item, IVA 19 %.
    void factura(int id, int lineas, const QString& total = QStringLiteral("1000.00"), bool anulada = false)
    {
        guarde(21, id, QStringLiteral("0000"), QStringLiteral("%1").arg(id, 6, 10, QChar(u'0')));
        ejecute(QStringLiteral("UPDATE FACTURAS_COMPRA SET FACO_TOTAL = :T, FACO_ANULADO = :A, FACO_IVAMONTO = 190 "
                               "WHERE FACO_ID = :ID"),
                {{"T", *Amount::fromString(total)}, {"A", anulada ? "S" : "N"}, {"ID", id}});
        db::Transaction tr(*compania);
        for (int i = 1; i <= lineas; ++i)
            db::execute(tr, QStringLiteral("INSERT INTO FACTURAS_COMPRAS_DETALLE (FACO_ID, FCDE_ITEM, ARTI_COD, BODE_COD, "
                                           "FCDE_CANT, FCDE_UNIDAD, FCDE_PRUNIT, FCDE_DESC, FCDE_IVAPORC, FCDE_IVAMONTO, "
                                           "FCDE_TOTAL) VALUES (:ID, :I, 'A1', '01', 1, 'UND', :P, 'TORNILLO', 19, 0, :P)"),
                        {{"ID", id}, {"I", i}, {"P", Amount::fromUnits(1000 + i)}});
        tr.commit();
    }

    // A stored voucher of the invoice with `lineas` lines.
    void comprobante(int factura, int lineas)
    {
        ejecute("INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('143501', 'INVENTARIOS')");
        ejecute(QStringLiteral("INSERT INTO COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, "
                               "ENCO_TIPOREF, ENCO_IDREF) VALUES (1, 'CC', '0000', '000001', '20260101', 21, :ID)"),
                {{"ID", factura}});
        db::Transaction tr(*compania);
        for (int i = 1; i <= lineas; ++i)
            db::execute(tr, QStringLiteral("INSERT INTO COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_CONCEPTO, "
                                           "CODE_DEBITO, CODE_CREDITO) VALUES (1, :I, '143501', :C, :D, 0)"),
                        {{"I", i}, {"C", QStringLiteral("ASIENTO%1").arg(i)}, {"D", Amount::fromUnits(i)}});
        tr.commit();
    }

    void formato(int nroitems, bool paginas, int entrelinea = 40)
    {
        ejecute(QStringLiteral("INSERT INTO FORMATOS (TIDO_COD, PREF_PRE, FORM_NROITEMS, FORM_PAGINAS, FORM_ENTRELINEA, "
                               "FORM_FONT, FORM_FSIZE) VALUES (:TIPO, '0000', :N, :P, :E, 'DejaVu Sans', 10)"),
                {{"TIPO", tipo}, {"N", nroitems ? db::Value(nroitems) : db::Value()}, {"P", paginas ? "S" : "N"}, {"E", entrelinea}});
    }

    struct Dato {
        const char* nombre;
        int x, y;
        std::optional<int> largo = 60;
        const char* formato = "";
        bool repite = false;
        bool liquida = false;
        bool posyvar = false;
        int ini = 1;
    };

    void datos(std::initializer_list<Dato> lista)
    {
        int item = 0;
        for (const Dato& d : lista)
            ejecute(QStringLiteral("INSERT INTO FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_DATO, DAFO_ITEM, DAFO_IMPRIME, "
                                   "DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_LIQUIDA, "
                                   "DAFO_POSYVAR) VALUES (:TIPO, '0000', :D, :I, 'S', :X, :Y, :INI, :L, :F, :R, :Q, :V)"),
                    {{"TIPO", tipo}, {"D", d.nombre}, {"I", ++item}, {"X", d.x}, {"Y", d.y}, {"INI", d.ini}, {"L", d.largo},
                     {"F", d.formato}, {"R", d.repite ? "S" : "N"}, {"Q", d.liquida ? "S" : "N"},
                     {"V", d.posyvar ? "S" : "N"}});
    }

    void texto_fijo(int item, const QString& cadena, int x, int y, bool liquida = false)
    {
        ejecute(QStringLiteral("INSERT INTO FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, "
                               "FOLI_CADENA, FOLI_LIQUIDA) VALUES (:TIPO, '0000', :I, 'T', :X, :Y, :C, :Q)"),
                {{"TIPO", tipo}, {"I", item}, {"X", x}, {"Y", y}, {"C", cadena}, {"Q", liquida ? "S" : "N"}});
    }

    // The invoice's rows and voucher as the print window reads them.
    DocumentoImpresion documento(int id)
    {
        DocumentoImpresion d;
        d.letra = u'F';
        d.tipo = 21;
        d.identificador = id;
        d.con_comprobante = true;
        db::Transaction tr(*compania, db::Transaction::Mode::ReadOnly);
        d.filas = db::queryAll(tr, QStringLiteral("SELECT * FROM IMPR_FACTCOMP(:ID)"), {{"ID", id}});
        d.comprobante = db::queryAll(tr, QStringLiteral("SELECT * FROM IMPR_CONTABILIZACION(21, :ID)"), {{"ID", id}});
        const auto a = db::queryOne(tr, QStringLiteral("SELECT FACO_ANULADO FROM FACTURAS_COMPRA WHERE FACO_ID = :ID"),
                                    {{"ID", id}});
        d.anulado = a && (*a)[0].toText() == u"S";
        return d;
    }

    QByteArray imprima(int id, QImage sello = {}) { return imprima(documento(id), sello); }

    // Any document's rows on the format of `tipo`.
    QByteArray imprima(const DocumentoImpresion& d, QImage sello = {}, OpcionesImpresion opciones = {})
    {
        db::Transaction tr(*compania, db::Transaction::Mode::ReadOnly);
        const auto f = lea_formato(tr, tipo, QStringLiteral("0000"));
        EXPECT_TRUE(f.has_value());
        if (!f)
            return {};
        EntornoImpresion entorno(*dm);
        entorno.moneda = {QStringLiteral("$"), QString()};
        entorno.sello_anulado = sello;
        entorno.opciones = opciones;
        MotorImpresion motor(entorno, *f, d);
        return report::pdfBytes(motor.imprima());
    }

    // An order whose lines go to the warehouses given, one line each.
    void orden(int id, std::initializer_list<const char*> bodegas)
    {
        guarde(23, id, QStringLiteral("0000"), QStringLiteral("%1").arg(id, 6, 10, QChar(u'0')));
        db::Transaction tr(*compania);
        int i = 0;
        for (const char* bodega : bodegas)
            db::execute(tr, QStringLiteral("INSERT INTO ORDENES_COMPRA_DETALLE (ORDC_ID, OCDE_ITEM, ARTI_COD, BODE_COD, "
                                           "OCDE_CANT, OCDE_UNIDAD, OCDE_PRUNIT, OCDE_DESC, OCDE_TOTAL) "
                                           "VALUES (:ID, :I, 'A1', :B, :C, 'UND', 100, 'TORNILLO', 100)"),
                        {{"ID", id}, {"I", ++i}, {"B", bodega}, {"C", Amount::fromUnits(i)}});
        tr.commit();
    }

    int tipo = 21; // of the formats written
    widgets::ScriptedMessageService mensajes{widgets::ScriptedMessageService::OnUnexpected::Record};
    std::optional<ModulosDatos> modulos;
    Tfdm* dm = nullptr;
};

} // namespace impresion::prueba
