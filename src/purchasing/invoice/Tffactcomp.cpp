#include "purchasing/invoice/Tffactcomp.h"

#include "purchasing/consolidation/TraidaDocumentos.h"
#include "purchasing/einvoice/ImportacionFactura.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/windows/PanelAviso.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/editors/FieldCheckBox.h"
#include "platform/widgets/editors/FieldDateEdit.h"
#include "platform/widgets/editors/FieldLabel.h"
#include "platform/widgets/editors/FieldLineEdit.h"
#include "platform/widgets/editors/FieldLookupCombo.h"
#include "platform/widgets/grid/DataGrid.h"
#include "platform/widgets/messages/MessageService.h"
#include "purchasing/document/BusquedasDocumento.h"
#include "purchasing/cash/EgresoCompra.h"
#include "purchasing/invoice/GuardadoFactura.h"
#include "purchasing/invoice/RegistrosFactura.h"
#include "purchasing/invoice/ReglasFactura.h"

#include <QEvent>
#include <QMouseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

const QString formato_montos = QStringLiteral("#,##0.00");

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
    conecte_traida();
    aplique_configuracion();

    auto* egreso = addKeyButton(QStringLiteral("F4: Egreso"), QKeyCombination(Qt::Key_F4),
                                [this] { ejecute_protegido([this] { prepare_egreso(); }); });
    botones_layout()->insertWidget(2, egreso);
    conecte_importacion();
    bindKey(QKeyCombination(Qt::Key_F6), [this] { busque_proveedor(); });
    bindKey(QKeyCombination(Qt::Key_F7), [this] { ejecute_protegido([this] { reglas_->traiga_sugerido(); }); });
    bindKey(QKeyCombination(Qt::Key_F8), [this] { existencias(); });
    bindKey(QKeyCombination(Qt::Key_F9), [this] { busque_articulo(); });
    bindKey(QKeyCombination(Qt::ShiftModifier, Qt::Key_F6), [this] {
        if (!articulo_de_linea().isEmpty())
            no_disponible(QStringLiteral("Datos adicionales artículo"));
    });

    Replicando = core::panel_aviso(*this, QStringLiteral("Replicando"));
    Replicando->setText(QStringLiteral("Actualizando información en la compañia"));

    formatee_montos();
    for (const char16_t* campo : {u"PREF_PRE", u"FACO_NUMERO"})
        r_->CFactura[campo].onChange.add([this](dataset::Field&) { nombre_de_exportacion(); });
    nombre_de_exportacion();
    setFirstField(NumProv);
    instale_grabacion();
}

Tffactcomp::~Tffactcomp() = default;

void Tffactcomp::conecte_traida()
{
    documento::TraidaDocumentos::Ventana v;
    v.cabecera = &r_->CFactura;
    v.lineas = &r_->CDetalle;
    v.widget = this;
    v.borre_lineas = [this] { reglas_->borre_lineas(); };
    v.ponga_dias = [this](int dias) {
        reglas_->cambie_dias(QString::number(dias));
        Dias->setText(QString::number(dias));
    };
    v.ponga_orden = [this](const QString& id) { r_->estado.id_orden = id; };
    v.marque_orden_traida = [this] { r_->estado.orden_traida = true; };
    v.marque_lineas_de_remision = [this](bool si) { r_->estado.lineas_de_remision = si; };
    v.verifica_orden = [this] { return reglas_->configuracion().verifica_orden; };
    v.linea_con_lote = [this] { return r_->estado.articulo_lote; };
    v.cantidades_editables = [this](bool editables) {
        for (const char16_t* campo : {u"FCDE_CANT", u"FCDE_UNIDAD"})
            Grilla->setColumnReadOnly(Grilla->columnOf(campo), !editables);
    };
    v.recalcule_pies = [this] { Grilla->recomputeFooters(); };
    v.antes_de_consolidar = [this] {
        Bodega->setFocus(Qt::OtherFocusReason);
        if (reglas_->configuracion().numero_proveedor_obligatorio && r_->CFactura[u"FACO_NUMPROV"].asText().isEmpty()) {
            contexto().mensajes.information(windowTitle(), QStringLiteral("Debe indicar el número del documento del proveedor."));
            return false;
        }
        return true;
    };
    v.enfoque_lineas = [this] { Grilla->view()->setFocus(Qt::OtherFocusReason); };
    v.consolidacion_por_limpiar = &r_->estado.consolidacion_por_limpiar;
    traida_ = std::make_unique<documento::TraidaDocumentos>(contexto(), v, documento::TraidaDocumentos::Campos{});
    traida_->nuevo_documento();
    connect(reglas_.get(), &ReglasFactura::facturaNueva, this, [this] { traida_->nuevo_documento(); });
}

void Tffactcomp::conecte_importacion()
{
    factura_electronica::ImportacionFactura::Ventana v;
    v.cabecera = &r_->CFactura;
    v.lineas = &r_->CDetalle;
    v.calculo = &r_->calculo;
    v.widget = this;
    v.borre_lineas = [this] { reglas_->borre_lineas(); };
    FirmaElectronica = new QLabel;
    FirmaElectronica->setObjectName(QStringLiteral("FirmaElectronica"));
    v.muestre_firma = [this](const QString& texto) { FirmaElectronica->setText(texto); };
    importacion_ = std::make_unique<factura_electronica::ImportacionFactura>(contexto(), v);
    auto* importar = addKeyButton(QStringLiteral("Ctrl+I: Importar factura electrónica"),
                                  QKeyCombination(Qt::ControlModifier, Qt::Key_I),
                                  [this] { ejecute_protegido([this] { importacion_->importe(); }); });
    importar->setObjectName(QStringLiteral("ImportarFactura"));
    botones_layout()->insertWidget(0, FirmaElectronica, 1);
    botones_layout()->insertWidget(1, importar);
    connect(reglas_.get(), &ReglasFactura::facturaNueva, this, [this] { importacion_->olvide(); });
}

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
    connect(buscar, &QPushButton::clicked, this, [this] { busque_proveedor(); });
    Nit->installEventFilter(this);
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

    // Leaving one of these brings the document typed; "?" or the button
    // beside it consolidates several through the documents-by-supplier window.
    auto relacionado = [this, f](const char* campo, const char* nombre, int tipo) {
        auto* e = new editors::FieldLineEdit;
        e->setObjectName(QString::fromLatin1(nombre));
        e->setField(f, QString::fromLatin1(campo));
        auto* b = boton(QStringLiteral("..."), QStringLiteral("Traer") + QString::fromLatin1(nombre));
        connect(b, &QPushButton::clicked, this, [this, tipo] { ejecute_protegido([this, tipo] { traida_->consolide(tipo); }); });
        connect(e, &editors::FieldLineEdit::left, this,
                [this, tipo] { ejecute_protegido([this, tipo] { traida_->salga_del_campo(tipo); }); });
        return std::pair{e, b};
    };
    using documento::TraidaDocumentos;
    const auto [cotizacion, traerCotizacion] = relacionado("FACO_COTIZACI", "Cotizacion", TraidaDocumentos::cotizacion);
    const auto [orden, traerOrden] = relacionado("FACO_ORDEN", "Orden", TraidaDocumentos::orden);
    const auto [remision, traerRemision] = relacionado("FACO_REMISION", "Remision", TraidaDocumentos::remision);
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
    grid::GridColumn costo = columna("FCDE_PRUNIT", "Costo unitario", 95);
    costo.displayFormat = formato_montos;
    g->addColumn(costo);
    g->addColumn(columna("FCDE_DTOPORC", "% Dto.", 50));
    // The footers are the lines' running aggregates: a key on one line of a
    // long invoice never sums every line again.
    for (const auto& [campo, titulo, agregado] : {std::tuple{"FCDE_IVAMONTO", "I.V.A.", "SumIva"},
                                                  std::tuple{"FCDE_CONSUMO", "Consumo", "SumConsumo"},
                                                  std::tuple{"FCDE_TOTAL", "Total", "SumTotal"}}) {
        grid::GridColumn suma = columna(campo, titulo, 95);
        suma.readOnly = true;
        suma.footer = grid::FooterKind::Aggregate;
        suma.footerAggregate = QString::fromLatin1(agregado);
        suma.displayFormat = formato_montos;
        suma.footerFormat = formato_montos;
        g->addColumn(suma);
    }
    g->setStretchColumn(g->columnOf(u"FCDE_CODBAR"));
    g->setExportCaptions(grid::ExportCaptions::English);
    // A double click opens the article search or the stock window rather
    // than the cell's editor.
    g->view()->viewport()->installEventFilter(this);
}

bool Tffactcomp::doble_clic_en_lineas(const QPoint& donde)
{
    const QModelIndex celda = Grilla->view()->indexAt(donde);
    if (!celda.isValid())
        return false;
    const QString campo = Grilla->model().column(celda.column()).field;
    if (campo == QLatin1String("FCDE_CODBAR")) {
        Grilla->view()->setCurrentIndex(celda);
        busque_articulo();
        return true;
    }
    const bool de_existencias = campo == QLatin1String("BODE_COD") || campo == QLatin1String("FCDE_CANT")
                                || campo == QLatin1String("FCDE_UNIDAD");
    if (!de_existencias || articulo_de_linea().isEmpty())
        return false;
    existencias();
    return true;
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

    // Labels in the first column; each row's fields side by side from the
    // second, left-aligned, so that a value sits beside its caption.
    auto* izquierda = new QGridLayout;
    int fila = 0;
    auto en_fila = [&](const QString& titulo, std::initializer_list<QWidget*> campos) {
        auto* h = new QHBoxLayout;
        for (QWidget* campo : campos)
            h->addWidget(campo);
        h->addStretch(1);
        izquierda->addWidget(etiqueta(titulo, *campos.begin()), fila, 0);
        izquierda->addLayout(h, fila++, 1);
    };
    izquierda->addWidget(etiqueta(QStringLiteral("Artículo:"), Descripcion), fila, 0);
    izquierda->addWidget(Descripcion, fila++, 1);
    izquierda->addWidget(etiqueta(QStringLiteral("Observaciones :"), observaciones), fila, 0);
    izquierda->addWidget(observaciones, fila++, 1);
    en_fila(QStringLiteral("Si paga antes de:"),
            {dtoFecha, etiqueta(QStringLiteral("descuente:"), dtoPor), dtoPor, etiqueta(QStringLiteral("% :"), dtoMonto),
             dtoMonto});
    for (const auto& [titulo, porc, valor, nombre] :
         {std::tuple{"Ret. Fuente:", "FACO_RTFTEPORC", "FACO_RTFTEMONTO", "RtFte"},
          std::tuple{"Ret. I.V.A.:", "FACO_RTIVAPOR", "FACO_RTIVAMONTO", "RtIva"},
          std::tuple{"Ret. ICA:", "FACO_RTICAPOR", "FACO_RTICAMONTO", "RtIca"}}) {
        auto* p = monto(porc, (std::string(nombre) + "Porc").c_str(), 60);
        auto* m = monto(valor, (std::string(nombre) + "Monto").c_str(), 110);
        en_fila(QString::fromUtf8(titulo), {p, m});
    }
    ControlesMoneda = new QWidget;
    ControlesMoneda->setObjectName(QStringLiteral("ControlesMoneda"));
    auto* filaMoneda = new QHBoxLayout(ControlesMoneda);
    filaMoneda->setContentsMargins(0, 0, 0, 0);
    filaMoneda->addWidget(etiqueta(QStringLiteral("Moneda:"), moneda));
    filaMoneda->addWidget(moneda, 1);
    filaMoneda->addWidget(trm);
    filaMoneda->addStretch(1);
    izquierda->addWidget(ControlesMoneda, fila++, 0, 1, 2);
    izquierda->setColumnStretch(1, 1);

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
                               formato_montos);
    NetoPagar = pantalla("NetoPagar");
    NetoPagar->setComputed(&r_->CDetalle, [this] { return std::optional(r_->calculo.neto_a_pagar()); },
                           formato_montos);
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
    // Asked from inside a field's change: the search opens once the change is over.
    connect(reglas, &ReglasFactura::busquedaProveedorPedida, this, &Tffactcomp::busque_proveedor,
            Qt::QueuedConnection);
    connect(reglas, &ReglasFactura::busquedaArticuloPedida, this, &Tffactcomp::busque_articulo,
            Qt::QueuedConnection);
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

// The header's and the lines' amounts as the clerk reads them, in the
// editors and the grid alike.
void Tffactcomp::formatee_montos()
{
    for (const char16_t* campo :
         {u"FACO_DTOMONTO", u"FACO_ADICIONAL", u"FACO_EXTRA", u"FACO_IVAMONTO", u"FACO_RTFTEMONTO",
          u"FACO_RTIVAMONTO", u"FACO_RTICAMONTO", u"FACO_DTOFMONTO", u"FACO_TOTAL"})
        r_->CFactura[campo].setDisplayFormat(formato_montos);
    for (const char16_t* campo : {u"FCDE_PRUNIT", u"FCDE_DTOMONTO", u"FCDE_IVAMONTO", u"FCDE_CONSUMO", u"FCDE_TOTAL"})
        r_->CDetalle[campo].setDisplayFormat(formato_montos);
}

// "&Guardar selección" proposes the invoice's own name.
void Tffactcomp::nombre_de_exportacion()
{
    const dataset::RecordSet& f = r_->CFactura;
    Grilla->setExportFileName(QStringLiteral("compra") + f[u"PREF_PRE"].asText() + f[u"FACO_NUMERO"].asText());
}

QString Tffactcomp::articulo_de_linea() const
{
    const dataset::RecordSet& d = r_->CDetalle;
    return d.isActive() && !d.isEmpty() ? d[u"ARTI_COD"].asText() : QString();
}

void Tffactcomp::busque_proveedor()
{
    ejecute_protegido([this] { reglas_->tome_proveedor_elegido(documento::elija_proveedor(contexto(), this)); });
}

void Tffactcomp::busque_articulo()
{
    ejecute_protegido([this] {
        reglas_->tome_articulo_elegido(documento::elija_articulo(contexto(), articulo_de_linea(), this));
    });
}

void Tffactcomp::existencias()
{
    if (!articulo_de_linea().isEmpty())
        no_disponible(QStringLiteral("Existencias"));
}

bool Tffactcomp::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::MouseButtonDblClick)
        return VentanaDocumento::eventFilter(objeto, evento);
    if (objeto == Nit) {
        busque_proveedor();
        return true;
    }
    if (objeto == Grilla->view()->viewport() && doble_clic_en_lineas(static_cast<QMouseEvent*>(evento)->position().toPoint()))
        return true;
    return VentanaDocumento::eventFilter(objeto, evento);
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
