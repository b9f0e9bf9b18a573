#include "purchasing/numbering/TFConsecut.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/errors/ServicioErrores.h"
#include "core/numbering/Numeracion.h"
#include "core/session/Sesion.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/editors/FieldLookupCombo.h"
#include "platform/widgets/editors/Navigator.h"
#include "platform/widgets/grid/DataGrid.h"
#include "platform/widgets/messages/MessageService.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString tiposDeCompras = QStringLiteral(R"sql(
    SELECT TIDO_COD, TIDO_NOMLARGO
      FROM TIPO_DOCUMENTO
     WHERE TIDO_MODULO = 'COMPRAS'
     ORDER BY TIDO_NOMLARGO)sql");

// Every type's prefixes at once: the grid shows those of the chosen type,
// and F2 stores the changes made under any of them.
const QString prefijosDeCompras = QStringLiteral(R"sql(
    SELECT *
      FROM PREFIJOS
     WHERE TIDO_COD IN (SELECT TIDO_COD FROM TIPO_DOCUMENTO WHERE TIDO_MODULO = 'COMPRAS')
     ORDER BY TIDO_COD, PREF_PRE)sql");

const QString proyectos = QStringLiteral("SELECT PROY_COD, PROY_NOM FROM PROYECTOS ORDER BY PROY_COD");

const QString centrosDelProyecto = QStringLiteral(R"sql(
    SELECT CENT_COD, CENT_NOM
      FROM CENTROS
     WHERE PROY_COD = :PROYECTO
     ORDER BY CENT_COD)sql");

const QString tiposComprobante = QStringLiteral("SELECT TICO_COD, TICO_NOM FROM TIPO_COMPROBANTE ORDER BY TICO_COD");

const QString sucursales = QStringLiteral(R"sql(
    SELECT SUCU_ID, SUCU_ID || ' - ' || COALESCE(SUCU_NOMBRE, '') AS AGENCIA
      FROM SUCURSALES
     ORDER BY SUCU_ID)sql");

constexpr int ancho = 370;
constexpr int alto = 287;

QStringList codigos(dataset::RecordSet& conjunto, QStringView campo)
{
    QStringList lista;
    const int indice = conjunto.fieldIndex(campo);
    for (int fila = 0; fila < conjunto.recordCount(); ++fila)
        lista << conjunto.valueAt(fila, indice).toText();
    return lista;
}

grid::GridColumn columna(const char* campo, const char* titulo, int pixeles)
{
    return grid::GridColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), pixeles);
}

} // namespace

TFConsecut::TFConsecut(Contexto& contexto)
    : Ventana(contexto, QStringLiteral("Registro de consecutivos"), QSize(ancho, alto), widgets::Placement::Fixed)
    , c_(contexto)
{
    setObjectName(QStringLiteral("TFConsecut"));
    // Centred with the size it opens at, which may be wider than the given
    // one so that every column of the grid shows.
    setFixedPosition([this](QSize cliente) {
        const QSize tamano = initialSize();
        return QPoint(static_cast<int>(std::ceil((cliente.width() - tamano.width() - 125) / 2.0)),
                      static_cast<int>(std::ceil((cliente.height() - tamano.height() - 120) / 2.0)));
    });

    db::Database* base = c_.dm.compania();
    auto conjunto = [this, base](const QString& sql, const char* nombre) {
        auto* s = new dataset::RecordSet(base, sql, this);
        s->setObjectName(QString::fromLatin1(nombre));
        return s;
    };
    CTipos = conjunto(tiposDeCompras, "CTipos");
    CPrefijos = conjunto(prefijosDeCompras, "CPrefijos");
    CPrefijos->setSourceName(QStringLiteral("QPREFIJOS"));
    CPrefijos->setUpdateTable(QStringLiteral("PREFIJOS"));
    CProyectos = conjunto(proyectos, "CProyectos");
    CCentros = conjunto(centrosDelProyecto, "CCentros");
    CTipoComp = conjunto(tiposComprobante, "CTipoComp");
    CSucursales = conjunto(sucursales, "CSucursales");
    c_.dm.ConfigurarProviders({CTipos, CPrefijos, CProyectos, CCentros, CTipoComp, CSucursales});

    CTipos->beforePost.add([](dataset::RecordSet& s) {
        if (s.field(u"TIDO_COD").isNull()) {
            s.cancel();
            throw dataset::Abort{};
        }
    });
    CPrefijos->onNewRecord.add([this](dataset::RecordSet& s) {
        s.field(u"TIDO_COD").setInt(tipo_);
        s.field(u"PREF_AUTO").setText(QStringLiteral("S"));
        s.field(u"PREF_IVAINC").setText(QStringLiteral("N"));
        s.field(u"PREF_ACTIVO").setText(QStringLiteral("S"));
    });
    // A row without its prefix or its current number is dropped, silently.
    CPrefijos->beforePost.add([](dataset::RecordSet& s) {
        if (s.field(u"PREF_PRE").asText().trimmed().isEmpty() || s.field(u"PREF_ACTUAL").asText().trimmed().isEmpty()) {
            s.cancel();
            throw dataset::Abort{};
        }
    });
    CPrefijos->afterScroll.add([this](dataset::RecordSet& s) {
        recuerde_actual();
        if (!s.isEmpty() && !s.field(u"PREF_PROY").asText().isEmpty())
            cargue_subcentros(s.field(u"PREF_PROY").asText());
    });
    CPrefijos->afterInsert.add([this](dataset::RecordSet&) { recuerde_actual(); });
    CPrefijos->afterCancel.add([this](dataset::RecordSet&) { recuerde_actual(); });

    CTipos->open();
    CPrefijos->open();
    CProyectos->open();
    CTipoComp->open();
    CSucursales->open();

    CPrefijos->field(u"PREF_ACTUAL").onChange.add([this](dataset::Field& f) {
        if (corrigiendo_)
            return;
        const QString actual = f.asText();
        // Padded like the numbers the documents propose, so that "10" is not
        // stored beside "000100" and both sort and compare as text. An empty
        // number stays empty: the row is then dropped when it posts.
        if (core::numeracion::es_numero(actual)) {
            const QString completo = actual.isEmpty() ? actual : core::numeracion::complete_numero(actual);
            actualPrevio_ = completo;
            if (completo != actual)
                f.setText(completo);
            return;
        }
        // The flag also covers the box: a cell editor losing the focus to it
        // writes the same text again, which must not ask a second time.
        corrigiendo_ = true;
        struct Fin { bool& bandera; ~Fin() { bandera = false; } } fin{corrigiendo_};
        refuse(Grilla->view(), Grilla->model().index(CPrefijos->recNo(), Grilla->columnOf(u"PREF_ACTUAL")),
               actual_no_valido());
        f.setText(actualPrevio_);
    });
    CPrefijos->field(u"PREF_PROY").onChange.add([this](dataset::Field& f) { cargue_subcentros(f.asText()); });

    // --- controls ---------------------------------------------------------------
    Documento = new editors::FieldLookupCombo(this);
    Documento->setObjectName(QStringLiteral("Documento"));
    Documento->setListSource(CTipos, QStringLiteral("TIDO_COD"), QStringLiteral("TIDO_NOMLARGO"));
    connect(Documento, &editors::FieldLookupCombo::itemChosen, this, [this](int) { elija_tipo(); });

    Grilla = new grid::DataGrid(*CPrefijos, c_.sesion.separadores, this);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    Grilla->addColumn(columna("PREF_PRE", "Prefijo", 48));
    Grilla->addColumn(columna("PREF_ACTUAL", "Nro actual", 64));
    for (const auto& [campo, titulo] : {std::pair{"PREF_AUTO", "Auto"}, std::pair{"PREF_IVAINC", "IvaInc"}}) {
        grid::GridColumn marca = columna(campo, titulo, 40);
        marca.checkBox = true;
        Grilla->addColumn(marca);
    }
    grid::GridColumn proyecto = columna("PREF_PROY", "Centro", 48);
    proyecto.pickList = codigos(*CProyectos, u"PROY_COD");
    Grilla->addColumn(proyecto);
    grid::GridColumn centro = columna("PREF_CENTRO", "Subc", 40);
    centro.pickListForRow = [this](dataset::RecordSet&) { return subcentros_; };
    Grilla->addColumn(centro);
    grid::GridColumn comprobante = columna("TICO_COD", "Tipocom", 56);
    comprobante.lookup = {CTipoComp, QStringLiteral("TICO_COD"), QStringLiteral("TICO_COD")};
    Grilla->addColumn(comprobante);
    grid::GridColumn agencia = columna("SUCU_ID", "Agencia", 120);
    agencia.lookup = {CSucursales, QStringLiteral("SUCU_ID"), QStringLiteral("AGENCIA")};
    Grilla->addColumn(agencia);
    grid::GridColumn activo = columna("PREF_ACTIVO", "Activo", 40);
    activo.checkBox = true;
    Grilla->addColumn(activo);
    for (const char* oculto : {"TIDO_COD", "PREF_USUARIO"})
        if (const int col = Grilla->columnOf(QString::fromLatin1(oculto)); col >= 0)
            Grilla->setColumnVisible(col, false);
    // The branch's name is the one text that may be long: it takes the width.
    Grilla->setStretchColumn(Grilla->columnOf(QStringLiteral("SUCU_ID")));
    connect(Grilla, &grid::DataGrid::dataError, this,
            [this](const dataset::DataError& e) { c_.dm.errores().ManejarClientError(*CPrefijos, e); });

    Navegador = new editors::Navigator(this);
    Navegador->setObjectName(QStringLiteral("Navegador"));
    Navegador->setRecordSet(CPrefijos);
    Navegador->setVisibleButtons(editors::Navigator::First | editors::Navigator::Prior | editors::Navigator::Next
                                 | editors::Navigator::Last | editors::Navigator::Insert | editors::Navigator::Delete
                                 | editors::Navigator::Cancel);
    Navegador->setConfirmDelete([this] { return confirme_borrado(); });
    Navegador->setErrorReporter([this](const dataset::DataError& e) { c_.dm.errores().ManejarClientError(*CPrefijos, e); });

    auto* arriba = new QFormLayout;
    arriba->addRow(QStringLiteral("Documento:"), Documento);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(addKeyButton(QStringLiteral("F2: Grabar"), QKeyCombination(Qt::Key_F2), [this] { grabe(); }));
    botones->addWidget(addKeyButton(QStringLiteral("F3: Borrar"), QKeyCombination(Qt::Key_F3), [this] { borre(); }));
    botones->addWidget(addKeyButton(QStringLiteral("Esc: Cancelar"), QKeyCombination(Qt::Key_Escape), [this] { cancele(); }));
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(Navegador);
    todo->addWidget(Grilla, 1);
    todo->addLayout(botones);

    bindKey(QKeyCombination(Qt::ShiftModifier, Qt::Key_F12), [this] { Documento->setFocus(); });
    moveFocusOnEnter(Documento);
    setTabOrder(Documento, Grilla->view());
    setFirstField(Documento);
    muestre_todas_las_columnas();

    CTipos->first();
    if (!CTipos->isEmpty())
        Documento->setKeyValue(CTipos->field(u"TIDO_COD").value());
    elija_tipo();
}

// The window opens wide enough for every column of the grid (a narrower
// window hid "Agencia" and "Activo" behind a scroll bar); the columns keep
// the widths they were given.
void TFConsecut::muestre_todas_las_columnas()
{
    const QTableView& vista = *Grilla->view();
    const int ancho = vista.horizontalHeader()->length() + 2 * vista.frameWidth()
        + vista.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &vista);
    Grilla->setMinimumWidth(ancho);
}

void TFConsecut::elija_tipo()
{
    CPrefijos->checkBrowseOrPost();
    tipo_ = CTipos->isEmpty() ? 0 : static_cast<int>(CTipos->field(u"TIDO_COD").asInt());
    const int elegido = tipo_;
    CPrefijos->setFilter([elegido](const dataset::RowRef& fila) { return fila.value(u"TIDO_COD").toInt() == elegido; });
    CPrefijos->setFiltered(true);
    CPrefijos->first();
    recuerde_actual();
    if (!CPrefijos->isEmpty() && !CPrefijos->field(u"PREF_PROY").asText().isEmpty())
        cargue_subcentros(CPrefijos->field(u"PREF_PROY").asText());
}

void TFConsecut::cargue_subcentros(const QString& proyecto)
{
    CCentros->setParam(QStringLiteral("PROYECTO"), proyecto);
    if (CCentros->isActive())
        CCentros->refresh();
    else
        CCentros->open();
    subcentros_ = codigos(*CCentros, u"CENT_COD");
}

void TFConsecut::recuerde_actual()
{
    actualPrevio_ = CPrefijos->isEmpty() ? QString() : CPrefijos->field(u"PREF_ACTUAL").asText();
}

bool TFConsecut::confirme_borrado()
{
    return c_.mensajes.askYesNo(windowTitle(), pregunta_borrar(CPrefijos->field(u"PREF_PRE").asText()));
}

void TFConsecut::borre()
{
    if (CPrefijos->isEmpty())
        return;
    ejecute_protegido([this] {
        if (confirme_borrado())
            CPrefijos->remove();
    });
}

void TFConsecut::grabe()
{
    grabe_y_cierre([this] {
        try {
            CPrefijos->checkBrowseOrPost();
        } catch (const dataset::Abort&) {
            // An incomplete row was dropped; the others are stored.
        }
        // When rows failed the error handler has told why; the changes stay.
        return CPrefijos->applyUpdates() == 0;
    });
}

void TFConsecut::cancele()
{
    CPrefijos->cancel();
    CPrefijos->cancelUpdates();
    closeWindow();
}
