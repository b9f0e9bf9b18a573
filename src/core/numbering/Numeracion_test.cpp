// Numbers of documents on a real company database: padding, look-ups, the
// default prefix, and the numbering of a new purchase invoice as its entry
// window runs it.
#include "core/Tfdm.h"
#include "core/modules/Tfdmcja.h"
#include "core/modules/Tfdmfact.h"
#include "core/numbering/Numeracion.h"
#include "core/numbering/NumeracionDocumento.h"

#include "platform/dataset/RecordSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/widgets/messages/ScriptedMessageService.h"

#include <gtest/gtest.h>

#include <memory>

using core::numeracion::Numeracion;
using core::numeracion::NumeracionDocumento;

namespace {

const QString facturaNueva = QStringLiteral("SELECT * FROM FACTURAS_COMPRA WHERE FACO_ID = :ID");

// The shared module and the two modules whose found-document slots these
// tests read, their slots handed to the numbering as the program hands them.
struct Modulos {
    explicit Modulos(widgets::MessageService& mensajes) : dm(mensajes)
    {
        dm.numeracion().registre_ranuras(dmfact.ranuras_documento());
        dm.numeracion().registre_ranuras(dmcja.ranuras_documento());
    }
    Tfdm dm;
    Tfdmfact dmfact;
    Tfdmcja dmcja;
};

class NumeracionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::testdb::prepareEmbeddedClient();
        ruta = db::testdb::copyOfTemplate(QStringLiteral("company"), carpeta.path(QStringLiteral("norvale.fdb")));
        m.dm.conecte_compania(db::testdb::embeddedParams(ruta));
        ejecute({
            "INSERT INTO SUCURSALES (SUCU_ID, SUCU_NOMBRE) VALUES (1, 'PRINCIPAL')",
            "INSERT INTO BODEGA (BODE_COD, BODE_NOM) VALUES ('01', 'PRINCIPAL')",
            "INSERT INTO TERCEROS (TERC_NIT, TERC_NOM) VALUES ('900', 'PROVEEDOR')",
        });
    }

    void ejecute(const QStringList& sentencias, const db::Bindings& valores = {})
    {
        db::Transaction tr(*m.dm.compania());
        for (const QString& s : sentencias)
            db::execute(tr, s, valores);
        tr.commit();
    }
    QString consulte(const QString& sql, const db::Bindings& valores = {})
    {
        db::Transaction tr(*m.dm.compania(), db::Transaction::Mode::ReadOnly);
        const auto fila = db::queryOne(tr, sql, valores);
        return fila ? (*fila)[0].toText() : QStringLiteral("<ninguna>");
    }
    void prefijo(const QString& pre, const QString& actual, const char* automatico = "S", const char* ivainc = "N",
                 int tipo = 21)
    {
        ejecute({"INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_ACTIVO) "
                 "VALUES (:TIPO, :PRE, :ACTUAL, :AUTO, :IVAINC, 'S')"},
                {{"TIPO", tipo}, {"PRE", pre}, {"ACTUAL", actual}, {"AUTO", automatico}, {"IVAINC", ivainc}});
    }
    // A stored invoice; the prefix's current number is put back afterwards,
    // whatever the database did with it when the invoice was stored.
    int factura(const QString& pre, const QString& numero)
    {
        const QString actual = consulte("SELECT PREF_ACTUAL FROM PREFIJOS WHERE TIDO_COD = 21 AND PREF_PRE = :PRE", {{"PRE", pre}});
        const int id = ++ultimoId;
        ejecute({"INSERT INTO FACTURAS_COMPRA (FACO_ID, BODE_COD, TERC_NIT, PREF_PRE, FACO_NUMERO, FACO_FECHA, FACO_VENCE) "
                 "VALUES (:ID, '01', '900', :PRE, :NUMERO, CURRENT_DATE, CURRENT_DATE)"},
                {{"ID", id}, {"PRE", pre}, {"NUMERO", numero}});
        ejecute({"UPDATE PREFIJOS SET PREF_ACTUAL = :ACTUAL WHERE TIDO_COD = 21 AND PREF_PRE = :PRE"},
                {{"ACTUAL", actual}, {"PRE", pre}});
        return id;
    }

    // A new invoice numbered as the entry window numbers it.
    void abra_factura(int sucursal = 0)
    {
        documento = std::make_unique<dataset::RecordSet>(m.dm.compania(), facturaNueva);
        documento->setParam(QStringLiteral("ID"), -1);
        documento->open();
        numeracion = std::make_unique<NumeracionDocumento>(
            m.dm.numeracion(), mensajes, [this] { return m.dm.compania(); }, sucursal, 21, *documento,
            NumeracionDocumento::Campos{QStringLiteral("PREF_PRE"), QStringLiteral("FACO_NUMERO"), QStringLiteral("FACO_IMPTOS")},
            QStringLiteral("Factura de compra"), &ventana);
        numeracion->al_consultar = [this] { consultado = m.dmfact.id_factura.peek().value_or(-1); };
        numeracion->al_enfocar_numero = [this] { ++enfocado; };
        numeracion->abra_prefijos();
        documento->append();
        documento->field(u"FACO_ID").setInt(0);
        documento->field(u"TIDO_COD").setInt(21);
        numeracion->nuevo_documento();
    }
    QString numero() const { return documento->field(u"FACO_NUMERO").asText(); }
    void escriba(const QString& numero) { documento->field(u"FACO_NUMERO").setText(numero); }

    db::testdb::ScratchFolder carpeta;
    QString ruta;
    widgets::ScriptedMessageService mensajes;
    Modulos m{mensajes};
    QObject ventana; // owns the prefix sets, as the entry window does
    int ultimoId = 100;
    std::unique_ptr<dataset::RecordSet> documento;
    std::unique_ptr<NumeracionDocumento> numeracion;
    int consultado = 0;
    int enfocado = 0;
};

} // namespace

TEST(CompleteNumero, RellenaConCerosHastaSeisOTresYNoCortaLosLargos)
{
    struct Caso { const char* entrada; const char* seis; const char* tres; };
    const Caso casos[] = {
        {"", "000000", "000"},
        {"7", "000007", "007"},
        {"123", "000123", "123"},
        {"12345", "012345", "12345"},
        {"000123", "000123", "000123"},
        {"0000123", "0000123", "0000123"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Tfdm::complete_numero(QString::fromLatin1(c.entrada)), QString::fromLatin1(c.seis)) << c.entrada;
        EXPECT_EQ(Tfdm::complete_numero3(QString::fromLatin1(c.entrada)), QString::fromLatin1(c.tres)) << c.entrada;
    }
}

TEST_F(NumeracionTest, NumeroEscritoSeRellenaYUnoRegistradoPreguntaYDejaSuIdentificador)
{
    prefijo("0000", "000050", "N");
    const int id45 = factura("0000", "000045");

    // Yes: the stored invoice is consulted, the proposal comes back.
    abra_factura();
    ASSERT_EQ(numero(), QStringLiteral("000050"));
    mensajes.answerYesNo(true);
    escriba(QStringLiteral("45"));
    ASSERT_EQ(mensajes.texts(), QStringList{"Documento 000045 previamente registrado. Consultar?"});
    EXPECT_EQ(consultado, id45) << "the invoice's identifier is in the invoicing module's slot when the consultation opens";
    EXPECT_EQ(numero(), QStringLiteral("000050"));

    // No: the number is emptied, the slot too, and the invoice cannot be saved.
    mensajes.answerYesNo(false);
    escriba(QStringLiteral("45"));
    EXPECT_EQ(numero(), QStringLiteral("000000"));
    EXPECT_FALSE(m.dmfact.id_factura.has());
    EXPECT_FALSE(numeracion->puede_grabar());
    EXPECT_EQ(mensajes.texts().last(), QStringLiteral("Debe indicar el número del documento."));
    EXPECT_EQ(enfocado, 1);
    EXPECT_EQ(mensajes.pendingAnswers(), 0);

    // A free number passes without a question and can be saved.
    escriba(QStringLiteral("46"));
    EXPECT_EQ(numero(), QStringLiteral("000046"));
    EXPECT_TRUE(numeracion->puede_grabar());
    EXPECT_EQ(mensajes.shown().size(), 3);
}

TEST_F(NumeracionTest, PropuestaUsadaEntretantoPasaAlSiguienteNumeroLibre)
{
    prefijo("0000", "000050");
    factura("0000", "000050");
    factura("0000", "000051");

    abra_factura();

    EXPECT_EQ(numero(), QStringLiteral("000052"));
    EXPECT_TRUE(mensajes.shown().isEmpty());
    EXPECT_FALSE(m.dmfact.id_factura.has()) << "the free number empties the slot";
}

TEST_F(NumeracionTest, DespuesDeGrabarSeProponeElSiguienteNumero)
{
    prefijo("0000", "000001");
    abra_factura();
    ASSERT_EQ(numero(), QStringLiteral("000001"));
    documento->field(u"FACO_ID").setInt(7);
    documento->field(u"BODE_COD").setText(QStringLiteral("01"));
    documento->field(u"TERC_NIT").setText(QStringLiteral("900"));
    documento->field(u"FACO_FECHA").setDate(QDate::currentDate());
    documento->field(u"FACO_VENCE").setDate(QDate::currentDate());
    ASSERT_TRUE(numeracion->puede_grabar());
    documento->post();
    ASSERT_EQ(documento->applyUpdates(), 0);

    // Whether or not the database moved the prefix on, the next proposal is free.
    numeracion->despues_de_grabar();
    documento->append();
    documento->field(u"FACO_ID").setInt(0);
    documento->field(u"TIDO_COD").setInt(21);
    numeracion->nuevo_documento();

    EXPECT_EQ(numero(), QStringLiteral("000002"));
    EXPECT_TRUE(mensajes.shown().isEmpty());
    // The second document checks its prefix once, as the first did.
    int revisiones = 0;
    numeracion->al_cambiar_editable = [&](bool) { ++revisiones; };
    documento->field(u"PREF_PRE").setText(QStringLiteral("0000"));
    EXPECT_EQ(revisiones, 1);
}

// Every invoice of a session starts with nuevo_documento: the checks must not
// pile up on the same fields, or each number typed is checked once per
// invoice typed before it.
TEST_F(NumeracionTest, CadaDocumentoNuevoDejaUnaSolaRevisionEnLosCampos)
{
    prefijo("0000", "000050", "N");
    abra_factura();
    const std::size_t enPrefijo = documento->field(u"PREF_PRE").onChange.size();
    const std::size_t enNumero = documento->field(u"FACO_NUMERO").onChange.size();
    for (int i = 0; i < 3; ++i) {
        documento->cancel();
        documento->append();
        documento->field(u"FACO_ID").setInt(0);
        documento->field(u"TIDO_COD").setInt(21);
        numeracion->nuevo_documento();
    }
    EXPECT_EQ(documento->field(u"PREF_PRE").onChange.size(), enPrefijo);
    EXPECT_EQ(documento->field(u"FACO_NUMERO").onChange.size(), enNumero);
    EXPECT_EQ(numero(), QStringLiteral("000050"));
}

TEST_F(NumeracionTest, CambioDePrefijoProponeSuNumeroYDiceSiSePuedeEscribir)
{
    prefijo("0000", "000010", "S", "N");
    prefijo("FL", "000100", "N", "S");
    std::vector<bool> editable;
    abra_factura();
    numeracion->al_cambiar_editable = [&](bool e) { editable.push_back(e); };

    EXPECT_TRUE(numeracion->prefijo_elegible());
    EXPECT_EQ(numero(), QStringLiteral("000010"));
    EXPECT_FALSE(numeracion->numero_editable());

    documento->field(u"PREF_PRE").setText(QStringLiteral("FL"));
    EXPECT_EQ(numero(), QStringLiteral("000100"));
    EXPECT_EQ(documento->field(u"FACO_IMPTOS").asText(), QStringLiteral("S"));
    documento->field(u"PREF_PRE").setText(QStringLiteral("0000"));
    EXPECT_EQ(documento->field(u"FACO_IMPTOS").asText(), QStringLiteral("N"));

    EXPECT_EQ(editable, (std::vector<bool>{true, false}));
}

TEST_F(NumeracionTest, NumeroDeSieteCaracteresNoSeRellenaNiSeCorta)
{
    prefijo("0000", "000050");
    factura("0000", "000123");
    dataset::RecordSet libre;
    libre.defineField(dataset::FieldDef(QStringLiteral("NUMERO"), dataset::FieldType::Text));
    libre.createDataSet();
    libre.append();
    libre.field(u"NUMERO").setText(QStringLiteral("0000123"));

    EXPECT_FALSE(m.dm.existe_numero(21, QStringLiteral("0000"), QStringLiteral("0000123")));
    EXPECT_TRUE(m.dm.valide_numero(21, QStringLiteral("0000"), QStringLiteral("000050"), libre.field(u"NUMERO")));
    EXPECT_EQ(libre.field(u"NUMERO").asText(), QStringLiteral("0000123"));
    EXPECT_TRUE(mensajes.shown().isEmpty());
}

TEST_F(NumeracionTest, UsuarioDeSucursalSinPrefijoRecibeUnPrefijoVacio)
{
    struct Caso { const char* nombre; QStringList antes; };
    const Caso casos[] = {
        {"sin prefijo predeterminado", {}},
        {"con el predeterminado inactivo",
         {"INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_ACTIVO) "
          "VALUES (21, '0000', '000777', 'S', 'S', 'N')"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ejecute({"DELETE FROM PREFIJOS"});
        if (!c.antes.isEmpty())
            ejecute(c.antes);

        abra_factura(1);

        EXPECT_EQ(documento->field(u"PREF_PRE").asText(), QString());
        EXPECT_TRUE(numeracion->prefijos().isEmpty());
        EXPECT_EQ(consulte("SELECT PREF_ACTIVO || COALESCE(SUCU_ID, -1) FROM PREFIJOS WHERE TIDO_COD = 21 AND PREF_PRE = '0000'"),
                  QStringLiteral("S-1"));
    }
    // Created as the default of every type: typed numbers from 000001, no taxes included.
    ejecute({"DELETE FROM PREFIJOS"});
    m.dm.registre_prefijo(22);
    EXPECT_EQ(consulte("SELECT PREF_AUTO || PREF_ACTUAL || PREF_IVAINC || PREF_ACTIVO FROM PREFIJOS "
                       "WHERE TIDO_COD = 22 AND PREF_PRE = '0000'"),
              QStringLiteral("N000001NS"));
}

TEST_F(NumeracionTest, NumDocumentoYExisteNumeroPorTipo)
{
    ejecute({
        "INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC) VALUES (24, '0000', '000001', 'N', 'N')",
        "INSERT INTO DEVOLUCIONES_COMPRAS (DVCO_ID, TERC_NIT, PREF_PRE, BODE_COD, DVCO_NUMERO, DVCO_FECHA) "
        "VALUES (31, '900', '0000', '01', '000012', CURRENT_DATE)",
        "INSERT INTO CARGA_REMESA (CGRM_ID, TIDO_COD, CGRM_PREF, CGRM_NUMERO) VALUES (41, 85, 'RM', '000003')",
        "INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC) VALUES (62, '0000', '000001', 'N', 'N')",
        "INSERT INTO EGRESOS (EGRE_ID, PREF_PRE, EGRE_NUMERO, EGRE_FECHA) VALUES (51, '0000', '000004', CURRENT_DATE)",
    });

    EXPECT_EQ(m.dm.num_documento(24, 31), QStringLiteral("0000000012"));
    EXPECT_EQ(m.dm.num_documento(24, 32), QString());
    EXPECT_EQ(m.dm.num_documento(85, 41), QStringLiteral("RM000003"));
    EXPECT_EQ(m.dm.num_documento(87, 41), QString()) << "the same table, the other type";
    EXPECT_EQ(m.dm.num_documento(62, 51), QString()) << "disbursements are not looked up by identifier";
    EXPECT_EQ(m.dm.num_documento(99, 31), QString());

    // Transport types bind their text columns like every other type.
    EXPECT_TRUE(m.dm.existe_numero(85, QStringLiteral("RM"), QStringLiteral("3")));
    EXPECT_EQ(m.dm.id_remesa.peek().value_or(0), 41);
    EXPECT_FALSE(m.dm.existe_numero(87, QStringLiteral("RM"), QStringLiteral("3")));
    EXPECT_FALSE(m.dm.id_remesa.has());
    EXPECT_TRUE(m.dm.existe_numero(24, QStringLiteral("0000"), QStringLiteral("12")));
    EXPECT_EQ(m.dmfact.id_devolucion.peek().value_or(0), 31);
    EXPECT_TRUE(m.dm.existe_numero(62, QStringLiteral("0000"), QStringLiteral("000004")));
    EXPECT_EQ(m.dmcja.id_egreso.peek().value_or(0), 51) << "disbursements and supplier payments share the slot";

    EXPECT_EQ(m.dm.nombre_tipo(24), QStringLiteral("DEVOLPRV"));
    EXPECT_EQ(m.dm.nombre_tipo(99), QString());
}

TEST_F(NumeracionTest, EntradaMalaSeRechazaSinArmarSql)
{
    prefijo("0000", "000050");
    factura("0000", "000045");
    abra_factura();

    // Letters or spaces in the number: refused, the number is emptied.
    for (const char* malo : {"4a", "12 456", "0' OR '1'='1"}) {
        SCOPED_TRACE(malo);
        mensajes = widgets::ScriptedMessageService();
        documento->field(u"FACO_NUMERO").setSize(0);
        escriba(QString::fromLatin1(malo));
        EXPECT_EQ(mensajes.texts(), QStringList{Numeracion::numero_no_valido()});
        EXPECT_EQ(numero(), QStringLiteral("000000"));
    }

    // Prefixes that cannot be stored, or that try to change the statement, find nothing.
    EXPECT_FALSE(m.dm.existe_numero(21, QStringLiteral("00000"), QStringLiteral("45")));
    EXPECT_FALSE(m.dm.existe_numero(21, QStringLiteral("0000' OR 1=1 --"), QStringLiteral("45")));
    EXPECT_FALSE(m.dm.existe_numero(86, QStringLiteral("X' OR ''='"), QStringLiteral("45")));
    EXPECT_TRUE(m.dm.existe_numero(21, QStringLiteral("0000"), QStringLiteral("45")));

    // A type without documents is refused, not looked up.
    for (int tipo : {99, 1, 36}) {
        try {
            m.dm.existe_numero(tipo, QStringLiteral("0000"), QStringLiteral("1"));
            ADD_FAILURE() << tipo;
        } catch (const core::numeracion::TipoDesconocido& e) {
            EXPECT_EQ(QString::fromStdString(e.what()), QStringLiteral("El tipo de documento %1 no tiene numeración.").arg(tipo));
        }
    }
}
