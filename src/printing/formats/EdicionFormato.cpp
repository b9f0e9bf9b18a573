#include "printing/formats/EdicionFormato.h"

#include "platform/report/ui/FileChooser.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/errors/ServicioErrores.h"
#include "core/session/Sesion.h"
#include "platform/widgets/editors/FieldCheckBox.h"
#include "platform/widgets/editors/FieldImage.h"
#include "platform/widgets/editors/FieldLineEdit.h"
#include "platform/widgets/editors/FieldLink.h"
#include "platform/widgets/editors/FieldLookupCombo.h"
#include "platform/widgets/editors/Navigator.h"
#include "platform/widgets/grid/DataGrid.h"
#include "platform/widgets/messages/MessageService.h"
#include "platform/report/Bitmap.h"
#include "printing/formats/NombresDatos.h"

#include <QBuffer>
#include <QEvent>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int ancho = 780;
constexpr int alto = 560;

const QString filtro_grafico = QStringLiteral("Archivos de mapas de bits|*.bmp");

grid::GridColumn columna(const char* campo, const char* titulo, int pixeles)
{
    return grid::GridColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), pixeles);
}

grid::GridColumn marca(const char* campo, const char* titulo)
{
    grid::GridColumn c = columna(campo, titulo, 38);
    c.checkBox = true;
    return c;
}

// Only a Windows bitmap is taken, as the print formats have always held:
// the name is not enough, the bytes must read as one, of a sane size.
bool es_mapa_de_bits(const QByteArray& bytes)
{
    if (!bytes.startsWith("BM"))
        return false;
    QBuffer origen;
    origen.setData(bytes);
    QImageReader lector(&origen, "bmp");
    lector.setDecideFormatFromContent(false);
    const QSize tamano = lector.size();
    if (!tamano.isValid() || tamano.width() > report::maxBitmapSide || tamano.height() > report::maxBitmapSide
        || qint64(tamano.width()) * tamano.height() > report::maxBitmapPixels)
        return false;
    return !lector.read().isNull();
}

// Clicks and keys on the picture ask for the file through the window, which
// takes only bitmaps; the editor itself only shows the picture.
class PideGrafico : public QObject {
public:
    PideGrafico(QObject* parent, std::function<void()> pida) : QObject(parent), pida_(std::move(pida)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            pida_();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const auto* tecla = static_cast<QKeyEvent*>(event);
            if (tecla->modifiers() == Qt::NoModifier
                && (tecla->key() == Qt::Key_Space || tecla->key() == Qt::Key_Insert || tecla->key() == Qt::Key_Return
                    || tecla->key() == Qt::Key_Enter)) {
                pida_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> pida_;
};

} // namespace

EdicionFormato::EdicionFormato(Contexto& contexto, const QString& tituloLineas)
    : Ventana(contexto, QStringLiteral("Definición de formatos documentos"), QSize(ancho, alto),
              widgets::Placement::Cascade)
    , registros(contexto)
    , c_(contexto)
{
    c_.dm.ConfigurarProviders(registros.conjuntos());
    impresoras_ = QPrinterInfo::availablePrinterNames();
    fuentes_ = QFontDatabase::families();
    elector_ = [](QWidget* padre, const QString& filtro) {
        return report::dialogFileChooser().openFile(padre, QString(),
                                                    editors::qtFileFilter(filtro).split(QStringLiteral(";;")));
    };

    cree_encabezado();

    GrillaDatos = cree_grilla(registros.CDatos, NavegadorDatos);
    GrillaDatos->setObjectName(QStringLiteral("GrillaDatos"));
    NavegadorDatos->setObjectName(QStringLiteral("NavegadorDatos"));
    columnas_datos();
    GrillaLineas = cree_grilla(registros.CLineas, NavegadorLineas);
    GrillaLineas->setObjectName(QStringLiteral("GrillaLineas"));
    NavegadorLineas->setObjectName(QStringLiteral("NavegadorLineas"));
    columnas_lineas();
    connect(GrillaLineas, &grid::DataGrid::cellDoubleClicked, this, [this](int, const QString&) { muestre_grafico(); });
    // The keyboard's way to the picture of a "G" item.
    bindKey(QKeyCombination(Qt::ControlModifier, Qt::Key_G), [this] { muestre_grafico(); });

    Grafico = new QGroupBox(QStringLiteral("Gráfico"), this);
    Grafico->setObjectName(QStringLiteral("Grafico"));
    Imagen = new editors::FieldImage(Grafico);
    Imagen->setObjectName(QStringLiteral("Imagen"));
    Imagen->setField(&registros.CLineas, QStringLiteral("FOLI_IMAGEN"));
    Imagen->setReadOnlyMode(true);
    Imagen->setMinimumSize(160, 120);
    Imagen->setToolTip(QStringLiteral("Haga clic para cargar un mapa de bits"));
    Imagen->installEventFilter(new PideGrafico(Imagen, [this] { pida_grafico(); }));
    auto* continuar = new QPushButton(QStringLiteral("Continuar"), Grafico);
    continuar->setObjectName(QStringLiteral("Continuar"));
    connect(continuar, &QPushButton::clicked, this, [this] {
        Grafico->hide();
        GrillaLineas->view()->setFocus();
    });
    auto* cajaGrafico = new QVBoxLayout(Grafico);
    cajaGrafico->addWidget(Imagen, 1);
    cajaGrafico->addWidget(continuar, 0, Qt::AlignRight);
    Grafico->hide();

    auto* datos = new QGroupBox(QStringLiteral("Datos a imprimir"), this);
    pieDatos_ = new QVBoxLayout(datos);
    pieDatos_->addWidget(NavegadorDatos);
    pieDatos_->addWidget(GrillaDatos, 1);

    auto* lineas = new QGroupBox(tituloLineas, this);
    auto* cajaLineas = new QHBoxLayout(lineas);
    pieLineas_ = new QVBoxLayout;
    pieLineas_->addWidget(NavegadorLineas);
    pieLineas_->addWidget(GrillaLineas, 1);
    cajaLineas->addLayout(pieLineas_, 1);
    cajaLineas->addWidget(Grafico);

    botones_ = new QHBoxLayout;
    botones_->addStretch(1);
    botones_->addWidget(addKeyButton(QStringLiteral("F2: Grabar"), QKeyCombination(Qt::Key_F2), [this] { grabe(); }));
    botones_->addWidget(
        addKeyButton(QStringLiteral("Esc: Cancelar"), QKeyCombination(Qt::Key_Escape), [this] { cancele(); }));

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(encabezado_);
    todo->addWidget(datos, 1);
    todo->addWidget(lineas, 1);
    todo->addLayout(botones_);

    editors::setErrorReporter(this, [this](const dataset::DataError& e) {
        c_.dm.errores().ManejarClientError(registros.CFormato, e);
    });
}

void EdicionFormato::cree_encabezado()
{
    dataset::RecordSet* formato = &registros.CFormato;
    auto linea = [&](const char* campo, const char* nombre) {
        auto* e = new editors::FieldLineEdit(this);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setField(formato, QString::fromLatin1(campo));
        return e;
    };
    Documento = new editors::FieldLookupCombo(this);
    Documento->setObjectName(QStringLiteral("Documento"));
    Documento->setField(formato, QStringLiteral("TIDO_COD"));
    Documento->setListSource(&registros.CTipos, QStringLiteral("TIDO_COD"), QStringLiteral("TIDO_NOMLARGO"));
    Prefijo = new editors::FieldLookupCombo(this);
    Prefijo->setObjectName(QStringLiteral("Prefijo"));
    Prefijo->setField(formato, QStringLiteral("PREF_PRE"));
    Impresora = new editors::FieldLookupCombo(this);
    Impresora->setObjectName(QStringLiteral("Impresora"));
    NroItems = linea("FORM_NROITEMS", "NroItems");
    Paginas = new editors::FieldCheckBox(QStringLiteral("Permitir varias páginas"), this);
    Paginas->setObjectName(QStringLiteral("Paginas"));
    Paginas->setField(formato, QStringLiteral("FORM_PAGINAS"));
    Entrelinea = linea("FORM_ENTRELINEA", "Entrelinea");
    Fuente = new editors::FieldLookupCombo(this);
    Fuente->setObjectName(QStringLiteral("Fuente"));
    Fuente->setField(formato, QStringLiteral("FORM_FONT"));
    Fuente->setItems(fuentes_);
    Tamano = linea("FORM_FSIZE", "Tamano");
    Ancho = linea("FORM_PAPELAN", "Ancho");
    Alto = linea("FORM_PAPELAL", "Alto");
    for (QWidget* corto : {static_cast<QWidget*>(NroItems), static_cast<QWidget*>(Entrelinea),
                           static_cast<QWidget*>(Tamano), static_cast<QWidget*>(Ancho), static_cast<QWidget*>(Alto)})
        corto->setMaximumWidth(70);

    auto etiqueta = [this](const QString& texto, QWidget* companero) {
        auto* l = new QLabel(texto, this);
        l->setBuddy(companero);
        return l;
    };
    auto* letra = new QHBoxLayout;
    letra->addWidget(Fuente, 1);
    letra->addWidget(Tamano);
    auto* papel = new QHBoxLayout;
    papel->addWidget(new QLabel(QStringLiteral("Tamaño papel (pulgadas)"), this));
    papel->addSpacing(8);
    papel->addWidget(etiqueta(QStringLiteral("Ancho:"), Ancho));
    papel->addWidget(Ancho);
    papel->addSpacing(8);
    papel->addWidget(etiqueta(QStringLiteral("Alto:"), Alto));
    papel->addWidget(Alto);
    papel->addStretch(1);

    // Three rows of label and box pairs; the lists take the width.
    encabezado_ = new QGridLayout;
    encabezado_->addWidget(etiqueta(QStringLiteral("Documento:"), Documento), 0, 0);
    encabezado_->addWidget(Documento, 0, 1);
    encabezado_->addWidget(etiqueta(QStringLiteral("Prefijo:"), Prefijo), 0, 2);
    encabezado_->addWidget(Prefijo, 0, 3);
    encabezado_->addWidget(etiqueta(QStringLiteral("Impresora:"), Impresora), 0, 4);
    encabezado_->addWidget(Impresora, 0, 5);
    encabezado_->addWidget(etiqueta(QStringLiteral("Número de repeticiones items:"), NroItems), 1, 0);
    encabezado_->addWidget(NroItems, 1, 1, Qt::AlignLeft);
    encabezado_->addWidget(etiqueta(QStringLiteral("Espacio entre líneas:"), Entrelinea), 1, 2);
    encabezado_->addWidget(Entrelinea, 1, 3, Qt::AlignLeft);
    encabezado_->addWidget(Paginas, 1, 4, 1, 2);
    encabezado_->addWidget(etiqueta(QStringLiteral("Tipo de letra:"), Fuente), 2, 0);
    encabezado_->addLayout(letra, 2, 1);
    encabezado_->addLayout(papel, 2, 2, 1, 4);
    encabezado_->setColumnStretch(1, 3);
    encabezado_->setColumnStretch(3, 1);
    encabezado_->setColumnStretch(5, 3);

    QWidget* orden[] = {Documento, Prefijo, Impresora, NroItems, Paginas, Entrelinea, Fuente, Tamano, Ancho, Alto};
    for (size_t i = 0; i + 1 < std::size(orden); ++i)
        setTabOrder(orden[i], orden[i + 1]);
    for (QWidget* campo : orden)
        moveFocusOnEnter(campo);
    setFirstField(Documento);
}

grid::DataGrid* EdicionFormato::cree_grilla(dataset::RecordSet& conjunto, editors::Navigator*& navegador)
{
    auto* grilla = new grid::DataGrid(conjunto, c_.sesion.separadores, this);
    grilla->setContextMenu(grid::GridMenu::Editing);
    connect(grilla, &grid::DataGrid::dataError, this,
            [this, &conjunto](const dataset::DataError& e) { c_.dm.errores().ManejarClientError(conjunto, e); });
    navegador = new editors::Navigator(this);
    navegador->setRecordSet(&conjunto);
    navegador->setVisibleButtons(editors::Navigator::First | editors::Navigator::Prior | editors::Navigator::Next
                                 | editors::Navigator::Last | editors::Navigator::Insert
                                 | editors::Navigator::Delete | editors::Navigator::Cancel);
    navegador->setErrorReporter(
        [this, &conjunto](const dataset::DataError& e) { c_.dm.errores().ManejarClientError(conjunto, e); });
    return grilla;
}

void EdicionFormato::columnas_datos()
{
    grid::GridColumn dato = columna("DAFO_DATO", "Dato", 200);
    dato.pickList = formatos::nombres_datos();
    GrillaDatos->addColumn(dato);
    grid::GridColumn imprime = marca("DAFO_IMPRIME", "Imprimir");
    imprime.width = 58;
    GrillaDatos->addColumn(imprime);
    GrillaDatos->addColumn(columna("DAFO_POSX", "Pos. X", 48));
    GrillaDatos->addColumn(columna("DAFO_POSY", "Pos Y", 48));
    GrillaDatos->addColumn(columna("DAFO_INI", "Inicio", 42));
    GrillaDatos->addColumn(columna("DAFO_LONG", "Long.", 42));
    GrillaDatos->addColumn(columna("DAFO_FORMATO", "Formato", 60));
    GrillaDatos->addColumn(marca("DAFO_REPITE", "Rep."));
    grid::GridColumn fuente = columna("DAFO_FONT", "Font", 120);
    fuente.pickList = fuentes_;
    GrillaDatos->addColumn(fuente);
    GrillaDatos->addColumn(columna("DAFO_FSIZE", "Tamaño", 56));
    GrillaDatos->addColumn(marca("DAFO_LIQUIDA", "Liq."));
    GrillaDatos->addColumn(marca("DAFO_POSYVAR", "PYV"));
    GrillaDatos->setStretchColumn(GrillaDatos->columnOf(u"DAFO_DATO"));
}

void EdicionFormato::columnas_lineas()
{
    grid::GridColumn tipo = columna("FOLI_TIPO", "Tipo", 64);
    tipo.valueMap = {{QStringLiteral("T"), QStringLiteral("Texto")},
                     {QStringLiteral("L"), QStringLiteral("Linea")},
                     {QStringLiteral("C"), QStringLiteral("Cuadro")},
                     {QStringLiteral("G"), QStringLiteral("Gráfico")}};
    GrillaLineas->addColumn(tipo);
    GrillaLineas->addColumn(columna("FOLI_POSX", "Pos. X", 48));
    GrillaLineas->addColumn(columna("FOLI_POSY", "Pos. Y", 48));
    GrillaLineas->addColumn(columna("FOLI_X", "Long. X", 52));
    GrillaLineas->addColumn(columna("FOLI_Y", "Long. Y", 52));
    GrillaLineas->addColumn(columna("FOLI_CADENA", "Texto", 200));
    grid::GridColumn fuente = columna("FOLI_FONT", "Font", 120);
    fuente.pickList = fuentes_;
    GrillaLineas->addColumn(fuente);
    GrillaLineas->addColumn(columna("FOLI_FSIZE", "Tamaño", 56));
    GrillaLineas->addColumn(marca("FOLI_LIQUIDA", "Liq."));
    GrillaLineas->setStretchColumn(GrillaLineas->columnOf(u"FOLI_CADENA"));
}

void EdicionFormato::ofrezca_impresoras(const QString& guardada)
{
    QStringList lista = impresoras_;
    if (!guardada.isEmpty() && !lista.contains(guardada))
        lista.prepend(guardada);
    Impresora->setItems(lista);
    // No printer chosen stays so: the format prints on the default printer.
    Impresora->setCurrentIndex(lista.indexOf(guardada));
}

void EdicionFormato::muestre_grafico()
{
    const dataset::RecordSet& lineas = registros.CLineas;
    if (lineas.isEmpty() || lineas.field(u"FOLI_TIPO").asText() != QLatin1String("G"))
        return;
    Grafico->show();
    Imagen->setFocus();
}

void EdicionFormato::pida_grafico()
{
    const QString archivo = elector_(this, filtro_grafico);
    if (!archivo.isEmpty())
        cargue_grafico(archivo);
}

bool EdicionFormato::cargue_grafico(const QString& archivo)
{
    QFile f(archivo);
    const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    if (!es_mapa_de_bits(bytes)) {
        c_.mensajes.error(windowTitle(), no_es_mapa_de_bits(archivo));
        return false;
    }
    return ejecute_protegido([&] {
        dataset::RecordSet& lineas = registros.CLineas;
        if (lineas.state() == dataset::State::Browse)
            lineas.edit();
        lineas.field(u"FOLI_IMAGEN").setValue(db::Value(bytes));
    });
}

bool EdicionFormato::aplique()
{
    if (!editors::commitPendingEdits(this))
        return false;
    bool aplicado = false;
    ejecute_protegido([&] {
        if (registros.CFormato.state() == dataset::State::Browse)
            registros.CFormato.edit();
        registros.CFormato.field(u"FORM_IMPRE").setText(Impresora->currentText());
        aplicado = registros.grabe();
    });
    return aplicado;
}

void EdicionFormato::grabe()
{
    if (aplique())
        closeWindow();
}

void EdicionFormato::cancele()
{
    registros.descarte();
    closeWindow();
}
