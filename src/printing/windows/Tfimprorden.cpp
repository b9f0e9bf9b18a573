#include "printing/windows/Tfimprorden.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/messages/MessageService.h"
#include "printing/engine/Valores.h"
#include "purchasing/Tfdmcmp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

impresion::FichaImpresion ficha_de(Contexto& c)
{
    impresion::FichaImpresion f;
    f.titulo = QStringLiteral("Imprimir orden compra");
    f.tamano = QSize(359, 178);
    f.texto = QStringLiteral("Prepare la impresora y presione Imprimir para generar la orden");
    f.letra = u'O';
    f.tipo = 23;
    f.ranura = &c.dmcmp.orden_a_imprimir;
    f.anulado = QStringLiteral("SELECT ORDC_ANULADO FROM ORDENES_COMPRA WHERE ORDC_ID = :ID");
    f.titulo_trabajo = QStringLiteral("Orden de compra No. ");
    return f;
}

} // namespace

Tfimprorden::Tfimprorden(Contexto& contexto) : VentanaImpresion(contexto, ficha_de(contexto))
{
    setObjectName(QStringLiteral("Tfimprorden"));
    auto* grupo = new QGroupBox(QStringLiteral("Rango de Bodegas"), this);
    auto* campos = new QFormLayout(grupo);
    Desde = new QComboBox(grupo);
    Hasta = new QComboBox(grupo);
    for (QComboBox* caja : {Desde, Hasta})
        caja->addItem(QString(), QString());
    ejecute_protegido([&] {
        db::Transaction tr(*contexto.dm.compania(), db::Transaction::Mode::ReadOnly);
        for (const db::Row& r : db::queryAll(tr, QStringLiteral("SELECT BODE_COD, BODE_NOM FROM BODEGA ORDER BY BODE_COD"))) {
            const QString codigo = impresion::texto(r[0]);
            for (QComboBox* caja : {Desde, Hasta})
                caja->addItem(codigo + QStringLiteral(" - ") + impresion::texto(r[1]), codigo);
        }
    });
    campos->addRow(QStringLiteral("Desde:"), Desde);
    campos->addRow(QStringLiteral("Hasta:"), Hasta);
    cuerpo()->addWidget(grupo);
    PorBodega = new QCheckBox(QStringLiteral("Imprimir una página por cada bodega"), this);
    cuerpo()->addWidget(PorBodega);
    setFirstField(Desde);
}

std::vector<db::Row> Tfimprorden::lea_rango(db::Transaction& tr, const QString& desde, const QString& hasta)
{
    return db::queryAll(tr, QStringLiteral("SELECT * FROM IMPR_ORDENCMP(:ID, :DESDE, :HASTA)"),
                        {{QStringLiteral("ID"), identificador()}, {QStringLiteral("DESDE"), desde},
                         {QStringLiteral("HASTA"), hasta}});
}

void Tfimprorden::imprima()
{
    ejecute_protegido([this] {
        QString desde = Desde->currentData().toString();
        QString hasta = Hasta->currentData().toString();
        if (desde.isEmpty() && hasta.isEmpty()) {
            desde = QStringLiteral("0");
            hasta = QStringLiteral("zz");
        }
        std::vector<std::vector<db::Row>> trabajos;
        {
            db::Transaction tr(*contexto().dm.compania(), db::Transaction::Mode::ReadOnly);
            lea_anulado(tr);
            if (!PorBodega->isChecked()) {
                trabajos.push_back(lea_rango(tr, desde, hasta));
            } else {
                const auto bodegas = db::queryAll(tr,
                    QStringLiteral("SELECT BODE_COD FROM BODEGA WHERE BODE_COD BETWEEN :DESDE AND :HASTA ORDER BY BODE_COD"),
                    {{QStringLiteral("DESDE"), desde}, {QStringLiteral("HASTA"), hasta}});
                for (const db::Row& b : bodegas) {
                    const QString bodega = impresion::texto(b[0]);
                    auto filas = lea_rango(tr, bodega, bodega);
                    if (!filas.empty())
                        trabajos.push_back(std::move(filas));
                }
            }
        }
        bool impreso = false;
        for (const auto& filas : trabajos)
            impreso = imprima_documento(filas) || impreso;
        if (!impreso)
            messages().warning(windowTitle(), sin_formato());
    });
    termine();
}
