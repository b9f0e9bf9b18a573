#include "purchasing/Tfdmcmp.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/procedures/Procedimientos.h"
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
