// What delivery notes, orders and quotations still have pending for the
// document that brings them, on a real company database: requests are made
// as the windows make them (CAMBIE_ID_CONS, the request rows, then
// CONSOLIDE_PENDIENTES), and the consuming documents are stored with plain
// inserts in the order the saves send them, header first.
#include "platform/amount/testing/PrintAmount.h"
#include "platform/db/Database.h"
#include "platform/db/Procedures.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

Amount a(const char* texto) { return *Amount::fromString(QString::fromLatin1(texto)); }

const char* const maestros[] = {
    "INSERT INTO BODEGA (BODE_COD, BODE_NOM, BODE_ACTIVA, BODE_LOTES) VALUES ('01', 'PRINCIPAL', 'S', 'N')",
    "INSERT INTO BODEGA (BODE_COD, BODE_NOM, BODE_ACTIVA, BODE_LOTES) VALUES ('02', 'NORTE', 'S', 'N')",
    "INSERT INTO TERCEROS (TERC_NIT, TERC_NOM, TERC_PROV) VALUES ('800100200', 'PROVEEDOR UNO', 'S')",
    "INSERT INTO TERCEROS (TERC_NIT, TERC_NOM, TERC_PROV) VALUES ('900300400', 'PROVEEDOR DOS', 'S')",
    "INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL) VALUES (21, 'FC', '000001')",
    "INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL) VALUES (22, 'RM', '000001')",
    "INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL) VALUES (23, 'OC', '000001')",
    "INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL) VALUES (25, 'CT', '000001')",
    "INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, ARTI_EXIST, TAIV_COD) VALUES ('A1', 'ARROZ', 'UND', 'B', 19)",
    "INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, ARTI_EXIST, TAIV_COD) VALUES ('A2', 'AZUCAR', 'UND', 'B', 19)",
};

struct Linea {
    const char* articulo;
    const char* cantidad;
    const char* unidad = "UND";
    const char* factor = "1";
    int item = 0; // 0: the line's position
    const char* bodega = "01";
};

class PendientesCompra : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::testdb::prepareEmbeddedClient();
        compania.emplace(db::Database::attach(db::testdb::embeddedParams(
            db::testdb::copyOfTemplate(QStringLiteral("company"), carpeta.path(QStringLiteral("c.fdb"))))));
        for (const char* sql : maestros)
            ejecute(sql);
    }

    void ejecute(const QString& sql, const db::Bindings& p = {})
    {
        db::Transaction t(*compania);
        db::execute(t, sql, p);
        t.commit();
    }
    void ejecute(const char* sql) { ejecute(QString::fromUtf8(sql)); }

    // An order (23), a delivery note (22) or a quotation (25), stored.
    void fuente(int tipo, int id, const char* numero, std::initializer_list<Linea> lineas,
                const char* fecha = "2026-03-01", const char* nit = "800100200")
    {
        db::Transaction t(*compania);
        const db::Bindings cab{{"ID", id}, {"NUM", numero}, {"FECHA", fecha}, {"NIT", nit}};
        QString linea;
        if (tipo == 23) {
            db::execute(t, QStringLiteral("INSERT INTO ORDENES_COMPRA (ORDC_ID, TERC_NIT, PREF_PRE, BODE_COD, ORDC_NUMERO,"
                                          " ORDC_FECHA, ORDC_VALIDEZ, ORDC_TOTAL) VALUES (:ID, :NIT, 'OC', '01', :NUM, :FECHA, 30, 0)"),
                        cab);
            linea = QStringLiteral("INSERT INTO ORDENES_COMPRA_DETALLE (ORDC_ID, OCDE_ITEM, ARTI_COD, BODE_COD, OCDE_CANT,"
                                   " OCDE_UNIDAD, OCDE_FACTOR, OCDE_PRUNIT, OCDE_TOTAL)"
                                   " VALUES (:ID, :ITEM, :ARTI, :BOD, :CANT, :UNI, :FAC, 100, 100)");
        } else if (tipo == 22) {
            db::execute(t, QStringLiteral("INSERT INTO REMISION_PROVEEDOR (REPR_ID, TERC_NIT, PREF_PRE, BODE_COD, REPR_NUMERO,"
                                          " REPR_FECHA, REPR_NUMPROV) VALUES (:ID, :NIT, 'RM', '01', :NUM, :FECHA, 'R-77')"),
                        cab);
            linea = QStringLiteral("INSERT INTO REMISION_PROVEEDOR_DET (REPR_ID, RPVD_ITEM, ARTI_COD, BODE_COD, RPVD_CANT,"
                                   " RPVD_UNIDAD, RPVD_FACTOR, RPVD_PRUNIT, RPVD_TOTAL)"
                                   " VALUES (:ID, :ITEM, :ARTI, :BOD, :CANT, :UNI, :FAC, 100, 100)");
        } else {
            db::execute(t, QStringLiteral("INSERT INTO COTIZACION_PROVEEDOR (COPR_ID, TERC_NIT, PREF_PRE, BODE_COD, COPR_NUMERO,"
                                          " COPR_FECHA, COPR_VALIDEZ) VALUES (:ID, :NIT, 'CT', '01', :NUM, :FECHA, 15)"),
                        cab);
            linea = QStringLiteral("INSERT INTO COTIZACIONES_PROVEEDOR_DET (COPR_ID, CPRD_ITEM, ARTI_COD, BODE_COD, CPRD_CANT,"
                                   " CPRD_UNIDAD, CPRD_FACTOR, CPRD_PRUNIT, CPRD_TOTAL)"
                                   " VALUES (:ID, :ITEM, :ARTI, :BOD, :CANT, :UNI, :FAC, 100, 100)");
        }
        int posicion = 0;
        for (const Linea& l : lineas) {
            ++posicion;
            db::execute(t, linea,
                        {{"ID", id}, {"ITEM", l.item ? l.item : posicion}, {"ARTI", l.articulo}, {"BOD", l.bodega},
                         {"CANT", a(l.cantidad)}, {"UNI", l.unidad}, {"FAC", a(l.factor)}});
        }
        t.commit();
    }

    // A request of the given source documents for an invoice (or another
    // destination), filled by the database.
    int pida(std::initializer_list<std::pair<int, int>> fuentes, int destino = 21)
    {
        db::Transaction t(*compania);
        const int id = static_cast<int>(db::executeProcedure(t, QStringLiteral("CAMBIE_ID_CONS"), {})[0].toInt());
        int item = 0;
        for (const auto& [tipo, origen] : fuentes)
            db::execute(t, QStringLiteral("INSERT INTO CONSOLIDE_FALTANTES (CEFA_ID, CEFA_ITEM, CEFA_TIPOORI, CEFA_IDORI,"
                                          " CEFA_TIPODES) VALUES (:ID, :ITEM, :TIPO, :ORI, :DES)"),
                        {{"ID", id}, {"ITEM", item++}, {"TIPO", tipo}, {"ORI", origen}, {"DES", destino}});
        t.commit();
        ejecute(QStringLiteral("EXECUTE PROCEDURE CONSOLIDE_PENDIENTES(:ID)"), {{"ID", id}});
        return id;
    }

    // The invoice as the save stores it: header, then lines, one transaction.
    void factura(int id, int consolida, std::initializer_list<Linea> lineas)
    {
        db::Transaction t(*compania);
        db::execute(t, QStringLiteral("INSERT INTO FACTURAS_COMPRA (FACO_ID, BODE_COD, TERC_NIT, PREF_PRE, FACO_NUMERO,"
                                      " FACO_FECHA, FACO_VENCE, FACO_CONSOLIDA)"
                                      " VALUES (:ID, '01', '800100200', 'FC', :NUM, '2026-03-02', '2026-04-01', :CONS)"),
                    {{"ID", id}, {"NUM", QStringLiteral("%1").arg(id + 100, 6, 10, QLatin1Char('0'))}, {"CONS", consolida}});
        int posicion = 0;
        for (const Linea& l : lineas) {
            ++posicion;
            db::execute(t, QStringLiteral("INSERT INTO FACTURAS_COMPRAS_DETALLE (FACO_ID, FCDE_ITEM, ARTI_COD, BODE_COD,"
                                          " FCDE_CANT, FCDE_UNIDAD, FCDE_FACTOR, FCDE_PRUNIT)"
                                          " VALUES (:ID, :ITEM, :ARTI, :BOD, :CANT, :UNI, :FAC, 100)"),
                        {{"ID", id}, {"ITEM", l.item ? l.item : posicion}, {"ARTI", l.articulo}, {"BOD", l.bodega},
                         {"CANT", a(l.cantidad)}, {"UNI", l.unidad}, {"FAC", a(l.factor)}});
        }
        t.commit();
    }

    // "article item quantity unit" of each pending row of a request.
    std::vector<std::string> pendientes(int consolida)
    {
        db::Transaction t(*compania, db::Transaction::Mode::ReadOnly);
        std::vector<std::string> salida;
        for (const db::Row& f : db::queryAll(t, QStringLiteral("SELECT ARTI_COD, COFA_ITEM, COFA_CANT, COFA_UNIDAD, COFA_OK"
                                                               " FROM CONSOLIDADO_FALTANTES WHERE COFA_ID = :ID"
                                                               " ORDER BY COFA_TIPOORI, COFA_IDORI, COFA_ITEM"),
                                             {{"ID", consolida}}))
            salida.push_back((f[0].toText() + ' ' + QString::number(f[1].toInt()) + ' ' +
                              f[2].toAmount().toString() + ' ' + f[3].toText() + ' ' + f[4].toText())
                                 .toStdString());
        return salida;
    }

    Amount contador(const char* sql, int id, int item)
    {
        db::Transaction t(*compania, db::Transaction::Mode::ReadOnly);
        return db::queryAll(t, QString::fromUtf8(sql), {{"ID", id}, {"ITEM", item}}).at(0)[0].toAmount();
    }
    Amount facturado_orden(int id, int item)
    {
        return contador("SELECT OCDE_FACTURADO FROM ORDENES_COMPRA_DETALLE WHERE ORDC_ID = :ID AND OCDE_ITEM = :ITEM", id, item);
    }

    std::vector<std::string> documentos(int tipoori, int tipodes, const char* fecha = "2026-03-31",
                                        const char* nit = "800100200")
    {
        db::Transaction t(*compania, db::Transaction::Mode::ReadOnly);
        std::vector<std::string> salida;
        for (const db::Row& f : db::queryAll(t, QStringLiteral("SELECT PREFIJO, NUMERO, ID FROM DOCCOMPRA_X_PROVEEDOR("
                                                               ":NIT, :ORI, :DES, :FECHA) ORDER BY FECDOC DESC, ID"),
                                             {{"NIT", nit}, {"ORI", tipoori}, {"DES", tipodes}, {"FECHA", fecha}}))
            salida.push_back((f[0].toText() + f[1].toText()).toStdString());
        return salida;
    }

    db::testdb::ScratchFolder carpeta;
    std::optional<db::Database> compania;
};

using Filas = std::vector<std::string>;

TEST_F(PendientesCompra, LaOrdenFacturadaEnPartesSoloTraeLoQueFaltaYLaAnulacionLoDevuelve)
{
    fuente(23, 7, "000007", {{"A1", "2", "CAJA", "12"}, {"A2", "10"}});
    const int primera = pida({{23, 7}});
    EXPECT_EQ(pendientes(primera), (Filas{"A1 1 2 CAJA N", "A2 2 10 UND N"}));
    EXPECT_EQ(documentos(23, 21), Filas{"OC000007"});

    factura(1, primera, {{"A1", "12"}, {"A2", "10"}});
    EXPECT_EQ(facturado_orden(7, 1), a("12"));
    EXPECT_EQ(facturado_orden(7, 2), a("10"));
    EXPECT_EQ(pendientes(primera), (Filas{"A1 1 2 CAJA S", "A2 2 10 UND S"})); // used by the stored invoice

    const int segunda = pida({{23, 7}});
    EXPECT_EQ(pendientes(segunda), Filas{"A1 1 1 CAJA N"});

    factura(2, segunda, {{"A1", "1", "CAJA", "12"}});
    EXPECT_EQ(facturado_orden(7, 1), a("24"));
    EXPECT_TRUE(pendientes(pida({{23, 7}})).empty());
    EXPECT_TRUE(documentos(23, 21).empty()); // nothing left to bring

    ejecute("UPDATE FACTURAS_COMPRA SET FACO_ANULADO = 'S' WHERE FACO_ID = 1");
    EXPECT_EQ(facturado_orden(7, 1), a("12"));
    EXPECT_EQ(facturado_orden(7, 2), a("0"));
    EXPECT_EQ(pendientes(primera), (Filas{"A1 1 2 CAJA N", "A2 2 10 UND N"}));
    EXPECT_EQ(pendientes(pida({{23, 7}})), (Filas{"A1 1 1 CAJA N", "A2 2 10 UND N"}));

    ejecute("DELETE FROM FACTURAS_COMPRA WHERE FACO_ID = 2");
    EXPECT_EQ(facturado_orden(7, 1), a("0"));
}

TEST_F(PendientesCompra, UnaFacturaSinGrabarOGrabadaConIdentificadorCeroNoConsume)
{
    fuente(22, 3, "000003", {{"A1", "5"}});
    const int consolida = pida({{22, 3}});
    factura(0, consolida, {{"A1", "5"}}); // the leftover of an interrupted save
    EXPECT_EQ(pendientes(consolida), Filas{"A1 1 5 UND N"});
    EXPECT_EQ(documentos(22, 21), Filas{"RM000003"});

    ejecute("UPDATE FACTURAS_COMPRA SET FACO_ID = 9 WHERE FACO_ID = 0"); // the save's renumbering
    EXPECT_EQ(pendientes(consolida), Filas{"A1 1 5 UND S"});
    EXPECT_EQ(contador("SELECT RPVD_FACTURADO FROM REMISION_PROVEEDOR_DET WHERE REPR_ID = :ID AND RPVD_ITEM = :ITEM", 3, 1),
              a("5"));
    EXPECT_TRUE(pendientes(pida({{22, 3}})).empty()); // "Documento totalmente facturado."
    EXPECT_TRUE(documentos(22, 21).empty());
}

TEST_F(PendientesCompra, LaLineaSumadaSeRepartePorLasLineasDeLasFuentesEnSuOrden)
{
    fuente(23, 1, "000001", {{"A1", "2", "CAJA", "12"}});
    fuente(23, 2, "000002", {{"A1", "6"}});
    const int consolida = pida({{23, 1}, {23, 2}});
    factura(1, consolida, {{"A1", "30"}}); // one line of 30 base units
    EXPECT_EQ(facturado_orden(1, 1), a("24"));
    EXPECT_EQ(facturado_orden(2, 1), a("6"));

    ejecute("UPDATE FACTURAS_COMPRA SET FACO_ANULADO = 'S' WHERE FACO_ID = 1");
    const int otra = pida({{23, 1}, {23, 2}});
    factura(2, otra, {{"A1", "40"}}); // more than was pending takes only what was pending
    EXPECT_EQ(facturado_orden(1, 1), a("24"));
    EXPECT_EQ(facturado_orden(2, 1), a("6"));
}

TEST_F(PendientesCompra, LaLineaConElNumeroDeLaLineaDeLaOrdenTomaDeEsaLinea)
{
    fuente(23, 4, "000004", {{"A1", "3"}, {"A1", "5", "UND", "1", 0, "02"}});
    const int consolida = pida({{23, 4}});
    factura(1, consolida, {{"A1", "5", "UND", "1", 2}}); // typed against the order's second line
    EXPECT_EQ(facturado_orden(4, 1), a("0"));
    EXPECT_EQ(facturado_orden(4, 2), a("5"));
}

TEST_F(PendientesCompra, CadaDestinoLlevaSuPropioContador)
{
    fuente(25, 5, "000005", {{"A2", "8"}});
    const int para_orden = pida({{25, 5}}, 23);
    EXPECT_EQ(pendientes(para_orden), Filas{"A2 1 8 UND N"});
    {
        db::Transaction t(*compania);
        db::execute(t, QStringLiteral("INSERT INTO ORDENES_COMPRA (ORDC_ID, TERC_NIT, PREF_PRE, BODE_COD, ORDC_NUMERO,"
                                      " ORDC_FECHA, ORDC_VALIDEZ, ORDC_CONSOLIDA) VALUES (11, '800100200', 'OC', '01',"
                                      " '000011', '2026-03-05', 30, :CONS)"),
                    {{"CONS", para_orden}});
        db::execute(t, QStringLiteral("INSERT INTO ORDENES_COMPRA_DETALLE (ORDC_ID, OCDE_ITEM, ARTI_COD, BODE_COD, OCDE_CANT,"
                                      " OCDE_UNIDAD, OCDE_FACTOR) VALUES (11, 1, 'A2', '01', 8, 'UND', 1)"));
        t.commit();
    }
    EXPECT_EQ(contador("SELECT CPRD_ORDENADO FROM COTIZACIONES_PROVEEDOR_DET WHERE COPR_ID = :ID AND CPRD_ITEM = :ITEM", 5, 1),
              a("8"));
    EXPECT_TRUE(documentos(25, 23).empty());       // fully ordered
    EXPECT_EQ(documentos(25, 21), Filas{"CT000005"}); // but not invoiced
    EXPECT_EQ(documentos(23, 21), Filas{"OC000011"}); // and the new order can be invoiced
}

TEST_F(PendientesCompra, LaListaDeDocumentosExcluyeAnuladosPosterioresYDeOtroProveedor)
{
    fuente(23, 1, "000001", {{"A1", "1"}}, "2026-03-01");
    fuente(23, 2, "000002", {{"A1", "1"}}, "2026-03-20");
    fuente(23, 3, "000003", {{"A1", "1"}}, "2026-03-02", "900300400");
    fuente(23, 4, "000004", {{"A1", "1"}}, "2026-03-03");
    ejecute("UPDATE ORDENES_COMPRA SET ORDC_ANULADO = 'S' WHERE ORDC_ID = 4");
    EXPECT_EQ(documentos(23, 21, "2026-03-10"), Filas{"OC000001"});
    EXPECT_EQ(documentos(23, 21, "2026-03-31"), (Filas{"OC000002", "OC000001"}));
}

TEST_F(PendientesCompra, UnaDevolucionVeLasFacturasConCantidadesPorDevolver)
{
    factura(1, 0, {{"A1", "4"}});
    factura(2, 0, {{"A2", "2"}});
    ejecute("UPDATE FACTURAS_COMPRAS_DETALLE SET FCDE_DEVUELTO = 2 WHERE FACO_ID = 2");
    EXPECT_EQ(documentos(21, 24), Filas{"FC000101"});
}

} // namespace
