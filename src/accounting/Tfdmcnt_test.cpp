// The account check on a real company chart: the database's five answers
// over a table of codes, and what the clerk is told or asked for each.
#include "accounting/Tfdmcnt.h"

#include "app/modules/ModulosDatos.h"
#include "core/windows/AbridorVentanas.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/widgets/messages/ScriptedMessageService.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Estado = Tfdmcnt::EstadoCuenta;

// The navigator's part in the check: the new-account window, played by a
// step that may create the account.
class VentanasDePrueba : public core::AbridorVentanas {
public:
    QWidget* abra(const QString&, const QWidget*) override { return nullptr; }
    widgets::ModalResult abra_modal(const QString& ruta, const QWidget*) override
    {
        rutas << ruta;
        if (al_abrir)
            al_abrir();
        return widgets::ModalResult::Ok;
    }
    QStringList rutas;
    std::function<void()> al_abrir;
};

class CuentaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::testdb::prepareEmbeddedClient();
        m.dm.conecte_compania(db::testdb::embeddedParams(
            db::testdb::copyOfTemplate(QStringLiteral("company"), carpeta.path(QStringLiteral("c.fdb")))));
        m.contexto.abridor = &ventanas;
        for (const char* codigo : {"1", "14", "1435", "143501", "14350101", "24", "2408", "240810"})
            cree(codigo);
    }

    void cree(const QString& codigo)
    {
        db::Transaction tr(*m.dm.compania());
        db::execute(tr, QStringLiteral("INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES (:COD, :COD)"),
                    {{QStringLiteral("COD"), codigo}});
        tr.commit();
    }

    db::testdb::ScratchFolder carpeta;
    widgets::ScriptedMessageService mensajes;
    ModulosDatos m{mensajes};
    VentanasDePrueba ventanas;
};

struct Caso {
    const char* nombre;
    const char* codigo;
    Estado estado;
    const char* mensaje; // shown by the check; nullptr: none
};

const Caso casos[] = {
    {"vacia", "", Estado::Incompleta, "El código de cuenta está incompleto o demasiado largo."},
    {"tres_digitos", "143", Estado::Incompleta, "El código de cuenta está incompleto o demasiado largo."},
    {"impar", "14350", Estado::Incompleta, "El código de cuenta está incompleto o demasiado largo."},
    {"veintidos_digitos", "1435010100000000000000", Estado::Incompleta,
     "El código de cuenta está incompleto o demasiado largo."},
    {"ausente", "143599", Estado::NoExiste, nullptr},
    {"ausente_con_comilla", "1435'1", Estado::NoExiste, nullptr},
    {"clase", "1", Estado::NivelInferior, "La cuenta es de nivel inferior al mínimo afectable."},
    {"cuenta", "1435", Estado::NivelInferior, "La cuenta es de nivel inferior al mínimo afectable."},
    {"con_auxiliares", "143501", Estado::ConAuxiliares, "La cuenta indicada tiene auxiliares definidos."},
    {"auxiliar", "14350101", Estado::Valida, nullptr},
    {"subcuenta", "240810", Estado::Valida, nullptr},
};

class CuentaPorCodigo : public CuentaTest, public ::testing::WithParamInterface<Caso> {};

TEST_P(CuentaPorCodigo, RespuestaYMensaje)
{
    const Caso& c = GetParam();
    const QString codigo = QString::fromUtf8(c.codigo);
    EXPECT_EQ(Tfdmcnt::estado_cuenta(m.dm, codigo), c.estado);
    if (c.estado == Estado::NoExiste)
        mensajes.answerYesNo(false);
    EXPECT_EQ(m.dmcnt.valide_cuenta_c(m.contexto, codigo), c.estado == Estado::Valida);
    if (c.estado == Estado::NoExiste) {
        ASSERT_EQ(mensajes.texts(), QStringList{QStringLiteral("La cuenta especificada no existe. Desea Crearla?")});
        EXPECT_EQ(mensajes.shown().front().kind, widgets::MessageKind::YesNo);
        EXPECT_TRUE(ventanas.rutas.isEmpty()); // No opens nothing
    } else if (c.mensaje) {
        EXPECT_EQ(mensajes.texts(), QStringList{QString::fromUtf8(c.mensaje)});
    } else {
        EXPECT_TRUE(mensajes.shown().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Codigos, CuentaPorCodigo, ::testing::ValuesIn(casos),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Yes opens the new-account window with the code; the account is valid
// only if it exists once the window closes, and nobody is asked twice.
TEST_F(CuentaTest, CrearLaCuentaAusenteLaValidaSoloSiQuedoCreada)
{
    for (const bool creada : {false, true}) {
        SCOPED_TRACE(creada);
        ventanas.rutas.clear();
        QString entregada;
        ventanas.al_abrir = [&] {
            entregada = m.dmcnt.cuenta_seleccionada.take().value_or(QString());
            if (creada)
                cree(entregada);
        };
        mensajes.answerYesNo(true);
        EXPECT_EQ(m.dmcnt.valide_cuenta_c(m.contexto, QStringLiteral("240815")), creada);
        EXPECT_EQ(ventanas.rutas, QStringList{Tfdmcnt::ruta_nueva_cuenta()});
        EXPECT_EQ(entregada, QStringLiteral("240815"));
        EXPECT_FALSE(m.dmcnt.cuenta_seleccionada.has());
        EXPECT_EQ(mensajes.pendingAnswers(), 0);
    }
    EXPECT_EQ(mensajes.texts().count(QStringLiteral("La cuenta especificada no existe. Desea Crearla?")), 2);
}

} // namespace
