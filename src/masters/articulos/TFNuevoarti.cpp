#include "masters/articulos/TFNuevoarti.h"

#include "masters/articulos/ReplicaArticulo.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/errors/ServicioErrores.h"
#include "core/windows/AbridorVentanas.h"
#include "masters/articulos/FichaArticulo.h"
#include "masters/articulos/consultas_articulo.h"
#include "masters/articulos/subventanas_articulo.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/editors/FieldLineEdit.h"
#include "platform/widgets/editors/FieldLink.h"
#include "platform/widgets/messages/MessageService.h"

#include <QDate>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFNuevoarti::TFNuevoarti(Contexto& contexto)
    : Ventana(contexto, QStringLiteral("Nuevo artículo"), QSize(640, 430), widgets::Placement::Centred)
    , modo_(codificacion_articulo::modo(contexto.dm.configuracion(
          QStringLiteral("INVENTARIO"), QStringLiteral("ARTICULOS"), QStringLiteral("CODIFICAR CON NUMERACION CONSECUTIVA"))))
{
    CArticulo = new dataset::RecordSet(contexto.dm.compania(), consultas_articulo::articulo, this);
    CArticulo->setObjectName(QStringLiteral("CArticulo"));
    CArticulo->setUpdateTable(QStringLiteral("ARTICULO"));
    CArticulo->setParam(QStringLiteral("CODIGO"), QString());
    contexto.dm.ConfigurarProviders({CArticulo});
    CArticulo->onNewRecord.add([](dataset::RecordSet& a) {
        a.field(u"ARTI_DESVAR").setText(QStringLiteral("S"));
        a.field(u"ARTI_TIPO").setText(QStringLiteral("A"));
        a.field(u"ARTI_EXIST").setText(QStringLiteral("B"));
        a.field(u"ESAR_COD").setText(QStringLiteral("A"));
        a.field(u"ARTI_DEC2799").setText(QStringLiteral("N"));
        for (const char* campo : {"TAIV_COD", "ARTI_MAX", "ARTI_MIN", "ARTI_DIAS", "ARTI_PRECIO", "ARTI_CONSUMO"})
            a.field(QString::fromLatin1(campo)).setInt(0);
        a.field(u"ARTI_FECHA").setDate(QDate::currentDate());
    });
    CArticulo->open();

    ficha_ = new FichaArticulo(contexto.dm, *CArticulo, this);
    if (modo_ == codificacion_articulo::Modo::Consecutivo)
        ficha_->codigo()->setEditMask(QStringLiteral("999999999999999;0; "));
    CArticulo->field(u"ARTI_COD").onChange.add([this](dataset::Field&) { revise_codigo(); });
    CArticulo->field(u"GRUP_COD").onChange.add([this](dataset::Field&) {
        if (modo_ == codificacion_articulo::Modo::PorGrupo && CArticulo->state() == dataset::State::Insert)
            proponga_codigo();
    });

    auto* botones = new QGridLayout;
    int n = 0;
    const auto boton = [&](const QString& titulo, Qt::Key tecla, std::function<void()> accion) {
        botones->addWidget(addKeyButton(titulo, QKeyCombination(tecla), std::move(accion)), n / 4, n % 4);
        ++n;
    };
    boton(QStringLiteral("F2: Grabar"), Qt::Key_F2, [this] { ejecute_protegido([this] { grabe(); }); });
    boton(QStringLiteral("F3: Adicionales"), Qt::Key_F3, [this] { abra_detalle(subventanas_articulo::adicionales, false, QStringLiteral("F3: Adicionales")); });
    boton(QStringLiteral("F6: Unidades"), Qt::Key_F6, [this] { abra_detalle(subventanas_articulo::unidades, false, QStringLiteral("F6: Unidades")); });
    boton(QStringLiteral("F7: Cód. barras"), Qt::Key_F7, [this] { abra_detalle(subventanas_articulo::barras, false, QStringLiteral("F7: Cód. barras")); });
    boton(QStringLiteral("F9: Precios"), Qt::Key_F9, [this] { abra_detalle(subventanas_articulo::precios, false, QStringLiteral("F9: Precios")); });
    boton(QStringLiteral("F11: Contabilización"), Qt::Key_F11, [this] { abra_detalle(subventanas_articulo::contabilizacion, true, QStringLiteral("F11: Contabilización")); });
    boton(QStringLiteral("F12: Composición"), Qt::Key_F12, [this] { abra_detalle(subventanas_articulo::composicion, false, QStringLiteral("F12: Composición")); });
    boton(QStringLiteral("Esc: Cancelar"), Qt::Key_Escape, [this] { cancele(); });

    connect(ficha_, &FichaArticulo::pidaTarifas, this,
            [this] { subventanas_articulo::abra_desde(this->contexto(), *this, QStringLiteral("tarifas_iva")); });
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(ficha_);
    todo->addStretch(1);
    todo->addLayout(botones);

    editors::setErrorReporter(this, [this, &contexto](const dataset::DataError& e) {
        contexto.dm.errores().ManejarClientError(*CArticulo, e);
    });
    moveFocusOnEnter(ficha_);
    setFirstField(ficha_->codigo());
    nuevo();
}

void TFNuevoarti::nuevo()
{
    CArticulo->append();
    copiado_ = false;
    propuesto_.clear();
    proponga_codigo();
}

void TFNuevoarti::proponga_codigo()
{
    using codificacion_articulo::Modo;
    dataset::Field& codigo = CArticulo->field(u"ARTI_COD");
    // A code the clerk typed himself stays.
    if (!codigo.asText().isEmpty() && codigo.asText() != propuesto_)
        return;
    if (modo_ == Modo::Consecutivo)
        ofrezca(codificacion_articulo::consecutivo(*contexto().dm.compania()));
    else if (modo_ == Modo::PorGrupo)
        ofrezca(codificacion_articulo::por_grupo(*contexto().dm.compania(), CArticulo->field(u"GRUP_COD").asText()));
}

void TFNuevoarti::ofrezca(const codificacion_articulo::Propuesta& propuesta)
{
    if (propuesta.alfanumerico) {
        messages().information(windowTitle(), codigos_alfanumericos());
        return;
    }
    if (!propuesta.codigo)
        return;
    propuesto_ = *propuesta.codigo;
    CArticulo->field(u"ARTI_COD").setText(propuesto_);
}

void TFNuevoarti::revise_codigo()
{
    dataset::Field& codigo = CArticulo->field(u"ARTI_COD");
    if (revisando_ || codigo.asText().isEmpty() || CArticulo->state() != dataset::State::Insert)
        return;
    db::Transaction tr(*contexto().dm.compania(), db::Transaction::Mode::ReadOnly);
    const std::optional<db::Row> otro =
        db::queryOne(tr, consultas_articulo::descripcion, {{QStringLiteral("CODIGO"), codigo.asText()}});
    if (!otro)
        return;
    messages().information(windowTitle(), QStringLiteral("El código ya está asignado al artículo: ") + (*otro)[0].toText());
    revisando_ = true;
    codigo.setText(QString());
    revisando_ = false;
}

bool TFNuevoarti::grabe()
{
    if (!editors::commitPendingEdits(this))
        return false;
    const dataset::Field& codigo = CArticulo->field(u"ARTI_COD");
    const bool editando = CArticulo->state() == dataset::State::Edit || CArticulo->state() == dataset::State::Insert;
    if (editando && (codigo.asText().isEmpty() || CArticulo->field(u"ARTI_DES").asText().trimmed().isEmpty()
                     || CArticulo->field(u"GRUP_COD").asText().isEmpty())) {
        refuse(ficha_->codigo(), faltan_datos());
        return false;
    }
    if (editando)
        CArticulo->post();
    if (CArticulo->applyUpdates() != 0) {
        CArticulo->edit(); // the message has been shown; the clerk corrects and saves again
        return false;
    }
    const QString grabado = codigo.asText();
    replique_articulo(*this, replicacion::Tipo::Articulo, grabado,
                      copiado_ ? replicacion::articulo_modificado(grabado) : replicacion::articulo_nuevo(grabado));
    copiado_ = true;
    CArticulo->close();
    CArticulo->setParam(QStringLiteral("CODIGO"), QString());
    CArticulo->open();
    ficha_->refresque_listas();
    nuevo();
    ficha_->codigo()->setFocus();
    return true;
}

void TFNuevoarti::abra_detalle(const QString& ruta, bool conGrupo, const QString& tecla)
{
    if (!subventanas_articulo::existe(ruta)) {
        contexto().dm.mostrar_advertencia(tecla + QStringLiteral(": no disponible todavía"));
        return;
    }
    Tfdm& dm = contexto().dm;
    QString codigo, grupo, tarifa;
    ejecute_protegido([&] {
        if (!editors::commitPendingEdits(this))
            return;
        codigo = CArticulo->field(u"ARTI_COD").asText();
        grupo = CArticulo->field(u"GRUP_COD").asText();
        tarifa = CArticulo->field(u"TAIV_COD").asText();
        if (!grabe())
            codigo.clear();
    });
    if (codigo.isEmpty())
        return;
    dm.reabrir_articulo.put(true);
    dm.articulo_actual.put(codigo);
    if (conGrupo) {
        dm.grupo_actual.put(grupo);
        dm.tarifa_actual.put(tarifa);
    }
    recargue(codigo);
    subventanas_articulo::abra_desde(contexto(), *this, ruta);
}

void TFNuevoarti::onActivated()
{
    const std::optional<bool> reabrir = contexto().dm.reabrir_articulo.take();
    if (!reabrir || !*reabrir) {
        ejecute_protegido([this] { ficha_->refresque_listas(); });
        return;
    }
    ejecute_protegido([this] { recargue(CArticulo->param(QStringLiteral("CODIGO")).toText()); });
}

void TFNuevoarti::recargue(const QString& codigo)
{
    if (codigo.isEmpty())
        return;
    CArticulo->cancel();
    CArticulo->close();
    CArticulo->setParam(QStringLiteral("CODIGO"), codigo);
    CArticulo->open();
    ficha_->refresque_listas();
    if (CArticulo->isEmpty()) {
        nuevo();
        return;
    }
    CArticulo->edit();
    copiado_ = true; // stored by this window, so already in the other companies
}

void TFNuevoarti::cancele()
{
    CArticulo->cancel();
    CArticulo->cancelUpdates();
    closeWindow();
}
