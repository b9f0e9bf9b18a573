// The cost a stored purchase invoice enters the stock and cost ledger with,
// on a real company database: invoices are stored with plain inserts in the
// order the invoice's save sends them (the header, then its lines), and the
// costs read back from the ledger.
#include "platform/amount/testing/PrintAmount.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"

#include <gtest/gtest.h>

#include <QDate>

#include <optional>

namespace {

Amount a(const char* texto) { return *Amount::fromString(QString::fromLatin1(texto)); }

const char* const maestros[] = {
    "INSERT INTO BODEGA (BODE_COD, BODE_NOM, BODE_ACTIVA, BODE_LOTES) VALUES ('01', 'PRINCIPAL', 'S', 'N')",
    "INSERT INTO TERCEROS (TERC_NIT, TERC_NOM, TERC_PROV) VALUES ('800100200', 'PROVEEDOR UNO', 'S')",
    "INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL) VALUES (21, 'FC', '000001')",
    "INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, ARTI_EXIST, TAIV_COD) VALUES ('A1', 'ARROZ', 'UND', 'B', 19)",
    "INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, ARTI_EXIST, TAIV_COD) VALUES ('A2', 'AZUCAR', 'UND', 'B', 19)",
};

const QString cabecera = QStringLiteral(
    "INSERT INTO FACTURAS_COMPRA (FACO_ID, BODE_COD, TERC_NIT, PREF_PRE, FACO_NUMERO, FACO_FECHA, FACO_VENCE,"
    " FACO_IMPTOS, FACO_DTOPORC, FACO_DTOMONTO)"
    " VALUES (:ID, '01', '800100200', 'FC', '000001', '2026-03-01', '2026-03-31', :IMPTOS, :DTOPORC, :DTOMONTO)");

const QString linea = QStringLiteral(
    "INSERT INTO FACTURAS_COMPRAS_DETALLE (FACO_ID, FCDE_ITEM, ARTI_COD, BODE_COD, FCDE_CANT, FCDE_UNIDAD,"
    " FCDE_FACTOR, FCDE_PRUNIT, FCDE_DTOPORC, FCDE_IVAPORC, FCDE_CONSUMO)"
    " VALUES (:ID, :ITEM, :ARTI, '01', :CANT, 'UND', 1, :PRUNIT, :DTOPORC, 19, :CONSUMO)");

struct Linea {
    const char* articulo;
    const char *cantidad, *costo;
    const char* descuento = "0";
    const char* consumo = "0";
};

class LibroCompras : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::testdb::prepareEmbeddedClient();
        compania.emplace(db::Database::attach(db::testdb::embeddedParams(
            db::testdb::copyOfTemplate(QStringLiteral("company"), carpeta.path(QStringLiteral("c.fdb"))))));
        db::Transaction t(*compania);
        for (const char* sql : maestros)
            db::execute(t, QString::fromUtf8(sql));
        t.commit();
    }

    void configure(const char* categoria, const char* propiedad, const char* valor)
    {
        db::Transaction t(*compania);
        db::execute(t,
                    QStringLiteral("UPDATE CONFIGURACION SET CONF_VALOR = :VALOR WHERE CONF_MODULO = 'COMPRAS'"
                                   " AND CONF_CATEGORIA = :CATEGORIA AND CONF_PROPIEDAD = :PROPIEDAD"),
                    {{"VALOR", valor}, {"CATEGORIA", categoria}, {"PROPIEDAD", propiedad}});
        t.commit();
    }

    // The invoice as the save stores it: header and lines in one
    // transaction. Under identifier 0 it is the leftover of a save.
    void guarde(const char* imptos, const char* dtoporc, const char* dtomonto, std::initializer_list<Linea> lineas,
                int id = 1)
    {
        db::Transaction t(*compania);
        db::execute(t, cabecera,
                    {{"ID", id}, {"IMPTOS", imptos}, {"DTOPORC", a(dtoporc)}, {"DTOMONTO", a(dtomonto)}});
        int item = 0;
        for (const Linea& l : lineas)
            db::execute(t, linea,
                        {{"ID", id}, {"ITEM", ++item}, {"ARTI", l.articulo}, {"CANT", a(l.cantidad)},
                         {"PRUNIT", a(l.costo)}, {"DTOPORC", a(l.descuento)}, {"CONSUMO", a(l.consumo)}});
        t.commit();
    }

    void ejecute(const char* sql)
    {
        db::Transaction t(*compania);
        db::execute(t, QString::fromUtf8(sql));
        t.commit();
    }

    // The unit costs of the invoice's entries, line by line.
    std::vector<Amount> costos()
    {
        db::Transaction t(*compania, db::Transaction::Mode::ReadOnly);
        std::vector<Amount> salida;
        for (const db::Row& fila : db::queryAll(t, QStringLiteral("SELECT MOAR_COSTO FROM MOVIMIENTO_ARTICULO"
                                                                  " WHERE TIDO_COD = 21 AND MOAR_IDDOC = 1"
                                                                  " ORDER BY MOAR_ITEM")))
            salida.push_back(fila[0].toAmount());
        return salida;
    }

    db::testdb::ScratchFolder carpeta;
    std::optional<db::Database> compania;
};

using Costos = std::vector<Amount>;

TEST_F(LibroCompras, ElDescuentoDelPieComoPorcentajeOComoMontoBajaElCosto)
{
    const std::pair<const char*, const char*> descuentos[] = {{"10", "0"}, {"0", "1000"}, {"10", "1000"}};
    for (const auto& [porcentaje, monto] : descuentos) {
        SCOPED_TRACE(std::string(porcentaje) + " % / " + monto);
        guarde("N", porcentaje, monto, {{"A1", "10", "1000"}});
        EXPECT_EQ(costos(), Costos{a("900")});
        ejecute("DELETE FROM FACTURAS_COMPRA WHERE FACO_ID = 1");
    }
}

TEST_F(LibroCompras, ElMontoDelPieSeRepartePorElCostoDeCadaLinea)
{
    // 4,000 off goods of 10,000 and 30,000 (the second after a 25 % line
    // discount): a tenth of each, however the lines arrive.
    guarde("N", "0", "4000", {{"A1", "10", "1000"}, {"A2", "10", "4000", "25"}});
    EXPECT_EQ(costos(), (Costos{a("900"), a("2700")}));
    ejecute("UPDATE FACTURAS_COMPRAS_DETALLE SET FCDE_CANT = 30 WHERE FACO_ID = 1 AND FCDE_ITEM = 1");
    EXPECT_EQ(costos(), (Costos{a("933.3333"), a("2800")})); // 4,000 off 60,000
    // The header's amount alone changed.
    ejecute("UPDATE FACTURAS_COMPRA SET FACO_DTOMONTO = 6000 WHERE FACO_ID = 1");
    EXPECT_EQ(costos(), (Costos{a("900"), a("2700")}));
    ejecute("DELETE FROM FACTURAS_COMPRAS_DETALLE WHERE FACO_ID = 1 AND FCDE_ITEM = 1");
    EXPECT_EQ(costos(), Costos{a("2400")}); // 6,000 off 30,000
}

TEST_F(LibroCompras, UnaFacturaRecuperadaTomaSuParteDelPieAlTenerIdentificador)
{
    guarde("N", "0", "4000", {{"A1", "10", "1000"}, {"A2", "10", "4000", "25"}}, 0);
    EXPECT_TRUE(costos().empty());
    ejecute("UPDATE FACTURAS_COMPRA SET FACO_ID = 1 WHERE FACO_ID = 0");
    EXPECT_EQ(costos(), (Costos{a("900"), a("2700")}));
}

TEST_F(LibroCompras, ConDescuentoPorItemElPieYaEstaEnLasLineas)
{
    configure("FACTURAS", "DESCUENTO PIE FACTURA IGUAL A SUMA DE DESCUENTOS POR ITEM", "SI");
    guarde("N", "0", "1000", {{"A1", "10", "1000", "10"}});
    EXPECT_EQ(costos(), Costos{a("900")});
}

// The running average is walked again from each posted document's date;
// a movement whose average stays is not written again, so a day of many
// purchases of one article does not rewrite the whole day at every save.
TEST_F(LibroCompras, ElPromedioSoloReescribeLasEntradasQueCambian)
{
    const auto otra = [this](int id, const char* numero, const char* fecha, const char* costo) {
        db::Transaction t(*compania);
        db::execute(t,
                    QStringLiteral("INSERT INTO FACTURAS_COMPRA (FACO_ID, BODE_COD, TERC_NIT, PREF_PRE, FACO_NUMERO,"
                                   " FACO_FECHA, FACO_VENCE, FACO_IMPTOS) VALUES (:ID, '01', '800100200', 'FC',"
                                   " :NUMERO, :FECHA, :FECHA, 'N')"),
                    {{"ID", id}, {"NUMERO", numero}, {"FECHA", QDate::fromString(QString::fromLatin1(fecha), Qt::ISODate)}});
        db::execute(t, linea,
                    {{"ID", id}, {"ITEM", 1}, {"ARTI", "A1"}, {"CANT", a("10")}, {"PRUNIT", a(costo)},
                     {"DTOPORC", a("0")}, {"CONSUMO", a("0")}});
        t.commit();
    };
    // Each invoice's entry: its average and the transaction that wrote it.
    const auto entrada = [this](int id) {
        db::Transaction t(*compania, db::Transaction::Mode::ReadOnly);
        const auto fila = db::queryOne(t,
                                       QStringLiteral("SELECT MOAR_PROMEDIO, RDB$RECORD_VERSION FROM MOVIMIENTO_ARTICULO"
                                                      " WHERE TIDO_COD = 21 AND MOAR_IDDOC = :ID"),
                                       {{"ID", id}});
        return std::make_pair((*fila)[0].toAmount(), (*fila)[1].toText());
    };
    guarde("N", "0", "0", {{"A1", "10", "1000"}});
    const auto primera = entrada(1);
    EXPECT_EQ(primera.first, a("1000"));

    otra(2, "000002", "2026-03-01", "2000");
    EXPECT_EQ(entrada(2).first, a("1500"));
    EXPECT_EQ(entrada(1), primera) << "the same day's earlier entry kept its average and was not written again";

    // An entry dated before both changes their averages: they are written.
    otra(3, "000003", "2026-02-01", "400");
    EXPECT_EQ(entrada(1).first, a("700"));
    EXPECT_NE(entrada(1).second, primera.second);
    EXPECT_EQ(entrada(2).first, a("1133.3333"));
}

struct CasoConsumo {
    const char* nombre;
    const char* fomento;
    const char* imptos;
    const char *costo, *consumo, *costo_libro;
};

class ConsumoEnElCosto : public LibroCompras, public ::testing::WithParamInterface<CasoConsumo> {};

TEST_P(ConsumoEnElCosto, NiIvaNiConsumoNiFomentoEntranAlCosto)
{
    const CasoConsumo& c = GetParam();
    configure("FACTURAS", "USAR IMPOCONSUMO COMO PORCENTAJE DE FOMENTO", c.fomento);
    guarde(c.imptos, "0", "0", {{"A1", "1", c.costo, "0", c.consumo}});
    EXPECT_EQ(costos(), Costos{a(c.costo_libro)});
}

INSTANTIATE_TEST_SUITE_P(
    Modos, ConsumoEnElCosto,
    ::testing::Values(
        // The levy (5 % of the cost) is outside the cost with taxes: its IVA of 190 is 19 % of 1,000.
        CasoConsumo{"fomento_con_impuestos", "SI", "S", "1190", "59.5", "1000"},
        // The consumption tax is inside it, beside the IVA.
        CasoConsumo{"impoconsumo_con_impuestos", "NO", "S", "1240", "50", "1000"},
        CasoConsumo{"fomento_sin_impuestos", "SI", "N", "1000", "50", "1000"},
        CasoConsumo{"impoconsumo_sin_impuestos", "NO", "N", "1000", "50", "1000"}),
    [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
