// An invoice imported from the supplier's electronic invoice and saved with
// F2: its CUFE is stored by the same apply as its header and lines, and a
// CUFE another workstation stored meanwhile refuses the whole save.
#include "purchasing/einvoice/ImportacionFactura.h"
#include "purchasing/einvoice/RegistroFacturaElectronica.h"
#include "purchasing/einvoice/testing/Muestras.h"
#include "purchasing/invoice/testing/VentanaFacturaDePrueba.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

using factura_electronica::prueba::ruta_muestra;

const QString icomallas = QStringLiteral("02-icomallas-attached-fmae6282.xml");

class GuardadoFacturaElectronica : public factura_prueba::VentanaFacturaDePrueba {
protected:
    // The company buys the ICOMALLAS sample's article 30300 from it, and
    // posts it to its own accounts.
    void importe_icomallas()
    {
        instalacion.ejecute(QStringLiteral("compartida"), QStringLiteral("UPDATE COMPANIA SET COMP_NIT = '900341778'"), {});
        abra({"INSERT INTO TERCEROS (TERC_NIT, TERC_NOM, TERC_PROV) VALUES ('805007404', 'ICOMALLAS S. A.', 'S')",
              "INSERT INTO PROVEEDORES (TERC_NIT, GRPR_COD, PROV_RTFTEBASE, PROV_RETEFTE, PROV_RTEIVA, PROV_RTEICA,"
              " PROV_DIASPAGO) VALUES ('805007404', '01', 0, 0, 0, 0, 0)",
              "INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, TAIV_COD, ESAR_COD)"
              " VALUES ('30300', 'CONCERTINA INOXIDABLE 45CM', 'UND', 19, 'A')",
              "INSERT INTO CONTABIL_ARTICULO (ARTI_COD, COAR_CTAINV, COAR_CTAIVAC, COAR_CTACONS, COAR_CTARTFTE)"
              " VALUES ('30300', '14350101', '240810', '14350101', '236540')"});
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(ventana->importacion().importe(ruta_muestra(icomallas))) << modulo.textos().join('\n').toStdString();
        ASSERT_EQ(lineas().recordCount(), 1);
    }
    std::int64_t cuente(const QString& sql, const db::Bindings& valores = {})
    {
        db::Transaction t(*modulo.dm.compania(), db::Transaction::Mode::ReadOnly);
        return (*db::queryOne(t, sql, valores))[0].toInt();
    }
    QString actual()
    {
        db::Transaction t(*modulo.dm.compania(), db::Transaction::Mode::ReadOnly);
        return (*db::queryOne(t, "select pref_actual from prefijos where tido_cod = 21 and pref_pre = '0000'"))[0].toText();
    }
};

TEST_F(GuardadoFacturaElectronica, LaFacturaYSuCufeSeGrabanJuntos)
{
    importe_icomallas();
    ASSERT_FALSE(HasFatalFailure());
    tecla(Qt::Key_F2);
    ASSERT_EQ(cuente("select count(*) from facturas_compra where faco_numprov = 'FMAE6282'"), 1)
        << modulo.textos().join('|').toStdString();
    const std::int64_t id = cuente("select faco_id from facturas_compra where faco_numprov = 'FMAE6282'");
    EXPECT_EQ(cuente("select count(*) from factura_compra_electronica where faco_id = :ID and fcel_numero = 'FMAE6282'"
                     " and fcel_archivo = :ARCHIVO", {{"ID", id}, {"ARCHIVO", icomallas}}), 1);
    EXPECT_EQ(cuente("select count(*) from facturas_compras_detalle where faco_id = :ID", {{"ID", id}}), 1);
    EXPECT_FALSE(ventana->importacion().archivo().has_value()) << "the next invoice starts without the file";
    EXPECT_TRUE(lineas().isEmpty());
    EXPECT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join('|').toStdString();
}

TEST_F(GuardadoFacturaElectronica, UnCufeQueOtraEstacionGraboEntretantoRechazaTodaLaGrabacion)
{
    importe_icomallas();
    ASSERT_FALSE(HasFatalFailure());
    const QString antes = actual();
    // Another clerk stores the same file from another workstation while
    // this one is still typing.
    {
        db::Database otra = db::Database::attach(modulo.dm.compania()->params());
        db::Transaction t(otra);
        db::execute(t, "insert into facturas_compra (faco_id, tido_cod, pref_pre, faco_numero, terc_nit, faco_fecha,"
                       " faco_vence, bode_cod, faco_usuario) select 777, 21, 'FLII', '000321', '805007404', current_date,"
                       " current_date, bode_cod, 'COMPRAS1' from bodega rows 1");
        factura_electronica::registre_factura_electronica(t, 777, *ventana->importacion().archivo());
        t.commit();
    }
    tecla(Qt::Key_F2);

    EXPECT_EQ(modulo.textos(), QStringList{QStringLiteral("Esa factura electrónica ya fue registrada: FLII-000321")});
    const std::int64_t id = cabecera()[u"FACO_ID"].asInt();
    EXPECT_GT(id, 0);
    EXPECT_EQ(cuente("select count(*) from facturas_compra where faco_id = :ID", {{"ID", id}}), 0) << "nothing stored";
    EXPECT_EQ(cuente("select count(*) from facturas_compras_detalle where faco_id = :ID", {{"ID", id}}), 0);
    EXPECT_EQ(cuente("select count(*) from factura_compra_electronica"), 1) << "only the other clerk's";
    EXPECT_EQ(cuente("select count(*) from movimiento_articulo where tido_cod = 21"), 0);
    EXPECT_EQ(cuente("select count(*) from comprobante_encabezado where enco_tiporef = 21"), 0);
    EXPECT_EQ(actual(), antes);
    // The invoice stays in the window as it was typed, file and all.
    EXPECT_EQ(lineas().recordCount(), 1);
    EXPECT_TRUE(cabecera().hasChanges());
    EXPECT_EQ(cabecera()[u"FACO_NUMPROV"].asText(), QStringLiteral("FMAE6282"));
    EXPECT_TRUE(ventana->importacion().archivo().has_value());
}

} // namespace
