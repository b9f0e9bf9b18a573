// The shared data module's amount in words, worded by the company's
// settings as they stand at each call.
#include "core/Tfdm.h"
#include "core/words/NumeroALetras.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/widgets/messages/ScriptedMessageService.h"

#include <gtest/gtest.h>

namespace {

class MontoEnLetrasConfigurado : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::testdb::prepareEmbeddedClient();
        dm.conecte_compania(db::testdb::embeddedParams(
            db::testdb::copyOfTemplate(QStringLiteral("company"), carpeta.path(QStringLiteral("c.fdb")))));
        dm.cargue_configuracion();
    }

    void ponga(QStringView propiedad, const char* valor)
    {
        db::Transaction t(*dm.compania());
        db::execute(t,
                    QStringLiteral("UPDATE CONFIGURACION SET CONF_VALOR = :VALOR WHERE CONF_MODULO = 'GENERAL'"
                                   " AND CONF_CATEGORIA = 'GENERAL' AND CONF_PROPIEDAD = :PROPIEDAD"),
                    {{"VALOR", valor}, {"PROPIEDAD", propiedad.toString()}});
        t.commit();
        dm.cargue_configuracion();
    }

    db::testdb::ScratchFolder carpeta;
    widgets::ScriptedMessageService mensajes{widgets::ScriptedMessageService::OnUnexpected::Record};
    Tfdm dm{mensajes};
};

const Amount monto = *Amount::fromString(u"1234.45");

TEST_F(MontoEnLetrasConfigurado, CadaLlamadaLeeLasTresClaves)
{
    EXPECT_EQ(dm.numero_a_letras(monto), "UN MIL DOSCIENTOS TREINTA Y CUATRO PESOS 45 CENTAVOS M/CTE");
    ponga(words::claveMoneda, "DOLARES");
    EXPECT_EQ(dm.numero_a_letras(monto), "UN MIL DOSCIENTOS TREINTA Y CUATRO DOLARES 45 CENTAVOS M/CTE");
    ponga(words::claveFraccion, "CENTS");
    ponga(words::claveCierre, "USD");
    EXPECT_EQ(dm.numero_a_letras(monto), "UN MIL DOSCIENTOS TREINTA Y CUATRO DOLARES 45 CENTS USD");
    EXPECT_EQ(dm.numero_a_letras(Amount()), "");
    EXPECT_TRUE(mensajes.shown().isEmpty());
}

} // namespace
