// The purchase invoice window's refusals, corrections and searches, typed
// from the keyboard over the real window on the demo company.
#include "purchasing/invoice/testing/VentanaFacturaDePrueba.h"

#include "core/Tfdm.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/editors/Navigator.h"
#include "platform/widgets/window/MainStatusBar.h"
#include "purchasing/invoice/EstadoFactura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>

#include <optional>
#include <string>

namespace {

using factura_prueba::a;
using factura_prueba::configuracion;
using factura_prueba::en_la_modal;

class CasosFactura : public factura_prueba::VentanaFacturaDePrueba {
protected:
    // The clerk is in the article cell of a new line.
    void en_la_primera_linea(const QStringList& extra = {})
    {
        abra(extra);
        ASSERT_FALSE(HasFatalFailure());
        cabecera_tecleada();
    }
    QString barra() const { return modulo.dm.barraEstado()->messageText(); }
    int cuente(const QString& sql) const
    {
        db::Transaction t(*modulo.dm.compania(), db::Transaction::Mode::ReadOnly);
        return static_cast<int>((*db::queryOne(t, sql))[0].toInt());
    }
    // Searches typed in the modal search window once it is up: the text,
    // Enter to search and Enter to pick, or Esc to close it empty-handed.
    static void en_la_busqueda(const QString& texto)
    {
        en_la_modal([texto](QWidget& modal) {
            auto teclee = [&modal](auto&& accion) {
                if (QWidget* foco = modal.focusWidget())
                    accion(foco);
                QCoreApplication::processEvents();
            };
            if (texto.isEmpty()) {
                teclee([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
                return;
            }
            teclee([&texto](QWidget* w) { QTest::keyClicks(w, texto); });
            teclee([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
            teclee([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
        });
    }
};

// --- keys whose windows are still to come -----------------------------------------------------

TEST_F(CasosFactura, LasTeclasSinVentanaLoDicenEnLaBarraYNoHacenNadaMas)
{
    en_la_primera_linea();
    ASSERT_FALSE(HasFatalFailure());
    linea_tecleada(QStringLiteral("TOR"), QStringLiteral("3"));
    tecla(Qt::Key_Up); // back on the line with an article
    ASSERT_EQ(lineas()[u"ARTI_COD"].asText(), QStringLiteral("TOR"));
    struct Caso {
        Qt::Key tecla;
        Qt::KeyboardModifiers mod;
        const char* dice;
    } casos[] = {
        {Qt::Key_F8, Qt::NoModifier, "Existencias: no disponible todavía"},
        {Qt::Key_F6, Qt::ShiftModifier, "Datos adicionales artículo: no disponible todavía"},
    };
    for (const Caso& c : casos) {
        modulo.dm.barraEstado()->setMessageText(QString());
        tecla(c.tecla, c.mod);
        EXPECT_TRUE(barra().endsWith(QString::fromUtf8(c.dice))) << c.dice << " / " << barra().toStdString();
        EXPECT_TRUE(ventana) << c.dice;
        EXPECT_EQ(lineas().recordCount(), 1) << c.dice;
        EXPECT_EQ(lineas()[u"FCDE_CANT"].asAmount(), a("3")) << c.dice;
    }
    EXPECT_EQ(cuente(QStringLiteral("select count(*) from facturas_compra")), 0);
    EXPECT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join('|').toStdString();
}

// --- the header -----------------------------------------------------------------------------------

struct CasoCabecera {
    const char* nombre;
    QStringList extra;      // run on the company before the window opens
    const char* control;    // the field the clerk types in
    const char* tecleado;   // then Enter
    const char16_t* campo;  // the header field that shows the outcome
    std::optional<QString> mensaje;
    QString queda;          // the field's value afterwards; "FECHA": the invoice date
    const char* dias;       // the days counter afterwards, or null
};

// Two stored invoices with the supplier number "F-100": the older has the
// higher prefix, the newer the higher number, so only the newer is a real
// invoice to name.
const QStringList dos_facturas_con_f100 = {
    "INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_ACTIVO)"
    " VALUES (21, 'ZZ', '000001', 'N', 'N', 'N')",
    "INSERT INTO FACTURAS_COMPRA (FACO_ID, TIDO_COD, BODE_COD, TERC_NIT, PREF_PRE, FACO_NUMERO, FACO_FECHA,"
    " FACO_VENCE, FACO_NUMPROV) VALUES (5, 21, '01', '800100200', 'ZZ', '000001', CURRENT_DATE, CURRENT_DATE, 'F-100')",
    "INSERT INTO FACTURAS_COMPRA (FACO_ID, TIDO_COD, BODE_COD, TERC_NIT, PREF_PRE, FACO_NUMERO, FACO_FECHA,"
    " FACO_VENCE, FACO_NUMPROV) VALUES (9, 21, '01', '800100200', 'FL', '000004', CURRENT_DATE, CURRENT_DATE, 'F-100')",
};

QStringList con_accion(const char* accion)
{
    QStringList s = dos_facturas_con_f100;
    s << configuracion("FACTURAS", "ACCION A TOMAR SI SE REPITE EL NUMERO DE FACTURA DEL PROVEEDOR", accion);
    return s;
}

const QString repetido = QStringLiteral("La factura de compra No. FL000004 ya tiene ese número de proveedor.");

const CasoCabecera casos_cabecera[] = {
    {"numero_corto", {"UPDATE PREFIJOS SET PREF_AUTO = 'N' WHERE TIDO_COD = 21"}, "Numero", "25", u"FACO_NUMERO",
     std::nullopt, QStringLiteral("000025"), nullptr},
    {"vence_antes_de_la_fecha", {}, "Vence", "20200105", u"FACO_VENCE",
     QStringLiteral("El vencimiento debe ser igual o posterior a la fecha de la factura."), QStringLiteral("FECHA"), "0"},
    {"dias_de_vencimiento", {}, "Dias", "15", u"FACO_VENCE", std::nullopt, QStringLiteral("FECHA+15"), "15"},
    {"repetido_prohibido", con_accion("PROHIBIR"), "NumProv", "F-100", u"FACO_NUMPROV", repetido, QString(), nullptr},
    {"repetido_avisado", con_accion("AVISAR"), "NumProv", "F-100", u"FACO_NUMPROV", repetido,
     QStringLiteral("F-100"), nullptr},
    {"repetido_ignorado", con_accion("IGNORAR"), "NumProv", "F-100", u"FACO_NUMPROV", std::nullopt,
     QStringLiteral("F-100"), nullptr},
    {"numero_nuevo", con_accion("PROHIBIR"), "NumProv", "F-101", u"FACO_NUMPROV", std::nullopt,
     QStringLiteral("F-101"), nullptr},
};

class CabeceraFactura : public CasosFactura, public ::testing::WithParamInterface<CasoCabecera> {};

TEST_P(CabeceraFactura, LoTecleadoSeCorrigeOSeRechazaConSuMensaje)
{
    const CasoCabecera& c = GetParam();
    abra(c.extra);
    ASSERT_FALSE(HasFatalFailure());
    QWidget* control = ventana->findChild<QWidget*>(QString::fromLatin1(c.control));
    ASSERT_TRUE(control);
    control->setFocus(Qt::OtherFocusReason); // the clerk's click into the field
    QCoreApplication::processEvents();
    if (auto* linea = qobject_cast<QLineEdit*>(control))
        linea->selectAll();
    teclee(QString::fromLatin1(c.tecleado));
    tecla(Qt::Key_Return);

    EXPECT_EQ(modulo.textos(), c.mensaje ? QStringList{*c.mensaje} : QStringList());
    const dataset::Field& campo = cabecera()[c.campo];
    const QDate fecha = cabecera()[u"FACO_FECHA"].asDate();
    if (c.queda == QLatin1String("FECHA"))
        EXPECT_EQ(campo.asDate(), fecha);
    else if (c.queda == QLatin1String("FECHA+15"))
        EXPECT_EQ(campo.asDate(), fecha.addDays(15));
    else
        EXPECT_EQ(campo.asText(), c.queda);
    if (c.dias) {
        EXPECT_EQ(ventana->Dias->text(), QString::fromLatin1(c.dias));
    }
}

INSTANTIATE_TEST_SUITE_P(Campos, CabeceraFactura, ::testing::ValuesIn(casos_cabecera),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(CasosFactura, SinNumeroDelProveedorObligatorioLaPrimeraLineaNoEntra)
{
    abra({configuracion("FACTURAS", "NUMERO DE FACTURA DEL PROVEEDOR OBLIGATORIO", "SI")});
    ASSERT_FALSE(HasFatalFailure());
    tecla(Qt::Key_Return); // no supplier number
    teclee(QStringLiteral("20260210"));
    tecla(Qt::Key_Return);
    teclee(QStringLiteral("800100200"));
    tecla(Qt::Key_Return);
    while (!ventana->Grilla->isAncestorOf(QApplication::focusWidget()) && teclas < 40)
        tecla(Qt::Key_Return);
    EXPECT_EQ(modulo.textos(), QStringList{QStringLiteral("Debe indicar el número del documento del proveedor.")});
    EXPECT_TRUE(lineas().isEmpty());
    EXPECT_EQ(lineas().state(), dataset::State::Browse);
}

// --- lines ------------------------------------------------------------------------------------------

TEST_F(CasosFactura, UnaLineaDejadaEnCantidadCeroSeDescartaSinMensaje)
{
    en_la_primera_linea();
    ASSERT_FALSE(HasFatalFailure());
    linea_tecleada(QStringLiteral("TOR"), QStringLiteral("3"));
    teclee(QStringLiteral("CLA"));
    tecla(Qt::Key_Return);
    ASSERT_EQ(lineas()[u"ARTI_COD"].asText(), QStringLiteral("CLA"));
    tecla(Qt::Key_Up); // leaves the line without a quantity
    EXPECT_EQ(lineas().recordCount(), 1);
    EXPECT_EQ(lineas()[u"ARTI_COD"].asText(), QStringLiteral("TOR"));
    EXPECT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join('|').toStdString();
}

// An order brought in (the bringing itself is its own window's work): 20
// units of TOR pending in warehouse 01.
QStringList orden_pendiente()
{
    return {configuracion("DOCUMENTOS", "PERMITIR CANTIDADES MAYORES A LAS ORDENADAS", "NO"),
            "INSERT INTO CONSOLIDADO_FALTANTES (COFA_ID, COFA_TIPOORI, COFA_IDORI, COFA_ITEM, ARTI_COD,"
            " COFA_CODBAR, COFA_CANT, COFA_UNIDAD, COFA_PRUNIT, COFA_DTOITE, COFA_BODEGA)"
            " VALUES (5, 23, 7, 4, 'TOR', 'TOR', 20, 'UND', 90, 0, '01')"};
}

void traiga_orden(Tffactcomp& ventana)
{
    EstadoFactura& e = ventana.registros().estado;
    e.orden_traida = true;
    e.id_orden = QStringLiteral("7");
    dataset::RecordSet& f = ventana.registros().CFactura;
    if (f.state() == dataset::State::Browse)
        f.edit();
    f[u"FACO_CONSOLIDA"].setInt(5);
}

TEST_F(CasosFactura, DosCajasDeDoceContraVeintePendientesVuelvenALaUnidadDeLaOrden)
{
    en_la_primera_linea(orden_pendiente());
    ASSERT_FALSE(HasFatalFailure());
    traiga_orden(*ventana);
    teclee(QStringLiteral("TOR"));
    tecla(Qt::Key_Return);
    teclee(QStringLiteral("2"));
    tecla(Qt::Key_Return);
    ASSERT_EQ(ventana->Grilla->currentField(), QStringLiteral("FCDE_UNIDAD"));
    teclee(QStringLiteral("CAJA"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(modulo.textos(), QStringList{QStringLiteral("La cantidad facturada es mayor a la ordenada.")});
    EXPECT_EQ(lineas()[u"FCDE_UNIDAD"].asText(), QStringLiteral("UND"));
    EXPECT_EQ(lineas()[u"FCDE_CANT"].asAmount(), a("20"));
    EXPECT_EQ(lineas()[u"FCDE_FACTOR"].asAmount(), a("1"));
}

TEST_F(CasosFactura, TrasUnaRemisionNingunaLineaNuevaEntra)
{
    en_la_primera_linea();
    ASSERT_FALSE(HasFatalFailure());
    linea_tecleada(QStringLiteral("TOR"), QStringLiteral("3"));
    tecla(Qt::Key_Up);
    ventana->registros().estado.lineas_de_remision = true;
    traiga_orden(*ventana);
    const QString aviso = QStringLiteral("Los items que agregue no afectarán el inventario, debería registrar una "
                                         "nueva remisión por los items adicionales.");
    // Down past the last line, and the navigator's insert.
    tecla(Qt::Key_Down);
    ventana->Navegador->button(editors::Navigator::Insert)->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(modulo.textos(), (QStringList{aviso, aviso}));
    EXPECT_EQ(lineas().recordCount(), 1);
}

// --- the searches -----------------------------------------------------------------------------------

struct CasoBusqueda {
    const char* nombre;
    bool en_linea;        // the article column, else the supplier field
    enum { Interrogacion, Tecla, DobleClic } como; // "?" typed, F6 / F9, or a double click
    const char* buscado;  // typed in the search; empty: Esc
    const char* queda;    // TERC_NIT or FCDE_CODBAR afterwards
};

class Busquedas : public CasosFactura, public ::testing::WithParamInterface<CasoBusqueda> {};

TEST_P(Busquedas, AbrenLaBusquedaYTomanLoElegido)
{
    const CasoBusqueda& c = GetParam();
    if (c.en_linea) {
        en_la_primera_linea();
    } else {
        abra();
        ASSERT_FALSE(HasFatalFailure());
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Return);
        ASSERT_EQ(foco(), QStringLiteral("Nit"));
    }
    ASSERT_FALSE(HasFatalFailure());
    en_la_busqueda(QString::fromLatin1(c.buscado));
    if (c.como == CasoBusqueda::Interrogacion) {
        teclee(QStringLiteral("?"));
        tecla(Qt::Key_Return);
    } else if (c.como == CasoBusqueda::Tecla) {
        tecla(c.en_linea ? Qt::Key_F9 : Qt::Key_F6);
    } else if (c.en_linea) {
        QTableView* v = ventana->Grilla->view();
        const QRect celda = v->visualRect(v->model()->index(0, ventana->Grilla->columnOf(u"FCDE_CODBAR")));
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, celda.center());
    } else {
        QTest::mouseDClick(ventana->Nit, Qt::LeftButton);
    }
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    if (c.en_linea) {
        EXPECT_EQ(lineas()[u"FCDE_CODBAR"].asText(), QString::fromLatin1(c.queda));
        if (*c.queda) {
            EXPECT_EQ(lineas()[u"FCDE_DESC"].asText(), QStringLiteral("TORNILLO"));
            EXPECT_EQ(ventana->Grilla->currentField(), QStringLiteral("FCDE_CANT"));
        }
    } else {
        EXPECT_EQ(cabecera()[u"TERC_NIT"].asText(), QString::fromLatin1(c.queda));
        EXPECT_EQ(ventana->NombreProveedor->text(), *c.queda ? QStringLiteral("FERRETERIA UNO") : QString());
    }
    EXPECT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Campos, Busquedas,
    ::testing::Values(
        CasoBusqueda{"proveedor_interrogacion", false, CasoBusqueda::Interrogacion, "FERRETERIA UNO", "800100200"},
        CasoBusqueda{"proveedor_f6", false, CasoBusqueda::Tecla, "FERRETERIA UNO", "800100200"},
        CasoBusqueda{"proveedor_doble_clic", false, CasoBusqueda::DobleClic, "FERRETERIA UNO", "800100200"},
        CasoBusqueda{"proveedor_sin_elegir", false, CasoBusqueda::Interrogacion, "", ""},
        CasoBusqueda{"articulo_interrogacion", true, CasoBusqueda::Interrogacion, "TORNILLO", "TOR"},
        CasoBusqueda{"articulo_f9", true, CasoBusqueda::Tecla, "TORNILLO", "TOR"},
        CasoBusqueda{"articulo_doble_clic", true, CasoBusqueda::DobleClic, "TORNILLO", "TOR"},
        CasoBusqueda{"articulo_sin_elegir", true, CasoBusqueda::Interrogacion, "", ""}),
    [](const auto& info) { return std::string(info.param.nombre); });

// --- what an interrupted save left ---------------------------------------------------------------------

struct CasoPendiente {
    const char* nombre;
    widgets::AbortRetryAnswer respuesta;
};

class FacturaPendiente : public CasosFactura, public ::testing::WithParamInterface<CasoPendiente> {};

TEST_P(FacturaPendiente, SeEliminaOSeRecuperaYElEgresoSeVaEntero)
{
    const bool eliminar = GetParam().respuesta == widgets::AbortRetryAnswer::Abort;
    modulo.mensajes.answerAbortRetry(GetParam().respuesta);
    abra({
        "INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_ACTIVO)"
        " VALUES (62, 'EG', '000001', 'S', 'N', 'S')",
        "INSERT INTO EGRESOS (EGRE_ID, TERC_NIT, PREF_PRE, EGRE_NUMERO, EGRE_FECHA)"
        " VALUES (0, '800100200', 'EG', '000001', CURRENT_DATE)",
        "INSERT INTO EGRESOS_DETALLE (EGRE_ID, EGDE_ITEM) VALUES (0, 1)",
        "INSERT INTO EGRESOS_CONTABILIDAD (EGRE_ID, EGCO_ITEM) VALUES (0, 1)",
        "INSERT INTO FACTURAS_COMPRA (FACO_ID, TIDO_COD, BODE_COD, TERC_NIT, PREF_PRE, FACO_NUMERO, FACO_FECHA,"
        " FACO_VENCE, FACO_IMPTOS, FACO_NUMPROV) VALUES (0, 21, '01', '800100200', '0000', '000001', '2026-03-01',"
        " '2026-03-31', 'N', 'F-9')",
        "INSERT INTO FACTURAS_COMPRAS_DETALLE (FACO_ID, FCDE_ITEM, ARTI_COD, BODE_COD, FCDE_CANT, FCDE_CODBAR,"
        " FCDE_UNIDAD, FCDE_FACTOR) VALUES (0, 3, 'TOR', '01', 1, 'TOR', 'UND', 1)",
        "INSERT INTO FACTURAS_COMPRAS_DETALLE (FACO_ID, FCDE_ITEM, ARTI_COD, BODE_COD, FCDE_CANT, FCDE_CODBAR,"
        " FCDE_UNIDAD, FCDE_FACTOR) VALUES (0, 7, 'CLA', '01', 2, 'CLA', 'UND', 1)",
    });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(modulo.mensajes.shown().size(), 1);
    EXPECT_EQ(modulo.mensajes.shown()[0].text, QStringLiteral("Se encontró una factura previa que no está "
                                                              "correctamente registrada. Desea Eliminarla o "
                                                              "Recuperarla?"));
    for (const char* tabla : {"EGRESOS", "EGRESOS_DETALLE", "EGRESOS_CONTABILIDAD"})
        EXPECT_EQ(cuente(QStringLiteral("select count(*) from %1 where egre_id = 0").arg(QLatin1String(tabla))), 0)
            << tabla;
    EXPECT_EQ(cuente(QStringLiteral("select count(*) from facturas_compras_detalle where faco_id = 0")),
              eliminar ? 0 : 2);
    EXPECT_EQ(cuente(QStringLiteral("select count(*) from facturas_compra where faco_id = 0")), eliminar ? 0 : 1);
    if (eliminar) {
        EXPECT_TRUE(lineas().isEmpty());
        EXPECT_TRUE(ventana->NombreProveedor->text().isEmpty());
        return;
    }
    EXPECT_EQ(lineas().recordCount(), 2);
    EXPECT_EQ(ventana->NombreProveedor->text(), QStringLiteral("FERRETERIA UNO"));
    EXPECT_EQ(ventana->Dias->text(), QStringLiteral("30"));
    // A line typed on the recovered invoice follows the highest stored number.
    ventana->Grilla->view()->setFocus(Qt::OtherFocusReason);
    tecla(Qt::Key_End, Qt::ControlModifier);
    tecla(Qt::Key_Down);
    linea_tecleada(QStringLiteral("TOR"), QStringLiteral("5"));
    // Its line posted, the next one started after it.
    EXPECT_EQ(lineas().recordCount(), 4) << modulo.textos().join('|').toStdString();
    EXPECT_EQ(lineas().valueAt(2, lineas().fieldIndex(u"FCDE_ITEM")).toInt(), 8);
}

INSTANTIATE_TEST_SUITE_P(Respuestas, FacturaPendiente,
                         ::testing::Values(CasoPendiente{"eliminar", widgets::AbortRetryAnswer::Abort},
                                           CasoPendiente{"recuperar", widgets::AbortRetryAnswer::Retry}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// --- the grid's pop-up menu ------------------------------------------------------------------------------

TEST_F(CasosFactura, GuardarSeleccionProponeLaFacturaYAgregaLaExtensionDelTipo)
{
    en_la_primera_linea();
    ASSERT_FALSE(HasFatalFailure());
    linea_tecleada(QStringLiteral("TOR"), QStringLiteral("3"));
    linea_tecleada(QStringLiteral("CLA"), QStringLiteral("10"));
    tecla(Qt::Key_Up);
    const QString propuesto = QStringLiteral("compra") + cabecera()[u"PREF_PRE"].asText()
                              + cabecera()[u"FACO_NUMERO"].asText();
    QTemporaryDir carpeta;
    struct Caso {
        int tipo;             // position in the dialog's list
        const char* nombre;   // typed in the dialog
        const char* archivo;  // written
        const char* contiene;
    } casos[] = {
        {0, "lineas", "lineas.txt", "CLA"},
        {1, "lineas", "lineas.csv", "CLA,10,UND"},
        {1, "LINEAS.CSV", "LINEAS.CSV", "TOR,3,UND"},
        {2, "lineas", "lineas.htm", "<table"},
        {3, "lineas", "lineas.rtf", "{\\rtf1"},
    };
    for (const Caso& c : casos) {
        QStringList filtros;
        QString nombre_propuesto;
        en_la_modal([&](QWidget& modal) {
            auto* dialogo = qobject_cast<QFileDialog*>(&modal);
            if (!dialogo)
                return;
            filtros = dialogo->nameFilters();
            const QStringList elegidos = dialogo->selectedFiles();
            nombre_propuesto = elegidos.isEmpty() ? QString() : QFileInfo(elegidos.front()).fileName();
            dialogo->selectNameFilter(filtros.value(c.tipo));
            dialogo->selectFile(carpeta.filePath(QString::fromLatin1(c.nombre)));
            QMetaObject::invokeMethod(dialogo, "accept");
        });
        QMenu* menu = ventana->Grilla->createContextMenu(ventana);
        QAction* guardar = nullptr;
        for (QAction* accion : menu->actions())
            if (accion->text() == QStringLiteral("&Guardar selección"))
                guardar = accion;
        ASSERT_TRUE(guardar);
        guardar->trigger();
        delete menu;
        QCoreApplication::processEvents();

        EXPECT_EQ(nombre_propuesto, propuesto) << c.archivo;
        ASSERT_EQ(filtros.size(), 5);
        EXPECT_TRUE(filtros[0].startsWith(QStringLiteral("Text files (*.txt)")));
        EXPECT_TRUE(filtros[1].startsWith(QStringLiteral("Comma separated values (*.csv)")));
        EXPECT_TRUE(filtros[2].startsWith(QStringLiteral("HTML file (*.htm)")));
        EXPECT_TRUE(filtros[3].startsWith(QStringLiteral("Rich Text Format (*.rtf)")));
        EXPECT_TRUE(filtros[4].startsWith(QStringLiteral("Microsoft Excel Workbook")));
        QFile escrito(carpeta.filePath(QString::fromLatin1(c.archivo)));
        ASSERT_TRUE(escrito.open(QIODevice::ReadOnly)) << c.archivo;
        const QByteArray contenido = escrito.readAll();
        EXPECT_TRUE(contenido.contains(c.contiene)) << c.archivo << ": " << contenido.left(200).toStdString();
    }
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files).size(), 5) << "only the files asked for";
}

} // namespace
