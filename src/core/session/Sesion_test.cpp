// The session: started once by the sign-in, read-only for everyone else.
#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "platform/widgets/messages/ScriptedMessageService.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>

// Windows get the session const, and the shared module's views of it
// cannot be written: a window that tries does not compile.
static_assert(std::is_same_v<decltype(Contexto::sesion), const core::Sesion&>);
static_assert(!std::is_assignable_v<decltype((std::declval<Tfdm&>().usuario)), QString>);
static_assert(!std::is_assignable_v<decltype((std::declval<Tfdm&>().sucursal)), int>);

TEST(Sesion, SeIniciaUnaSolaVez)
{
    widgets::ScriptedMessageService mensajes;
    Tfdm dm{mensajes};
    ASSERT_FALSE(dm.sesion_iniciada());

    core::Sesion empleado;
    empleado.usuario = QStringLiteral("COMPRAS1");
    empleado.sucursal = 2;
    empleado.nombre_compania = QStringLiteral("DISTRIBUIDORA");
    dm.inicie_sesion(std::move(empleado));
    EXPECT_TRUE(dm.sesion_iniciada());
    EXPECT_EQ(dm.sesion().nombre_compania, QStringLiteral("DISTRIBUIDORA"));
    EXPECT_EQ(dm.usuario, QStringLiteral("COMPRAS1"));
    EXPECT_EQ(dm.sucursal, 2);

    core::Sesion otra;
    otra.usuario = QStringLiteral("ADMIN");
    otra.es_administrador = true;
    EXPECT_THROW(dm.inicie_sesion(std::move(otra)), std::logic_error);
    EXPECT_EQ(dm.sesion().usuario, QStringLiteral("COMPRAS1"));
    EXPECT_FALSE(dm.es_administrador);
    EXPECT_EQ(dm.sesion().nombre_compania, QStringLiteral("DISTRIBUIDORA"));
}
