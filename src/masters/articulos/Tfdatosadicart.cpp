#include "masters/articulos/Tfdatosadicart.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/access/OpcionesAcceso.h"
#include "core/errors/ServicioErrores.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/editors/FieldImage.h"
#include "platform/widgets/editors/FieldLineEdit.h"
#include "platform/widgets/editors/FieldLink.h"
#include "platform/widgets/editors/FieldMemo.h"
#include "platform/widgets/messages/MessageService.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString adicionales = QStringLiteral(R"sql(
    SELECT ARTI_COD, ARTI_DES, ARTI_PESO, ARTI_LARGO, ARTI_ANCHO, ARTI_ALTO, ARTI_OBS, ARTI_FOTO
      FROM ARTICULO
     WHERE ARTI_COD = :CODIGO)sql");

} // namespace

Tfdatosadicart::Tfdatosadicart(Contexto& contexto)
    : Ventana(contexto, QStringLiteral("Datos adicionales artículo"), QSize(560, 420), widgets::Placement::Centred)
    , articulo_(contexto.dm.articulo_actual.take().value_or(QString()))
{
    CArticulo = new dataset::RecordSet(contexto.dm.compania(), adicionales, this);
    CArticulo->setObjectName(QStringLiteral("CArticulo"));
    CArticulo->setUpdateTable(QStringLiteral("ARTICULO"));
    CArticulo->setKeyFields({QStringLiteral("ARTI_COD")});
    CArticulo->setParam(QStringLiteral("CODIGO"), articulo_);
    contexto.dm.ConfigurarProviders({CArticulo});
    CArticulo->open();
    for (const char* medida : {"ARTI_PESO", "ARTI_LARGO", "ARTI_ANCHO", "ARTI_ALTO"})
        CArticulo->field(QString::fromLatin1(medida)).setDisplayFormat(QStringLiteral("#,##0.####"));

    auto* campos = new QWidget(this);
    const auto linea = [&](const char* campo) {
        auto* e = new editors::FieldLineEdit(campos);
        e->setObjectName(QString::fromLatin1(campo));
        e->setField(CArticulo, QString::fromLatin1(campo));
        return e;
    };
    const auto con_unidad = [&](const char* campo, const char* unidad) {
        auto* fila = new QHBoxLayout;
        editors::FieldLineEdit* e = linea(campo);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        fila->addWidget(e);
        fila->addWidget(new QLabel(QString::fromLatin1(unidad), campos));
        fila->addStretch(1);
        return fila;
    };
    auto* obs = new editors::FieldMemo(campos);
    obs->setObjectName(QStringLiteral("ARTI_OBS"));
    obs->setField(CArticulo, QStringLiteral("ARTI_OBS"));
    Foto = new editors::FieldImage(campos);
    Foto->setObjectName(QStringLiteral("ARTI_FOTO"));
    Foto->setFileFilter(editors::qtFileFilter(
        u"Imágenes|*.bmp;*.jpg;*.jpeg;*.png;*.emf;*.wmf|Mapas de bits|*.bmp|JPEG|*.jpg;*.jpeg|Metarchivos|*.emf;*.wmf"));
    Foto->setField(CArticulo, QStringLiteral("ARTI_FOTO"));
    Foto->setMinimumSize(160, 160);
    Foto->setFrameShape(QFrame::StyledPanel);

    auto* filas = new QFormLayout;
    filas->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    filas->addRow(QStringLiteral("Descripción:"), linea("ARTI_DES"));
    filas->addRow(QStringLiteral("Peso:"), con_unidad("ARTI_PESO", "gr."));
    filas->addRow(QStringLiteral("Largo:"), con_unidad("ARTI_LARGO", "cm."));
    filas->addRow(QStringLiteral("Ancho:"), con_unidad("ARTI_ANCHO", "cm."));
    filas->addRow(QStringLiteral("Alto:"), con_unidad("ARTI_ALTO", "cm."));
    filas->addRow(QStringLiteral("Descripción adicional:"), obs);
    auto* lado = new QVBoxLayout;
    lado->addWidget(new QLabel(QStringLiteral("Foto (Espacio: cargar, Supr: quitar):"), campos));
    lado->addWidget(Foto, 1);
    auto* cuerpo = new QHBoxLayout(campos);
    cuerpo->setContentsMargins(0, 0, 0, 0);
    cuerpo->addLayout(filas, 3);
    cuerpo->addLayout(lado, 2);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(addKeyButton(QStringLiteral("F2: Grabar"), QKeyCombination(Qt::Key_F2),
                                    [this] { grabe_y_cierre([this] { return grabe(); }); }));
    botones->addWidget(addKeyButton(QStringLiteral("Esc: Cancelar"), QKeyCombination(Qt::Key_Escape), [this] { cancele(); }));
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(new QLabel(QStringLiteral("Artículo: ") + articulo_, this));
    todo->addWidget(campos, 1);
    todo->addLayout(botones);
    editors::setErrorReporter(this, [this, &contexto](const dataset::DataError& e) {
        contexto.dm.errores().ManejarClientError(*CArticulo, e);
    });

    if (!CArticulo->isEmpty())
        CArticulo->edit();
}

bool Tfdatosadicart::grabe()
{
    Tfdm& dm = contexto().dm;
    if (!dm.valide_acceso(dm.modulo, core::acceso::compras::nuevo_articulo)) {
        messages().information(windowTitle(), core::acceso::mensajeC());
        return false;
    }
    if (CArticulo->state() == dataset::State::Edit)
        CArticulo->post();
    if (CArticulo->applyUpdates() == 0)
        return true;
    CArticulo->edit();
    return false;
}

void Tfdatosadicart::cancele()
{
    CArticulo->cancel();
    CArticulo->cancelUpdates();
    closeWindow();
}
