#include "printing/windows/VentanaImpresion.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/PagedOutput.h"
#include "platform/report/ui/ChosenOutput.h"
#include "platform/widgets/messages/MessageService.h"
#include "printing/engine/Valores.h"
#include "printing/setup/TFormMyPreview.h"
#include "printing/setup/TdtSetupForm.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace impresion {

VentanaImpresion::VentanaImpresion(Contexto& contexto, FichaImpresion ficha)
    : Ventana(contexto, ficha.titulo, ficha.tamano, widgets::Placement::Fixed), ficha_(std::move(ficha))
{
    setFixedPosition([this](QSize cliente) {
        const QSize t = initialSize();
        return QPoint(int(std::ceil((cliente.width() - t.width() - 125) / 2.0)),
                      int(std::ceil((cliente.height() - t.height() - 120) / 2.0)));
    });
    auto* capas = new QVBoxLayout(this);
    auto* texto = new QLabel(ficha_.texto, this);
    texto->setWordWrap(true);
    capas->addWidget(texto);
    cuerpo_ = new QVBoxLayout;
    capas->addLayout(cuerpo_);
    capas->addStretch();
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    QPushButton* imprimir = addKeyButton(QStringLiteral("F2: Imprimir"), QKeyCombination(Qt::Key_F2), [this] { imprima(); });
    botones->addWidget(imprimir);
    botones->addWidget(addKeyButton(QStringLiteral("ESC: Salir"), QKeyCombination(Qt::Key_Escape), [this] { close(); }));
    capas->addLayout(botones);
    bindKey(QKeyCombination(Qt::Key_Return), [this] { imprima(); });
    bindKey(QKeyCombination(Qt::Key_Enter), [this] { imprima(); });
    setFirstField(imprimir);

    if (ficha_.ranura)
        id_ = ficha_.ranura->take().value_or(0);
    doc_.letra = ficha_.letra;
    doc_.tipo = ficha_.tipo;
    doc_.identificador = id_;
    doc_.con_comprobante = ficha_.con_comprobante;
    ejecute_protegido([this] {
        db::Transaction tr(*this->contexto().dm.compania(), db::Transaction::Mode::ReadOnly);
        if (!ficha_.anulado.isEmpty() && ficha_.letra != u'O')
            lea_anulado(tr);
        if (ficha_.con_comprobante)
            doc_.comprobante = db::queryAll(tr, QStringLiteral("SELECT * FROM IMPR_CONTABILIZACION(:TIPO, :ID)"),
                                            {{QStringLiteral("TIPO"), ficha_.tipo}, {QStringLiteral("ID"), id_}});
        if (ficha_.letra != u'O' && !ficha_.filas.isEmpty())
            doc_.filas = lea_filas(tr);
    });
}

void VentanaImpresion::lea_anulado(db::Transaction& tr)
{
    const auto fila = db::queryOne(tr, ficha_.anulado, {{QStringLiteral("ID"), id_}});
    doc_.anulado = fila && texto((*fila)[0]).trimmed() == u"S";
}

std::vector<db::Row> VentanaImpresion::lea_filas(db::Transaction& tr)
{
    return db::queryAll(tr, ficha_.filas, {{QStringLiteral("ID"), id_}});
}

bool VentanaImpresion::imprima_documento(const std::vector<db::Row>& filas)
{
    Tfdm& dm = contexto().dm;
    const QString prefijo = filas.empty() ? QString() : texto(filas.front().value(u"PREF"));
    std::optional<Formato> formato;
    {
        db::Transaction tr(*dm.compania(), db::Transaction::Mode::ReadOnly);
        if (!filas.empty())
            formato = lea_formato(tr, ficha_.tipo, prefijo);
    }
    if (!formato)
        return false;
    doc_.filas = filas;
    doc_.titulo = ficha_.titulo_trabajo + prefijo + texto(filas.front().value(u"NUMERO"));

    EntornoImpresion entorno(dm);
    entorno.opciones = ficha_.opciones;
    const QString modulo = ficha_.modulo_vista.isEmpty() ? dm.sesion().modulo : ficha_.modulo_vista;
    entorno.vista_previa = dm.configuracion(modulo, QStringLiteral("GENERAL"),
                                            QStringLiteral("PREVISUALIZAR IMPRESION DE DOCUMENTOS")).trimmed() == u"SI";
    if (doc_.anulado) {
        const QString carpeta = dm.Diraplicacion();
        if (!carpeta.isEmpty())
            entorno.sello_anulado = QImage(carpeta + dm.sesion().separador + QStringLiteral("anulado.bmp"));
    }
    MotorImpresion motor(entorno, *formato, doc_);
    const report::Document paginas = motor.imprima();
    impresora_ = motor.impresora();
    entregue(paginas, entorno.vista_previa);
    if (ficha_.opciones.contar_copias) {
        db::Transaction tr(*dm.compania());
        db::execute(tr, QStringLiteral("EXECUTE PROCEDURE INCREMENTE_NROCOPIA(:TIPO, :ID)"),
                    {{QStringLiteral("TIPO"), ficha_.tipo}, {QStringLiteral("ID"), id_}});
        tr.commit();
    }
    return true;
}

void VentanaImpresion::imprima()
{
    ejecute_protegido([this] {
        if (!imprima_documento(doc_.filas))
            messages().warning(windowTitle(), sin_formato());
    });
    termine();
}

void VentanaImpresion::termine()
{
    if (!ficha_.opciones.esperar_copias)
        close();
}

void VentanaImpresion::entregue(const report::Document& paginas, bool vista_previa)
{
    if (entrega_) {
        entrega_(paginas, vista_previa);
        return;
    }
    report::PrintOptions opciones;
    opciones.printerIndex = impresora_;
    if (vista_previa) {
        opciones = TdtSetupForm::pregunte(QStringLiteral("Opciones"), opciones, this);
        if (opciones.cancelled)
            return;
        if (opciones.destination == report::Destination::Preview) {
            auto* vista = new TFormMyPreview(messages(), paginas.title);
            vista->muestre(paginas);
            vista->espere();
            return;
        }
        if (opciones.destination == report::Destination::File) {
            report::writeChosenFile(paginas, opciones);
            return;
        }
    }
    QPrinter impresora;
    report::setUpPrinter(impresora, opciones);
    report::print(paginas, impresora);
}

} // namespace impresion
