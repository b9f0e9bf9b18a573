#include "masters/articulos/Tfcontabilart.h"

#include "masters/articulos/ReplicaArticulo.h"

#include "accounting/CajaCuenta.h"
#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/access/OpcionesAcceso.h"
#include "core/errors/ServicioErrores.h"
#include "masters/TfdmArt.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/editors/FieldLineEdit.h"
#include "platform/widgets/editors/FieldLink.h"
#include "platform/widgets/messages/MessageService.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace {

const QString contabilizacion = QStringLiteral(R"sql(
    SELECT * FROM CONTABIL_ARTICULO WHERE ARTI_COD = :CODIGO)sql");

const QString cuentasGrupo = QStringLiteral(R"sql(
    SELECT GRUP_CTAINVENT, GRUP_CTACOMP, GRUP_CTAIVACMP, GRUP_CTAIVAVNT, GRUP_CTAVENTAS, GRUP_CTADEV,
           GRUP_CTACOSTOS, GRUP_CTARTFTEC, GRUP_CTARTFTEV, GRUP_RTFTEB, GRUP_RTFTEP
      FROM GRUPO WHERE GRUP_COD = :CODIGO)sql");
const std::vector<const char*> destinosGrupo = {"COAR_CTAINV", "COAR_CTACOMP", "COAR_CTAIVAC", "COAR_CTAIVAV",
                                                "COAR_CTAVNT", "COAR_CTADEV", "COAR_CTACOS", "COAR_CTARTFTE",
                                                "COAR_CTARTFTEV", "COAR_RTBASE", "COAR_RTFTE"};

const QString cuentasTarifa = QStringLiteral(R"sql(
    SELECT TAIV_CTAINV, TAIV_CTACOMP, TAIV_CTAIVACMP, TAIV_CTAIVAVNT, TAIV_CTAVTA, TAIV_CTADEV, TAIV_CTACOSTO
      FROM TARIFA_IVA WHERE TAIV_COD = :CODIGO)sql");
const std::vector<const char*> destinosTarifa = {"COAR_CTAINV", "COAR_CTACOMP", "COAR_CTAIVAC", "COAR_CTAIVAV",
                                                 "COAR_CTAVNT", "COAR_CTADEV", "COAR_CTACOS"};

const std::vector<std::pair<const char*, const char*>> cuentas = {
    {"COAR_CTAINV", "Inventario/Compras:"}, {"COAR_CTACOMP", "Compras:"},
    {"COAR_CTAIVAC", "I.V.A. en compras:"}, {"COAR_CTAVNT", "Ventas:"},
    {"COAR_CTAIVAV", "I.V.A. en ventas:"},  {"COAR_CTACOS", "Costo ventas:"},
    {"COAR_CTACONS", "Estampilla/Consumo:"}, {"COAR_CTADEV", "Devoluciones:"},
    {"COAR_CTARTFTE", "Retefuente compras:"}, {"COAR_CTARTFTEV", "Retefuente ventas:"},
    {"COAR_CTAIVADEC", "IVA descontable:"},
};

} // namespace

Tfcontabilart::Tfcontabilart(Contexto& contexto)
    : Ventana(contexto, QStringLiteral("Contabilización artículo"), QSize(460, 470), widgets::Placement::Centred)
    , articulo_(contexto.dm.articulo_actual.take().value_or(QString()))
    , grupo_(contexto.dm.grupo_actual.take().value_or(QString()))
    , tarifa_(contexto.dm.tarifa_actual.take().value_or(QString()))
{
    CContabil = new dataset::RecordSet(contexto.dm.compania(), contabilizacion, this);
    CContabil->setObjectName(QStringLiteral("CContabil"));
    CContabil->setUpdateTable(QStringLiteral("CONTABIL_ARTICULO"));
    CContabil->setKeyFields({QStringLiteral("ARTI_COD")});
    CContabil->setParam(QStringLiteral("CODIGO"), articulo_);
    contexto.dm.ConfigurarProviders({CContabil});
    CContabil->onNewRecord.add([this](dataset::RecordSet& s) {
        s.field(u"ARTI_COD").setText(articulo_);
        s.field(u"COAR_RTFTE").setInt(0);
        s.field(u"COAR_RTBASE").setInt(0);
    });
    CContabil->open();

    auto* campos = new QWidget(this);
    auto* filas = new QFormLayout(campos);
    filas->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const auto editor = [&](const char* campo) {
        auto* e = new editors::FieldLineEdit(campos);
        e->setObjectName(QString::fromLatin1(campo));
        e->setField(CContabil, QString::fromLatin1(campo));
        return e;
    };
    for (const auto& [campo, rotulo] : cuentas) {
        editors::FieldLineEdit* e = editor(campo);
        CajaCuenta* caja = conecte_caja_cuenta(contexto, *e);
        const QString nombre = QString::fromLatin1(campo);
        connect(caja, &CajaCuenta::cuentaAceptada, this, [this, nombre](const QString& cuenta) {
            if (CContabil->field(nombre).asText() != cuenta)
                CContabil->field(nombre).setText(cuenta);
        });
        filas->addRow(QString::fromUtf8(rotulo), e);
    }
    for (const auto& [campo, rotulo] : {std::pair{"COAR_RTFTE", "Tarifa Retefuente:"}, std::pair{"COAR_RTBASE", "Base mínima:"}}) {
        editors::FieldLineEdit* e = editor(campo);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        filas->addRow(QString::fromUtf8(rotulo), e);
    }
    CContabil->field(u"COAR_RTBASE").setDisplayFormat(QStringLiteral("#,##0.00"));
    CContabil->field(u"COAR_RTFTE").setDisplayFormat(QStringLiteral("#,##0.####"));

    auto* titulo = new QLabel(articulo_ + QStringLiteral("  ") + contexto.dmart.desc_articulo(articulo_), this);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(addKeyButton(QStringLiteral("F2: Grabar"), QKeyCombination(Qt::Key_F2),
                                    [this] { grabe_y_cierre([this] { return grabe(); }); }));
    botones->addWidget(addKeyButton(QStringLiteral("F5: Sugerir"), QKeyCombination(Qt::Key_F5),
                                    [this] { ejecute_protegido([this] { sugiera(); }); }));
    botones->addWidget(addKeyButton(QStringLiteral("Esc: Cancelar"), QKeyCombination(Qt::Key_Escape), [this] { cancele(); }));
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(titulo);
    todo->addWidget(campos);
    todo->addStretch(1);
    todo->addLayout(botones);
    editors::setErrorReporter(this, [this, &contexto](const dataset::DataError& e) {
        contexto.dm.errores().ManejarClientError(*CContabil, e);
    });
    moveFocusOnEnter(campos);

    if (CContabil->isEmpty())
        CContabil->append();
    else
        CContabil->edit();
}

void Tfcontabilart::sugiera()
{
    if (!messages().askYesNo(windowTitle(), pregunta_sugerir()))
        return;
    const bool porGrupo = contexto().dm.configuracion(QStringLiteral("INVENTARIO"), QStringLiteral("ARTICULOS"),
                                                      QStringLiteral("OPCION PARA CAMBIAR AUTOMATICAMENTE LAS CTAS CONTABLES DEL ARTICULO"))
                          == QStringLiteral("GRUPOS");
    const QString& sql = porGrupo ? cuentasGrupo : cuentasTarifa;
    const std::vector<const char*>& destinos = porGrupo ? destinosGrupo : destinosTarifa;
    std::optional<db::Row> origen;
    {
        db::Transaction tr(*contexto().dm.compania(), db::Transaction::Mode::ReadOnly);
        if (porGrupo)
            origen = db::queryOne(tr, sql, {{QStringLiteral("CODIGO"), grupo_}});
        else if (!tarifa_.isEmpty())
            origen = db::queryOne(tr, sql, {{QStringLiteral("CODIGO"), static_cast<std::int64_t>(tarifa_.toLongLong())}});
    }
    if (!origen)
        return;
    for (size_t i = 0; i < destinos.size(); ++i)
        CContabil->field(QString::fromLatin1(destinos[i])).setValue((*origen)[static_cast<int>(i)]);
}

bool Tfcontabilart::grabe()
{
    Tfdm& dm = contexto().dm;
    if (!dm.valide_acceso(dm.modulo, core::acceso::compras::nuevo_articulo)) {
        messages().information(windowTitle(), core::acceso::mensajeC());
        return false;
    }
    if (CContabil->state() == dataset::State::Edit || CContabil->state() == dataset::State::Insert)
        CContabil->post();
    if (CContabil->applyUpdates() == 0) {
        replique_articulo(*this, replicacion::Tipo::Contable, articulo_,
                          replicacion::contabilidad(articulo_));
        return true;
    }
    CContabil->edit();
    return false;
}

void Tfcontabilart::cancele()
{
    CContabil->cancel();
    CContabil->cancelUpdates();
    closeWindow();
}
