// norvale-demo-compras: stores the demonstration company's first purchase
// invoices through the invoice's save. It does nothing on a company that
// holds purchase invoices already.

#include "purchasing/invoice/demo/ComprasDemostracion.h"

#include "accounting/Tfdmcnt.h"
#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/modules/Tfdmcar.h"
#include "core/modules/Tfdmcja.h"
#include "core/modules/Tfdmfact.h"
#include "core/numbering/Numeracion.h"
#include "core/session/Sesion.h"
#include "inventory/TfdmInv.h"
#include "masters/TfdmArt.h"
#include "masters/Tfdmter.h"
#include "payables/Tfdmcxp.h"
#include "platform/db/EmbeddedRoot.h"
#include "platform/widgets/messages/ScriptedMessageService.h"
#include "purchasing/Tfdmcmp.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

const char uso[] = R"(Uso: norvale-demo-compras BASE [USUARIO]

Graba las primeras facturas de compra de la compañía de demostración BASE
(la base de la compañía, ruta local del motor embebido) con el usuario
USUARIO (ADMIN si se omite): facturas de sus proveedores, contabilizadas, y
una de contado con su egreso. Si la compañía ya tiene facturas de compra no
hace nada.

Códigos de salida: 0 bien, 1 uso, 4 base inalcanzable, 6 no se pudo grabar.
)";

// The data modules in the order the program creates them; messages are
// recorded, since nobody is there to answer them.
struct Modulos {
    explicit Modulos(widgets::MessageService& mensajes)
        : dm(mensajes), dmter(dm), dmart(dm),
          contexto{dm, dm.sesion(), dmcmp, dmfact, dmter, dmart, dminv, dmcnt, dmcxp, dmcja, dmcar, mensajes}
    {
        core::numeracion::Numeracion& numeracion = dm.numeracion();
        numeracion.registre_ranuras(dmfact.ranuras_documento());
        numeracion.registre_ranuras(dminv.ranuras_documento());
        numeracion.registre_ranuras(dmcxp.ranuras_documento());
        numeracion.registre_ranuras(dmcja.ranuras_documento());
        numeracion.registre_ranuras(dmcar.ranuras_documento());
    }
    Tfdm dm;
    Tfdmcmp dmcmp;
    Tfdmfact dmfact;
    Tfdmter dmter;
    TfdmArt dmart;
    TfdmInv dminv;
    Tfdmcnt dmcnt;
    Tfdmcxp dmcxp;
    Tfdmcja dmcja;
    Tfdmcar dmcar;
    Contexto contexto;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 3 || args[1].startsWith(u'-')) {
        err << uso;
        return 1;
    }
    const QString usuario = args.size() == 3 ? args[2].toUpper() : QStringLiteral("ADMIN");
    db::useSharedEmbeddedRoot(db::defaultEmbeddedRootFolder());

    widgets::ScriptedMessageService mensajes{widgets::ScriptedMessageService::OnUnexpected::Record};
    Modulos m{mensajes};
    try {
        m.dm.conecte_compania({args[1], usuario, QString(), Tfdm::rolModulo()});
        core::Sesion sesion;
        sesion.modulo = QStringLiteral("COMPRAS");
        sesion.usuario = usuario;
        m.dm.inicie_sesion(std::move(sesion));
        m.dm.cargue_configuracion();
    } catch (const std::exception& e) {
        err << "No se pudo abrir la base " << args[1] << ": " << QString::fromUtf8(e.what()) << Qt::endl;
        return 4;
    }
    try {
        const compras_demostracion::Resultado r = compras_demostracion::grabe_compras(m.contexto);
        // A message is something the save or the rules had to say: the
        // demonstration's purchases must go in without any.
        if (!mensajes.texts().isEmpty())
            throw compras_demostracion::ErrorDemostracion(mensajes.texts().join(QStringLiteral(" | ")).toStdString());
        if (r.ya_tenia)
            out << "La compañía ya tiene facturas de compra: no se grabó ninguna." << Qt::endl;
        else
            out << "Facturas de compra de demostración grabadas: " << r.facturas << " (" << r.egresos
                << " de contado con su egreso)." << Qt::endl;
        return 0;
    } catch (const std::exception& e) {
        err << "No se grabaron las compras de demostración: " << QString::fromUtf8(e.what()) << Qt::endl;
        if (!mensajes.texts().isEmpty())
            err << mensajes.texts().join(QStringLiteral("\n")) << Qt::endl;
        return 6;
    }
}
