#include "accounting/cuentas/Tfpuc.h"

#include "accounting/Tfdmcnt.h"
#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Procedures.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QPushButton>

int Tfpuc::tipo_puc(Tfdm& dm)
{
    const QString tipo = dm.configuracion(QStringLiteral("CONTABILIDAD"), QStringLiteral("GENERAL"),
                                          QStringLiteral("TIPO DE PUC A UTILIZAR"))
                             .trimmed()
                             .toUpper();
    const char* const tipos[] = {"COMERCIAL", "OFICIAL", "COOPERATIVO", "SERVICIOSP"};
    for (int i = 0; i < 4; ++i)
        if (tipo == QLatin1String(tipos[i]))
            return i + 1;
    return 5;
}

Tfpuc::Tfpuc(Contexto& contexto)
    : VentanaBusqueda(contexto, QStringLiteral("Plan Unico de Cuentas"), QSize(615, 375))
{
    setObjectName(QStringLiteral("Tfpuc"));
    tipo_ = tipo_puc(contexto.dm);
    arme(QStringLiteral("Buscar en:"),
         {{QStringLiteral("&Código"), QStringLiteral("puc_cod")}, {QStringLiteral("No&mbre"), QStringLiteral("puc_nom")}},
         QStringLiteral("Buscar e&n cualquier posición"), 1);
    agregueColumna(grid::GridColumn(QStringLiteral("PUC_COD"), QStringLiteral("Código"), 80));
    const int nombre = agregueColumna(grid::GridColumn(QStringLiteral("PUC_NOM"), QStringLiteral("Nombre de la cuenta"), 240));
    for (const auto& [campo, titulo] : {std::pair{"PUC_TERC", "Terc"}, std::pair{"PUC_RETEN", "Reten"}}) {
        grid::GridColumn c(QString::fromLatin1(campo), QString::fromLatin1(titulo), 40);
        c.checkBox = true;
        agregueColumna(c);
    }
    agregueColumna(grid::GridColumn(QStringLiteral("PUC_CTAAJUS"), QStringLiteral("Cta.Ajuste"), 70));
    agregueColumna(grid::GridColumn(QStringLiteral("PUC_CTACORR"), QStringLiteral("Cta.Correc"), 70));
    agregueColumna(grid::GridColumn(QStringLiteral("PUC_AJDB"), QStringLiteral("Aj. D/C"), 44));
    grilla()->setStretchColumn(nombre);
    grilla()->setTitleSort(grid::TitleSort::Request);
    grilla()->setContextMenu(grid::GridMenu::ConsultationPrint);
    grilla()->setExportFileName(QStringLiteral("PlanUnico"));
    agregueBoton(QStringLiteral("Crear Seleccionadas"), QKeyCombination(Qt::Key_F11), [this] { cree_seleccionadas(); });
    termine(QStringLiteral("PUC_COD"));
}

core::busqueda::Consulta Tfpuc::consulta(const Criterio& criterio) const
{
    core::busqueda::Consulta c =
        core::busqueda::condicion(VentanaBusqueda::ordenInicial(criterio), criterio.texto, criterio.cualquierPosicion);
    c.sql.prepend(QStringLiteral("select * from PUC where TIPU_COD = :TIPU_COD "));
    c.valores.emplace_back(QStringLiteral("TIPU_COD"), tipo_);
    return c;
}

void Tfpuc::entregue()
{
    contexto().dmcnt.cuenta_seleccionada.put(CBusqueda->field(u"PUC_COD").asText());
}

void Tfpuc::cree_seleccionadas()
{
    const int codigo = CBusqueda->fieldIndex(u"PUC_COD");
    QStringList cuentas;
    for (int fila : grilla()->selectedRowsInSelectionOrder())
        cuentas << CBusqueda->valueAt(fila, codigo).toText();
    // One after the other, each in its own transaction: an account created
    // stays created if a later one fails.
    for (const QString& cuenta : cuentas) {
        db::Transaction tr(*contexto().dm.compania());
        db::executeProcedure(tr, QStringLiteral("CREE_CUENTA_PUC"), {db::Value(cuenta)});
        tr.commit();
    }
    closeWindow();
}
