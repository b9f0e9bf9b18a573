#include "masters/articulos/TFEditararti.h"

#include "masters/articulos/ReplicaArticulo.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/access/OpcionesAcceso.h"
#include "core/errors/ServicioErrores.h"
#include "core/windows/AbridorVentanas.h"
#include "masters/TfdmArt.h"
#include "masters/articulos/FichaArticulo.h"
#include "masters/articulos/consultas_articulo.h"
#include "masters/articulos/subventanas_articulo.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/editors/FieldLink.h"
#include "platform/widgets/editors/FieldRadioGroup.h"
#include "platform/widgets/messages/MessageService.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

namespace op = core::acceso::compras;

// The column the steps follow: the code when the last search was ordered by
// it, else the description. Both statements are our own text.
const QString anteriorPorCodigo = QStringLiteral(R"sql(
    SELECT FIRST 1 ARTI_COD FROM ARTICULO WHERE ARTI_COD < :VALOR ORDER BY ARTI_COD DESC)sql");
const QString siguientePorCodigo = QStringLiteral(R"sql(
    SELECT FIRST 1 ARTI_COD FROM ARTICULO WHERE ARTI_COD > :VALOR ORDER BY ARTI_COD)sql");
const QString anteriorPorDescripcion = QStringLiteral(R"sql(
    SELECT FIRST 1 ARTI_COD FROM ARTICULO WHERE ARTI_DES < :VALOR ORDER BY ARTI_DES DESC)sql");
const QString siguientePorDescripcion = QStringLiteral(R"sql(
    SELECT FIRST 1 ARTI_COD FROM ARTICULO WHERE ARTI_DES > :VALOR ORDER BY ARTI_DES)sql");

} // namespace

TFEditararti::TFEditararti(Contexto& contexto)
    : Ventana(contexto, QStringLiteral("Consultar/Modificar artículo"), QSize(640, 460), widgets::Placement::Centred)
{
    CArticulo = new dataset::RecordSet(contexto.dm.compania(), consultas_articulo::articulo, this);
    CArticulo->setObjectName(QStringLiteral("CArticulo"));
    CArticulo->setUpdateTable(QStringLiteral("ARTICULO"));
    CArticulo->setParam(QStringLiteral("CODIGO"), QString());
    contexto.dm.ConfigurarProviders({CArticulo});
    CArticulo->open();

    codigo_ = new QLineEdit(this);
    codigo_->setObjectName(QStringLiteral("codigo"));
    codigo_->setMaxLength(15);
    ficha_ = new FichaArticulo(contexto.dm, *CArticulo, this, codigo_);
    connect(codigo_, &QLineEdit::editingFinished, this, [this] {
        if (codigo_->isModified()) {
            codigo_->setModified(false);
            ejecute_protegido([this] { cargue(codigo_->text().trimmed()); });
        }
    });
    CArticulo->field(u"TAIV_COD").onChange.add([this](dataset::Field& tarifa) {
        if (conMovimientos_ && CArticulo->state() == dataset::State::Edit && !foto_.empty()
            && tarifa.value() != foto_.at(static_cast<size_t>(tarifa.index())))
            messages().warning(windowTitle(), advertencia_iva());
    });

    rotuloRapida_ = new QLabel(QStringLiteral("Búsqueda rápida por descripción "), this);
    rapida_ = new QLineEdit(this);
    rapida_->setObjectName(QStringLiteral("busqueda_rapida"));
    rotuloRapida_->setBuddy(rapida_);
    rotuloRapida_->hide();
    rapida_->hide();
    connect(rapida_, &QLineEdit::returnPressed, this, [this] { ejecute_protegido([this] { busque_descripcion(); }); });
    auto* filaRapida = new QHBoxLayout;
    filaRapida->addWidget(rotuloRapida_);
    filaRapida->addWidget(rapida_, 1);

    auto* botones = new QGridLayout;
    int n = 0;
    const auto boton = [&](const QString& titulo, QKeyCombination tecla, std::function<void()> accion) {
        QPushButton* b = addKeyButton(titulo, tecla, std::move(accion));
        botones->addWidget(b, n / 5, n % 5);
        ++n;
        return b;
    };
    const auto k = [](Qt::Key tecla) { return QKeyCombination(tecla); };
    boton(QStringLiteral("F2: Grabar"), k(Qt::Key_F2), [this] { ejecute_protegido([this] { grabe(); }); });
    boton(QStringLiteral("F3: Adicionales"), k(Qt::Key_F3), [this] { abra_detalle(subventanas_articulo::adicionales, false, QStringLiteral("F3: Adicionales")); });
    boton(QStringLiteral("F4: Anterior"), k(Qt::Key_F4), [this] { ejecute_protegido([this] { muevase(false); }); });
    boton(QStringLiteral("F5: Siguiente"), k(Qt::Key_F5), [this] { ejecute_protegido([this] { muevase(true); }); });
    boton(QStringLiteral("F6: Unidades"), k(Qt::Key_F6), [this] { abra_detalle(subventanas_articulo::unidades, false, QStringLiteral("F6: Unidades")); });
    boton(QStringLiteral("F7: Cód. barras"), k(Qt::Key_F7), [this] { abra_detalle(subventanas_articulo::barras, false, QStringLiteral("F7: Cód. barras")); });
    boton(QStringLiteral("F8: Existencias"), k(Qt::Key_F8), [this] { abra_existencias(); });
    boton(QStringLiteral("F9: Precios"), k(Qt::Key_F9), [this] { abra_detalle(subventanas_articulo::precios, false, QStringLiteral("F9: Precios")); });
    boton(QStringLiteral("F11: Contabilización"), k(Qt::Key_F11), [this] { abra_detalle(subventanas_articulo::contabilizacion, true, QStringLiteral("F11: Contabilización")); });
    boton(QStringLiteral("F12: Composición"), k(Qt::Key_F12), [this] { abra_detalle(subventanas_articulo::composicion, false, QStringLiteral("F12: Composición")); });
    boton(QStringLiteral("Ctrl+F: Buscar"), QKeyCombination(Qt::ControlModifier, Qt::Key_F), [this] { busqueda_rapida(); });
    QPushButton* recordar = boton(QStringLiteral("&Recordar"), QKeyCombination(Qt::AltModifier, Qt::Key_R), [this] {
        this->contexto().dm.mostrar_advertencia(QStringLiteral("Recordar: no disponible todavía"));
    });
    recordar->setToolTip(QStringLiteral("No disponible todavía"));
    boton(QStringLiteral("Esc: Salir"), k(Qt::Key_Escape), [this] { escape(); });

    connect(ficha_, &FichaArticulo::pidaTarifas, this,
            [this] { subventanas_articulo::abra_desde(this->contexto(), *this, QStringLiteral("tarifas_iva")); });
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(ficha_);
    todo->addLayout(filaRapida);
    todo->addStretch(1);
    todo->addLayout(botones);

    editors::setErrorReporter(this, [this](const dataset::DataError& e) {
        this->contexto().dm.errores().ManejarClientError(*CArticulo, e);
    });
    moveFocusOnEnter(ficha_);
    setFirstField(codigo_);

    const std::optional<QString> pedido = contexto.dm.articulo_seleccionado.take();
    if (pedido && !pedido->isEmpty())
        ejecute_protegido([this, &pedido] { cargue(*pedido); });
}

bool TFEditararti::cargue(const QString& tecleado)
{
    if (tecleado.isEmpty()) {
        codigo_->setText(actual_);
        return false;
    }
    const TfdmArt::ArticuloValidado hallado = contexto().dmart.consulte_articulo(tecleado);
    if (hallado.tipo != 1 && hallado.tipo != 2) {
        messages().information(windowTitle(), QStringLiteral("Código ") + tecleado + QStringLiteral(" no encontrado"));
        codigo_->setText(actual_);
        return false;
    }
    abra(hallado.id);
    return true;
}

void TFEditararti::abra(const QString& codigo)
{
    CArticulo->cancel();
    CArticulo->cancelUpdates();
    CArticulo->close();
    CArticulo->setParam(QStringLiteral("CODIGO"), codigo);
    CArticulo->open();
    ficha_->siga_grupo();
    actual_ = CArticulo->isEmpty() ? QString() : codigo;
    codigo_->setText(actual_);
    codigo_->setModified(false);
    foto_.clear();
    if (actual_.isEmpty())
        return;
    conMovimientos_ = contexto().dmart.tiene_movimiento(actual_);
    ficha_->existencias()->setEnabled(!conMovimientos_);
    CArticulo->edit();
    for (int i = 0; i < CArticulo->fieldCount(); ++i)
        foto_.push_back(CArticulo->field(i).value());
}

bool TFEditararti::hay_cambios() const
{
    if (foto_.empty() || CArticulo->state() != dataset::State::Edit)
        return CArticulo->hasChanges();
    for (int i = 0; i < CArticulo->fieldCount(); ++i)
        if (CArticulo->field(i).value() != foto_.at(static_cast<size_t>(i)))
            return true;
    return CArticulo->hasChanges();
}

bool TFEditararti::grabe()
{
    if (!editors::commitPendingEdits(this) || actual_.isEmpty())
        return false;
    Tfdm& dm = contexto().dm;
    if (!dm.valide_acceso(dm.modulo, op::nuevo_articulo)) {
        messages().information(windowTitle(), core::acceso::mensajeC());
        abra(actual_);
        return false;
    }
    if (CArticulo->state() == dataset::State::Edit)
        CArticulo->post();
    if (CArticulo->applyUpdates() != 0) {
        CArticulo->edit(); // the message has been shown; the changes stay to be corrected
        return false;
    }
    replique_articulo(*this, replicacion::Tipo::Articulo, actual_,
                      replicacion::articulo_modificado(actual_));
    abra(actual_);
    codigo_->setFocus();
    return true;
}

void TFEditararti::muevase(bool siguiente)
{
    if (!editors::commitPendingEdits(this))
        return;
    if (actual_.isEmpty()) {
        QApplication::beep();
        return;
    }
    if (hay_cambios() && !grabe())
        return;
    const bool porCodigo = contexto().dm.orden_articulos.peek().value_or(QString()) == QStringLiteral("CODIGO");
    const QString& sql = porCodigo ? (siguiente ? siguientePorCodigo : anteriorPorCodigo)
                                   : (siguiente ? siguientePorDescripcion : anteriorPorDescripcion);
    const QString valor = porCodigo ? actual_ : CArticulo->field(u"ARTI_DES").asText();
    std::optional<db::Row> otro;
    {
        db::Transaction tr(*contexto().dm.compania(), db::Transaction::Mode::ReadOnly);
        otro = db::queryOne(tr, sql, {{QStringLiteral("VALOR"), valor}});
    }
    if (!otro) {
        QApplication::beep();
        return;
    }
    abra((*otro)[0].toText());
}

void TFEditararti::busqueda_rapida()
{
    rotuloRapida_->show();
    rapida_->show();
    rapida_->clear();
    rapida_->setFocus();
}

void TFEditararti::busque_descripcion()
{
    const QString texto = rapida_->text();
    rotuloRapida_->hide();
    rapida_->hide();
    // The pending edit is stored, and copied to the group, before moving on.
    if (hay_cambios() && !grabe())
        return;
    std::optional<db::Row> otro;
    {
        db::Transaction tr(*contexto().dm.compania(), db::Transaction::Mode::ReadOnly);
        otro = db::queryOne(tr, siguientePorDescripcion, {{QStringLiteral("VALOR"), texto}});
    }
    if (!otro) {
        QApplication::beep();
        codigo_->setFocus();
        return;
    }
    abra((*otro)[0].toText());
    codigo_->setFocus();
}

void TFEditararti::escape()
{
    if (!editors::commitPendingEdits(this))
        return;
    if (rapida_->isVisible()) {
        rotuloRapida_->hide();
        rapida_->hide();
        codigo_->setFocus();
        return;
    }
    if (hay_cambios()) {
        ejecute_protegido([this] { abra(actual_); });
        return;
    }
    cerrandoSinPreguntar_ = true;
    closeWindow();
    cerrandoSinPreguntar_ = false;
}

bool TFEditararti::queryClose()
{
    if (cerrandoSinPreguntar_ || !hay_cambios())
        return true;
    return messages().askYesNo(windowTitle(), perdera_datos(), widgets::YesNoDefault::No);
}

void TFEditararti::abra_detalle(const QString& ruta, bool conGrupo, const QString& tecla)
{
    if (!subventanas_articulo::existe(ruta)) {
        contexto().dm.mostrar_advertencia(tecla + QStringLiteral(": no disponible todavía"));
        return;
    }
    if (actual_.isEmpty())
        return;
    Tfdm& dm = contexto().dm;
    dm.articulo_actual.put(actual_);
    if (conGrupo) {
        dm.grupo_actual.put(CArticulo->field(u"GRUP_COD").asText());
        dm.tarifa_actual.put(CArticulo->field(u"TAIV_COD").asText());
    }
    subventanas_articulo::abra_desde(contexto(), *this, ruta);
}

void TFEditararti::abra_existencias()
{
    if (actual_.isEmpty())
        return;
    contexto().dm.mostrar_advertencia(QStringLiteral("F8: Existencias: no disponible todavía"));
}

void TFEditararti::onActivated()
{
    ficha_->refresque_listas();
}
