// The same calculation driving the other purchase documents through their
// own field names, configuration keys and rules: a line typed and posted on
// each, over record sets made of the fields the rules name.
#include "purchasing/calculation/CalculoDocumento.h"

#include "app/modules/ModulosDatos.h"
#include "platform/amount/testing/PrintAmount.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/widgets/messages/ScriptedMessageService.h"

#include <gtest/gtest.h>

using namespace calculo;

namespace {

Amount a(const char* texto) { return *Amount::fromString(QString::fromLatin1(texto)); }

struct Caso {
    const char* nombre;
    ReglasDocumento (*reglas)();
    const char* imptos;
    const char *costo, *cantidad, *descuento, *iva, *consumo;
    const char *iva_linea, *total_linea, *total;
    // The withholdings on 2.5 %, 15 % and 6.9 per thousand, where the document has them.
    const char *fuente, *reteiva, *ica;
};

class OtrosDocumentos : public ::testing::TestWithParam<Caso> {
protected:
    void SetUp() override
    {
        db::testdb::prepareEmbeddedClient();
        const QString ruta = db::testdb::copyOfTemplate(QStringLiteral("company"), carpeta.path(QStringLiteral("c.fdb")));
        m.dm.conecte_compania(db::testdb::embeddedParams(ruta));
        db::Transaction t(*m.dm.compania());
        db::execute(t, QStringLiteral("UPDATE CONFIGURACION SET CONF_VALOR = '0' WHERE CONF_MODULO = 'COMPRAS'"
                                      " AND CONF_PROPIEDAD = 'REDONDEO AL MULTIPLO DE DIEZ EN TOTALES'"));
        t.commit();
        m.dm.cargue_configuracion();
    }

    // Header and lines holding just the fields the rules name.
    void cree_registros(const ReglasDocumento& reglas)
    {
        const CamposCabecera& c = reglas.cabecera;
        for (const QString& nombre : {c.nit, c.imptos, c.simplificado})
            if (!nombre.isEmpty())
                cabecera.defineField({nombre, dataset::FieldType::Text, dataset::FieldKind::Data, 20});
        for (const QString& nombre : {c.dtoporc, c.dtomonto, c.adicional, c.ivamonto, c.extra, c.total, c.rtfteporc,
                                      c.rtftemonto, c.rtivapor, c.rtivamonto, c.rticapor, c.rticamonto, c.dtofpor,
                                      c.dtofmonto})
            if (!nombre.isEmpty())
                cabecera.defineField({nombre, dataset::FieldType::Amount});
        const CamposLinea& l = reglas.linea;
        lineas.defineField({l.articulo, dataset::FieldType::Text, dataset::FieldKind::Data, 15});
        for (const QString& nombre :
             {l.cant, l.prunit, l.dtoporc, l.dtomonto, l.factor, l.ivaporc, l.ivamonto, l.consumo, l.total})
            lineas.defineField({nombre, dataset::FieldType::Amount});
        cabecera.createDataSet();
        lineas.createDataSet();
        lineas.addAggregate(QStringLiteral("SumTotal"), QStringLiteral("SUM(%1)").arg(l.total));
        lineas.addAggregate(QStringLiteral("SumIva"), QStringLiteral("SUM(%1)").arg(l.ivamonto));
        lineas.addAggregate(QStringLiteral("SumConsumo"), QStringLiteral("SUM(%1)").arg(l.consumo));
        lineas.addAggregate(QStringLiteral("SumDtoit"), QStringLiteral("SUM(%1*%2)").arg(l.dtomonto, l.cant));
    }

    db::testdb::ScratchFolder carpeta;
    widgets::ScriptedMessageService mensajes{widgets::ScriptedMessageService::OnUnexpected::Record};
    ModulosDatos m{mensajes};
    dataset::RecordSet cabecera;
    dataset::RecordSet lineas;
};

TEST_P(OtrosDocumentos, UnaLineaYLosTotales)
{
    const Caso& caso = GetParam();
    const ReglasDocumento reglas = caso.reglas();
    cree_registros(reglas);
    CalculoDocumento calculo(reglas, cabecera, lineas, m.contexto);
    calculo.instale_manejadores();
    lineas.afterPost.add([&](dataset::RecordSet&) { calculo.calcule_totales(); });

    const CamposCabecera& c = reglas.cabecera;
    cabecera.append();
    calculo.recuerde_imptos(QString::fromLatin1(caso.imptos));
    cabecera[c.imptos].setText(QString::fromLatin1(caso.imptos));
    const bool con_retenciones = !c.rtfteporc.isEmpty();
    if (con_retenciones) {
        cabecera[c.rtfteporc].setText(QStringLiteral("2.5"));
        cabecera[c.rtivapor].setText(QStringLiteral("15"));
        cabecera[c.rticapor].setText(QStringLiteral("6.9"));
    }
    const CamposLinea& l = reglas.linea;
    lineas.append();
    lineas[l.articulo].setText(QStringLiteral("A1"));
    lineas[l.consumo].setText(QString::fromLatin1(caso.consumo));
    lineas[l.cant].setText(QString::fromLatin1(caso.cantidad));
    lineas[l.prunit].setText(QString::fromLatin1(caso.costo));
    lineas[l.dtoporc].setText(QString::fromLatin1(caso.descuento));
    lineas[l.ivaporc].setText(QString::fromLatin1(caso.iva));
    EXPECT_EQ(lineas[l.ivamonto].asAmount(), a(caso.iva_linea));
    EXPECT_EQ(lineas[l.total].asAmount(), a(caso.total_linea));
    lineas.post();

    EXPECT_EQ(cabecera[c.total].asAmount(), a(caso.total));
    if (!con_retenciones)
        return;
    EXPECT_EQ(cabecera[c.rtftemonto].asAmount(), a(caso.fuente));
    EXPECT_EQ(cabecera[c.rtivamonto].asAmount(), a(caso.reteiva));
    EXPECT_EQ(cabecera[c.rticamonto].asAmount(), a(caso.ica));
    EXPECT_EQ(calculo.neto_a_pagar(), a(caso.total) - a(caso.fuente) - a(caso.reteiva) - a(caso.ica));
}

INSTANTIATE_TEST_SUITE_P(
    Documentos, OtrosDocumentos,
    ::testing::Values(
        Caso{"orden", reglas_orden, "N", "100", "2", "10", "19", "0", "34.2", "214.2", "214", "", "", ""},
        Caso{"cotizacion", reglas_cotizacion, "N", "100", "1", "0", "19", "10", "17.1", "127.1", "127", "", "", ""},
        Caso{"remision", reglas_remision, "S", "1000", "3", "10", "16", "0", "372.4138", "2700", "2700", "", "", ""},
        Caso{"devolucion", reglas_devolucion, "N", "1000", "3", "10", "16", "0", "432", "3132", "3132", "68", "65",
             "19"}),
    [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
