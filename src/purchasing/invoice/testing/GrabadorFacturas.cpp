// grabador_facturas <company database>: stores purchase invoices of five
// lines through the invoice's save, one after another until it is stopped,
// and prints "GRABADA <identifier>" as each save ends. The server's user and
// password come from NORVALE_TEST_SERVER_USER and NORVALE_TEST_SERVER_PASSWORD.

#include "app/modules/ModulosDatos.h"
#include "core/Tfdm.h"
#include "purchasing/cash/EgresoCompra.h"
#include "purchasing/invoice/GuardadoFactura.h"
#include "purchasing/invoice/RegistrosFactura.h"

#include "platform/dataset/Field.h"
#include "platform/settings/InstallSettings.h"
#include "platform/widgets/messages/ScriptedMessageService.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "uso: grabador_facturas <base>\n");
        return 2;
    }
    QTemporaryDir instalacion;
    qputenv("XDG_CONFIG_DIRS", instalacion.filePath(QStringLiteral("etc")).toLocal8Bit());
    settings::writeInstallFolder(instalacion.path());

    widgets::ScriptedMessageService mensajes{widgets::ScriptedMessageService::OnUnexpected::Record};
    ModulosDatos m{mensajes};
    try {
        m.dm.conecte_compania({args[1], qEnvironmentVariable("NORVALE_TEST_SERVER_USER"),
                               qEnvironmentVariable("NORVALE_TEST_SERVER_PASSWORD"), Tfdm::rolModulo()});
        core::Sesion sesion;
        sesion.usuario = qEnvironmentVariable("NORVALE_TEST_SERVER_USER");
        m.dm.inicie_sesion(std::move(sesion));
        m.dm.cargue_configuracion();
        RegistrosFactura r(m.contexto);
        r.abra();
        EgresoCompra egreso(m.contexto);
        egreso.abra();
        GuardadoFactura guardado(m.contexto, r, egreso, GuardadoFactura::Ventana{});
        for (int vuelta = 0;; ++vuelta) {
            r.CFactura[u"TERC_NIT"].setText(QStringLiteral("900"));
            for (int i = 0; i < 5; ++i) {
                r.CDetalle.append();
                r.CDetalle[u"ARTI_COD"].setText(QStringLiteral("A%1").arg(i + 1));
                r.CDetalle[u"FCDE_FACTOR"].setText(QStringLiteral("1"));
                r.CDetalle[u"FCDE_UNIDAD"].setText(QStringLiteral("UND"));
                r.CDetalle[u"FCDE_PRUNIT"].setAmount(Amount::fromUnits(100 + i + vuelta % 7));
                r.CDetalle[u"FCDE_CANT"].setInt(1 + i);
                r.CDetalle.post();
            }
            if (guardado.grabe() != GuardadoFactura::Paso::Grabada) {
                std::fprintf(stderr, "no grabada: %s\n", mensajes.texts().join(u'|').toLocal8Bit().constData());
                return 4;
            }
            std::printf("GRABADA %d\n", guardado.ultima_factura());
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "falla: %s\n", e.what());
        return 3;
    }
}
