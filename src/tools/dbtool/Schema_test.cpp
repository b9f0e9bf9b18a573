// The company and shared databases built from db/ hold every table the
// module and its neighbours read or write.
#include "platform/db/Procedures.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace db;

namespace {

const char* const companyTables[] = {
    // sign-in, configuration, access, numbering, audit
    "USUARIO", "SUCURSALES", "TASA_CAMBIO_MONEDA", "TIPOS_MONEDA", "CONFIGURACION", "ACCESO_USUARIO",
    "TIPO_DOCUMENTO", "PREFIJOS", "NOMBRES_CAMPOS", "AUDITORIA",
    // purchase documents
    "FACTURAS_COMPRA", "FACTURAS_COMPRAS_DETALLE", "DEVOLUCIONES_COMPRAS", "DEVOLUCIONES_COMPRAS_DET",
    "REMISION_PROVEEDOR", "REMISION_PROVEEDOR_DET", "ORDENES_COMPRA", "ORDENES_COMPRA_DETALLE",
    "COTIZACION_PROVEEDOR", "COTIZACIONES_PROVEEDOR_DET", "CONSOLIDE_FALTANTES", "CONSOLIDADO_FALTANTES",
    // payables and cash
    "APLICACION_PROVEDOR", "APLICACION_PROVEEDOR_DETALLE", "EGRESOS", "EGRESOS_DETALLE", "EGRESOS_CAJA",
    "EGRESOS_CONTABILIDAD", "EGRESOS_BANCO", "EGRESOS_CRUCEC", "FORMAS_PAGO", "CAJAS", "INTERFAZ_CAJA",
    // print formats
    "FORMATOS", "FORMATO_DATOS", "FORMATO_LINEAS",
    // articles and inventory masters
    "ARTICULO", "UNIDAD_ARTICULO", "BARRAS_ARTICULO", "CONTABIL_ARTICULO", "ARTICULOS_PRODUCTO",
    "LISTA_PRECIOS", "PRECIOS_ARTICULO", "TARIFA_IVA", "PROVEEDOR_ARTICULO", "ARTICULO_ALERTAS",
    "ESTADO_ARTICULO", "STANDS", "LOTES", "MOVIMIENTO_ARTICULO", "BODEGA", "GRUPO", "SUBGRUPO", "MARCAS",
    // third parties
    "TERCEROS", "PROVEEDORES", "GRUPOS_PROVEEDORES", "TIPO_ID", "CIUDADES", "PAISES", "CLIENTES",
    // replication
    "REPLICA_COMPANIA", "REPLICA_ARTICULO_ESTADO",
    // accounting
    "INTERFAZ_COMPRAS", "INTERFAZ_COMPRAS_CTAS", "INTERFAZ_INVENTARIO", "INTERFAZ_VENTAS", "INTERFAZ_CXPAGAR",
    "INTERFAZ_CARTERA", "TIPO_COMPROBANTE", "PREFIJOS_CONTA", "CONTABILIZACION", "CONTABILIZACION_DET",
    "ERRORES", "COMPROBANTE_ENCABEZADO", "COMPROBANTE_DETALLE", "CUENTAS", "PUC", "PROYECTOS", "CENTROS",
    "CONCEPTO_CONTABLE", "PLANTILLA_ENCABEZADO", "PLANTILLA_DETALLE", "ACTIVOS_FIJOS",
    // inventory documents
    "ENTRADAS", "ENTRADAS_DETALLE", "SALIDAS", "SALIDAS_DETALLE", "TRASFERENCIAS", "TRASFERENCIAS_DETALLE",
    "ENSAMBLES", "ENSAMBLES_DETALLE", "DESENSAMBLES", "DESENSAMBLES_DETALLE", "RESERVAS", "RESERVAS_DETALLE",
    "AJUSTES", "ORDENES_INVENTARIO",
    // document tables of the other areas, numbered through the same prefixes
    "FACTURAS", "REMISIONES_VENTA", "DEVOLUCIONES_VENTAS", "PEDIDOS", "COTIZACIONES", "RUTERO",
    "NOTAS_DEBITO_CLIENTES", "NOTAS_CREDITO_CLIENTES", "APLICACION_CLIENTE", "PAGOS_CLIENTES",
    "ANTICIPOS_CLIENTE", "NOTAS_DEBITO_PROVEEDOR", "NOTAS_CREDITO_PROVEEDOR", "PAGOS_PROVEEDOR",
    "ANTICIPOS_PROVEEDOR", "RECIBOS_CAJA", "CAMBIO_DOCUMENTOS", "CONSIGNA_TARJETAS", "RECIBO_PROVISIONAL",
    "TRASLADOS_CAJA", "DEVOLUCION_CHEQUES", "CARGA_REMESA", "TIQUETE_PASAJERO", "MANIFIESTO_CARGA",
    "PLANILLA_PASAJEROS",
};

QSet<QString> tablesOf(Database& database)
{
    Transaction tr(database, Transaction::Mode::ReadOnly);
    QSet<QString> names;
    for (const Row& row : queryAll(tr, QStringLiteral(
             "SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
        names.insert(row[0].toText());
    return names;
}

class EsquemaCompania : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = testdb::copyOfTemplate(QStringLiteral("company"), folder.path(QStringLiteral("norvale.fdb")));
        database.emplace(Database::attach(testdb::embeddedParams(path)));
    }
    testdb::ScratchFolder folder;
    QString path;
    std::optional<Database> database;
};

} // namespace

TEST_F(EsquemaCompania, TieneCadaTablaQueUsanElModuloYSusVecinos)
{
    const QSet<QString> present = tablesOf(*database);
    QStringList missing;
    for (const char* table : companyTables) {
        if (!present.contains(QString::fromLatin1(table)))
            missing << QString::fromLatin1(table);
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u' ').toStdString();
}

TEST_F(EsquemaCompania, SemillasDeUnaCompaniaNueva)
{
    Transaction tr(*database, Transaction::Mode::ReadOnly);
    auto count = [&](const char* sql) { return (*queryOne(tr, QString::fromUtf8(sql)))[0].toInt(); };
    EXPECT_EQ(count("SELECT COUNT(*) FROM TIPO_DOCUMENTO WHERE TIDO_COD BETWEEN 21 AND 25 AND TIDO_MODULO = 'COMPRAS'"), 5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PAISES WHERE PAIS_ID = '169'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TARIFA_IVA WHERE TAIV_PORC IN (0, 5, 19)"), 3);
    EXPECT_GE(count("SELECT COUNT(*) FROM CONFIGURACION"), 100);
    EXPECT_GT(count("SELECT COUNT(*) FROM NOMBRES_CAMPOS"), 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM TIPO_ID"), 0);
}

TEST_F(EsquemaCompania, IdentificadoresQueDaLaBaseDeDatos)
{
    Transaction tr(*database);
    execute(tr, QStringLiteral("INSERT INTO TASA_CAMBIO_MONEDA (TACA_ID, TACA_FECHA, TIMO_COD, TACA_VALOR) "
                               "VALUES (0, :F, 1, :V)"),
            {{"F", QDate(2026, 12, 24)}, {"V", Amount::fromUnits(3950)}});
    execute(tr, QStringLiteral("INSERT INTO TASA_CAMBIO_MONEDA (TACA_ID, TACA_FECHA, TIMO_COD, TACA_VALOR) "
                               "VALUES (0, :F, 1, :V)"),
            {{"F", QDate(2026, 12, 25)}, {"V", Amount::fromUnits(3960)}});
    const auto ids = queryAll(tr, QStringLiteral("SELECT TACA_ID FROM TASA_CAMBIO_MONEDA ORDER BY TACA_FECHA"));
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_GT(ids[0][0].toInt(), 0);
    EXPECT_GT(ids[1][0].toInt(), ids[0][0].toInt());
    // One rate per currency and day.
    EXPECT_THROW(execute(tr, QStringLiteral("INSERT INTO TASA_CAMBIO_MONEDA (TACA_ID, TACA_FECHA, TIMO_COD, TACA_VALOR) "
                                            "VALUES (0, :F, 1, 1)"),
                         {{"F", QDate(2026, 12, 24)}}),
                 Error);
}

TEST_F(EsquemaCompania, LineasSiguenAlEncabezadoAlCambiarSuIdentificadorYAlBorrarlo)
{
    Transaction tr(*database);
    for (const char* sql : {
             "INSERT INTO SUCURSALES (SUCU_ID, SUCU_NOMBRE) VALUES (1, 'P')",
             "INSERT INTO BODEGA (BODE_COD, BODE_NOM, SUCU_ID) VALUES ('01', 'B', 1)",
             "INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC) VALUES (21, '0000', '000001', 'S', 'N')",
             "INSERT INTO TERCEROS (TERC_NIT, TERC_NOM) VALUES ('800100200', 'PROVEEDOR')",
             "INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD) VALUES ('A1', 'ARTICULO', 'UND')",
         })
        execute(tr, QString::fromUtf8(sql));
    execute(tr, QStringLiteral(
        "INSERT INTO FACTURAS_COMPRA (FACO_ID, BODE_COD, TERC_NIT, TIDO_COD, PREF_PRE, FACO_NUMERO, FACO_FECHA, FACO_VENCE) "
        "VALUES (0, '01', '800100200', 21, '0000', '000001', CURRENT_DATE, CURRENT_DATE)"));
    execute(tr, QStringLiteral(
        "INSERT INTO FACTURAS_COMPRAS_DETALLE (FACO_ID, FCDE_ITEM, ARTI_COD, BODE_COD, FCDE_CANT) VALUES (0, 1, 'A1', '01', 2)"));
    execute(tr, QStringLiteral("UPDATE FACTURAS_COMPRA SET FACO_ID = 77 WHERE FACO_ID = 0"));
    EXPECT_EQ((*queryOne(tr, QStringLiteral("SELECT COUNT(*) FROM FACTURAS_COMPRAS_DETALLE WHERE FACO_ID = 77")))[0].toInt(), 1);
    // The same prefix and number cannot be stored twice.
    EXPECT_THROW(execute(tr, QStringLiteral(
        "INSERT INTO FACTURAS_COMPRA (FACO_ID, BODE_COD, TERC_NIT, TIDO_COD, PREF_PRE, FACO_NUMERO, FACO_FECHA, FACO_VENCE) "
        "VALUES (78, '01', '800100200', 21, '0000', '000001', CURRENT_DATE, CURRENT_DATE)")), Error);
    execute(tr, QStringLiteral("DELETE FROM FACTURAS_COMPRA WHERE FACO_ID = 77"));
    EXPECT_EQ((*queryOne(tr, QStringLiteral("SELECT COUNT(*) FROM FACTURAS_COMPRAS_DETALLE")))[0].toInt(), 0);
}

TEST(EsquemaCompartido, TieneUsuariosYCompanias)
{
    testdb::ScratchFolder folder;
    const QString path = testdb::copyOfTemplate(QStringLiteral("shared"), folder.path(QStringLiteral("general.fdb")));
    Database database = Database::attach(testdb::embeddedParams(path));
    const QSet<QString> present = tablesOf(database);
    EXPECT_TRUE(present.contains(QStringLiteral("USUARIO")));
    EXPECT_TRUE(present.contains(QStringLiteral("COMPANIA")));
}
