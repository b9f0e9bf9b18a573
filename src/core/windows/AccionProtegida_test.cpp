// A window's guarded action: what reaches the clerk and the error log.
#include "core/windows/AccionProtegida.h"

#include "core/config/Configuracion.h"
#include "core/errors/ServicioErrores.h"
#include "platform/dataset/DataError.h"
#include "platform/widgets/messages/ScriptedMessageService.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

struct Caso {
    const char* nombre;
    std::function<void()> accion;
    bool termino;
    const char* mostrado; // part of the error shown, nullptr: nothing shown nor logged
};

} // namespace

TEST(AccionProtegida, AbortNoDiceNadaYUnErrorVaAlServicioDeErrores)
{
    const Caso casos[] = {
        {"termina", [] {}, true, nullptr},
        {"se cancela", [] { throw dataset::Abort{}; }, false, nullptr},
        {"falla", [] { throw std::runtime_error("la impresora no responde"); }, false, "la impresora no responde"},
        {"falla sin explicarse", [] { throw 42; }, false, "Error desconocido"},
    };
    for (const Caso& c : casos) {
        QTemporaryDir instalacion;
        widgets::ScriptedMessageService mensajes{widgets::ScriptedMessageService::OnUnexpected::Record};
        core::Configuracion configuracion(mensajes);
        core::ServicioErrores errores(mensajes, configuracion, [&] { return instalacion.path(); },
                                      [] { return QStringLiteral("COMPRAS1"); });
        bool siguio = false;

        const bool termino = core::ejecute_protegido(errores, [&] {
            c.accion();
            siguio = true;
        });
        EXPECT_EQ(termino, c.termino) << c.nombre;
        EXPECT_EQ(siguio, c.termino) << c.nombre;

        QFile bitacora(instalacion.filePath(QStringLiteral("ERRORES.TXT")));
        if (!c.mostrado) {
            EXPECT_TRUE(mensajes.texts().isEmpty()) << c.nombre;
            EXPECT_FALSE(bitacora.exists()) << c.nombre;
            continue;
        }
        ASSERT_EQ(mensajes.texts().size(), 1) << c.nombre;
        EXPECT_TRUE(mensajes.texts()[0].contains(QString::fromUtf8(c.mostrado))) << mensajes.texts()[0].toStdString();
        ASSERT_TRUE(bitacora.open(QIODevice::ReadOnly)) << c.nombre;
        EXPECT_TRUE(QString::fromUtf8(bitacora.readAll()).contains(QString::fromUtf8(c.mostrado))) << c.nombre;
    }
}
