// Bringing delivery notes, orders and quotations into a purchase invoice on
// a real company database: the invoice's own records and entry rules, the
// database's pending lines, questions answered through the scripted
// message service and the documents-by-supplier picker played by a step
// that builds the request as the picker does.
#include "purchasing/consolidation/TraidaDocumentos.h"

#include "app/modules/ModulosDatos.h"
#include "core/windows/AbridorVentanas.h"
#include "platform/amount/testing/PrintAmount.h"
#include "platform/dataset/Field.h"
#include "platform/db/Procedures.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/messages/ScriptedMessageService.h"
#include "purchasing/Tfdmcmp.h"
#include "purchasing/invoice/RegistrosFactura.h"
#include "purchasing/invoice/ReglasFactura.h"
#include "purchasing/invoice/testing/FacturaDePrueba.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using documento::TraidaDocumentos;

Amount a(const char* texto) { return *Amount::fromString(QString::fromLatin1(texto)); }

// The picker: the documents given are consolidated (Ok), or one is picked
// (Abort), as its keys would do.
class PickerDePrueba : public core::AbridorVentanas {
public:
    PickerDePrueba(Tfdm& dm, Tfdmcmp& dmcmp) : dm_(dm), dmcmp_(dmcmp) {}
    QWidget* abra(const QString&, const QWidget*) override { return nullptr; }
    widgets::ModalResult abra_modal(const QString&, const QWidget*) override
    {
        const int origen = dmcmp_.tipo_origen.take().value_or(0);
        const int destino = dmcmp_.tipo_destino.take().value_or(0);
        nit = dmcmp_.nit_documentos.take().value_or(QString());
        if (!elegido.isEmpty()) {
            dmcmp_.documento_elegido.put(elegido);
            return widgets::ModalResult::Abort;
        }
        if (!consolidar.empty()) {
            db::Transaction t(*dm_.compania());
            const int id = static_cast<int>(db::executeProcedure(t, QStringLiteral("CAMBIE_ID_CONS"))[0].toInt());
            int item = 0;
            for (const int documento : consolidar)
                db::execute(t, QStringLiteral("insert into consolide_faltantes (cefa_id, cefa_item, cefa_tipoori,"
                                              " cefa_idori, cefa_tipodes) values (:ID, :ITEM, :ORI, :DOC, :DES)"),
                            {{"ID", id}, {"ITEM", item++}, {"ORI", origen}, {"DOC", documento}, {"DES", destino}});
            db::executeProcedure(t, QStringLiteral("CONSOLIDE_PENDIENTES"), {db::Value(id)});
            t.commit();
            dmcmp_.consolidacion_elegida.put(id);
        }
        return widgets::ModalResult::Ok;
    }
    std::vector<int> consolidar;
    QString elegido;
    QString nit;

private:
    Tfdm& dm_;
    Tfdmcmp& dmcmp_;
};

class TraidaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        factura_prueba::conecte(m, carpeta);
        m.contexto.abridor = &picker;
        ejecute({
            "INSERT INTO BODEGA (BODE_COD, BODE_NOM, BODE_ACTIVA, BODE_LOTES) VALUES ('01', 'PRINCIPAL', 'S', 'N')",
            "INSERT INTO BODEGA (BODE_COD, BODE_NOM, BODE_ACTIVA, BODE_LOTES) VALUES ('03', 'NORTE', 'S', 'N')",
            "INSERT INTO TARIFA_IVA (TAIV_COD, TAIV_PORC) VALUES (16, 16)",
            "INSERT INTO GRUPOS_PROVEEDORES (GRPR_COD, GRPR_NOM) VALUES ('01', 'NACIONALES')",
            "INSERT INTO TERCEROS (TERC_NIT, TERC_NOM, TERC_PROV) VALUES ('800100200', 'PROVEEDOR UNO', 'S')",
            "INSERT INTO PROVEEDORES (TERC_NIT, GRPR_COD, PROV_RTFTEBASE) VALUES ('800100200', '01', 0)",
            "INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_ACTIVO)"
            " VALUES (21, 'FC', '000007', 'N', 'N', 'S')",
            "INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, TAIV_COD) VALUES ('A16', 'TORNILLO', 'UND', 16)",
            "INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, TAIV_COD) VALUES ('B16', 'TUERCA', 'UND', 16)",
            "INSERT INTO UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) VALUES ('A16', 'CAJA', 12, 12)",
        });
        configure("DOCUMENTOS", "REDONDEO AL MULTIPLO DE DIEZ EN TOTALES", "0");
        configure("FACTURAS", "NUMERO DE FACTURA DEL PROVEEDOR OBLIGATORIO", "NO");
        configure("FACTURAS", "VERIFICAR CODIGOS DE LA ORDEN", "NO");
        configure("DOCUMENTOS", "PERMITIR CAMBIAR BODEGA POR ITEM", "SI");
    }

    void ejecute(const QStringList& sentencias, const db::Bindings& valores = {})
    {
        factura_prueba::ejecute(m.dm, sentencias, valores);
    }
    void configure(const char* categoria, const char* propiedad, const char* valor)
    {
        ejecute({"UPDATE OR INSERT INTO CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)"
                 " VALUES ('COMPRAS', :CATEGORIA, :PROPIEDAD, :VALOR)"
                 " MATCHING (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)"},
                {{"VALOR", valor}, {"CATEGORIA", categoria}, {"PROPIEDAD", propiedad}});
    }
    int cuente(const QString& sql)
    {
        db::Transaction t(*m.dm.compania(), db::Transaction::Mode::ReadOnly);
        return static_cast<int>((*db::queryOne(t, sql))[0].toInt());
    }

    // A stored source document: lines of (article, quantity, unit, factor, cost, warehouse).
    struct Linea {
        const char* articulo;
        const char* cantidad;
        const char* unidad = "UND";
        const char* factor = "1";
        const char* costo = "10";
        const char* bodega = "01";
    };
    void fuente(int tipo, int id, const char* numero, std::initializer_list<Linea> lineas)
    {
        const char* prefijo = tipo == 22 ? "RM" : tipo == 23 ? "OC" : "CT";
        ejecute({"UPDATE OR INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL) VALUES (:TIPO, :PREF, '000001')"
                 " MATCHING (TIDO_COD, PREF_PRE)"},
                {{"TIPO", tipo}, {"PREF", prefijo}});
        const db::Bindings v{{"ID", id}, {"NUM", numero}, {"PREF", prefijo}};
        if (tipo == 22)
            ejecute({"INSERT INTO REMISION_PROVEEDOR (REPR_ID, TERC_NIT, PREF_PRE, BODE_COD, REPR_NUMERO, REPR_FECHA,"
                     " REPR_OBS) VALUES (:ID, '800100200', :PREF, '01', :NUM, '2026-03-01', 'NOTA ' || :NUM)"},
                    v);
        else if (tipo == 23)
            ejecute({"INSERT INTO ORDENES_COMPRA (ORDC_ID, TERC_NIT, PREF_PRE, BODE_COD, ORDC_NUMERO, ORDC_FECHA,"
                     " ORDC_VALIDEZ, ORDC_DIASPAGO, ORDC_OBS) VALUES (:ID, '800100200', :PREF, '01', :NUM, '2026-03-01',"
                     " 30, 45, 'ORDEN ' || :NUM)"},
                    v);
        else
            ejecute({"INSERT INTO COTIZACION_PROVEEDOR (COPR_ID, TERC_NIT, PREF_PRE, BODE_COD, COPR_NUMERO, COPR_FECHA)"
                     " VALUES (:ID, '800100200', :PREF, '01', :NUM, '2026-03-01')"},
                    v);
        int item = 0;
        for (const Linea& l : lineas) {
            const QString tabla = tipo == 22 ? QStringLiteral("REMISION_PROVEEDOR_DET (REPR_ID, RPVD_ITEM, ARTI_COD, BODE_COD,"
                                                              " RPVD_CANT, RPVD_UNIDAD, RPVD_FACTOR, RPVD_PRUNIT")
                                  : tipo == 23 ? QStringLiteral("ORDENES_COMPRA_DETALLE (ORDC_ID, OCDE_ITEM, ARTI_COD, BODE_COD,"
                                                                " OCDE_CANT, OCDE_UNIDAD, OCDE_FACTOR, OCDE_PRUNIT")
                                               : QStringLiteral("COTIZACIONES_PROVEEDOR_DET (COPR_ID, CPRD_ITEM, ARTI_COD,"
                                                                " BODE_COD, CPRD_CANT, CPRD_UNIDAD, CPRD_FACTOR, CPRD_PRUNIT");
            ejecute({QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(") VALUES (:ID, :ITEM, :ARTI, :BOD, :CANT, :UNI, :FAC, :COSTO)")},
                    {{"ID", id}, {"ITEM", ++item}, {"ARTI", l.articulo}, {"BOD", l.bodega}, {"CANT", a(l.cantidad)},
                     {"UNI", l.unidad}, {"FAC", a(l.factor)}, {"COSTO", a(l.costo)}});
        }
    }

    // The window's records and rules as the window opens them, with the
    // bringing wired to them.
    void abra()
    {
        m.dm.cargue_configuracion();
        r = std::make_unique<RegistrosFactura>(m.contexto);
        reglas = std::make_unique<ReglasFactura>(m.contexto, *r);
        reglas->abra();
        TraidaDocumentos::Ventana v;
        v.cabecera = &r->CFactura;
        v.lineas = &r->CDetalle;
        v.borre_lineas = [this] {
            r->CDetalle.removeAll();
            r->CDetalle.clearAggregates();
            r->estado.contador_lineas = 0;
        };
        v.ponga_dias = [this](int dias) { dias_ = dias; };
        v.ponga_orden = [this](const QString& id) { r->estado.id_orden = id; };
        v.marque_orden_traida = [this] { r->estado.orden_traida = true; };
        v.marque_lineas_de_remision = [this](bool si) { r->estado.lineas_de_remision = si; };
        v.verifica_orden = [this] { return reglas->configuracion().verifica_orden; };
        v.linea_con_lote = [this] { return r->estado.articulo_lote; };
        v.cantidades_editables = [this](bool si) { editables_ = si; };
        v.recalcule_pies = [] {};
        v.antes_de_consolidar = [] { return true; };
        v.enfoque_lineas = [] {};
        v.consolidacion_por_limpiar = &r->estado.consolidacion_por_limpiar;
        traida = std::make_unique<TraidaDocumentos>(m.contexto, v, TraidaDocumentos::Campos{});
        traida->nuevo_documento();
        cabecera()[u"TERC_NIT"].setText(QStringLiteral("800100200"));
    }
    dataset::RecordSet& cabecera() { return r->CFactura; }
    dataset::RecordSet& lineas() { return r->CDetalle; }
    // "article warehouse quantity unit cost" of each line.
    std::vector<std::string> filas()
    {
        std::vector<std::string> salida;
        dataset::RecordSet& d = lineas();
        for (d.first(); !d.eof(); d.next())
            salida.push_back((d[u"ARTI_COD"].asText() + ' ' + d[u"BODE_COD"].asText() + ' ' + d[u"FCDE_CANT"].asText() + ' ' +
                              d[u"FCDE_UNIDAD"].asText() + ' ' + d[u"FCDE_PRUNIT"].asText())
                                 .toStdString());
        return salida;
    }
    void escriba(const char16_t* campo, const char* texto, int tipo)
    {
        cabecera()[campo].setText(QString::fromLatin1(texto));
        traida->salga_del_campo(tipo);
    }

    db::testdb::ScratchFolder carpeta;
    widgets::ScriptedMessageService mensajes{widgets::ScriptedMessageService::OnUnexpected::Throw};
    ModulosDatos m{mensajes};
    PickerDePrueba picker{m.dm, m.dmcmp};
    std::unique_ptr<RegistrosFactura> r;
    std::unique_ptr<ReglasFactura> reglas;
    std::unique_ptr<TraidaDocumentos> traida;
    int dias_ = -1;
    bool editables_ = true;
};

using Filas = std::vector<std::string>;

TEST_F(TraidaTest, LaRemisionTraeSusLineasYUnaTotalmenteFacturadaLoDice)
{
    fuente(22, 1, "000001", {{"A16", "2", "CAJA", "12", "120"}, {"B16", "5"}});
    abra();
    escriba(u"FACO_REMISION", "RM000001", 22);
    EXPECT_EQ(filas(), (Filas{"A16 01 2 CAJA 120", "B16 01 5 UND 10"}));
    EXPECT_TRUE(r->estado.lineas_de_remision);
    EXPECT_EQ(cabecera()[u"FACO_OBS"].asText(), QStringLiteral("NOTA 000001"));
    EXPECT_NE(cabecera()[u"FACO_CONSOLIDA"].asInt(), 0);

    escriba(u"FACO_REMISION", "RM000001", 22); // the same text again does nothing
    EXPECT_EQ(lineas().recordCount(), 2);
    EXPECT_TRUE(mensajes.shown().isEmpty());

    // Once an invoice took everything, the note has nothing left.
    ejecute({"UPDATE REMISION_PROVEEDOR_DET SET RPVD_FACTURADO = RPVD_CANT * RPVD_FACTOR"});
    const int anterior = static_cast<int>(cabecera()[u"FACO_CONSOLIDA"].asInt());
    mensajes.answerYesNo(true); // replace the lines
    escriba(u"FACO_REMISION", "RM 000001", 22);
    EXPECT_EQ(mensajes.texts().last(), QStringLiteral("Documento totalmente facturado."));
    EXPECT_TRUE(lineas().isEmpty());
    EXPECT_FALSE(r->estado.lineas_de_remision);
    // The replaced request is gone.
    EXPECT_EQ(cuente(QStringLiteral("select count(*) from consolidado_faltantes where cofa_id = %1").arg(anterior)), 0);
    EXPECT_EQ(cuente(QStringLiteral("select count(*) from consolide_faltantes where cefa_id = %1").arg(anterior)), 0);
}

TEST_F(TraidaTest, UnaRemisionUsadaSeRechazaSiNoSePermite)
{
    fuente(22, 1, "000001", {{"B16", "5"}});
    ejecute({"INSERT INTO CONSOLIDADO_FALTANTES (COFA_ID, COFA_TIPOORI, COFA_IDORI, COFA_ITEM, ARTI_COD, COFA_OK)"
             " VALUES (99, 22, 1, 1, 'B16', 'S')"});
    for (const auto& [permite, rechazada] : {std::pair{"NO", true}, std::pair{"SI", false}}) {
        SCOPED_TRACE(permite);
        configure("DOCUMENTOS", "PERMITIR LLAMAR DOCUMENTOS PREVIAMENTE USADOS EN OTRO TIPO DE DOCUMENTO", permite);
        abra();
        const auto antes = mensajes.shown().size();
        escriba(u"FACO_REMISION", "RM000001", 22);
        EXPECT_EQ(lineas().isEmpty(), rechazada);
        EXPECT_EQ(mensajes.texts().mid(antes), rechazada ? QStringList{QStringLiteral("la remisión ya fue usada en otro documento.")}
                                                          : QStringList{});
    }
}

TEST_F(TraidaTest, LaOrdenPreguntaPorLaBodegaYTomaSusDiasYSuIdentificador)
{
    fuente(23, 7, "000007", {{"A16", "3"}, {"B16", "4", "UND", "1", "10", "03"}});
    for (const auto& [todos, esperadas] : {std::pair{true, Filas{"A16 01 3 UND 10", "B16 03 4 UND 10"}},
                                           std::pair{false, Filas{"A16 01 3 UND 10"}}}) {
        SCOPED_TRACE(todos);
        abra();
        mensajes.answerYesNo(todos);
        escriba(u"FACO_ORDEN", "OC000007", 23);
        EXPECT_EQ(filas(), esperadas);
        EXPECT_EQ(r->estado.id_orden, QStringLiteral("7"));
        EXPECT_TRUE(r->estado.orden_traida);
        EXPECT_EQ(dias_, 45);
    }
    EXPECT_EQ(mensajes.texts().last(),
              QStringLiteral("Puede traer solamente los items de la Bodega 01 o todos los items de la orden. Traer todos los items?"));
}

TEST_F(TraidaTest, ConVerificacionDeOrdenNoSeTraenLineasYUnaOrdenInexistenteLoDice)
{
    configure("FACTURAS", "VERIFICAR CODIGOS DE LA ORDEN", "SI");
    fuente(23, 7, "000007", {{"A16", "3"}});
    abra();
    escriba(u"FACO_ORDEN", "OC000007", 23);
    EXPECT_TRUE(lineas().isEmpty());
    EXPECT_EQ(r->estado.id_orden, QStringLiteral("7"));
    EXPECT_EQ(cuente(QStringLiteral("select count(*) from consolidado_faltantes where cofa_id = %1")
                         .arg(cabecera()[u"FACO_CONSOLIDA"].asInt())),
              1); // its pending lines are there for the typed articles
    escriba(u"FACO_ORDEN", "OC000099", 23);
    EXPECT_EQ(mensajes.texts().last(), QStringLiteral("Orden no encontrada."));
}

TEST_F(TraidaTest, SumandoDosOrdenesDaUnaLineaEnUnidadesBaseAlCostoPromedio)
{
    configure("DOCUMENTOS", "SUMAR CANTIDADES PENDIENTES AL CONSOLIDAR DOCUMENTOS", "SI");
    fuente(23, 1, "000001", {{"A16", "2", "CAJA", "12", "120"}});
    fuente(23, 2, "000002", {{"A16", "6", "UND", "1", "10"}});
    abra();
    picker.consolidar = {1, 2};
    traida->consolide(23);
    EXPECT_EQ(picker.nit, QStringLiteral("800100200"));
    EXPECT_EQ(filas(), Filas{"A16 01 30 UND 10"});
    EXPECT_FALSE(editables_);
    EXPECT_EQ(r->estado.id_orden, QStringLiteral("0"));
    EXPECT_FALSE(traida->manejo_permitido(23)); // a consolidation of orders stops single orders
    EXPECT_EQ(cabecera()[u"FACO_ORDEN"].asText(), QStringLiteral("OC000001,OC000002,"));
}

TEST_F(TraidaTest, TresRemisionesConsolidadasSeListanCortadasATreintaCaracteres)
{
    fuente(22, 1, "000001", {{"A16", "1"}});
    fuente(22, 2, "000002", {{"B16", "2"}});
    fuente(22, 3, "000003", {{"A16", "3", "UND", "1", "10", "03"}});
    ejecute({"UPDATE PREFIJOS SET PREF_PRE = 'REMI' WHERE TIDO_COD = 22 AND PREF_PRE = 'RM'"});
    configure("DOCUMENTOS", "SUMAR CANTIDADES PENDIENTES AL CONSOLIDAR DOCUMENTOS", "NO");
    abra();
    picker.consolidar = {3, 1, 2};
    traida->consolide(22);
    EXPECT_EQ(cabecera()[u"FACO_REMISION"].asText(), QStringLiteral("REMI000003,REMI000001,REMI0000"));
    EXPECT_EQ(filas(), (Filas{"A16 01 1 UND 10", "B16 01 2 UND 10", "A16 03 3 UND 10"}));
    EXPECT_TRUE(editables_);
    EXPECT_TRUE(r->estado.lineas_de_remision);
}

TEST_F(TraidaTest, ElegirUnDocumentoEnElPickerLoTraeComoSiSeHubieraEscrito)
{
    fuente(25, 4, "000004", {{"B16", "8"}});
    abra();
    picker.elegido = QStringLiteral("CT000004");
    traida->consolide(25);
    EXPECT_EQ(cabecera()[u"FACO_COTIZACI"].asText(), QStringLiteral("CT000004"));
    EXPECT_EQ(filas(), Filas{"B16 01 8 UND 10"});
}

TEST_F(TraidaTest, UnOkSinSolicitudNoBorraLasLineasDelDigitador)
{
    fuente(23, 1, "000001", {{"A16", "2"}});
    abra();
    lineas().append();
    lineas()[u"FCDE_CODBAR"].setText(QStringLiteral("B16"));
    lineas()[u"FCDE_CANT"].setText(QStringLiteral("1"));
    lineas().post();
    traida->consolide(23); // nothing marked in the picker
    EXPECT_EQ(filas(), Filas{"B16 01 1 UND 0"});
    EXPECT_TRUE(mensajes.shown().isEmpty());
}

} // namespace
