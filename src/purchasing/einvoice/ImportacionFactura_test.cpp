// A supplier's electronic invoice imported into the purchase invoice window
// of the signed-in program: the window's own rules fill it, refusals leave
// it untouched.

#include "purchasing/einvoice/ImportacionFactura.h"
#include "purchasing/einvoice/RegistroFacturaElectronica.h"
#include "purchasing/einvoice/testing/Muestras.h"
#include "purchasing/invoice/ReglasFactura.h"
#include "purchasing/invoice/testing/VentanaFacturaDePrueba.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

using factura_prueba::a;
using factura_electronica::prueba::muestra;
using factura_electronica::prueba::muestra_cambiada;
using factura_electronica::prueba::ruta_muestra;

// With NORVALE_MUESTRAS set to a folder, the window is also left there as
// a picture.
void guarde_muestra(QWidget& ventana, const QString& nombre)
{
    const QString carpeta = qEnvironmentVariable("NORVALE_MUESTRAS");
    if (carpeta.isEmpty())
        return;
    QDir().mkpath(carpeta);
    EXPECT_TRUE(ventana.grab().save(QDir(carpeta).filePath(nombre + QStringLiteral(".png"))));
}

const QString icomallas = QStringLiteral("02-icomallas-attached-fmae6282.xml");

// The company is the buyer of the ICOMALLAS sample, which sells it its
// article 30300 at 19 % IVA.
const QStringList comprador_de_icomallas = {
    "INSERT INTO TERCEROS (TERC_NIT, TERC_NOM, TERC_PROV) VALUES ('805007404', 'ICOMALLAS S. A.', 'S')",
    "INSERT INTO PROVEEDORES (TERC_NIT, GRPR_COD, PROV_RTFTEBASE, PROV_RETEFTE, PROV_RTEIVA, PROV_RTEICA,"
    " PROV_DIASPAGO) VALUES ('805007404', '01', 0, 0, 0, 0, 0)",
};
const char* const concertina =
    "INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, TAIV_COD, ESAR_COD)"
    " VALUES ('30300', 'CONCERTINA INOXIDABLE 45CM', 'UND', 19, 'A')";

class ImportacionFacturaElectronica : public factura_prueba::VentanaFacturaDePrueba {
protected:
    void abra_como_comprador(const QString& nit, bool con_articulo = true)
    {
        instalacion.ejecute(QStringLiteral("compartida"), QStringLiteral("UPDATE COMPANIA SET COMP_NIT = :NIT"),
                            {{QStringLiteral("NIT"), nit}});
        QStringList extra = comprador_de_icomallas;
        if (con_articulo)
            extra << QString::fromLatin1(concertina);
        abra(extra);
    }
    QString en_disco(const QString& nombre, const QByteArray& contenido)
    {
        const QString ruta = carpeta.filePath(nombre);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        return ruta;
    }
    bool importe(const QString& ruta) { return ventana->importacion().importe(ruta); }
    void nada_llenado()
    {
        EXPECT_EQ(lineas().recordCount(), 0);
        EXPECT_TRUE(cabecera()[u"FACO_NUMPROV"].asText().isEmpty());
        EXPECT_TRUE(cabecera()[u"TERC_NIT"].asText().isEmpty());
        EXPECT_FALSE(ventana->importacion().archivo().has_value());
    }
    int cuente(const QString& sql)
    {
        db::Transaction t(*modulo.dm.compania(), db::Transaction::Mode::ReadOnly);
        return static_cast<int>((*db::queryOne(t, sql))[0].toInt());
    }

    QTemporaryDir carpeta;
};

TEST_F(ImportacionFacturaElectronica, DelArchivoALaVentanaLlena)
{
    abra_como_comprador(QStringLiteral("900341778-1"));

    ASSERT_TRUE(importe(ruta_muestra(icomallas))) << modulo.textos().join('\n').toStdString();

    EXPECT_EQ(cabecera()[u"TERC_NIT"].asText(), u"805007404");
    EXPECT_EQ(ventana->NombreProveedor->text(), u"ICOMALLAS S. A.");
    EXPECT_EQ(cabecera()[u"FACO_NUMPROV"].asText(), u"FMAE6282");
    EXPECT_EQ(cabecera()[u"FACO_FECHA"].asDate(), QDate(2022, 6, 24));
    EXPECT_EQ(cabecera()[u"FACO_VENCE"].asDate(), QDate(2022, 6, 24));
    EXPECT_EQ(cabecera()[u"FACO_IMPTOS"].asText(), u"N");
    ASSERT_EQ(lineas().recordCount(), 1);
    lineas().first();
    EXPECT_EQ(lineas()[u"ARTI_COD"].asText(), u"30300");
    EXPECT_EQ(lineas()[u"FCDE_UNIDAD"].asText(), u"UND");
    EXPECT_EQ(lineas()[u"FCDE_CANT"].asAmount(), a("4"));
    EXPECT_EQ(lineas()[u"FCDE_PRUNIT"].asAmount(), a("62000"));
    EXPECT_EQ(suma(u"FCDE_IVAMONTO"), a("47120"));
    EXPECT_EQ(cabecera()[u"FACO_IVAMONTO"].asAmount(), a("47120"));
    EXPECT_EQ(cabecera()[u"FACO_TOTAL"].asAmount(), a("295120"));
    EXPECT_EQ(ventana->registros().calculo.neto_a_pagar(), a("295120"));
    EXPECT_EQ(ventana->NetoPagar->text(), formato(a("295120")));
    EXPECT_TRUE(ventana->importacion().diferencias().empty());
    EXPECT_FALSE(ventana->FirmaElectronica->text().isEmpty());
    EXPECT_TRUE(modulo.mensajes.failures().isEmpty()) << modulo.mensajes.failures().join('\n').toStdString();
    guarde_muestra(*ventana, QStringLiteral("factura-importada"));
}

// Several lines filled at once: the window shows each of them, its header
// and its sums, as it shows what a clerk types.
TEST_F(ImportacionFacturaElectronica, LaVentanaMuestraLoQueSeLleno)
{
    abra_como_comprador(QStringLiteral("900341778"));
    QByteArray texto = muestra(icomallas);
    const qsizetype desde = texto.indexOf("<cac:InvoiceLine>");
    const qsizetype hasta = texto.indexOf("</cac:InvoiceLine>") + qsizetype(sizeof("</cac:InvoiceLine>") - 1);
    const QByteArray linea = texto.mid(desde, hasta - desde);
    QByteArray tres;
    for (const char* id : {"1", "2", "3"})
        tres += QByteArray(linea).replace("<cbc:ID>1</cbc:ID>", QByteArray("<cbc:ID>") + id + "</cbc:ID>");
    QByteArray encabezado = texto.left(desde);
    encabezado.replace(">248000.00<", ">744000.00<").replace(">47120.00<", ">141360.00<")
        .replace(">295120.00<", ">885360.00<");
    // The lines were repeated after signing: imported anyway; the second
    // time, the window's lines are given up too.
    for (int i = 0; i < 3; ++i)
        modulo.mensajes.answerYesNo(true);
    const QString archivo = en_disco(QStringLiteral("tres.xml"), encabezado + tres + texto.mid(hasta));
    ASSERT_TRUE(importe(archivo)) << modulo.textos().join('\n').toStdString();
    // Again over the lines it left: they go, the file's come back.
    ASSERT_TRUE(importe(archivo)) << modulo.textos().join('\n').toStdString();
    ASSERT_EQ(lineas().recordCount(), 3);
    EXPECT_TRUE(ventana->importacion().archivo().has_value());
    EXPECT_EQ(cabecera()[u"FACO_TOTAL"].asAmount(), a("885360"));

    const QAbstractItemModel& grilla = ventana->Grilla->model();
    ASSERT_EQ(grilla.rowCount(), 3);
    for (const char16_t* campo : {u"FCDE_CODBAR", u"FCDE_CANT", u"FCDE_TOTAL"}) {
        const int columna = ventana->Grilla->columnOf(campo);
        ASSERT_GE(columna, 0);
        // The three lines are the same line.
        const QString primera = grilla.data(grilla.index(0, columna)).toString();
        EXPECT_FALSE(primera.isEmpty()) << QString::fromUtf16(campo).toStdString();
        for (int fila = 1; fila < 3; ++fila)
            EXPECT_EQ(grilla.data(grilla.index(fila, columna)).toString(), primera);
    }
    EXPECT_FALSE(ventana->Grilla->model().footerText(ventana->Grilla->columnOf(u"FCDE_TOTAL")).isEmpty());
    int vistos = 0;
    for (editors::FieldLineEdit* e : ventana->findChildren<editors::FieldLineEdit*>()) {
        const dataset::Field* f = e->fieldLink().field();
        if (!f || !e->fieldLink().hasRow() || e->hasFocus())
            continue;
        EXPECT_EQ(e->text(), f->displayText(e->fieldLink().separators())) << e->objectName().toStdString();
        ++vistos;
    }
    EXPECT_GT(vistos, 5);
    EXPECT_EQ(ventana->findChild<QLineEdit*>(QStringLiteral("NumProv"))->text(), u"FMAE6282");
    EXPECT_EQ(ventana->NetoPagar->text(), formato(a("885360")));

    // Refused after the fill: the window shows the empty invoice again.
    for (const bool si : {true, true, false}) // imported anyway, lines given up, the difference not kept
        modulo.mensajes.answerYesNo(si);
    ASSERT_FALSE(importe(en_disco(QStringLiteral("otro.xml"), QByteArray(encabezado).replace(">885360.00<", ">885361.00<")
                                                                + tres + texto.mid(hasta))));
    EXPECT_EQ(lineas().recordCount(), 0);
    EXPECT_EQ(grilla.rowCount(), 0);
    EXPECT_TRUE(ventana->findChild<QLineEdit*>(QStringLiteral("NumProv"))->text().isEmpty());
    EXPECT_EQ(modulo.mensajes.pendingAnswers(), 0);
}

// From the file to the stored invoice with F2: its totals are the file's,
// the CUFE is stored with it, and the same file is refused afterwards.
TEST_F(ImportacionFacturaElectronica, DelArchivoALaFacturaGrabada)
{
    abra_como_comprador(QStringLiteral("900341778"));
    ASSERT_TRUE(importe(ruta_muestra(icomallas))) << modulo.textos().join('\n').toStdString();
    tecla(Qt::Key_F2);
    ASSERT_EQ(cuente(QStringLiteral("SELECT COUNT(*) FROM FACTURAS_COMPRA WHERE FACO_ID <> 0 AND FACO_NUMPROV = 'FMAE6282'")), 1)
        << modulo.textos().join('|').toStdString();
    EXPECT_EQ(cuente(QStringLiteral("SELECT CAST(FACO_TOTAL AS INTEGER) FROM FACTURAS_COMPRA WHERE FACO_NUMPROV = 'FMAE6282'")),
              295120);
    EXPECT_EQ(cuente(QStringLiteral("SELECT CAST(SUM(D.FCDE_IVAMONTO) AS INTEGER) FROM FACTURAS_COMPRAS_DETALLE D"
                                    " JOIN FACTURAS_COMPRA F ON F.FACO_ID = D.FACO_ID WHERE F.FACO_NUMPROV = 'FMAE6282'")),
              47120);
    EXPECT_EQ(cuente(QStringLiteral("SELECT COUNT(*) FROM FACTURA_COMPRA_ELECTRONICA E JOIN FACTURAS_COMPRA F"
                                    " ON F.FACO_ID = E.FACO_ID WHERE F.FACO_NUMPROV = 'FMAE6282'")),
              1);
    EXPECT_EQ(impresiones.abiertas, 1);
    EXPECT_FALSE(ventana->importacion().archivo().has_value()); // the next invoice starts without it

    EXPECT_FALSE(importe(ruta_muestra(icomallas)));
    EXPECT_TRUE(modulo.textos().join('\n').contains(QStringLiteral("Esa factura electrónica ya fue registrada:")));
}

// The invoice stored with the file's CUFE; the same file again is refused
// by it, whatever the supplier's number now says.
TEST_F(ImportacionFacturaElectronica, ElMismoCufeDosVecesSeRechaza)
{
    abra_como_comprador(QStringLiteral("900341778"));
    ASSERT_TRUE(importe(ruta_muestra(icomallas)));
    const QString prefijo = cabecera()[u"PREF_PRE"].asText();
    {
        db::Transaction t(*modulo.dm.compania());
        db::execute(t, QStringLiteral("INSERT INTO FACTURAS_COMPRA (FACO_ID, PREF_PRE, FACO_NUMERO, TERC_NIT, FACO_FECHA, FACO_VENCE, BODE_COD)"
                                      " VALUES (777, :PREFIJO, '000321', '805007404', '2022-06-24', '2022-06-24', :BODEGA)"),
                    {{QStringLiteral("PREFIJO"), prefijo}, {QStringLiteral("BODEGA"), cabecera()[u"BODE_COD"].asText()}});
        ventana->importacion().registre(t, 777);
        t.commit();
    }
    EXPECT_EQ(cuente(QStringLiteral("SELECT COUNT(*) FROM FACTURA_COMPRA_ELECTRONICA"
                                    " WHERE FACO_ID = 777 AND FCEL_NUMERO = 'FMAE6282'")), 1);
    ventana->reglas().borre_lineas();
    ventana->importacion().olvide();

    EXPECT_FALSE(importe(ruta_muestra(icomallas)));

    EXPECT_TRUE(modulo.textos().join('\n').contains(QStringLiteral("Esa factura electrónica ya fue registrada: %1-000321").arg(prefijo)))
        << modulo.textos().join('\n').toStdString();
    EXPECT_EQ(lineas().recordCount(), 0);
}

// The company's article at 5 %: the file's 19 % shows line by line, and
// the clerk who does not keep it gets the window back as it was.
TEST_F(ImportacionFacturaElectronica, UnaDiferenciaConElArchivoLaDecideElClerk)
{
    abra_como_comprador(QStringLiteral("900341778"), false);
    instalacion.ejecute(QStringLiteral("compania"), {QString::fromLatin1(concertina).replace(", 19, 'A')", ", 5, 'A')")});
    modulo.mensajes.answerYesNo(false);

    EXPECT_FALSE(importe(ruta_muestra(icomallas)));

    const QString textos = modulo.textos().join('\n');
    EXPECT_TRUE(textos.contains(QStringLiteral("Línea 1 (CONCERTINA INOX SEN ICO-65 45Cm X 6M): I.V.A.: archivo 47120, calculado 12400")))
        << textos.toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("Total de la factura: archivo 295120, calculado 260400"))) << textos.toStdString();
    nada_llenado();
}

// A supplier the company does not have yet: the clerk is offered the new
// supplier window; declining leaves everything as it was.
TEST_F(ImportacionFacturaElectronica, ProveedorDesconocidoSeOfreceCrearlo)
{
    instalacion.ejecute(QStringLiteral("compartida"), QStringLiteral("UPDATE COMPANIA SET COMP_NIT = '900341778'"), {});
    abra({QString::fromLatin1(concertina)});
    modulo.mensajes.answerYesNo(false);

    EXPECT_FALSE(importe(ruta_muestra(icomallas)));

    EXPECT_TRUE(modulo.textos().join('\n').contains(
        QStringLiteral("El proveedor ICOMALLAS S. A. (NIT 805007404) no está registrado. Desea crearlo?")))
        << modulo.textos().join('\n').toStdString();
    nada_llenado();
}

struct Rechazo {
    const char* caso;
    const char* comprador;          // the company's NIT
    std::function<QByteArray()> contenido;
    const char* mensaje;            // part of what the clerk reads
};

class ArchivoRechazado : public ImportacionFacturaElectronica, public ::testing::WithParamInterface<Rechazo> {};

TEST_P(ArchivoRechazado, DiceQuePorQueYNoLlenaNada)
{
    const Rechazo& r = GetParam();
    abra_como_comprador(QString::fromLatin1(r.comprador));

    EXPECT_FALSE(importe(en_disco(QStringLiteral("recibida.xml"), r.contenido())));

    EXPECT_TRUE(modulo.textos().join('\n').contains(QString::fromUtf8(r.mensaje), Qt::CaseInsensitive))
        << modulo.textos().join('\n').toStdString();
    nada_llenado();
}

INSTANTIATE_TEST_SUITE_P(
    Entradas, ArchivoRechazado,
    ::testing::Values(
        Rechazo{"no_es_xml", "900341778", [] { return QByteArray("Esto no es una factura"); }, "no es un XML bien formado"},
        Rechazo{"otro_comprador", "900123456-8", [] { return muestra(icomallas); }, "900341778"},
        Rechazo{"digito_errado", "900341778",
                [] { return muestra_cambiada(icomallas, "schemeID=\"4\" schemeName=\"31\">805007404",
                                             "schemeID=\"7\" schemeName=\"31\">805007404"); },
                "verificación"},
        Rechazo{"nota_credito", "800062127",
                [] { return muestra(QStringLiteral("09-panamericano-attached-creditnote-nc1428.xml")); }, "nota crédito"}),
    [](const ::testing::TestParamInfo<Rechazo>& i) { return std::string(i.param.caso); });

// Where the clerk's keys land in a dialog.
QWidget* donde_teclea(QWidget& dialogo) { return dialogo.focusWidget() ? dialogo.focusWidget() : &dialogo; }

// Acts on the window of class `clase` once it is the modal one.
void cuando_abra(const char* clase, std::function<void(QWidget&)> accion)
{
    auto* espera = new QTimer(qApp);
    QObject::connect(espera, &QTimer::timeout, [espera, clase, accion = std::move(accion)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->inherits(clase))
            return;
        espera->stop();
        espera->deleteLater();
        accion(*modal);
    });
    espera->start(5);
}

// A line without article waits in the list for the clerk's choice; the
// choice is remembered, so the supplier's next invoice matches alone.
TEST_F(ImportacionFacturaElectronica, LineaSinArticuloLaEligeElClerkYSeRecuerda)
{
    abra_como_comprador(QStringLiteral("900341778"), false);
    const QString sin_codigo = en_disco(QStringLiteral("con_codigo.xml"),
        muestra_cambiada(icomallas, "<cac:StandardItemIdentification>",
                         "<cac:SellersItemIdentification><cbc:ID>ICO-65</cbc:ID></cac:SellersItemIdentification>"
                         "<cac:StandardItemIdentification>"));
    int filas = -1;
    QString descripcion;
    ventana->importacion().al_abrir_dialogo = [&](factura_electronica::DialogoLineasSinArticulo& d) {
        filas = d.tabla()->rowCount();
        descripcion = d.tabla()->item(0, 2)->text();
    };
    cuando_abra("factura_electronica::DialogoLineasSinArticulo", [](QWidget& dialogo) {
        guarde_muestra(dialogo, QStringLiteral("lineas-sin-articulo"));
        cuando_abra("TFBuscarti", [](QWidget& busqueda) {
            QTest::keyClicks(busqueda.focusWidget(), QStringLiteral("TOR"));
            QTest::keyClick(busqueda.focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
            QTest::keyClick(busqueda.focusWidget(), Qt::Key_Return);
        });
        QTest::keyClick(donde_teclea(dialogo), Qt::Key_F9);
        QCoreApplication::processEvents();
        QTest::keyClick(donde_teclea(dialogo), Qt::Key_F2);
    });

    modulo.mensajes.answerYesNo(true); // edited after signing: the clerk imports it all the same
    ASSERT_TRUE(importe(sin_codigo)) << modulo.textos().join('\n').toStdString();

    EXPECT_EQ(filas, 1);
    EXPECT_EQ(descripcion, u"CONCERTINA INOX SEN ICO-65 45Cm X 6M");
    ASSERT_EQ(lineas().recordCount(), 1);
    lineas().first();
    EXPECT_EQ(lineas()[u"ARTI_COD"].asText(), u"TOR");
    EXPECT_EQ(cuente(QStringLiteral("SELECT COUNT(*) FROM PROVEEDOR_ARTICULO"
                                    " WHERE TERC_NIT = '805007404' AND ARTI_COD = 'TOR' AND PVAR_COD = 'ICO-65'")), 1);

    // The next invoice of the supplier: no list.
    filas = -1;
    ventana->reglas().borre_lineas();
    ventana->importacion().olvide();
    modulo.mensajes.answerYesNo(true);
    ASSERT_TRUE(importe(sin_codigo)) << modulo.textos().join('\n').toStdString();
    EXPECT_EQ(filas, -1);
    EXPECT_EQ(lineas().recordCount(), 1);
}

// Esc on the list leaves the window as it was.
TEST_F(ImportacionFacturaElectronica, SinElegirNoSeLlenaNada)
{
    abra_como_comprador(QStringLiteral("900341778"), false);
    cuando_abra("factura_electronica::DialogoLineasSinArticulo", [](QWidget& dialogo) {
        QTest::keyClick(donde_teclea(dialogo), Qt::Key_F2); // refused: a line has no article
        QCoreApplication::processEvents();
        QTest::keyClick(donde_teclea(dialogo), Qt::Key_Escape);
    });

    EXPECT_FALSE(importe(ruta_muestra(icomallas)));

    EXPECT_TRUE(modulo.textos().join('\n').contains(QStringLiteral("Falta el artículo o la unidad de la línea 1.")))
        << modulo.textos().join('\n').toStdString();
    nada_llenado();
}

// Accepting the unknown supplier opens the new supplier window with what
// the file says of it; the window leaves nothing behind for the next one.
TEST_F(ImportacionFacturaElectronica, ProveedorDesconocidoLlegaALaVentanaNueva)
{
    instalacion.ejecute(QStringLiteral("compartida"), QStringLiteral("UPDATE COMPANIA SET COMP_NIT = '900341778'"), {});
    abra({QString::fromLatin1(concertina)});
    modulo.mensajes.answerYesNo(true);
    QString nit, nombre, direccion, clase;
    cuando_abra("Tfnvoproveedor", [&](QWidget& nueva) {
        clase = QString::fromLatin1(nueva.metaObject()->className());
        auto texto = [&](const char* campo) {
            auto* e = nueva.findChild<QLineEdit*>(QString::fromLatin1(campo));
            return e ? e->text() : QStringLiteral("<sin caja>");
        };
        nit = texto("TERC_NIT");
        nombre = texto("TERC_NOM");
        direccion = texto("TERC_DIR");
        nueva.close();
    });

    EXPECT_FALSE(importe(ruta_muestra(icomallas))); // closed without saving

    EXPECT_EQ(clase, u"Tfnvoproveedor");
    EXPECT_EQ(nit, u"805007404");
    EXPECT_EQ(nombre, u"ICOMALLAS S. A.");
    EXPECT_EQ(direccion, u"CL 36 8A 36");
    EXPECT_FALSE(modulo.dmter.nit_seleccionado.has());
    EXPECT_FALSE(modulo.dmter.nombre_seleccionado.has());
    EXPECT_FALSE(modulo.dmter.direccion_seleccionada.has());
    nada_llenado();
}

} // namespace
