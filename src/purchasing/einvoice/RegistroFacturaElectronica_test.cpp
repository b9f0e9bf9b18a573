#include "purchasing/einvoice/RegistroFacturaElectronica.h"
#include "purchasing/einvoice/testing/Muestras.h"

#include "core/testing/CompaniaDePrueba.h"

#include <chrono>
#include <thread>

using namespace factura_electronica;
using namespace factura_electronica::prueba;

namespace {

class RegistroFacturaElectronica : public core::prueba::CompaniaDePrueba {
protected:
    ArchivoLeido servimprex = lea_archivo(ruta_muestra(QStringLiteral("08-servimprex-invoice-fe5374.xml")));
};

TEST_F(RegistroFacturaElectronica, ElMismoCufeNoSeRegistraDosVeces)
{
    guarde(21, 7, QStringLiteral("0000"), QStringLiteral("000007"));
    guarde(21, 8, QStringLiteral("0000"), QStringLiteral("000008"));
    {
        db::Transaction tr(db());
        registre_factura_electronica(tr, 7, servimprex);
        tr.commit();
    }

    db::Transaction tr(db());
    const std::optional<FacturaRegistrada> registrada = factura_registrada(tr, servimprex.documento);
    ASSERT_TRUE(registrada);
    EXPECT_TRUE(registrada->por_cufe);
    EXPECT_EQ(registrada->faco_id, 7);
    try {
        registre_factura_electronica(tr, 8, servimprex);
        FAIL();
    } catch (const ErrorLectura& e) {
        EXPECT_EQ(e.mensaje(), u"Esa factura electrónica ya fue registrada: 0000-000007");
    }
    tr.rollback();

    const auto fila = consulte(QStringLiteral("SELECT FCEL_CUFE, FCEL_ARCHIVO, FCEL_FIRMA, FCEL_DIAN "
                                              "FROM FACTURA_COMPRA_ELECTRONICA WHERE FACO_ID = :ID"),
                               {{"ID", 7}});
    ASSERT_TRUE(fila);
    EXPECT_EQ((*fila)[0].toText(), servimprex.documento.cufe);
    EXPECT_EQ((*fila)[1].toText(), u"08-servimprex-invoice-fe5374.xml");
    EXPECT_EQ((*fila)[2].toText(), u"Firma válida");
    EXPECT_EQ((*fila)[3].toText(), u"Sin validación de la DIAN");
}

TEST_F(RegistroFacturaElectronica, LaQueOtraEstacionGrabaAlMismoTiempoTambienSeRechaza)
{
    guarde(21, 7, QStringLiteral("0000"), QStringLiteral("000007"));
    guarde(21, 8, QStringLiteral("0000"), QStringLiteral("000008"));
    db::Database otra_estacion = db::Database::attach(db::testdb::embeddedParams(path));
    db::Transaction suya(otra_estacion);
    registre_factura_electronica(suya, 7, servimprex);
    // Its save ends while this one is storing the same invoice.
    std::thread fin_de_la_otra([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        suya.commit();
    });

    db::Transaction esta(db());
    try {
        registre_factura_electronica(esta, 8, servimprex);
        fin_de_la_otra.join();
        FAIL();
    } catch (const ErrorLectura& e) {
        fin_de_la_otra.join();
        EXPECT_EQ(e.mensaje(), u"Esa factura electrónica ya fue registrada: otra estación la acaba de grabar.");
    }
}

TEST_F(RegistroFacturaElectronica, LaTecleadaAManoSeReconocePorProveedorYNumero)
{
    ejecute(QStringLiteral("INSERT INTO TERCEROS (TERC_NIT, TERC_NOM) VALUES ('830511324', 'SERVIMPREX')"));
    ejecute(QStringLiteral(
        "INSERT INTO FACTURAS_COMPRA (FACO_ID, BODE_COD, TERC_NIT, PREF_PRE, FACO_NUMERO, FACO_FECHA, FACO_VENCE, "
        "FACO_NUMPROV, FACO_ANULADO) VALUES (:ID, '01', '830511324', '0000', :NUM, '2022-07-13', '2022-07-13', "
        ":NUMPROV, :ANULADO)"),
            {{"ID", 3}, {"NUM", "000003"}, {"NUMPROV", "FE5374"}, {"ANULADO", "S"}});

    db::Transaction tr(db(), db::Transaction::Mode::ReadOnly);
    // An annulled invoice does not count.
    EXPECT_FALSE(factura_registrada(tr, servimprex.documento));
    tr.rollback();

    ejecute(QStringLiteral("UPDATE FACTURAS_COMPRA SET FACO_ANULADO = 'N' WHERE FACO_ID = 3"));
    db::Transaction otra(db(), db::Transaction::Mode::ReadOnly);
    const std::optional<FacturaRegistrada> registrada = factura_registrada(otra, servimprex.documento);
    ASSERT_TRUE(registrada);
    EXPECT_FALSE(registrada->por_cufe);
    EXPECT_EQ(registrada->mensaje(), u"Esa factura electrónica ya fue registrada: 0000-000003");
}

}
