// The demonstration company's first purchases, stored through the save on
// a fresh demo company, read back from the database; a second run adds
// nothing.
#include "purchasing/invoice/demo/ComprasDemostracion.h"

#include "app/signin/Ubicacion.h"
#include "app/testing/InstalacionDePrueba.h"
#include "app/testing/ModuloDePrueba.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace {

Amount distancia(Amount a, Amount b)
{
    const Amount d = a - b;
    return d.isNegative() ? -d : d;
}

class ComprasDeDemostracion : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(modulo.ingrese({"ENTRADA", "ADMIN", "001", instalacion.claveCifrada()}))
            << modulo.textos().join('\n').toStdString();
    }
    std::vector<db::Row> consulte(const QString& sql, const db::Bindings& valores = {})
    {
        db::Transaction t(*modulo.dm.compania(), db::Transaction::Mode::ReadOnly);
        return db::queryAll(t, sql, valores);
    }
    std::int64_t cuente(const QString& sql, const db::Bindings& valores = {})
    {
        return consulte(sql, valores).front()[0].toInt();
    }
    QString actual() { return consulte("select pref_actual from prefijos where tido_cod = 21 and pref_pre = '0000'").front()[0].toText(); }

    InstalacionDePrueba instalacion;
    ModuloDePrueba modulo;
};

TEST_F(ComprasDeDemostracion, QuedanGrabadasEnterasContabilizadasYUnaPagadaDeContado)
{
    const QString antes = actual();
    const compras_demostracion::Resultado r = compras_demostracion::grabe_compras(modulo.contexto);
    EXPECT_FALSE(r.ya_tenia);
    EXPECT_EQ(r.facturas, 4);
    EXPECT_EQ(r.egresos, 1);
    EXPECT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join('|').toStdString();

    const auto facturas = consulte(
        "select f.faco_id, f.terc_nit, f.faco_numprov, f.faco_total, f.faco_ivamonto, f.faco_dtomonto, f.faco_adicional,"
        "       f.faco_extra, f.faco_rtftemonto + f.faco_rtivamonto + f.faco_rticamonto,"
        "       (select count(*) from facturas_compras_detalle d where d.faco_id = f.faco_id),"
        "       (select sum(d.fcde_total - d.fcde_ivamonto) from facturas_compras_detalle d where d.faco_id = f.faco_id),"
        "       (select sum(d.fcde_ivamonto) from facturas_compras_detalle d where d.faco_id = f.faco_id),"
        "       f.faco_numero"
        "  from facturas_compra f order by f.faco_id");
    ASSERT_EQ(facturas.size(), 4u);
    const struct {
        const char* nit;
        const char* numero_proveedor;
        int lineas;
    } esperadas[] = {{"900456789", "FE-20811", 2}, {"860512345", "CO-5520", 1}, {"91234567", "0457", 1},
                     {"900456789", "FE-20907", 2}};
    QStringList numeros;
    for (size_t i = 0; i < facturas.size(); ++i) {
        const db::Row& f = facturas[i];
        SCOPED_TRACE(esperadas[i].numero_proveedor);
        const int id = static_cast<int>(f[0].toInt());
        numeros << f[12].toText();
        EXPECT_EQ(f[1].toText(), QString::fromLatin1(esperadas[i].nit));
        EXPECT_EQ(f[2].toText(), QString::fromLatin1(esperadas[i].numero_proveedor));
        EXPECT_EQ(f[9].toInt(), esperadas[i].lineas) << "every line stored";
        // The total is the lines' merchandise less the foot discount, plus
        // the additional value, the IVA and the extra value, to the peso.
        const Amount total = f[3].toAmount();
        const Amount de_lineas = f[10].toAmount() - f[5].toAmount() + f[6].toAmount() + f[4].toAmount() + f[7].toAmount();
        EXPECT_LT(distancia(total, de_lineas), Amount::fromUnits(1)) << total.toString().toStdString() << " vs "
                                                                     << de_lineas.toString().toStdString();
        if (f[5].toAmount().isZero()) {
            EXPECT_LT(distancia(f[4].toAmount(), f[11].toAmount()), Amount::fromUnits(1)) << "the IVA is the lines'";
        }
        EXPECT_GT(total, Amount());
        EXPECT_EQ(cuente("select count(*) from movimiento_articulo where tido_cod = 21 and moar_iddoc = :ID", {{"ID", id}}),
                  esperadas[i].lineas)
            << "the stock ledger moved";
        const auto comprobante = consulte("select sum(d.code_debito), sum(d.code_credito), count(distinct e.enco_consec)"
                                          "  from comprobante_encabezado e"
                                          "  join comprobante_detalle d on d.enco_consec = e.enco_consec"
                                          " where e.enco_tiporef = 21 and e.enco_idref = :ID",
                                          {{"ID", id}});
        ASSERT_EQ(comprobante.size(), 1u);
        EXPECT_EQ(comprobante[0][2].toInt(), 1) << "one accounting voucher linked to the invoice";
        EXPECT_EQ(comprobante[0][0].toAmount(), comprobante[0][1].toAmount()) << "balanced";
        EXPECT_GE(comprobante[0][0].toAmount(), total);
    }
    EXPECT_EQ(numeros, (QStringList{antes, QString("%1").arg(antes.toInt() + 1, 6, 10, QChar('0')),
                                    QString("%1").arg(antes.toInt() + 2, 6, 10, QChar('0')),
                                    QString("%1").arg(antes.toInt() + 3, 6, 10, QChar('0'))}));
    EXPECT_EQ(actual().toInt(), antes.toInt() + 4) << "PREF_ACTUAL advanced";

    // The cooperative's invoice, paid at once: its voucher pays its net.
    const db::Row& contado = facturas[1];
    const Amount neto = contado[3].toAmount() - contado[8].toAmount();
    const auto pago = consulte("select e.egre_id, e.egre_monto, d.egde_abono, d.egde_numero, e.terc_nit,"
                               "       (select sum(c.egca_monto) from egresos_caja c where c.egre_id = e.egre_id)"
                               "  from egresos e join egresos_detalle d on d.egre_id = e.egre_id"
                               " where d.egde_tipodoc = 21 and d.egde_iddoc = :ID",
                               {{"ID", contado[0].toInt()}});
    ASSERT_EQ(pago.size(), 1u);
    EXPECT_GT(pago[0][0].toInt(), 0);
    EXPECT_EQ(pago[0][1].toAmount(), neto);
    EXPECT_EQ(pago[0][2].toAmount(), neto);
    EXPECT_EQ(pago[0][3].toText(), contado[12].toText());
    EXPECT_EQ(pago[0][4].toText(), QStringLiteral("860512345"));
    EXPECT_EQ(pago[0][5].toAmount(), neto);
    EXPECT_EQ(cuente("select count(*) from egresos"), 1) << "only the cash invoice is paid";

    // Again, as `make demo` does on an existing demonstration: nothing more.
    const compras_demostracion::Resultado otra = compras_demostracion::grabe_compras(modulo.contexto);
    EXPECT_TRUE(otra.ya_tenia);
    EXPECT_EQ(otra.facturas, 0);
    EXPECT_EQ(cuente("select count(*) from facturas_compra"), 4);
    EXPECT_EQ(cuente("select count(*) from egresos"), 1);
    EXPECT_EQ(actual().toInt(), antes.toInt() + 4);
}

// The program `make demo` runs, twice on the same company: the second run
// says so and stores nothing.
TEST(ProgramaComprasDeDemostracion, GrabaUnaVezYLaSegundaNoHaceNada)
{
    InstalacionDePrueba instalacion;
    const QString base = signin::rutaCompania(instalacion.ubicacion(), QStringLiteral("001"));
    const auto corra = [&] {
        QProcess programa;
        programa.start(QStringLiteral(NORVALE_DEMO_COMPRAS), {base});
        EXPECT_TRUE(programa.waitForFinished(60000));
        EXPECT_EQ(programa.exitCode(), 0) << programa.readAllStandardError().toStdString();
        return QString::fromUtf8(programa.readAllStandardOutput()).trimmed();
    };
    EXPECT_EQ(corra(), QStringLiteral("Facturas de compra de demostración grabadas: 4 (1 de contado con su egreso)."));
    EXPECT_EQ(corra(), QStringLiteral("La compañía ya tiene facturas de compra: no se grabó ninguna."));

    db::testdb::prepareEmbeddedClient();
    db::Database compania = db::Database::attach(db::testdb::embeddedParams(base));
    db::Transaction t(compania, db::Transaction::Mode::ReadOnly);
    EXPECT_EQ((*db::queryOne(t, "select count(*) from facturas_compra"))[0].toInt(), 4);
    EXPECT_EQ((*db::queryOne(t, "select count(*) from comprobante_encabezado where enco_tiporef = 21"))[0].toInt(), 4);
    EXPECT_EQ((*db::queryOne(t, "select count(*) from egresos"))[0].toInt(), 1);
}

} // namespace
