// The purchase invoice's entry rules on a real company database, driven as
// the window drives them: fields set, lines appended and left, questions
// answered through the scripted message service.
#include "purchasing/invoice/ReglasFactura.h"

#include "app/modules/ModulosDatos.h"
#include "masters/Tfdmter.h"
#include "platform/amount/testing/PrintAmount.h"
#include "platform/dataset/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/widgets/messages/ScriptedMessageService.h"
#include "purchasing/invoice/testing/FacturaDePrueba.h"
#include "purchasing/invoice/RegistrosFactura.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

Amount a(const char* texto) { return *Amount::fromString(QString::fromLatin1(texto)); }

class ReglasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        factura_prueba::conecte(m, carpeta);
        ejecute({
            "INSERT INTO BODEGA (BODE_COD, BODE_NOM, BODE_ACTIVA, BODE_LOTES) VALUES ('01', 'PRINCIPAL', 'S', 'N')",
            "INSERT INTO BODEGA (BODE_COD, BODE_NOM, BODE_ACTIVA, BODE_LOTES) VALUES ('02', 'LOTES', 'S', 'S')",
            "INSERT INTO TARIFA_IVA (TAIV_COD, TAIV_PORC) VALUES (16, 16)",
            "INSERT INTO GRUPOS_PROVEEDORES (GRPR_COD, GRPR_NOM) VALUES ('01', 'NACIONALES')",
            "INSERT INTO TERCEROS (TERC_NIT, TERC_NOM, TERC_PROV) VALUES ('800100200', 'PROVEEDOR UNO', 'S')",
            "INSERT INTO PROVEEDORES (TERC_NIT, GRPR_COD, PROV_RTFTEBASE) VALUES ('800100200', '01', 0)",
            "INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_ACTIVO)"
            " VALUES (21, 'FC', '000007', 'N', 'N', 'S')",
            "INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, TAIV_COD) VALUES ('A16', 'TORNILLO', 'UND', 16)",
            "INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, TAIV_COD, ARTI_EXIST)"
            " VALUES ('LOT', 'VACUNA', 'UND', 16, 'L')",
            "INSERT INTO UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) VALUES ('A16', 'CAJA', 12, 12)",
        });
        configure("DOCUMENTOS", "REDONDEO AL MULTIPLO DE DIEZ EN TOTALES", "0");
        configure("FACTURAS", "NUMERO DE FACTURA DEL PROVEEDOR OBLIGATORIO", "NO");
        configure("FACTURAS", "VERIFICAR CODIGOS DE LA ORDEN", "NO");
    }

    void ejecute(const QStringList& sentencias, const db::Bindings& valores = {})
    {
        factura_prueba::ejecute(m.dm, sentencias, valores);
    }
    int cuente(const QString& sql)
    {
        db::Transaction t(*m.dm.compania(), db::Transaction::Mode::ReadOnly);
        return static_cast<int>((*db::queryOne(t, sql))[0].toInt());
    }
    void configure(const char* categoria, const char* propiedad, const char* valor)
    {
        ejecute({"UPDATE OR INSERT INTO CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)"
                 " VALUES ('COMPRAS', :CATEGORIA, :PROPIEDAD, :VALOR)"
                 " MATCHING (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)"},
                {{"VALOR", valor}, {"CATEGORIA", categoria}, {"PROPIEDAD", propiedad}});
    }

    // The window's records and rules, opened as the window opens them.
    void abra()
    {
        m.dm.cargue_configuracion();
        r = std::make_unique<RegistrosFactura>(m.contexto);
        reglas = std::make_unique<ReglasFactura>(m.contexto, *r);
        reglas->abra();
    }
    void abra_con_proveedor()
    {
        abra();
        cabecera()[u"TERC_NIT"].setText(QStringLiteral("800100200"));
    }
    dataset::RecordSet& cabecera() { return r->CFactura; }
    dataset::RecordSet& lineas() { return r->CDetalle; }
    // A line typed in the grid: the code, then the other cells in order.
    void teclee_linea(const char* codigo, std::initializer_list<std::pair<const char16_t*, const char*>> celdas = {})
    {
        lineas().append();
        lineas()[u"FCDE_CODBAR"].setText(QString::fromLatin1(codigo));
        for (const auto& [campo, valor] : celdas)
            lineas()[campo].setText(QString::fromLatin1(valor));
    }

    db::testdb::ScratchFolder carpeta;
    widgets::ScriptedMessageService mensajes{widgets::ScriptedMessageService::OnUnexpected::Throw};
    ModulosDatos m{mensajes};
    std::unique_ptr<RegistrosFactura> r;
    std::unique_ptr<ReglasFactura> reglas;
};

// --- opening on what an interrupted save left -----------------------------------------------

struct CasoPendiente {
    const char* nombre;
    widgets::AbortRetryAnswer respuesta;
};

class FacturaPendiente : public ReglasTest, public ::testing::WithParamInterface<CasoPendiente> {
protected:
    void SetUp() override
    {
        ReglasTest::SetUp();
        ejecute({
            "INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_ACTIVO)"
            " VALUES (62, 'EG', '000001', 'S', 'N', 'S')",
            "INSERT INTO EGRESOS (EGRE_ID, TERC_NIT, PREF_PRE, EGRE_NUMERO, EGRE_FECHA)"
            " VALUES (0, '800100200', 'EG', '000001', CURRENT_DATE)",
            "INSERT INTO EGRESOS_DETALLE (EGRE_ID, EGDE_ITEM) VALUES (0, 1)",
            "INSERT INTO EGRESOS_CONTABILIDAD (EGRE_ID, EGCO_ITEM) VALUES (0, 1)",
            "INSERT INTO FACTURAS_COMPRA (FACO_ID, TIDO_COD, BODE_COD, TERC_NIT, PREF_PRE, FACO_NUMERO, FACO_FECHA,"
            " FACO_VENCE, FACO_IMPTOS) VALUES (0, 21, '01', '800100200', 'FC', '000007', '2026-03-01', '2026-03-31', 'N')",
            "INSERT INTO FACTURAS_COMPRAS_DETALLE (FACO_ID, FCDE_ITEM, ARTI_COD, BODE_COD, FCDE_CANT, FCDE_CODBAR)"
            " VALUES (0, 3, 'A16', '01', 1, 'A16')",
            "INSERT INTO FACTURAS_COMPRAS_DETALLE (FACO_ID, FCDE_ITEM, ARTI_COD, BODE_COD, FCDE_CANT, FCDE_CODBAR)"
            " VALUES (0, 5, 'A16', '01', 2, 'A16')",
        });
    }
};

TEST_P(FacturaPendiente, ElEgresoSeBorraEnteroYLaFacturaSegunLaRespuesta)
{
    const bool eliminar = GetParam().respuesta == widgets::AbortRetryAnswer::Abort;
    mensajes.answerAbortRetry(GetParam().respuesta);
    abra();

    ASSERT_EQ(mensajes.shown().size(), 1);
    EXPECT_EQ(mensajes.shown()[0].text, QStringLiteral("Se encontró una factura previa que no está correctamente "
                                                       "registrada. Desea Eliminarla o Recuperarla?"));
    EXPECT_EQ(mensajes.shown()[0].options, (QStringList{QStringLiteral("Eliminar"), QStringLiteral("Recuperar")}));
    for (const char* tabla : {"EGRESOS", "EGRESOS_DETALLE", "EGRESOS_CONTABILIDAD"})
        EXPECT_EQ(cuente(QStringLiteral("select count(*) from %1 where egre_id = 0").arg(QLatin1String(tabla))), 0)
            << tabla;
    EXPECT_EQ(cuente(QStringLiteral("select count(*) from facturas_compras_detalle where faco_id = 0")),
              eliminar ? 0 : 2);
    if (eliminar) {
        EXPECT_EQ(cabecera().state(), dataset::State::Insert);
        EXPECT_TRUE(lineas().isEmpty());
        EXPECT_EQ(reglas->dias(), 0);
        return;
    }
    EXPECT_EQ(cabecera().state(), dataset::State::Edit);
    EXPECT_EQ(lineas().recordCount(), 2);
    EXPECT_EQ(reglas->nombre_proveedor(), QStringLiteral("PROVEEDOR UNO"));
    EXPECT_EQ(reglas->dias(), 30);
    // New lines follow the highest stored line number.
    lineas().append();
    EXPECT_EQ(lineas()[u"FCDE_ITEM"].asInt(), 6);
}

INSTANTIATE_TEST_SUITE_P(Respuestas, FacturaPendiente,
                         ::testing::Values(CasoPendiente{"eliminar", widgets::AbortRetryAnswer::Abort},
                                           CasoPendiente{"recuperar", widgets::AbortRetryAnswer::Retry}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(ReglasTest, LaConfiguracionSeAplicaALosCampos)
{
    configure("DOCUMENTOS", "PERMITIR CAMBIAR BODEGA POR ITEM", "SI");
    configure("DOCUMENTOS", "MOSTRAR COLUMNA DE LOTE POR ITEM", "NO");
    configure("DOCUMENTOS", "INHABILITAR FECHA EN DOCUMENTOS", "SI");
    abra();
    EXPECT_TRUE(lineas()[u"BODE_COD"].isVisible());
    EXPECT_FALSE(lineas()[u"FCDE_LOTE"].isVisible());
    EXPECT_FALSE(lineas()[u"LOTE_VENCE"].isVisible());
    EXPECT_TRUE(cabecera()[u"FACO_FECHA"].isReadOnly());
    EXPECT_FALSE(reglas->configuracion().controles_moneda);
}

// --- header ------------------------------------------------------------------------------------

TEST_F(ReglasTest, UnNumeroCortoSeCompletaConCeros)
{
    abra();
    cabecera()[u"FACO_NUMERO"].setText(QStringLiteral("25"));
    EXPECT_EQ(cabecera()[u"FACO_NUMERO"].asText(), QStringLiteral("000025"));
}

TEST_F(ReglasTest, ElProveedorTraeSuNombreYSusDiasDePago)
{
    ejecute({"UPDATE PROVEEDORES SET PROV_DIASPAGO = 30"});
    abra();
    QSignalSpy nombres(reglas.get(), &ReglasFactura::nombreProveedorCambiado);
    cabecera()[u"FACO_FECHA"].setDate(QDate(2026, 2, 10));
    cabecera()[u"TERC_NIT"].setText(QStringLiteral("800100200"));
    EXPECT_EQ(reglas->nombre_proveedor(), QStringLiteral("PROVEEDOR UNO"));
    ASSERT_FALSE(nombres.isEmpty());
    EXPECT_EQ(nombres.last().at(0).toString(), QStringLiteral("PROVEEDOR UNO"));
    EXPECT_EQ(reglas->dias(), 30);
    EXPECT_EQ(cabecera()[u"FACO_VENCE"].asDate(), QDate(2026, 3, 12));

    cabecera()[u"TERC_NIT"].setText(QStringLiteral("999"));
    EXPECT_EQ(mensajes.texts(), QStringList{QStringLiteral("Proveedor no encontrado.")});
    EXPECT_TRUE(cabecera()[u"TERC_NIT"].asText().isEmpty());
}

TEST_F(ReglasTest, UnVencimientoAnteriorALaFechaSeRechaza)
{
    abra();
    cabecera()[u"FACO_DTOFFECHA"].setDate(QDate(2026, 2, 1));
    cabecera()[u"FACO_FECHA"].setDate(QDate(2026, 2, 10));
    reglas->cambie_dias(QStringLiteral("15"));
    EXPECT_EQ(cabecera()[u"FACO_VENCE"].asDate(), QDate(2026, 2, 25));
    cabecera()[u"FACO_VENCE"].setDate(QDate(2026, 2, 9));
    EXPECT_EQ(mensajes.texts(),
              QStringList{QStringLiteral("El vencimiento debe ser igual o posterior a la fecha de la factura.")});
    EXPECT_EQ(cabecera()[u"FACO_VENCE"].asDate(), QDate(2026, 2, 10));
    EXPECT_EQ(reglas->dias(), 0);
    // A later invoice date carries the due date with it.
    cabecera()[u"FACO_FECHA"].setDate(QDate(2026, 2, 20));
    EXPECT_EQ(cabecera()[u"FACO_VENCE"].asDate(), QDate(2026, 2, 20));
    EXPECT_EQ(cabecera()[u"FACO_DTOFFECHA"].asDate(), QDate(2026, 2, 20));
}

struct CasoDuplicado {
    const char* accion;
    bool avisa;
    bool conserva;
};

class NumeroProveedorRepetido : public ReglasTest, public ::testing::WithParamInterface<CasoDuplicado> {};

TEST_P(NumeroProveedorRepetido, SegunLaAccionConfigurada)
{
    const CasoDuplicado& c = GetParam();
    configure("FACTURAS", "ACCION A TOMAR SI SE REPITE EL NUMERO DE FACTURA DEL PROVEEDOR", c.accion);
    ejecute({"INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_ACTIVO)"
             " VALUES (21, 'ZZ', '000001', 'N', 'N', 'N')",
             // The older invoice has the higher prefix, the newer the higher number: only the
             // newer one is a real invoice to name.
             "INSERT INTO FACTURAS_COMPRA (FACO_ID, TIDO_COD, BODE_COD, TERC_NIT, PREF_PRE, FACO_NUMERO, FACO_FECHA,"
             " FACO_VENCE, FACO_NUMPROV) VALUES (5, 21, '01', '800100200', 'ZZ', '000001', CURRENT_DATE,"
             " CURRENT_DATE, 'F-100')",
             "INSERT INTO FACTURAS_COMPRA (FACO_ID, TIDO_COD, BODE_COD, TERC_NIT, PREF_PRE, FACO_NUMERO, FACO_FECHA,"
             " FACO_VENCE, FACO_NUMPROV) VALUES (9, 21, '01', '800100200', 'FC', '000004', CURRENT_DATE,"
             " CURRENT_DATE, 'F-100')"});
    abra_con_proveedor();
    cabecera()[u"FACO_NUMPROV"].setText(QStringLiteral("F-101"));
    cabecera()[u"FACO_NUMPROV"].setText(QStringLiteral("F-100"));
    const QStringList esperados{QStringLiteral("La factura de compra No. FC000004 ya tiene ese número de proveedor.")};
    EXPECT_EQ(mensajes.texts(), c.avisa ? esperados : QStringList());
    EXPECT_EQ(cabecera()[u"FACO_NUMPROV"].asText(), c.conserva ? QStringLiteral("F-100") : QString());
}

INSTANTIATE_TEST_SUITE_P(Acciones, NumeroProveedorRepetido,
                         ::testing::Values(CasoDuplicado{"PROHIBIR", true, false}, CasoDuplicado{"AVISAR", true, true},
                                           CasoDuplicado{"IGNORAR", false, true}),
                         [](const auto& info) { return std::string(info.param.accion); });

struct CasoBusqueda {
    const char* nombre;
    bool en_linea;
};

class InterrogacionAbreLaBusqueda : public ReglasTest, public ::testing::WithParamInterface<CasoBusqueda> {};

TEST_P(InterrogacionAbreLaBusqueda, EnProveedorYEnArticulo)
{
    abra_con_proveedor();
    QSignalSpy proveedor(reglas.get(), &ReglasFactura::busquedaProveedorPedida);
    QSignalSpy articulo(reglas.get(), &ReglasFactura::busquedaArticuloPedida);
    if (GetParam().en_linea)
        teclee_linea("?");
    else
        cabecera()[u"TERC_NIT"].setText(QStringLiteral("?"));
    EXPECT_EQ(proveedor.count(), GetParam().en_linea ? 0 : 1);
    EXPECT_EQ(articulo.count(), GetParam().en_linea ? 1 : 0);
    EXPECT_TRUE(mensajes.shown().isEmpty());
    EXPECT_EQ(reglas->nombre_proveedor(), QStringLiteral("PROVEEDOR UNO"));
}

INSTANTIATE_TEST_SUITE_P(Campos, InterrogacionAbreLaBusqueda,
                         ::testing::Values(CasoBusqueda{"proveedor", false}, CasoBusqueda{"articulo", true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(ReglasTest, CambiarLaBodegaDeLaCabeceraPuedeLlevarseLasLineas)
{
    abra_con_proveedor();
    teclee_linea("A16", {{u"FCDE_CANT", "1"}});
    teclee_linea("A16", {{u"FCDE_CANT", "2"}});
    lineas().post();
    mensajes.answerYesNo(true);
    cabecera()[u"BODE_COD"].setText(QStringLiteral("02"));
    EXPECT_EQ(mensajes.texts(), QStringList{QStringLiteral("Hay artículos registrados en la bodega anterior, "
                                                           "actualizar el detalle a la nueva bodega?")});
    for (int fila = 0; fila < 2; ++fila)
        EXPECT_EQ(lineas().valueAt(fila, lineas().fieldIndex(u"BODE_COD")).toText(), QStringLiteral("02"));
}

// --- lines -------------------------------------------------------------------------------------

TEST_F(ReglasTest, ElCodigoTraeElArticuloYLaLineaSinCantidadSeDescarta)
{
    abra_con_proveedor();
    teclee_linea("A16");
    EXPECT_EQ(lineas()[u"ARTI_COD"].asText(), QStringLiteral("A16"));
    EXPECT_EQ(lineas()[u"FCDE_DESC"].asText(), QStringLiteral("TORNILLO"));
    EXPECT_EQ(lineas()[u"FCDE_UNIDAD"].asText(), QStringLiteral("UND"));
    EXPECT_EQ(reglas->unidades(), (QStringList{QStringLiteral("UND"), QStringLiteral("CAJA")}));
    reglas->salga_de_lineas();
    EXPECT_TRUE(lineas().isEmpty());
    EXPECT_TRUE(mensajes.shown().isEmpty());

    // A code that names no article leaves the line without one.
    teclee_linea("NADA");
    EXPECT_EQ(mensajes.texts(), QStringList{QStringLiteral("Código no encontrado")});
    EXPECT_TRUE(lineas()[u"FCDE_CODBAR"].asText().isEmpty());
}

TEST_F(ReglasTest, LaUnidadCambiaFactorYCostoDelProveedor)
{
    ejecute({"INSERT INTO PROVEEDOR_ARTICULO (TERC_NIT, ARTI_COD, PVAR_COD, PVAR_COSTO, PVAR_FECHA)"
             " VALUES ('800100200', 'A16', 'T-9', 100, '2020-01-01')"});
    abra_con_proveedor();
    teclee_linea("A16", {{u"FCDE_UNIDAD", "CAJA"}, {u"FCDE_CANT", "2"}});
    EXPECT_EQ(lineas()[u"FCDE_CODPROV"].asText(), QStringLiteral("T-9"));
    EXPECT_EQ(lineas()[u"FCDE_FACTOR"].asAmount(), a("12"));
    EXPECT_EQ(lineas()[u"FCDE_PRUNIT"].asAmount(), a("1200"));
    EXPECT_EQ(lineas()[u"FCDE_TOTAL"].asAmount(), a("2784")); // 2,400 and its IVA
}

struct CasoLote {
    const char* nombre;
    const char* bodega;
    const char* lote_conocido; // expiry of lot "1" in LOTES, or null
    const char* lote;
    QDate vence;
};

class LoteDelArticulo : public ReglasTest, public ::testing::WithParamInterface<CasoLote> {};

TEST_P(LoteDelArticulo, SegunLaBodegaYLosLotesConocidos)
{
    const CasoLote& c = GetParam();
    if (c.lote_conocido)
        ejecute({"INSERT INTO LOTES (ARTI_COD, LOTE_NRO, LOTE_VENCE) VALUES ('LOT', '1', :VENCE)"},
                {{"VENCE", QString::fromLatin1(c.lote_conocido)}});
    abra_con_proveedor();
    cabecera()[u"BODE_COD"].setText(QString::fromLatin1(c.bodega));
    QSignalSpy habilitados(reglas.get(), &ReglasFactura::lotesHabilitados);
    teclee_linea("LOT");
    EXPECT_TRUE(reglas->lotes_habilitados());
    EXPECT_FALSE(lineas()[u"FCDE_LOTE"].isReadOnly());
    ASSERT_FALSE(habilitados.isEmpty());
    EXPECT_TRUE(habilitados.last().at(0).toBool());
    EXPECT_EQ(lineas()[u"FCDE_LOTE"].asText(), QString::fromLatin1(c.lote));
    EXPECT_EQ(lineas()[u"LOTE_VENCE"].asDate(), c.vence);
    // An article without lots closes the lot fields again.
    lineas()[u"FCDE_CODBAR"].setText(QStringLiteral("A16"));
    EXPECT_FALSE(reglas->lotes_habilitados());
    EXPECT_TRUE(lineas()[u"FCDE_LOTE"].isReadOnly());
}

INSTANTIATE_TEST_SUITE_P(
    Bodegas, LoteDelArticulo,
    ::testing::Values(CasoLote{"sin_lotes_lote_nuevo", "01", nullptr, "1", QDate(9999, 12, 31)},
                      CasoLote{"sin_lotes_lote_conocido", "01", "2027-05-01", "1", QDate(2027, 5, 1)},
                      CasoLote{"con_lotes", "02", nullptr, "", QDate()}),
    [](const auto& info) { return std::string(info.param.nombre); });

// --- lines under an order ----------------------------------------------------------------------

class LineasDeOrden : public ReglasTest {
protected:
    // An order brought in whose pending lines are 20 units of A16 in two
    // order lines' worth: line 4 of 20 units and line 8 of 5 boxes.
    void traiga_orden(const char* verificar_codigos)
    {
        configure("FACTURAS", "VERIFICAR CODIGOS DE LA ORDEN", verificar_codigos);
        configure("DOCUMENTOS", "PERMITIR CANTIDADES MAYORES A LAS ORDENADAS", "NO");
        ejecute({"INSERT INTO CONSOLIDADO_FALTANTES (COFA_ID, COFA_TIPOORI, COFA_IDORI, COFA_ITEM, ARTI_COD,"
                 " COFA_CODBAR, COFA_CANT, COFA_UNIDAD, COFA_PRUNIT, COFA_DTOITE, COFA_BODEGA)"
                 " VALUES (5, 23, 7, 4, 'A16', 'A16', 20, 'UND', 90, 10, '01')",
                 "INSERT INTO CONSOLIDADO_FALTANTES (COFA_ID, COFA_TIPOORI, COFA_IDORI, COFA_ITEM, ARTI_COD,"
                 " COFA_CODBAR, COFA_CANT, COFA_UNIDAD, COFA_PRUNIT, COFA_DTOITE, COFA_BODEGA)"
                 " VALUES (5, 23, 7, 8, 'A16', 'A16', 5, 'CAJA', 1000, 0, '01')"});
        abra_con_proveedor();
        r->estado.orden_traida = true;
        r->estado.id_orden = QStringLiteral("7");
        cabecera()[u"FACO_CONSOLIDA"].setInt(5);
    }
};

TEST_F(LineasDeOrden, MasCajasQueUnidadesPendientesVuelvenALaUnidadDeLaOrden)
{
    traiga_orden("NO");
    teclee_linea("A16", {{u"FCDE_UNIDAD", "CAJA"}, {u"FCDE_CANT", "2"}});
    EXPECT_EQ(mensajes.texts(), QStringList{QStringLiteral("La cantidad facturada es mayor a la ordenada.")});
    EXPECT_EQ(lineas()[u"FCDE_UNIDAD"].asText(), QStringLiteral("UND"));
    EXPECT_EQ(lineas()[u"FCDE_CANT"].asAmount(), a("20"));
    EXPECT_EQ(lineas()[u"FCDE_FACTOR"].asAmount(), a("1"));
    // Within what is pending nothing is said.
    lineas()[u"FCDE_CANT"].setText(QStringLiteral("19"));
    EXPECT_EQ(mensajes.texts().size(), 1);
    EXPECT_EQ(lineas()[u"FCDE_CANT"].asAmount(), a("19"));
}

TEST_F(LineasDeOrden, CadaLineaDeLaOrdenSeFacturaEnUnaSolaLinea)
{
    traiga_orden("SI");
    teclee_linea("A16");
    EXPECT_EQ(lineas()[u"FCDE_ITEM"].asInt(), 4);
    EXPECT_EQ(lineas()[u"FCDE_CANT"].asAmount(), a("20"));
    EXPECT_EQ(lineas()[u"FCDE_PRUNIT"].asAmount(), a("90"));
    EXPECT_EQ(lineas()[u"FCDE_DTOPORC"].asAmount(), a("10"));
    lineas().post();
    // The next line of the same article takes the order line still free.
    teclee_linea("A16");
    EXPECT_EQ(lineas()[u"FCDE_ITEM"].asInt(), 8);
    EXPECT_EQ(lineas()[u"FCDE_UNIDAD"].asText(), QStringLiteral("CAJA"));
    lineas().post();
    // With both on the invoice, typing the article again goes to its line.
    QSignalSpy enfoque(reglas.get(), &ReglasFactura::enfoquePedido);
    teclee_linea("A16");
    EXPECT_EQ(lineas().recordCount(), 2);
    EXPECT_EQ(lineas().state(), dataset::State::Edit);
    EXPECT_EQ(lineas()[u"FCDE_ITEM"].asInt(), 4);
    ASSERT_FALSE(enfoque.isEmpty());
    EXPECT_EQ(enfoque.last().at(0).toString(), QStringLiteral("FCDE_CANT"));
    EXPECT_TRUE(mensajes.shown().isEmpty());
    lineas().post();
    EXPECT_EQ(cuente(QStringLiteral("select count(*) from consolidado_faltantes where cofa_id = 5")), 2);

    // An article the order does not hold is refused.
    teclee_linea("LOT");
    EXPECT_EQ(mensajes.texts(), QStringList{QStringLiteral("El artículo indicado no fue ordenado.")});
    EXPECT_TRUE(lineas()[u"FCDE_CODBAR"].asText().isEmpty());
    EXPECT_TRUE(lineas()[u"ARTI_COD"].asText().isEmpty());
}

TEST_F(LineasDeOrden, TrasUnaRemisionNoSeAgreganLineas)
{
    traiga_orden("NO");
    r->estado.lineas_de_remision = true;
    EXPECT_THROW(lineas().append(), dataset::Abort);
    EXPECT_EQ(mensajes.texts(), QStringList{QStringLiteral("Los items que agregue no afectarán el inventario, "
                                                           "debería registrar una nueva remisión por los items "
                                                           "adicionales.")});
    EXPECT_TRUE(lineas().isEmpty());
}

TEST_F(LineasDeOrden, AlCerrarSeBorraLaConsolidacionNoGrabada)
{
    traiga_orden("NO");
    ejecute({"INSERT INTO CONSOLIDE_FALTANTES (CEFA_ID, CEFA_ITEM, CEFA_IDORI, CEFA_TIPOORI, CEFA_TIPODES)"
             " VALUES (5, 0, 7, 23, 21)"});
    r->estado.consolidacion_por_limpiar = 5;
    teclee_linea("A16", {{u"FCDE_CANT", "1"}});
    lineas().post();
    mensajes.answerYesNo(false);
    EXPECT_FALSE(reglas->cancele());
    EXPECT_EQ(lineas().recordCount(), 1);
    reglas->cierre();
    EXPECT_EQ(cuente(QStringLiteral("select count(*) from consolide_faltantes where cefa_id = 5")), 0);
    EXPECT_EQ(cuente(QStringLiteral("select count(*) from consolidado_faltantes where cofa_id = 5")), 0);
    EXPECT_EQ(cuente(QStringLiteral("select count(*) from facturas_compra")), 0);
}

// --- moving between lines and the suggested order ------------------------------------------------

TEST_F(ReglasTest, VolverAUnaLineaLaReeditaConSuArticulo)
{
    abra_con_proveedor();
    teclee_linea("LOT", {{u"FCDE_CANT", "1"}, {u"FCDE_LOTE", "L-1"}, {u"LOTE_VENCE", "2027/01/01"}});
    teclee_linea("A16", {{u"FCDE_CANT", "2"}});
    lineas().post();
    EXPECT_FALSE(reglas->lotes_habilitados());
    lineas().first();
    EXPECT_EQ(lineas().state(), dataset::State::Edit);
    EXPECT_TRUE(reglas->lotes_habilitados());
    EXPECT_EQ(reglas->unidades(), QStringList{QStringLiteral("UND")});
    // Its lot is checked again when it is left.
    lineas()[u"FCDE_LOTE"].clear();
    EXPECT_THROW(lineas().next(), dataset::Abort);
    EXPECT_EQ(mensajes.texts().back(), QStringLiteral("Debe indicar un número de lote para el artículo."));
}

TEST_F(ReglasTest, LaOrdenSugeridaReemplazaLasLineas)
{
    ejecute({"UPDATE ARTICULO SET ARTI_MIN = 5, ARTI_MAX = 20 WHERE ARTI_COD = 'A16'",
             "INSERT INTO PROVEEDOR_ARTICULO (TERC_NIT, ARTI_COD, PVAR_COSTO, PVAR_FECHA)"
             " VALUES ('800100200', 'A16', 1500, '2020-01-01')"});
    abra_con_proveedor();
    teclee_linea("LOT", {{u"FCDE_CANT", "1"}, {u"FCDE_LOTE", "L-1"}, {u"LOTE_VENCE", "2027/01/01"}});
    lineas().post();
    mensajes.answerYesNo(true);
    reglas->traiga_sugerido();
    EXPECT_EQ(mensajes.texts(), QStringList{QStringLiteral("Perderá los items previamente digitados, Continuar?")});
    ASSERT_EQ(lineas().recordCount(), r->COrdensug.recordCount());
    ASSERT_GT(lineas().recordCount(), 0);
    for (int fila = 0; fila < lineas().recordCount(); ++fila) {
        EXPECT_EQ(lineas().valueAt(fila, lineas().fieldIndex(u"ARTI_COD")).toText(), QStringLiteral("A16"));
        EXPECT_EQ(lineas().valueAt(fila, lineas().fieldIndex(u"FCDE_ITEM")).toInt(), fila + 1);
        EXPECT_EQ(lineas().valueAt(fila, lineas().fieldIndex(u"FCDE_PRUNIT")).toAmount(), a("1500"));
    }
}

} // namespace
