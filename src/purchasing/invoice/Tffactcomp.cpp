#include "purchasing/invoice/Tffactcomp.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/editors/FieldCheckBox.h"
#include "platform/widgets/editors/FieldDateEdit.h"
#include "platform/widgets/editors/FieldLabel.h"
#include "platform/widgets/editors/FieldLineEdit.h"
#include "platform/widgets/editors/FieldLookupCombo.h"
#include "platform/widgets/grid/DataGrid.h"
#include "purchasing/cash/EgresoCompra.h"
#include "purchasing/invoice/GuardadoFactura.h"
#include "purchasing/invoice/RegistrosFactura.h"
#include "purchasing/invoice/ReglasFactura.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

const QString formato_pantallas = QStringLiteral("#,##0.00");

QLabel* etiqueta(const QString& texto, QWidget* companero)
{
    auto* l = new QLabel(texto);
    l->setBuddy(companero);
    return l;
}

// A button that opens another window; the key that names the same
// function is the keyboard's way, so the button stays out of Enter's walk.
QPushButton* boton(const QString& texto, const QString& nombre)
{
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    // "..." beside its field, no wider than its text needs.
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(texto) + 16);
    return b;
}

grid::GridColumn columna(const char* campo, const char* titulo, int pixeles)
{
    return grid::GridColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), pixeles);
}

} // namespace

Tffactcomp::Tffactcomp(Contexto& contexto)
    : VentanaDocumento(contexto, QStringLiteral("Factura de compra"))
    , r_(std::make_unique<RegistrosFactura>(contexto))
    , reglas_(std::make_unique<ReglasFactura>(contexto, *r_))
{
    setObjectName(QStringLiteral("Tffactcomp"));
    reglas_->abra();
    cree_cabecera();
    cree_lineas();
    cree_panel();
    cree_pie();
    conecte_reglas();
    aplique_configuracion();

    auto* egreso = addKeyButton(QStringLiteral("F4: Egreso"), QKeyCombination(Qt::Key_F4),
                                [this] { ejecute_protegido([this] { prepare_egreso(); }); });
    botones_layout()->insertWidget(2, egreso);
    bindKey(QKeyCombination(Qt::Key_F6), [this] { no_disponible(QStringLiteral("Búsqueda de proveedores")); });
    bindKey(QKeyCombination(Qt::Key_F7), [this] { ejecute_protegido([this] { reglas_->traiga_sugerido(); }); });
    bindKey(QKeyCombination(Qt::Key_F8), [this] {
        if (!r_->CDetalle.isEmpty() && !r_->CDetalle[u"ARTI_COD"].asText().isEmpty())
            no_disponible(QStringLiteral("Existencias"));
    });
    bindKey(QKeyCombination(Qt::Key_F9), [this] { no_disponible(QStringLiteral("Búsqueda de artículos")); });
    bindKey(QKeyCombination(Qt::ShiftModifier, Qt::Key_F6),
            [this] { no_disponible(QStringLiteral("Datos adicionales artículo")); });

    Replicando = new QLabel(QStringLiteral("Actualizando información en la compañia"), this);
    Replicando->setObjectName(QStringLiteral("Replicando"));
    Replicando->setAlignment(Qt::AlignCenter);
    Replicando->setFrameShape(QFrame::Panel);
    Replicando->hide();

    setFirstField(NumProv);
    instale_grabacion();
}

Tffactcomp::~Tffactcomp() = default;

void Tffactcomp::cree_cabecera()
{
    dataset::RecordSet* f = &r_->CFactura;
    QGridLayout* g = cabecera_layout();

    Prefijo = new editors::FieldLookupCombo;
    Prefijo->setObjectName(QStringLiteral("Prefijo"));
    Prefijo->setListSource(&r_->CPrefijo(), QStringLiteral("PREF_PRE"), QStringLiteral("PREF_PRE"));
    Prefijo->setField(f, QStringLiteral("PREF_PRE"));
    Prefijo->setEnabled(r_->prefijo_seleccionable());
    Numero = new editors::FieldLineEdit;
    Numero->setObjectName(QStringLiteral("Numero"));
    Numero->setField(f, QStringLiteral("FACO_NUMERO"));
    Imptos = new editors::FieldCheckBox(QStringLiteral("Imptos incluídos"));
    Imptos->setObjectName(QStringLiteral("Imptos"));
    Imptos->setField(f, QStringLiteral("FACO_IMPTOS"));
    Simplificado = new editors::FieldCheckBox(QStringLiteral("Simplificado"));
    Simplificado->setObjectName(QStringLiteral("Simplificado"));
    Simplificado->setField(f, QStringLiteral("FACO_SIMPLIFICADO"));
    NumProv = new editors::FieldLineEdit;
    NumProv->setObjectName(QStringLiteral("NumProv"));
    NumProv->setField(f, QStringLiteral("FACO_NUMPROV"));

    Fecha = new editors::FieldDateEdit;
    Fecha->setObjectName(QStringLiteral("Fecha"));
    Fecha->setField(f, QStringLiteral("FACO_FECHA"));
    Nit = new editors::FieldLineEdit;
    Nit->setObjectName(QStringLiteral("Nit"));
    Nit->setField(f, QStringLiteral("TERC_NIT"));
    NombreProveedor = new QLineEdit;
    NombreProveedor->setObjectName(QStringLiteral("NombreProveedor"));
    NombreProveedor->setReadOnly(true);
    NombreProveedor->setFocusPolicy(Qt::NoFocus);
    NombreProveedor->setMinimumWidth(220);
    auto* buscar = boton(QStringLiteral("..."), QStringLiteral("BuscarProveedor"));
    connect(buscar, &QPushButton::clicked, this, [this] { no_disponible(QStringLiteral("Búsqueda de proveedores")); });
    Dias = new QLineEdit;
    Dias->setObjectName(QStringLiteral("Dias"));
    Dias->setValidator(new QIntValidator(0, 9999, Dias));
    Dias->setAlignment(Qt::AlignRight);
    Dias->setMaximumWidth(50);
    connect(Dias, &QLineEdit::editingFinished, this,
            [this] { ejecute_protegido([this] { reglas_->cambie_dias(Dias->text()); }); });
    Vence = new editors::FieldDateEdit;
    Vence->setObjectName(QStringLiteral("Vence"));
    Vence->setField(f, QStringLiteral("FACO_VENCE"));

    Bodega = new editors::FieldLookupCombo;
    Bodega->setObjectName(QStringLiteral("Bodega"));
    Bodega->setListSource(&r_->CBodega, QStringLiteral("BODE_COD"), QStringLiteral("BODE_NOM"));
    Bodega->setField(f, QStringLiteral("BODE_COD"));
    auto* bodegas = boton(QStringLiteral("..."), QStringLiteral("Bodegas"));
    connect(bodegas, &QPushButton::clicked, this, [this] { no_disponible(QStringLiteral("Bodegas")); });

    auto relacionado = [this, f](const char* campo, const char* nombre, const char* funcion) {
        auto* e = new editors::FieldLineEdit;
        e->setObjectName(QString::fromLatin1(nombre));
        e->setField(f, QString::fromLatin1(campo));
        auto* b = boton(QStringLiteral("..."), QStringLiteral("Traer") + QString::fromLatin1(nombre));
        const QString texto = QString::fromUtf8(funcion);
        connect(b, &QPushButton::clicked, this, [this, texto] { no_disponible(texto); });
        return std::pair{e, b};
    };
    const auto [cotizacion, traerCotizacion] = relacionado("FACO_COTIZACI", "Cotizacion", "Traer cotización");
    const auto [orden, traerOrden] = relacionado("FACO_ORDEN", "Orden", "Traer orden");
    const auto [remision, traerRemision] = relacionado("FACO_REMISION", "Remision", "Traer remisión");
    Cotizacion = cotizacion;
    Orden = orden;
    Remision = remision;

    auto* fila1 = new QHBoxLayout;
    fila1->addWidget(etiqueta(QStringLiteral("Número:"), Prefijo));
    fila1->addWidget(Prefijo);
    fila1->addWidget(Numero);
    fila1->addWidget(Imptos);
    fila1->addWidget(Simplificado);
    fila1->addStretch(1);
    fila1->addWidget(etiqueta(QStringLiteral("No. proveedor:"), NumProv));
    fila1->addWidget(NumProv);
    fila1->addWidget(etiqueta(QStringLiteral("Fecha:"), Fecha));
    fila1->addWidget(Fecha);
    auto* fila2 = new QHBoxLayout;
    fila2->addWidget(etiqueta(QStringLiteral("Proveedor:"), Nit));
    fila2->addWidget(Nit);
    fila2->addWidget(NombreProveedor, 1);
    fila2->addWidget(buscar);
    fila2->addWidget(etiqueta(QStringLiteral("Días vence:"), Dias));
    fila2->addWidget(Dias);
    fila2->addWidget(etiqueta(QStringLiteral("Vence:"), Vence));
    fila2->addWidget(Vence);
    auto* fila3 = new QHBoxLayout;
    fila3->addWidget(etiqueta(QStringLiteral("Bodega:"), Bodega));
    fila3->addWidget(Bodega, 1);
    fila3->addWidget(bodegas);
    for (const auto& [titulo, campo, traer] : {std::tuple{"Cotización:", Cotizacion, traerCotizacion},
                                              std::tuple{"Orden:", Orden, traerOrden},
                                              std::tuple{"Remisión:", Remision, traerRemision}}) {
        fila3->addWidget(etiqueta(QString::fromUtf8(titulo), campo));
        fila3->addWidget(campo);
        fila3->addWidget(traer);
    }
    g->addLayout(fila1, 0, 0);
    g->addLayout(fila2, 1, 0);
    g->addLayout(fila3, 2, 0);
}

void Tffactcomp::cree_lineas()
{
    instale_lineas(r_->CDetalle, QStringLiteral("ARTI_COD"));
    grid::DataGrid* g = Grilla;
    g->addColumn(columna("FCDE_CODBAR", "Artículo", 110));
    g->addColumn(columna("BODE_COD", "Bodega", 50));
    g->addColumn(columna("FCDE_CANT", "Cantidad", 70));
    grid::GridColumn unidad = columna("FCDE_UNIDAD", "Unidad", 60);
    unidad.pickListForRow = [this](dataset::RecordSet&) { return reglas_->unidades(); };
    g->addColumn(unidad);
    g->addColumn(columna("FCDE_LOTE", "Lote", 70));
    g->addColumn(columna("LOTE_VENCE", "Vence", 80));
    g->addColumn(columna("FCDE_PRUNIT", "Costo unitario", 95));
    g->addColumn(columna("FCDE_DTOPORC", "% Dto.", 50));
    for (const auto& [campo, titulo] : {std::pair{"FCDE_IVAMONTO", "I.V.A."}, std::pair{"FCDE_CONSUMO", "Consumo"},
                                        std::pair{"FCDE_TOTAL", "Total"}}) {
        grid::GridColumn suma = columna(campo, titulo, 95);
        suma.readOnly = true;
        suma.footer = grid::FooterKind::Sum;
        suma.footerFormat = formato_pantallas;
        g->addColumn(suma);
    }
    g->setStretchColumn(g->columnOf(u"FCDE_CODBAR"));
}

void Tffactcomp::cree_panel()
{
    dataset::RecordSet* d = &r_->CDetalle;
    QGridLayout* g = panel_layout();
    BodegaLinea = new editors::FieldLookupCombo;
    BodegaLinea->setObjectName(QStringLiteral("BodegaLinea"));
    BodegaLinea->setListSource(&r_->CBodega, QStringLiteral("BODE_COD"), QStringLiteral("BODE_NOM"));
    BodegaLinea->setField(d, QStringLiteral("BODE_COD"));
    auto texto = [d](const char* campo, const char* nombre) {
        auto* e = new editors::FieldLineEdit;
        e->setObjectName(QString::fromLatin1(nombre));
        e->setField(d, QString::fromLatin1(campo));
        return e;
    };
    auto* referencia = texto("FCDE_REFERENCIA", "Referencia");
    auto* codprov = texto("FCDE_CODPROV", "CodProv");
    auto* stand = texto("FCDE_STAND", "Stand");
    Lote = texto("FCDE_LOTE", "Lote");
    VenceLote = new editors::FieldDateEdit;
    VenceLote->setObjectName(QStringLiteral("VenceLote"));
    VenceLote->setField(d, QStringLiteral("LOTE_VENCE"));
    auto* observaciones = texto("FCDE_OBS", "ObservacionesLinea");
    auto* continuar = new QPushButton(QStringLiteral("F5:Continuar"));
    continuar->setObjectName(QStringLiteral("Continuar"));
    continuar->setFocusPolicy(Qt::NoFocus);
    connect(continuar, &QPushButton::clicked, this, [this] { oculte_panel(); });

    g->addWidget(etiqueta(QStringLiteral("Bodega:"), BodegaLinea), 0, 0);
    g->addWidget(BodegaLinea, 0, 1);
    g->addWidget(etiqueta(QStringLiteral("Referencia:"), referencia), 0, 2);
    g->addWidget(referencia, 0, 3);
    g->addWidget(etiqueta(QStringLiteral("Cód.Prov:"), codprov), 0, 4);
    g->addWidget(codprov, 0, 5);
    g->addWidget(etiqueta(QStringLiteral("Stand:"), stand), 0, 6);
    g->addWidget(stand, 0, 7);
    g->addWidget(etiqueta(QStringLiteral("Lote:"), Lote), 1, 0);
    g->addWidget(Lote, 1, 1);
    g->addWidget(etiqueta(QStringLiteral("F. vence"), VenceLote), 1, 2);
    g->addWidget(VenceLote, 1, 3);
    g->addWidget(etiqueta(QStringLiteral("Observaciones:"), observaciones), 1, 4);
    g->addWidget(observaciones, 1, 5, 1, 3);
    g->addWidget(continuar, 0, 8, 2, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(5, 1);
    ponga_primero_del_panel(BodegaLinea);
}

void Tffactcomp::cree_pie()
{
    dataset::RecordSet* f = &r_->CFactura;
    QGridLayout* g = pie_layout();
    auto monto = [f](const char* campo, const char* nombre, int ancho = 90) {
        auto* e = new editors::FieldLineEdit;
        e->setObjectName(QString::fromLatin1(nombre));
        e->setField(f, QString::fromLatin1(campo));
        e->setMaximumWidth(ancho);
        return e;
    };
    Descripcion = new editors::FieldLineEdit;
    Descripcion->setObjectName(QStringLiteral("Descripcion"));
    Descripcion->setField(&r_->CDetalle, QStringLiteral("FCDE_DESC"));
    auto* observaciones = new editors::FieldLineEdit;
    observaciones->setObjectName(QStringLiteral("Observaciones"));
    observaciones->setField(f, QStringLiteral("FACO_OBS"));
    auto* dtoFecha = new editors::FieldDateEdit;
    dtoFecha->setObjectName(QStringLiteral("DtoFecha"));
    dtoFecha->setField(f, QStringLiteral("FACO_DTOFFECHA"));
    auto* dtoPor = monto("FACO_DTOFPOR", "DtoFPor", 60);
    auto* dtoMonto = monto("FACO_DTOFMONTO", "DtoFMonto");
    auto* moneda = new editors::FieldLookupCombo;
    moneda->setObjectName(QStringLiteral("Moneda"));
    moneda->setListSource(&r_->CMoneda, QStringLiteral("TIMO_COD"), QStringLiteral("TIMO_NOMBRE"));
    moneda->setField(f, QStringLiteral("TIMO_COD"));
    auto* trm = monto("FACO_TRM", "Trm");

    auto* izquierda = new QGridLayout;
    int fila = 0;
    izquierda->addWidget(etiqueta(QStringLiteral("Artículo:"), Descripcion), fila, 0);
    izquierda->addWidget(Descripcion, fila++, 1, 1, 5);
    izquierda->addWidget(etiqueta(QStringLiteral("Observaciones :"), observaciones), fila, 0);
    izquierda->addWidget(observaciones, fila++, 1, 1, 5);
    izquierda->addWidget(etiqueta(QStringLiteral("Si paga antes de:"), dtoFecha), fila, 0);
    izquierda->addWidget(dtoFecha, fila, 1);
    izquierda->addWidget(etiqueta(QStringLiteral("descuente:"), dtoPor), fila, 2);
    izquierda->addWidget(dtoPor, fila, 3);
    izquierda->addWidget(etiqueta(QStringLiteral("% :"), dtoMonto), fila, 4);
    izquierda->addWidget(dtoMonto, fila++, 5);
    for (const auto& [titulo, porc, valor, nombre] :
         {std::tuple{"Ret. Fuente:", "FACO_RTFTEPORC", "FACO_RTFTEMONTO", "RtFte"},
          std::tuple{"Ret. I.V.A.:", "FACO_RTIVAPOR", "FACO_RTIVAMONTO", "RtIva"},
          std::tuple{"Ret. ICA:", "FACO_RTICAPOR", "FACO_RTICAMONTO", "RtIca"}}) {
        auto* p = monto(porc, (std::string(nombre) + "Porc").c_str(), 60);
        auto* m = monto(valor, (std::string(nombre) + "Monto").c_str());
        izquierda->addWidget(etiqueta(QString::fromUtf8(titulo), p), fila, 0);
        izquierda->addWidget(p, fila, 1);
        izquierda->addWidget(m, fila++, 2, 1, 2);
    }
    ControlesMoneda = new QWidget;
    ControlesMoneda->setObjectName(QStringLiteral("ControlesMoneda"));
    auto* filaMoneda = new QHBoxLayout(ControlesMoneda);
    filaMoneda->setContentsMargins(0, 0, 0, 0);
    filaMoneda->addWidget(etiqueta(QStringLiteral("Moneda:"), moneda));
    filaMoneda->addWidget(moneda, 1);
    filaMoneda->addWidget(trm);
    izquierda->addWidget(ControlesMoneda, fila++, 0, 1, 6);
    izquierda->setColumnStretch(5, 1);

    auto pantalla = [](const char* nombre) {
        auto* l = new editors::FieldLabel;
        l->setObjectName(QString::fromLatin1(nombre));
        l->setFramed(true);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(110);
        return l;
    };
    SumaMercancia = pantalla("SumaMercancia");
    SumaMercancia->setComputed(&r_->CDetalle, [this] { return std::optional(r_->calculo.suma_mercancia()); },
                               formato_pantallas);
    NetoPagar = pantalla("NetoPagar");
    NetoPagar->setComputed(&r_->CDetalle, [this] { return std::optional(r_->calculo.neto_a_pagar()); },
                           formato_pantallas);
    Total = pantalla("Total");
    Total->setField(f, QStringLiteral("FACO_TOTAL"));

    auto* derecha = new QGridLayout;
    fila = 0;
    derecha->addWidget(etiqueta(QStringLiteral("Suma Mercancía:"), SumaMercancia), fila, 0);
    derecha->addWidget(SumaMercancia, fila++, 1, 1, 3);
    auto* dtoPorc = monto("FACO_DTOPORC", "DtoPorc", 60);
    derecha->addWidget(etiqueta(QStringLiteral("Descuento:"), dtoPorc), fila, 0);
    derecha->addWidget(dtoPorc, fila, 1);
    derecha->addWidget(new QLabel(QStringLiteral("%")), fila, 2);
    derecha->addWidget(monto("FACO_DTOMONTO", "DtoMonto", 110), fila++, 3);
    for (const auto& [titulo, campo, nombre] :
         {std::tuple{"Valor Adicional:", "FACO_ADICIONAL", "Adicional"}, std::tuple{"I. V. A.", "FACO_IVAMONTO", "Iva"},
          std::tuple{"Valor Extra:", "FACO_EXTRA", "Extra"}}) {
        auto* m = monto(campo, nombre, 110);
        derecha->addWidget(etiqueta(QString::fromUtf8(titulo), m), fila, 0);
        derecha->addWidget(m, fila++, 3);
    }
    derecha->addWidget(etiqueta(QStringLiteral("T O T A L :"), Total), fila, 0);
    derecha->addWidget(Total, fila++, 1, 1, 3);
    derecha->addWidget(etiqueta(QStringLiteral("Neto a pagar:"), NetoPagar), fila, 0);
    derecha->addWidget(NetoPagar, fila++, 1, 1, 3);

    g->addLayout(izquierda, 0, 0);
    g->addLayout(derecha, 0, 1, Qt::AlignTop);
    g->setColumnStretch(0, 1);
}

void Tffactcomp::conecte_reglas()
{
    ReglasFactura* reglas = reglas_.get();
    connect(reglas, &ReglasFactura::busquedaProveedorPedida, this,
            [this] { no_disponible(QStringLiteral("Búsqueda de proveedores")); });
    connect(reglas, &ReglasFactura::busquedaArticuloPedida, this,
            [this](const QString&) { no_disponible(QStringLiteral("Búsqueda de artículos")); });
    connect(reglas, &ReglasFactura::consultaPedida, this,
            [this] { no_disponible(QStringLiteral("Consulta de facturas")); });
    connect(reglas, &ReglasFactura::enfoquePedido, this, &Tffactcomp::enfoque);
    connect(reglas, &ReglasFactura::nombreProveedorCambiado, NombreProveedor, &QLineEdit::setText);
    connect(reglas, &ReglasFactura::diasCambiados, this, [this](int dias) { Dias->setText(QString::number(dias)); });
    connect(reglas, &ReglasFactura::lotesHabilitados, this, [this](bool habilitados) {
        Lote->setEnabled(habilitados);
        VenceLote->setEnabled(habilitados);
    });
    connect(reglas, &ReglasFactura::descripcionEditable, this,
            [this](bool editable) { Descripcion->setReadOnlyMode(!editable); });
    connect(r_.get(), &RegistrosFactura::pantallasCambiadas, this, &Tffactcomp::pantallas);

    NombreProveedor->setText(reglas->nombre_proveedor());
    Dias->setText(QString::number(reglas->dias()));
    Lote->setEnabled(reglas->lotes_habilitados());
    VenceLote->setEnabled(reglas->lotes_habilitados());
}

void Tffactcomp::aplique_configuracion()
{
    const ConfiguracionFactura& c = reglas_->configuracion();
    Grilla->setColumnVisible(Grilla->columnOf(u"BODE_COD"), c.columna_bodega);
    for (const char16_t* campo : {u"FCDE_LOTE", u"LOTE_VENCE"})
        Grilla->setColumnVisible(Grilla->columnOf(campo), c.columnas_lote);
    Fecha->setReadOnlyMode(c.fecha_solo_lectura);
    ControlesMoneda->setVisible(c.controles_moneda);
}

// The rules name a field; the window knows where it is shown.
void Tffactcomp::enfoque(const QString& campo)
{
    const std::pair<const char*, QWidget*> cabecera[] = {
        {"TERC_NIT", Nit}, {"FACO_NUMERO", Numero}, {"FACO_NUMPROV", NumProv}, {"FACO_FECHA", Fecha},
        {"FACO_VENCE", Vence}, {"BODE_COD", Bodega}, {"NOMBRE_PROVEEDOR", Dias}};
    for (const auto& [nombre, control] : cabecera)
        if (campo == QLatin1String(nombre)) {
            control->setFocus(Qt::OtherFocusReason);
            return;
        }
    if (const int col = Grilla->columnOf(campo); col >= 0) {
        Grilla->view()->setFocus(Qt::OtherFocusReason);
        Grilla->setCurrentColumn(col);
    }
}

void Tffactcomp::pantallas()
{
    SumaMercancia->refresh();
    NetoPagar->refresh();
}

void Tffactcomp::grabe()
{
    ejecute_protegido([this] { grabe_factura(); });
}

bool Tffactcomp::cancele() { return reglas_->cancele(); }

void Tffactcomp::cierre()
{
    reglas_->cierre();
    egreso_->descarte();
}

void Tffactcomp::salga_de_lineas() { reglas_->salga_de_lineas(); }

void Tffactcomp::onActivated()
{
    ejecute_protegido([this] { reglas_->active(Grilla->holdsWindowFocus()); });
}
