#include "purchasing/Tfdmcmp.h"

#include "accounting/Tfdmcnt.h"
#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/procedures/Procedimientos.h"
#include "core/windows/AbridorVentanas.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/messages/MessageService.h"

using dataset::FieldDef;
using dataset::FieldKind;
using dataset::FieldType;

Tfdmcmp::Tfdmcmp(QObject* parent) : QObject(parent)
{
    Csugerido = new dataset::RecordSet(this);
    Csugerido->setObjectName(QStringLiteral("Csugerido"));
    Csugerido->defineField({QStringLiteral("Articulo"), FieldType::Text, FieldKind::Data, 15});
    Csugerido->defineField({QStringLiteral("Bodega"), FieldType::Text, FieldKind::Data, 2});
    Csugerido->defineField({QStringLiteral("Sugerido"), FieldType::Amount});
    Csugerido->defineField({QStringLiteral("Unidad"), FieldType::Text, FieldKind::Data, 8});
}

void Tfdmcmp::cree_sugerido()
{
    Csugerido->createDataSet();
    sugerido_pendiente = false;
}

int Tfdmcmp::abre_interfaz(Contexto& contexto, int tipo, const QString& prefijo, bool elegir)
{
    std::vector<db::Row> filas;
    {
        db::Transaction tr(*contexto.dm.compania(), db::Transaction::Mode::ReadOnly);
        filas = db::queryAll(tr,
                             QStringLiteral("select INCO_ID ID, INCO_NOMBRE NOMBRE from INTERFAZ_COMPRAS"
                                            " where tido_cod = :TIPO and pref_pre = :PREFIJO order by INCO_ID"),
                             {{QStringLiteral("TIPO"), tipo}, {QStringLiteral("PREFIJO"), prefijo}});
    }
    const QString titulo = QStringLiteral("Interfaz contable");
    if (filas.empty()) {
        contexto.mensajes.warning(titulo, sin_interfaces());
        return 0;
    }
    if (!elegir)
        return 0;
    int interfaz = static_cast<int>(filas.front()[0].toInt());
    if (filas.size() > 1) {
        Tfdmcnt& cnt = contexto.dmcnt;
        cnt.interfaz_tipo.put(tipo);
        cnt.interfaz_prefijo.put(prefijo);
        const auto elegida = contexto.ventanas().elija(ruta_elegir_interfaz(), cnt.interfaz_seleccionada);
        cnt.interfaz_tipo.clear();
        cnt.interfaz_prefijo.clear();
        if (!elegida)
            return 0;
        interfaz = *elegida;
    }
    if (interfaz == 0) {
        contexto.mensajes.warning(titulo, interfaz_cero());
        return 0;
    }
    return interfaz;
}

int Tfdmcmp::contabilice_facturac(Contexto& contexto, int factura, int interfaz)
{
    return contabilice(contexto, QStringLiteral("CONTABIL_FACTCOMP"), 21, factura, interfaz);
}

int Tfdmcmp::contabilice_devolucionc(Contexto& contexto, int devolucion, int interfaz)
{
    return contabilice(contexto, QStringLiteral("CONTABIL_DEVOLCOMP"), 24, devolucion, interfaz);
}

int Tfdmcmp::contabilice(Contexto& contexto, const QString& procedimiento, int tipo, int documento, int interfaz)
{
    mostrar_contabilizacion = false;
    db::Database& compania = *contexto.dm.compania();
    const std::vector<db::Row> filas = core::consulte_procedimiento(compania, procedimiento, {documento, interfaz});
    if (filas.empty())
        return 0;
    // Read by position: the procedure's column names are its own.
    const db::Row& fila = filas.front();
    if (fila[0].toInt() > 0) {
        QString texto = QStringLiteral("Se presentaron los siguientes errores en la contabilización: ");
        db::Transaction tr(compania, db::Transaction::Mode::ReadOnly);
        for (const db::Row& error : db::queryAll(tr,
                 QStringLiteral("select erro_codigo, erro_cadena from errores"
                                " where erro_tipodoc = :TIPO and erro_iddoc = :ID order by erro_id"),
                 {{QStringLiteral("TIPO"), tipo}, {QStringLiteral("ID"), documento}}))
            texto += error[0].toText() + QLatin1Char(':') + error[1].toText() + QLatin1Char(' ');
        contexto.mensajes.warning(QStringLiteral("Contabilización"), texto);
    }
    mostrar_contabilizacion = fila[1].toText() == QLatin1String("S");
    return static_cast<int>(fila[2].toInt());
}

void Tfdmcmp::contabilice_pendiente(Contexto& contexto, int pendiente)
{
    core::ejecute_procedimiento(*contexto.dm.compania(), QStringLiteral("CONTABILIZA_PENDIENTE"), {pendiente});
}
