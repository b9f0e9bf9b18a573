#include "masters/Tfdmter.h"

#include "core/Tfdm.h"
#include "core/config/Conversiones.h"
#include "platform/amount/testing/PrintAmount.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/widgets/messages/ScriptedMessageService.h"

#include <gtest/gtest.h>

#include <ostream>

// Readable failures.
QT_BEGIN_NAMESPACE
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

using dataset::FieldKind;
using dataset::FieldType;

namespace {

const QString comun = QStringLiteral("900123456");
const QString simplificado = QStringLiteral("79123456");
const QString inactivo = QStringLiteral("830400500");
const QString soloTercero = QStringLiteral("52111222");  // supplier flag, no supplier row
const QString cliente = QStringLiteral("1098765432");
const QString conComilla = QStringLiteral("12'34");

const QString rtivaSimplificado = QStringLiteral("PORCENTAJE DE RETENCION DE IVA PARA REGIMEN SIMPLIFICADO");

class TfdmterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString path =
            db::testdb::copyOfTemplate(QStringLiteral("company"), folder.path(QStringLiteral("norvale.fdb")));
        dm.conecte_compania(db::testdb::embeddedParams(path));
        ejecute(R"sql(INSERT INTO GRUPOS_PROVEEDORES (GRPR_COD, GRPR_NOM) VALUES ('01', 'NACIONALES'))sql");
        tercero(comun, "DISTRIBUIDORA COMUN S.A.S.", "S", "S", "N");
        proveedor(comun, "3.5", "15", "4.14", "N", "980000");
        tercero(simplificado, "TIENDA SIMPLIFICADA", "S", "S", "N");
        proveedor(simplificado, "3.5", "7.5", "0", "S", nullptr);
        tercero(inactivo, "PROVEEDOR RETIRADO LTDA", "N", "S", "N");
        proveedor(inactivo, "3.5", "15", "0", "N", "500000");
        tercero(soloTercero, "SIN FICHA DE PROVEEDOR", "S", "S", "N");
        tercero(cliente, "CLIENTE DE MOSTRADOR", "S", "N", "S");
        tercero(conComilla, "O'BRIEN Y CIA", "S", "S", "N");
        proveedor(conComilla, "1", "0", "0", "N", "1234.5");
        configure(QStringLiteral("12.5"));
    }

    void ejecute(const QString& sql, const db::Bindings& valores = {})
    {
        db::Transaction tr(*dm.compania());
        db::execute(tr, sql, valores);
        tr.commit();
    }

    void tercero(const QString& nit, const char* nombre, const char* estado, const char* prov, const char* clie)
    {
        ejecute(QStringLiteral(R"sql(
            INSERT INTO TERCEROS (TERC_NIT, TERC_NOM, TERC_ESTADO, TERC_PROV, TERC_CLIE)
            VALUES (:NIT, :NOMBRE, :ESTADO, :PROV, :CLIE))sql"),
                {{"NIT", nit}, {"NOMBRE", nombre}, {"ESTADO", estado}, {"PROV", prov}, {"CLIE", clie}});
    }

    void proveedor(const QString& nit, const char* rtfte, const char* rtiva, const char* rtica, const char* simpl,
                   const char* base)
    {
        ejecute(QStringLiteral(R"sql(
            INSERT INTO PROVEEDORES (TERC_NIT, GRPR_COD, PROV_RETEFTE, PROV_RTEIVA, PROV_RTEICA,
                                     PROV_SIMPLIFICADO, PROV_RTFTEBASE)
            VALUES (:NIT, '01', :RTFTE, :RTIVA, :RTICA, :SIMPL, :BASE))sql"),
                {{"NIT", nit}, {"RTFTE", rtfte}, {"RTIVA", rtiva}, {"RTICA", rtica}, {"SIMPL", simpl},
                 {"BASE", base ? db::Value(base) : db::Value()}});
    }

    void configure(const QString& porcentaje)
    {
        ejecute(QStringLiteral(R"sql(
            UPDATE CONFIGURACION SET CONF_VALOR = :VALOR
             WHERE CONF_MODULO = 'COMPRAS' AND CONF_CATEGORIA = 'FACTURAS' AND CONF_PROPIEDAD = :PROPIEDAD)sql"),
                {{"VALOR", porcentaje}, {"PROPIEDAD", rtivaSimplificado}});
        dm.cargue_configuracion();
    }

    db::testdb::ScratchFolder folder;
    widgets::ScriptedMessageService mensajes{widgets::ScriptedMessageService::OnUnexpected::Record};
    Tfdm dm{mensajes};
    Tfdmter dmter{dm};
};

// A document header with the four fields the supplier fills.
struct Encabezado {
    Encabezado()
    {
        datos.defineField({QStringLiteral("RTFTEPORC"), FieldType::Amount});
        datos.defineField({QStringLiteral("RTIVAPOR"), FieldType::Amount});
        datos.defineField({QStringLiteral("RTICAPOR"), FieldType::Amount});
        datos.defineField({QStringLiteral("SIMPLIFICADO"), FieldType::FixedText, FieldKind::Data, 1});
        datos.createDataSet();
        datos.append();
    }
    // Plain texts; an empty one leaves the field empty.
    void ponga(const char* rtfte_, const char* rtiva_, const char* rtica_, const char* simpl_)
    {
        rtfte().setText(QString::fromLatin1(rtfte_));
        rtiva().setText(QString::fromLatin1(rtiva_));
        rtica().setText(QString::fromLatin1(rtica_));
        simpl().setText(QString::fromLatin1(simpl_));
    }
    dataset::Field& rtfte() { return *datos.findField(QStringLiteral("RTFTEPORC")); }
    dataset::Field& rtiva() { return *datos.findField(QStringLiteral("RTIVAPOR")); }
    dataset::Field& rtica() { return *datos.findField(QStringLiteral("RTICAPOR")); }
    dataset::Field& simpl() { return *datos.findField(QStringLiteral("SIMPLIFICADO")); }
    dataset::RecordSet datos;
};

Amount monto(const char* texto) { return *Amount::fromString(QString::fromLatin1(texto)); }

} // namespace

TEST(Dv, DigitoDeVerificacionDeLaDian)
{
    // Worked by hand: digits from the right times 3, 7, 13, 17, 19, 23, 29,
    // 37, 41, ...; r = sum mod 11; the digit is r for 0 and 1, else 11 - r.
    struct Caso { const char* nit; int dv; };
    const Caso casos[] = {
        {"123456789", 6},
        {"900123456", 8},
        {"1", 8},
        {"0", 0},
        {"111111111111111", 1},   // 529 = 48 * 11 + 1
        {"", 0},
        {"890903938", 8},         // 24+21+117+51+0+207+0+333+328 = 1081, r 3
        {"800197268", 4},         // 24+42+26+119+171+23+0+0+328 = 733, r 7
        {"860034313", 7},         // 9+7+39+68+57+0+0+222+328 = 730, r 4
        {"1098765432", 9},        // 6+21+52+85+114+161+232+333+0+43 = 1047, r 2
        {"10", 4},                // 0+7 = 7, r 7
        {"4", 1},                 // 12, r 1 stays
        {"2", 5},                 // 6, r 6
        {"890.903.938", 8},       // separators carry no weight
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nit);
        EXPECT_EQ(Tfdmter::dv(QString::fromLatin1(c.nit)), c.dv);
    }
}

TEST_F(TfdmterTest, ConsultasPorNit)
{
    struct Caso {
        QString nit;
        bool existe;
        const char* nombreProveedor;
        const char* valideProveedor;
        const char* nomTercero;
        const char* soloCliente;
        const char* base;
    };
    const Caso casos[] = {
        {comun, true, "DISTRIBUIDORA COMUN S.A.S.", "S", "DISTRIBUIDORA COMUN S.A.S.", "N", "980000"},
        {simplificado, true, "TIENDA SIMPLIFICADA", "S", "TIENDA SIMPLIFICADA", "N", "0"},  // no base: 0
        {inactivo, true, "PROVEEDOR RETIRADO LTDA", "", "", "N", "500000"},
        {soloTercero, true, "", "S", "SIN FICHA DE PROVEEDOR", "N", "0"},
        {cliente, true, "", "N", "CLIENTE DE MOSTRADOR", "S", "0"},
        {conComilla, true, "O'BRIEN Y CIA", "S", "O'BRIEN Y CIA", "N", "1234.5"},
        {QStringLiteral("12"), false, "", "", "", "", "0"},
        {QStringLiteral("x' or '1'='1"), false, "", "", "", "", "0"},
        {QString(), false, "", "", "", "", "0"},
        {QString(21, u'9'), false, "", "", "", "", "0"}, // longer than any NIT
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nit.toStdString());
        EXPECT_EQ(dmter.existe_nit(c.nit), c.existe);
        EXPECT_EQ(dmter.nombre_proveedor(c.nit), QString::fromUtf8(c.nombreProveedor));
        EXPECT_EQ(dmter.valide_proveedor(c.nit), QString::fromUtf8(c.valideProveedor));
        EXPECT_EQ(dmter.nom_tercero(c.nit), QString::fromUtf8(c.nomTercero));
        EXPECT_EQ(dmter.valide_solocliente(c.nit), QString::fromUtf8(c.soloCliente));
        EXPECT_EQ(dmter.base_rtfte(c.nit), monto(c.base));
    }
    EXPECT_TRUE(mensajes.shown().isEmpty());
}

TEST_F(TfdmterTest, ValideProveedorRetLlenaElEncabezado)
{
    struct Caso {
        const char* que;
        QString nit;
        const char* antes[4];    // retention at source, VAT, ICA, simplified flag
        const char* nombre;
        const char* despues[4];
    };
    const Caso casos[] = {
        {"a percentage in the document stays, zero or empty takes the supplier's", comun,
         {"2.5", "0", "", "S"}, "DISTRIBUIDORA COMUN S.A.S.", {"2.5", "15", "4.14", "N"}},
        {"zero takes the supplier's", comun,
         {"0", "10", "0", ""}, "DISTRIBUIDORA COMUN S.A.S.", {"3.5", "10", "4.14", "N"}},
        {"simplified regime: the configured VAT percentage over any other", simplificado,
         {"0", "10", "0", "N"}, "TIENDA SIMPLIFICADA", {"3.5", "12.5", "0", "S"}},
        {"inactive supplier: no name, nothing touched", inactivo,
         {"1", "2", "3", "S"}, "", {"1", "2", "3", "S"}},
        {"third party without supplier row", soloTercero,
         {"0", "0", "", "N"}, "", {"0", "0", "", "N"}},
        {"quote in the NIT", conComilla,
         {"0", "5", "0", "S"}, "O'BRIEN Y CIA", {"1", "5", "0", "N"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Encabezado doc;
        doc.ponga(c.antes[0], c.antes[1], c.antes[2], c.antes[3]);

        const QString nombre = dmter.valide_proveedor_ret(c.nit, doc.rtfte(), doc.simpl(), doc.rtica(), doc.rtiva());

        EXPECT_EQ(nombre, QString::fromUtf8(c.nombre));
        EXPECT_EQ(doc.rtfte().asText(), QString::fromLatin1(c.despues[0]));
        EXPECT_EQ(doc.rtiva().asText(), QString::fromLatin1(c.despues[1]));
        EXPECT_EQ(doc.rtica().asText(), QString::fromLatin1(c.despues[2]));
        EXPECT_EQ(doc.simpl().asText(), QString::fromLatin1(c.despues[3]));
    }
    EXPECT_TRUE(mensajes.shown().isEmpty());
}

TEST_F(TfdmterTest, PorcentajeSimplificadoQueNoEsNumeroNoTocaElDocumento)
{
    configure(QStringLiteral("quince"));
    Encabezado doc;
    doc.ponga("0", "10", "0", "N");

    EXPECT_THROW(dmter.valide_proveedor_ret(simplificado, doc.rtfte(), doc.simpl(), doc.rtica(), doc.rtiva()),
                 core::ErrorConversion);

    EXPECT_EQ(doc.rtfte().asText(), QStringLiteral("0"));
    EXPECT_EQ(doc.rtiva().asText(), QStringLiteral("10"));
    EXPECT_EQ(doc.simpl().asText(), QStringLiteral("N"));
}

TEST_F(TfdmterTest, CostoProveedorPorUnidadBaseALaFecha)
{
    ejecute(R"sql(INSERT INTO BODEGA (BODE_COD, BODE_NOM, BODE_ACTIVA, BODE_LOTES) VALUES ('01', 'PRINCIPAL', 'S', 'N'))sql");
    ejecute(R"sql(INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL) VALUES (21, 'FC', '000001'))sql");
    ejecute(R"sql(INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD) VALUES ('A1', 'ACEITE', 'UND'))sql");
    ejecute(R"sql(INSERT INTO PROVEEDOR_ARTICULO (TERC_NIT, ARTI_COD, PVAR_COSTO, PVAR_FECHA)
                  VALUES (:NIT, 'A1', 777.5, '2026-02-01'))sql",
            {{"NIT", simplificado}});
    struct Linea { int id; QString nit; const char* fecha; const char* imptos; const char* anulado;
                   int item; const char* prunit; const char* dto; const char* iva; const char* factor; };
    const Linea lineas[] = {
        {1, comun, "2026-03-01", "N", "N", 1, "12500", "10", "19", "12"},    // 12500 * 0.9 / 12 = 937.5
        {2, comun, "2026-04-10", "S", "N", 1, "1190", "0", "19", "1"},       // 1190 / 1.19 = 1000
        {2, comun, "2026-04-10", "S", "N", 2, "0", "0", "19", "1"},          // bonus line
        {3, comun, "2026-05-01", "N", "S", 1, "5000", "0", "19", "1"},       // annulled
        {0, comun, "2026-05-02", "N", "N", 1, "7000", "0", "19", "1"},       // no identifier yet
        {4, inactivo, "2026-04-15", "N", "N", 1, "3000", "0", "19", "1"},    // another supplier
    };
    for (const Linea& l : lineas) {
        if (l.item == 1)
            ejecute(QStringLiteral(R"sql(
                INSERT INTO FACTURAS_COMPRA (FACO_ID, BODE_COD, TERC_NIT, PREF_PRE, FACO_NUMERO, FACO_FECHA,
                                             FACO_VENCE, FACO_IMPTOS, FACO_ANULADO)
                VALUES (:ID, '01', :NIT, 'FC', :NUMERO, :FECHA, :FECHA, :IMPTOS, :ANULADO))sql"),
                    {{"ID", l.id}, {"NIT", l.nit}, {"NUMERO", QStringLiteral("%1").arg(l.id + 100, 6, 10, QChar(u'0'))},
                     {"FECHA", QDate::fromString(QString::fromLatin1(l.fecha), Qt::ISODate)},
                     {"IMPTOS", l.imptos}, {"ANULADO", l.anulado}});
        ejecute(QStringLiteral(R"sql(
            INSERT INTO FACTURAS_COMPRAS_DETALLE (FACO_ID, FCDE_ITEM, ARTI_COD, BODE_COD, FCDE_CANT, FCDE_UNIDAD,
                                                  FCDE_PRUNIT, FCDE_DTOPORC, FCDE_IVAPORC, FCDE_FACTOR, FCDE_ANULADO)
            VALUES (:ID, :ITEM, 'A1', '01', 2, 'UND', :PRUNIT, :DTO, :IVA, :FACTOR, :ANULADO))sql"),
                {{"ID", l.id}, {"ITEM", l.item}, {"PRUNIT", l.prunit}, {"DTO", l.dto}, {"IVA", l.iva},
                 {"FACTOR", l.factor}, {"ANULADO", l.anulado}});
    }

    struct Caso { QString nit; const char* articulo; const char* fecha; const char* costo; };
    const Caso casos[] = {
        {comun, "A1", "2026-03-01", "937.5"},
        {comun, "A1", "2026-04-09", "937.5"},   // a later invoice does not count yet
        {comun, "A1", "2026-04-10", "1000"},    // taxes included: without IVA
        {comun, "A1", "2026-12-31", "1000"},    // annulled, bonus and unnumbered lines do not count
        {inactivo, "A1", "2026-04-20", "3000"},
        {simplificado, "A1", "2026-03-01", "777.5"},  // no invoice: the supplier's kept cost
        {simplificado, "A1", "2026-01-15", "0"},      // kept after the date
        {conComilla, "A1", "2026-12-31", "0"},
        {comun, "A2", "2026-12-31", "0"},
        {QString(), "A1", "2026-12-31", "0"},
        {comun, "", "2026-12-31", "0"},
        {QString(21, u'9'), "A1", "2026-12-31", "0"},
        {comun, "A123456789012345", "2026-12-31", "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.nit + QLatin1Char(' ') + QLatin1String(c.articulo) + QLatin1Char(' ') + QLatin1String(c.fecha)).toStdString());
        EXPECT_EQ(dmter.precio_proveedor(c.nit, QString::fromLatin1(c.articulo),
                                         QDate::fromString(QString::fromLatin1(c.fecha), Qt::ISODate)),
                  monto(c.costo));
    }
}

TEST_F(TfdmterTest, PrecioProveedorSinNitOArticuloNoConsulta)
{
    // Any call of the procedure now fails; other procedures still depend on it.
    ejecute(QStringLiteral("ALTER PROCEDURE COSTO_PROVEEDOR (NIT VARCHAR(20), ARTICULO VARCHAR(15), FECHA DATE)"
                           " RETURNS (COSTO NUMERIC(15,4)) AS BEGIN COSTO = 1 / 0; SUSPEND; END"));
    const QDate hoy(2026, 6, 1);

    EXPECT_EQ(dmter.precio_proveedor(comun, QString(), hoy), Amount());
    EXPECT_EQ(dmter.precio_proveedor(QString(), QStringLiteral("A1"), hoy), Amount());
    EXPECT_THROW(dmter.precio_proveedor(comun, QStringLiteral("A1"), hoy), db::Error);
}
