#include "masters/articulos/Tfpreciosart.h"

#include "masters/articulos/ReplicaArticulo.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/access/OpcionesAcceso.h"
#include "core/errors/ServicioErrores.h"
#include "core/session/Sesion.h"
#include "masters/TfdmArt.h"
#include "platform/amount/AmountFormat.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString precios = QStringLiteral(R"sql(
    SELECT LIPR_COD, ARTI_COD, PRAR_FIJO, PRAR_MARGEN, PRAR_UTIL, PRAR_AUTO, PRAR_CONSUMO,
           PRAR_COMI, PRAR_COMIMONTO, PRAR_CANTMIN, PRAR_DTO1, PRAR_DTO2
      FROM PRECIOS_ARTICULO
     WHERE ARTI_COD = :CODIGO
     ORDER BY LIPR_COD)sql");

// The lists of the user's branch, and those no branch owns; every list
// when the user has no branch (0).
const QString listas = QStringLiteral(R"sql(
    SELECT LIPR_COD, LIPR_NOM
      FROM LISTA_PRECIOS
     WHERE :SUCURSAL = 0 OR SUCU_ID = :SUCURSAL OR SUCU_ID IS NULL
     ORDER BY LIPR_COD)sql");

grid::GridColumn columna(const char* campo, const char* titulo, int ancho, const char* formato = nullptr)
{
    grid::GridColumn c(QString::fromLatin1(campo), QString::fromUtf8(titulo), ancho);
    if (formato)
        c.displayFormat = QString::fromLatin1(formato);
    return c;
}

QLineEdit* lectura(QWidget* padre, const QString& nombre)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(nombre);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

} // namespace

Tfpreciosart::Tfpreciosart(Contexto& contexto)
    : Ventana(contexto, QStringLiteral("Precios artículo"), QSize(900, 330), widgets::Placement::Centred)
    , articulo_(contexto.dm.articulo_actual.take().value_or(QString()))
{
    Tfdm& dm = contexto.dm;
    TfdmArt& dmart = contexto.dmart;
    CListas = new dataset::RecordSet(dm.compania(), listas, this);
    CListas->setParam(QStringLiteral("SUCURSAL"), dm.sucursal);
    CPrecios = new dataset::RecordSet(dm.compania(), precios, this);
    CPrecios->setObjectName(QStringLiteral("CPrecios"));
    CPrecios->setUpdateTable(QStringLiteral("PRECIOS_ARTICULO"));
    CPrecios->setKeyFields({QStringLiteral("LIPR_COD"), QStringLiteral("ARTI_COD")});
    CPrecios->setParam(QStringLiteral("CODIGO"), articulo_);
    dm.ConfigurarProviders({CListas, CPrecios});
    CPrecios->onNewRecord.add([this](dataset::RecordSet& s) {
        s.field(u"ARTI_COD").setText(articulo_);
        TfdmArt::inicie_fila_precio(s);
    });
    // A row without a list is dropped.
    CPrecios->beforePost.add([](dataset::RecordSet& s) {
        if (s.field(u"LIPR_COD").isNull() || s.field(u"LIPR_COD").asInt() < 1) {
            s.cancel();
            throw dataset::Abort{};
        }
    });
    CListas->open();
    CPrecios->open();
    CPrecios->field(u"LIPR_COD").onChange.add([&dmart](dataset::Field& lista) { dmart.tome_valores_lista(lista.recordSet()); });
    // An automatic price is computed, not typed.
    const auto bloquee = [](dataset::RecordSet& s) {
        if (!s.isEmpty())
            s.field(u"PRAR_FIJO").setReadOnly(s.field(u"PRAR_AUTO").isYes());
    };
    CPrecios->afterScroll.add(bloquee);
    CPrecios->afterInsert.add(bloquee);
    CPrecios->afterInsert.add([this](dataset::RecordSet&) { fila_agregada_ = true; });
    CPrecios->field(u"PRAR_AUTO").onChange.add([bloquee](dataset::Field& automatico) { bloquee(automatico.recordSet()); });
    CPrecios->field(u"PRAR_FIJO").onChange.add([this, &dmart](dataset::Field& precio) {
        if (redondeando_ || precio.isNull())
            return;
        redondeando_ = true;
        struct Fin { bool& b; ~Fin() { b = false; } } fin{redondeando_};
        precio.setAmount(dmart.redondee_precio(precio.asAmount()));
    });

    Grilla = new grid::DataGrid(*CPrecios, contexto.sesion.separadores, this);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    grid::GridColumn lista = columna("LIPR_COD", "Lista", 190);
    lista.lookup = {CListas, QStringLiteral("LIPR_COD"), QStringLiteral("LIPR_NOM")};
    Grilla->addColumn(lista);
    Grilla->addColumn(columna("PRAR_FIJO", "Precio", 90, "#,###.00"));
    const int margen = Grilla->addColumn(columna("PRAR_MARGEN", "%Rentab", 60, "#,##0.00"));
    const int utilidad = Grilla->addColumn(columna("PRAR_UTIL", "%Util", 60, "#,##0.00"));
    grid::GridColumn automatico = columna("PRAR_AUTO", "Auto", 40);
    automatico.checkBox = true;
    Grilla->addColumn(automatico);
    Grilla->addColumn(columna("PRAR_CONSUMO", "Consumo", 70, "#,##0.00"));
    Grilla->addColumn(columna("PRAR_COMI", "%Comi", 55, "#,##0.00"));
    Grilla->addColumn(columna("PRAR_COMIMONTO", "Monto comi", 75, "#,##0.00"));
    Grilla->addColumn(columna("PRAR_CANTMIN", "Cant. Min", 70, "#,##0.####"));
    Grilla->addColumn(columna("PRAR_DTO1", "Dto.1", 55, "#,##0.####"));
    Grilla->addColumn(columna("PRAR_DTO2", "Dto.2", 55, "#,##0.####"));
    if (const int col = Grilla->columnOf(u"ARTI_COD"); col >= 0)
        Grilla->setColumnVisible(col, false);
    const bool porUtilidad = dmart.sugiere_por_utilidad();
    Grilla->setColumnReadOnly(porUtilidad ? margen : utilidad, true);
    Grilla->setStretchColumn(Grilla->columnOf(u"LIPR_COD"));
    Grilla->setAppendOnEnter(false);
    connect(Grilla, &grid::DataGrid::dataError, this,
            [this, &dm](const dataset::DataError& e) { dm.errores().ManejarClientError(*CPrecios, e); });

    auto* titulo = new QLabel(articulo_ + QStringLiteral("  ") + dmart.desc_articulo(articulo_), this);
    titulo->setObjectName(QStringLiteral("descripcion"));
    auto* costos = new QWidget(this);
    costos->setObjectName(QStringLiteral("costos"));
    muestre_costos(costos);
    costos->setVisible(dm.configuracion(QStringLiteral("FACTURACION"), QStringLiteral("ARTICULOS"),
                                        QStringLiteral("VER COSTOS EN CONSULTA DE PRECIOS"))
                       == QStringLiteral("SI"));

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    Grabar = addKeyButton(QStringLiteral("F2: Grabar"), QKeyCombination(Qt::Key_F2),
                          [this] { grabe_y_cierre([this] { return grabe(); }); });
    Grabar->setEnabled(dm.valide_acceso(dm.modulo, core::acceso::compras::precios_articulo));
    botones->addWidget(Grabar);
    botones->addWidget(addKeyButton(QStringLiteral("Esc: Cancelar"), QKeyCombination(Qt::Key_Escape), [this] { cancele(); }));
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(titulo);
    todo->addWidget(Grilla, 1);
    todo->addWidget(costos);
    todo->addLayout(botones);
    setFirstField(Grilla->view());

    if (CPrecios->isEmpty())
        CPrecios->append();
    else
        CPrecios->edit();
}

void Tfpreciosart::muestre_costos(QWidget* panel)
{
    TfdmArt& dmart = contexto().dmart;
    const QDate hoy = QDate::currentDate();
    const QString unidad = dmart.unidades(articulo_).value(0);
    const Amount iva = dmart.imptos_articulo(articulo_).iva;
    const NumberSeparators& separadores = contexto().sesion.separadores;
    const auto con_impuestos = [&iva](const Amount& costo) {
        return Amount::roundedToPowerOfTen(costo.toLongDouble() * (1.0L + iva.toLongDouble() / 100.0L), 0);
    };
    auto* filas = new QGridLayout(panel);
    filas->setContentsMargins(0, 0, 0, 0);
    const auto fila = [&](int n, const QString& rotulo, const QString& nombre, const Amount& costo) {
        QLineEdit* valor = lectura(panel, nombre);
        valor->setText(formatAmount(costo, u"#,##0.00", separadores));
        QLineEdit* mas = lectura(panel, nombre + QStringLiteral("_imptos"));
        mas->setText(formatAmount(con_impuestos(costo), u"#,##0.00", separadores));
        filas->addWidget(new QLabel(rotulo, panel), n, 0);
        filas->addWidget(valor, n, 1);
        filas->addWidget(new QLabel(QStringLiteral("+ Imptos:"), panel), n, 2);
        filas->addWidget(mas, n, 3);
    };
    fila(0, QStringLiteral("Costo promedio:"), QStringLiteral("costo_promedio"), dmart.costo_promedio(articulo_, unidad, hoy));
    fila(1, QStringLiteral("Ultimo costo:"), QStringLiteral("ultimo_costo"), dmart.ultimo_costo(articulo_, unidad, hoy));
    filas->setColumnStretch(4, 1);
}

bool Tfpreciosart::grabe()
{
    if (!Grabar->isEnabled())
        return false;
    try {
        CPrecios->checkBrowseOrPost();
    } catch (const dataset::Abort&) {
        // A row without a list was dropped.
    }
    if (CPrecios->applyUpdates() != 0)
        return false;
    // A row added replaces the other companies' prices; otherwise theirs are updated.
    replique_articulo(*this, replicacion::Tipo::Precios, articulo_,
                      fila_agregada_ ? replicacion::precios_reemplazados(articulo_)
                                     : replicacion::precios_actualizados(articulo_));
    fila_agregada_ = false;
    return true;
}

void Tfpreciosart::cancele()
{
    CPrecios->cancel();
    CPrecios->cancelUpdates();
    closeWindow();
}
