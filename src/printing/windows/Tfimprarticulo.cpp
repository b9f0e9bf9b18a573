#include "printing/windows/Tfimprarticulo.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/messages/MessageService.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The most labels of one article a job prints.
constexpr int maximo_rotulos = 1000;

impresion::FichaImpresion ficha_de(Contexto& c)
{
    impresion::FichaImpresion f;
    f.titulo = QStringLiteral("Imprimir rótulo artículo");
    f.tamano = QSize(340, 215);
    f.texto = QStringLiteral("Prepare la impresora y presione Imprimir para generar los rótulos");
    f.letra = u'A';
    f.tipo = 36;
    f.titulo_trabajo = QStringLiteral("Rotulos de articulos ");
    f.opciones.esperar_copias = c.dm.configuracion(QStringLiteral("FACTURACION"), QStringLiteral("DOCUMENTOS"),
                                                   QStringLiteral("ESPERAR PARA IMPRIMIR VARIAS COPIAS DE LOS DOCUMENTOS"))
                                    .trimmed() == u"SI";
    return f;
}

} // namespace

Tfimprarticulo::Tfimprarticulo(Contexto& contexto) : VentanaImpresion(contexto, ficha_de(contexto))
{
    setObjectName(QStringLiteral("Tfimprarticulo"));
    const QString elegido = contexto.dm.articulo_seleccionado.take().value_or(QString());
    auto* grupo = new QGroupBox(QStringLiteral("Rango de artículos"), this);
    auto* campos = new QFormLayout(grupo);
    Desde = new QLineEdit(elegido, grupo);
    Hasta = new QLineEdit(elegido, grupo);
    for (QLineEdit* caja : {Desde, Hasta})
        caja->setMaxLength(15);
    campos->addRow(QStringLiteral("Desde:"), Desde);
    campos->addRow(QStringLiteral("Hasta:"), Hasta);
    Cantidad = new QSpinBox(grupo);
    Cantidad->setRange(1, maximo_rotulos);
    Cantidad->setValue(1);
    campos->addRow(QStringLiteral("Cantidad:"), Cantidad);
    cuerpo()->addWidget(grupo);
    setFirstField(Desde);
}

void Tfimprarticulo::imprima()
{
    ejecute_protegido([this] {
        std::vector<db::Row> filas;
        {
            db::Transaction tr(*contexto().dm.compania(), db::Transaction::Mode::ReadOnly);
            filas = db::queryAll(tr, QStringLiteral("SELECT * FROM IMPR_ARTICULO(:DESDE, :HASTA, :CANTIDAD)"),
                                 {{QStringLiteral("DESDE"), Desde->text().trimmed()},
                                  {QStringLiteral("HASTA"), Hasta->text().trimmed()},
                                  {QStringLiteral("CANTIDAD"), Cantidad->value()}});
        }
        if (!imprima_documento(filas))
            messages().warning(windowTitle(), sin_formato());
    });
    termine();
}
