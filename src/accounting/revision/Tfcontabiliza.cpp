#include "accounting/revision/Tfcontabiliza.h"

#include "accounting/ListaEleccion.h"
#include "accounting/Tfdmcnt.h"
#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/errors/ServicioErrores.h"
#include "core/session/Sesion.h"
#include "core/windows/AbridorVentanas.h"
#include "masters/Tfdmter.h"
#include "platform/amount/AmountFormat.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/grid/DataGrid.h"
#include "platform/widgets/messages/MessageService.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace rc = reglas_comprobante;

namespace {

const QString porDocumento =
    QStringLiteral("SELECT * FROM CONTABILIZACION WHERE CNTB_TIPOREF = :TIPO AND CNTB_IDREF = :ID");
const QString porNumero = QStringLiteral("SELECT * FROM CONTABILIZACION WHERE CNTB_ID = :CNTB_ID");
const QString lineas = QStringLiteral("SELECT * FROM CONTABILIZACION_DET WHERE CNTB_ID = :CNTB_ID ORDER BY CNDE_ITEM");

const QString cuentaDelPlan = QStringLiteral(R"sql(
    SELECT CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION, CUEN_BASEMIN, CUEN_PORC
      FROM CUENTAS
     WHERE CUEN_COD = :CUENTA)sql");
const QString tercero = QStringLiteral("SELECT TERC_NOM FROM TERCEROS WHERE TERC_NIT = :NIT");
const QString centro = QStringLiteral("SELECT CENT_NOM FROM CENTROS WHERE PROY_COD = :PROY AND CENT_COD = :CENT");
const QString comprobanteGuardado =
    QStringLiteral("SELECT ENCO_CONSEC FROM COMPROBANTE_ENCABEZADO WHERE ENCO_TIPOREF = :TIPO AND ENCO_IDREF = :ID");
const QString plantillasDelTipo =
    QStringLiteral("SELECT PLAN_ID, PLAN_CONCEPTO FROM PLANTILLA_ENCABEZADO WHERE TICO_COD = :TICO ORDER BY PLAN_ID");
const QString lineasDePlantilla = QStringLiteral(R"sql(
    SELECT CUEN_COD, TERC_NIT, PROY_COD, CENT_COD, PLDE_CONCEPTO, PLDE_DEBITOS, PLDE_CREDITOS, PLDE_BASE, PLDE_PORC
      FROM PLANTILLA_DETALLE
     WHERE PLAN_ID = :PLAN
     ORDER BY PLDE_ITEM)sql");

const QString repetir = QStringLiteral("\"");

grid::GridColumn columna(const char* campo, const char* titulo, int ancho)
{
    return grid::GridColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), ancho);
}

std::optional<db::Row> una(db::Database& base, const QString& sql, const db::Bindings& v)
{
    db::Transaction tr(base, db::Transaction::Mode::ReadOnly);
    return db::queryOne(tr, sql, v);
}

QString fecha(const QString& aaaammdd)
{
    if (aaaammdd.size() != 8)
        return aaaammdd;
    return aaaammdd.left(4) + u'/' + aaaammdd.mid(4, 2) + u'/' + aaaammdd.right(2);
}

} // namespace

Tfcontabiliza::Tfcontabiliza(Contexto& contexto)
    : Ventana(contexto, QStringLiteral("Contabilización"), QSize(751, 365), widgets::Placement::Centred)
{
    setObjectName(QStringLiteral("Tfcontabiliza"));
    // Inputs are read once and cleared.
    const std::optional<int> pendiente = contexto.dmcnt.comprobante_actual.take();
    const int tipo = contexto.dm.tipo_contabilizar.take().value_or(0);
    const QString id = contexto.dm.id_contabilizar.take().value_or(QString());

    db::Database* base = contexto.dm.compania();
    CContabilizacion = new dataset::RecordSet(base, pendiente ? porNumero : porDocumento, this);
    CContabilizacion->setObjectName(QStringLiteral("CContabilizacion"));
    CContabilizacion->setUpdateTable(QStringLiteral("CONTABILIZACION"));
    CDetalle = new dataset::RecordSet(base, lineas, this);
    CDetalle->setObjectName(QStringLiteral("CDetalle"));
    CDetalle->setUpdateTable(QStringLiteral("CONTABILIZACION_DET"));
    CContabilizacion->addDetail(CDetalle, {QStringLiteral("CNTB_ID")}, {QStringLiteral("CNTB_ID")});
    contexto.dm.ConfigurarProviders({CContabilizacion, CDetalle});

    auto* comprobante = new QLabel(this);
    auto* numero = new QLabel(this);
    auto* dia = new QLabel(this);
    for (QLabel* l : {comprobante, numero, dia})
        l->setFrameShape(QFrame::StyledPanel);
    Concepto = new QLineEdit(this);
    Concepto->setObjectName(QStringLiteral("Concepto"));
    Concepto->setMaxLength(60);
    Referencia = new QLineEdit(this);
    Referencia->setObjectName(QStringLiteral("Referencia"));
    Referencia->setMaxLength(20);

    Grilla = new grid::DataGrid(*CDetalle, contexto.sesion.separadores, this);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    Grilla->setAppendOnEnter(true);
    Grilla->setDownLeavesEditor(true);
    Grilla->setContextMenu(grid::GridMenu::Editing);
    NombreCuenta = new QLabel(this);
    NombreCuenta->setObjectName(QStringLiteral("NombreCuenta"));
    NombreTercero = new QLabel(this);
    NombreTercero->setObjectName(QStringLiteral("NombreTercero"));

    ejecute_protegido([&] { abra(pendiente ? db::Value(*pendiente) : db::Value(), tipo, id); });
    if (CContabilizacion->isActive() && !CContabilizacion->isEmpty()) {
        const dataset::RecordSet& e = *CContabilizacion;
        comprobante->setText(e.field(u"CNTB_TIPOCOMP").asText() + QStringLiteral("  ") + e.field(u"CNTB_PREFCNT").asText());
        numero->setText(e.field(u"CNTB_NUMERO").asText());
        dia->setText(fecha(e.field(u"CNTB_FECHA").asText()));
        Concepto->setText(e.field(u"CNTB_CONCEPTO").asText());
        Referencia->setText(e.field(u"CNTB_REF").asText());
    }
    auto escriba = [this](QLineEdit* caja, const char* campo) {
        connect(caja, &QLineEdit::textEdited, this, [this, campo](const QString& texto) {
            if (!CContabilizacion->isActive() || CContabilizacion->isEmpty())
                return;
            if (CContabilizacion->state() == dataset::State::Browse)
                CContabilizacion->edit();
            CContabilizacion->field(QString::fromLatin1(campo)).setText(texto);
        });
    };
    escriba(Concepto, "CNTB_CONCEPTO");
    escriba(Referencia, "CNTB_REF");

    auto* cabeza = new QGridLayout;
    cabeza->addWidget(new QLabel(QStringLiteral("Comprobante:"), this), 0, 0);
    cabeza->addWidget(comprobante, 0, 1);
    cabeza->addWidget(new QLabel(QStringLiteral("Número:"), this), 0, 2);
    cabeza->addWidget(numero, 0, 3);
    cabeza->addWidget(new QLabel(QStringLiteral("Fecha:"), this), 0, 4);
    cabeza->addWidget(dia, 0, 5);
    auto* plantillas = new QPushButton(QStringLiteral("Plantillas"), this);
    plantillas->setAutoDefault(false);
    connect(plantillas, &QPushButton::clicked, this, [this] { ejecute_protegido([this] { this->plantillas(); }); });
    cabeza->addWidget(plantillas, 0, 6);
    cabeza->addWidget(new QLabel(QStringLiteral("Concepto:"), this), 1, 0);
    cabeza->addWidget(Concepto, 1, 1, 1, 3);
    cabeza->addWidget(new QLabel(QStringLiteral("Referencia:"), this), 1, 4);
    cabeza->addWidget(Referencia, 1, 5, 1, 2);
    cabeza->setColumnStretch(1, 1);
    cabeza->setColumnStretch(3, 1);

    auto* nombres = new QHBoxLayout;
    nombres->addWidget(NombreCuenta, 1);
    nombres->addWidget(NombreTercero, 1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(addKeyButton(QStringLiteral("F5:Cuadrar"), QKeyCombination(Qt::Key_F5),
                                    [this] { ejecute_protegido([this] { cuadre_linea(); }); }));
    botones->addStretch(1);
    botones->addWidget(addKeyButton(QStringLiteral("F2:Grabar"), QKeyCombination(Qt::Key_F2), [this] { grabe(); }));
    botones->addWidget(addKeyButton(QStringLiteral("Esc:Salir"), QKeyCombination(Qt::Key_Escape), [this] { escape(); }));
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(cabeza);
    todo->addWidget(Grilla, 1);
    todo->addLayout(nombres);
    todo->addLayout(botones);
    moveFocusOnEnter(Concepto);
    moveFocusOnEnter(Referencia);
    setTabOrder(Concepto, Referencia);
    setTabOrder(Referencia, Grilla->view());
    setFirstField(Grilla->view());
}

void Tfcontabiliza::abra(const db::Value& pendiente, int tipo, const QString& id)
{
    if (pendiente.isNull()) {
        CContabilizacion->setParam(QStringLiteral("TIPO"), QString::number(tipo));
        CContabilizacion->setParam(QStringLiteral("ID"), id.toInt());
    } else {
        CContabilizacion->setParam(QStringLiteral("CNTB_ID"), pendiente);
    }
    CContabilizacion->open(); // its lines with it
    if (!CContabilizacion->isEmpty()) {
        tipo_ = CContabilizacion->field(u"CNTB_TIPOREF").asText().toInt();
        id_ = static_cast<int>(CContabilizacion->field(u"CNTB_IDREF").asInt());
    }
    configure_detalle();
}

void Tfcontabiliza::configure_detalle()
{
    Grilla->addColumn(columna("CNDE_CUENTA", "Cuenta", 72));
    Grilla->addColumn(columna("CNDE_TERC", "Tercero", 80));
    Grilla->addColumn(columna("CNDE_PROY", "Centro", 46));
    Grilla->addColumn(columna("CNDE_CENTRO", "Subcentro", 66));
    Grilla->addColumn(columna("CNDE_CONC", "Concepto", 150));
    Grilla->addColumn(columna("CNDE_REF", "Referencia", 70));
    Grilla->addColumn(columna("CNDE_CONCOD", "Categoría", 66));
    for (const auto& [campo, titulo] : {std::pair{"CNDE_BASE", "Base"}, std::pair{"CNDE_PORC", "Porcentaje"},
                                        std::pair{"CNDE_DEBITOS", "Débitos"}, std::pair{"CNDE_CREDITOS", "Créditos"}}) {
        grid::GridColumn c = columna(campo, titulo, 96);
        c.displayFormat = QString::fromLatin1(campo) == QLatin1String("CNDE_PORC") ? QStringLiteral("#,##0.00##")
                                                                                 : QStringLiteral("#,###.00");
        const int col = Grilla->addColumn(c);
        if (QString::fromLatin1(campo).endsWith(QLatin1String("ITOS")))
            Grilla->setColumnFooter(col, grid::FooterKind::Sum, {}, QStringLiteral("#,###.00"));
    }
    Grilla->setStretchColumn(Grilla->columnOf(u"CNDE_CONC"));
    // Wide enough for every column: the amounts are what the clerk checks.
    const QTableView& vista = *Grilla->view();
    Grilla->setMinimumWidth(vista.horizontalHeader()->length() + 2 * vista.frameWidth()
                            + vista.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &vista));
    connect(Grilla, &grid::DataGrid::dataError, this,
            [this](const dataset::DataError& e) { contexto().dm.errores().ManejarClientError(*CDetalle, e); });
    connect(Grilla, &grid::DataGrid::columnLeft, this, [this](int, const QString& campo) { al_salir_columna(campo); });
    // A double click asks for the cell's look-up as "?" typed there would.
    connect(Grilla, &grid::DataGrid::cellDoubleClicked, this, [this](int, const QString& campo) {
        if (!QStringList{"CNDE_CUENTA", "CNDE_TERC", "CNDE_PROY", "CNDE_CENTRO"}.contains(campo) || CDetalle->isEmpty())
            return;
        elija_despues(campo, CDetalle->field(campo).asText());
    });

    int mayor = 0;
    const int item = CDetalle->fieldIndex(u"CNDE_ITEM");
    for (int fila = 0; fila < CDetalle->recordCount(); ++fila)
        mayor = std::max(mayor, static_cast<int>(CDetalle->valueAt(fila, item).toInt()));
    siguiente_item_ = mayor + 1;

    CDetalle->onNewRecord.add([this](dataset::RecordSet& s) {
        s.field(u"CNTB_ID").setValue(CContabilizacion->field(u"CNTB_ID").value());
        s.field(u"CNDE_ITEM").setInt(siguiente_item_++);
        s.field(u"CNDE_DEBITOS").setAmount(Amount());
        s.field(u"CNDE_CREDITOS").setAmount(Amount());
    });
    CDetalle->beforePost.add([this](dataset::RecordSet& s) { revise_linea(s); });
    CDetalle->afterScroll.add([this](dataset::RecordSet&) { muestre_nombres(); });
    CDetalle->field(u"CNDE_CUENTA").onChange.add([this](dataset::Field& f) { al_cambiar_cuenta(f); });
    CDetalle->field(u"CNDE_TERC").onChange.add([this](dataset::Field& f) { al_cambiar_tercero(f); });
    CDetalle->field(u"CNDE_PROY").onChange.add([this](dataset::Field& f) {
        if (!cambiando_ && f.asText().startsWith(u'?'))
            elija_despues(f.name(), f.asText().mid(1));
    });
    CDetalle->field(u"CNDE_CENTRO").onChange.add([this](dataset::Field& f) { al_cambiar_subcentro(f); });
    CDetalle->field(u"CNDE_CONC").onChange.add([this](dataset::Field& f) { repita_anterior(f); });
    CDetalle->field(u"CNDE_REF").onChange.add([this](dataset::Field& f) { repita_anterior(f); });
    CDetalle->field(u"CNDE_BASE").onChange.add([this](dataset::Field&) { al_cambiar_base(); });
    CDetalle->field(u"CNDE_PORC").onChange.add([this](dataset::Field&) { calcule_valor(); });
    // A debit leaves no credit on the line, and the other way round.
    for (const auto& [campo, otro] : {std::pair{u"CNDE_DEBITOS", u"CNDE_CREDITOS"}, std::pair{u"CNDE_CREDITOS", u"CNDE_DEBITOS"}}) {
        const QStringView contrario = otro;
        CDetalle->field(campo).onChange.add([this, contrario](dataset::Field& f) {
            if (cambiando_ || f.isNull() || f.asAmount() == Amount())
                return;
            cambiando_ = true;
            CDetalle->field(contrario).setAmount(Amount());
            cambiando_ = false;
        });
    }
    muestre_nombres();
}

std::optional<reglas_comprobante::Cuenta> Tfcontabiliza::cuenta(const QString& codigo) const
{
    if (codigo.isEmpty())
        return std::nullopt;
    const auto f = una(*contexto().dm.compania(), cuentaDelPlan, {{QStringLiteral("CUENTA"), codigo}});
    if (!f)
        return std::nullopt;
    auto si = [](const db::Value& v) { return !v.isNull() && v.toText().trimmed() == QLatin1String("S"); };
    return rc::Cuenta{si((*f)[1]), si((*f)[2]), si((*f)[3]), (*f)[4].isNull() ? Amount() : (*f)[4].toAmount(),
                      (*f)[5].isNull() ? Amount() : (*f)[5].toAmount()};
}

Amount Tfcontabiliza::monto(QStringView campo) const
{
    const dataset::Field& f = CDetalle->field(campo);
    return f.isNull() ? Amount() : f.asAmount();
}

// The same field of the line above the current one.
QString Tfcontabiliza::anterior(QStringView campo) const
{
    const int fila = CDetalle->recNo() - 1;
    if (fila < 0)
        return {};
    const db::Value v = CDetalle->valueAt(fila, CDetalle->fieldIndex(campo));
    return v.isNull() ? QString() : v.toText();
}

void Tfcontabiliza::repita_anterior(dataset::Field& f)
{
    if (cambiando_ || f.asText() != repetir)
        return;
    cambiando_ = true;
    f.setText(anterior(f.name()));
    cambiando_ = false;
}

void Tfcontabiliza::al_cambiar_cuenta(dataset::Field& f)
{
    if (cambiando_)
        return;
    const QString codigo = f.asText().trimmed();
    if (codigo.startsWith(u'?')) {
        elija_despues(f.name(), codigo.mid(1));
        return;
    }
    if (codigo.isEmpty() || contexto().dmcnt.valide_cuenta_c(contexto(), codigo, this)) {
        muestre_nombres();
        return;
    }
    cambiando_ = true;
    f.clear();
    cambiando_ = false;
    muestre_nombres();
}

void Tfcontabiliza::al_cambiar_tercero(dataset::Field& f)
{
    if (cambiando_)
        return;
    const QString nit = f.asText().trimmed();
    if (nit.startsWith(u'?')) {
        elija_despues(f.name(), nit.mid(1));
        return;
    }
    if (nit == repetir) {
        repita_anterior(f);
        muestre_nombres();
        return;
    }
    if (nit.isEmpty() || una(*contexto().dm.compania(), tercero, {{QStringLiteral("NIT"), nit}})) {
        muestre_nombres();
        return;
    }
    bool creado = false;
    if (contexto().mensajes.askYesNo(windowTitle(), QStringLiteral("Tercero no encontrado. Desea crearlo?"))) {
        contexto().dmter.nit_seleccionado.put(nit);
        contexto().ventanas().abra_modal(QStringLiteral("nuevo_tercero"), this);
        contexto().dmter.nit_seleccionado.clear();
        creado = una(*contexto().dm.compania(), tercero, {{QStringLiteral("NIT"), nit}}).has_value();
    }
    if (!creado) {
        cambiando_ = true;
        f.clear();
        cambiando_ = false;
    }
    muestre_nombres();
}

void Tfcontabiliza::al_cambiar_subcentro(dataset::Field& f)
{
    if (cambiando_)
        return;
    const QString sub = f.asText().trimmed();
    if (sub.startsWith(u'?')) {
        elija_despues(f.name(), sub.mid(1));
        return;
    }
    const QString proy = CDetalle->field(u"CNDE_PROY").asText().trimmed();
    if (sub.isEmpty() || proy.isEmpty())
        return;
    if (una(*contexto().dm.compania(), centro, {{QStringLiteral("PROY"), proy}, {QStringLiteral("CENT"), sub}}))
        return;
    contexto().mensajes.warning(windowTitle(), QStringLiteral("Centro-subcentro no encontrado."));
    cambiando_ = true;
    CDetalle->field(u"CNDE_PROY").clear();
    f.clear();
    cambiando_ = false;
}

void Tfcontabiliza::al_cambiar_base()
{
    if (cambiando_)
        return;
    if (const auto c = cuenta(CDetalle->field(u"CNDE_CUENTA").asText().trimmed())) {
        if (const auto porc = rc::porcentaje_de_la_cuenta(monto(u"CNDE_BASE"), monto(u"CNDE_PORC"), *c)) {
            cambiando_ = true;
            CDetalle->field(u"CNDE_PORC").setAmount(*porc);
            cambiando_ = false;
        }
    }
    calcule_valor();
}

void Tfcontabiliza::calcule_valor()
{
    if (cambiando_)
        return;
    const auto valor = rc::valor_por_porcentaje(monto(u"CNDE_BASE"), monto(u"CNDE_PORC"));
    if (!valor)
        return;
    cambiando_ = true;
    CDetalle->field(u"CNDE_DEBITOS").setAmount(valor->debito);
    CDetalle->field(u"CNDE_CREDITOS").setAmount(valor->credito);
    cambiando_ = false;
}

void Tfcontabiliza::al_salir_columna(const QString& campo)
{
    if (CDetalle->isEmpty() || CDetalle->state() == dataset::State::Browse)
        return;
    dataset::Field& f = CDetalle->field(campo);
    if (!f.asText().trimmed().isEmpty())
        return;
    QString relleno;
    if (campo == QLatin1String("CNDE_TERC")) {
        const auto c = cuenta(CDetalle->field(u"CNDE_CUENTA").asText().trimmed());
        if (c && c->tercero)
            relleno = anterior(u"CNDE_TERC");
    } else if (campo == QLatin1String("CNDE_CONC")) {
        relleno = Concepto->text();
    } else if (campo == QLatin1String("CNDE_REF")) {
        relleno = Referencia->text().left(f.size() > 0 ? f.size() : 8);
    }
    if (relleno.isEmpty())
        return;
    cambiando_ = true;
    f.setText(relleno);
    cambiando_ = false;
    muestre_nombres();
}

void Tfcontabiliza::elija_despues(const QString& campo, const QString& filtro)
{
    const int fila = CDetalle->recNo();
    QTimer::singleShot(0, this, [this, campo, filtro, fila] {
        if (CDetalle->recNo() != fila)
            return;
        ejecute_protegido([&] { elija(campo, filtro); });
    });
}

void Tfcontabiliza::elija(const QString& campo, const QString& filtro)
{
    Contexto& c = contexto();
    if (CDetalle->isEmpty())
        return;
    if (CDetalle->state() == dataset::State::Browse)
        CDetalle->edit();
    dataset::Field& f = CDetalle->field(campo);
    auto ponga = [&](dataset::Field& destino, const std::optional<QString>& valor) {
        cambiando_ = true;
        if (valor && !valor->isEmpty())
            destino.setText(*valor);
        else if (destino.asText().startsWith(u'?'))
            destino.clear();
        cambiando_ = false;
    };
    if (campo == QLatin1String("CNDE_CUENTA")) {
        c.dmcnt.cuenta_buscada.put(filtro.trimmed());
        const auto elegida = c.ventanas().elija(QStringLiteral("elige_cuenta"), c.dmcnt.cuenta_seleccionada, this);
        c.dmcnt.cuenta_buscada.clear();
        ponga(f, elegida);
    } else if (campo == QLatin1String("CNDE_TERC")) {
        // Any third party may carry a voucher line, not only suppliers.
        const auto nit = c.ventanas().elija(QStringLiteral("terceros"), c.dmter.nit_seleccionado, this);
        ponga(f, nit);
    } else {
        const auto sub = c.ventanas().elija(QStringLiteral("elige_centro"), c.dmcnt.subcentro_seleccionado, this);
        const auto proy = c.dmcnt.centro_seleccionado.take();
        if (sub && proy) {
            ponga(CDetalle->field(u"CNDE_PROY"), proy);
            ponga(CDetalle->field(u"CNDE_CENTRO"), sub);
        } else {
            ponga(f, std::nullopt);
        }
    }
    muestre_nombres();
}

void Tfcontabiliza::muestre_nombres()
{
    if (!CDetalle->isActive() || CDetalle->isEmpty()) {
        NombreCuenta->clear();
        NombreTercero->clear();
        return;
    }
    db::Database& base = *contexto().dm.compania();
    const QString codigo = CDetalle->field(u"CNDE_CUENTA").asText().trimmed();
    const auto c = codigo.isEmpty() ? std::nullopt : una(base, cuentaDelPlan, {{QStringLiteral("CUENTA"), codigo}});
    NombreCuenta->setText(c ? (*c)[0].toText() : QString());
    const QString nit = CDetalle->field(u"CNDE_TERC").asText().trimmed();
    const auto t = nit.isEmpty() ? std::nullopt : una(base, tercero, {{QStringLiteral("NIT"), nit}});
    NombreTercero->setText(t ? (*t)[0].toText() : QString());
}

void Tfcontabiliza::revise_linea(dataset::RecordSet& s)
{
    const rc::Linea linea{s.field(u"CNDE_CUENTA").asText().trimmed(), s.field(u"CNDE_TERC").asText().trimmed(),
                          s.field(u"CNDE_PROY").asText().trimmed(),   s.field(u"CNDE_CENTRO").asText().trimmed(),
                          monto(u"CNDE_BASE"),                        monto(u"CNDE_PORC"),
                          monto(u"CNDE_DEBITOS"),                     monto(u"CNDE_CREDITOS")};
    if (rc::vacia(linea)) {
        s.cancel();
        throw dataset::Abort{};
    }
    const auto falta = rc::revise(linea, cuenta(linea.cuenta));
    if (!falta)
        return;
    const char* campo = *falta == rc::falta_cuenta()                                   ? "CNDE_CUENTA"
        : *falta == rc::falta_nit()                                                     ? "CNDE_TERC"
        : *falta == rc::falta_base()                                                    ? "CNDE_BASE"
        : *falta == rc::falta_porcentaje()                                              ? "CNDE_PORC"
        : *falta == rc::falta_centro()                                                  ? "CNDE_PROY"
                                                                                        : "CNDE_DEBITOS";
    refuse(Grilla->view(), Grilla->model().index(s.recNo(), Grilla->columnOf(QString::fromLatin1(campo))), *falta);
    throw dataset::Abort{};
}

Amount Tfcontabiliza::debitos() const
{
    Amount suma;
    const int col = CDetalle->fieldIndex(u"CNDE_DEBITOS");
    for (int fila = 0; fila < CDetalle->recordCount(); ++fila)
        if (const db::Value v = CDetalle->valueAt(fila, col); !v.isNull())
            suma += v.toAmount();
    return suma;
}

Amount Tfcontabiliza::creditos() const
{
    Amount suma;
    const int col = CDetalle->fieldIndex(u"CNDE_CREDITOS");
    for (int fila = 0; fila < CDetalle->recordCount(); ++fila)
        if (const db::Value v = CDetalle->valueAt(fila, col); !v.isNull())
            suma += v.toAmount();
    return suma;
}

void Tfcontabiliza::cuadre_linea()
{
    if (CDetalle->isEmpty() || monto(u"CNDE_DEBITOS") != Amount() || monto(u"CNDE_CREDITOS") != Amount())
        return;
    const rc::Valor valor = rc::cuadre(debitos(), creditos());
    if (CDetalle->state() == dataset::State::Browse)
        CDetalle->edit();
    cambiando_ = true;
    CDetalle->field(u"CNDE_DEBITOS").setAmount(valor.debito);
    CDetalle->field(u"CNDE_CREDITOS").setAmount(valor.credito);
    cambiando_ = false;
}

void Tfcontabiliza::plantillas()
{
    std::vector<ListaEleccion::Fila> filas;
    {
        db::Transaction tr(*contexto().dm.compania(), db::Transaction::Mode::ReadOnly);
        for (const db::Row& f : db::queryAll(tr, plantillasDelTipo,
                                             {{QStringLiteral("TICO"), CContabilizacion->field(u"CNTB_TIPOCOMP").asText()}}))
            filas.emplace_back(static_cast<int>(f[0].toInt()), f[1].isNull() ? QString() : f[1].toText());
    }
    const auto elegida = ListaEleccion::elija(contexto(), QStringLiteral("Plantillas"), QStringLiteral("Plantilla"),
                                              std::move(filas), QSize(320, 240), this);
    if (!elegida)
        return;
    if (!CDetalle->isEmpty() && !contexto().mensajes.askYesNo(windowTitle(), pregunta_plantilla()))
        return;
    aplique_plantilla(*elegida);
}

void Tfcontabiliza::aplique_plantilla(int plantilla)
{
    std::vector<db::Row> filas;
    {
        db::Transaction tr(*contexto().dm.compania(), db::Transaction::Mode::ReadOnly);
        filas = db::queryAll(tr, lineasDePlantilla, {{QStringLiteral("PLAN"), plantilla}});
    }
    CDetalle->cancel();
    CDetalle->removeAll();
    const char* campos[] = {"CNDE_CUENTA", "CNDE_TERC", "CNDE_PROY", "CNDE_CENTRO", "CNDE_CONC",
                            "CNDE_DEBITOS", "CNDE_CREDITOS", "CNDE_BASE", "CNDE_PORC"};
    // The template is taken as written: its accounts were checked when it was made.
    cambiando_ = true;
    struct Fin { bool& b; ~Fin() { b = false; } } fin{cambiando_};
    for (const db::Row& f : filas) {
        CDetalle->append();
        for (int i = 0; i < 9; ++i)
            CDetalle->field(QString::fromLatin1(campos[i])).setValue(f[i]);
        if (!f[4].isNull()) {
            Concepto->setText(f[4].toText());
            if (CContabilizacion->state() == dataset::State::Browse)
                CContabilizacion->edit();
            CContabilizacion->field(u"CNTB_CONCEPTO").setText(f[4].toText());
        }
        CDetalle->post();
    }
    CDetalle->first();
    muestre_nombres();
}

bool Tfcontabiliza::hay_cambios() const
{
    return CContabilizacion->hasChanges() || CContabilizacion->state() != dataset::State::Browse
        || (CDetalle->isActive() && CDetalle->state() != dataset::State::Browse);
}

void Tfcontabiliza::grabe()
{
    if (!CContabilizacion->isActive() || CContabilizacion->isEmpty())
        return;
    try {
        CDetalle->checkBrowseOrPost();
    } catch (const dataset::Abort&) {
        // An empty line was dropped; a refused one has said why and stays.
        if (CDetalle->state() != dataset::State::Browse)
            return;
    }
    const bool permitido = contexto().dm.configuracion(QStringLiteral("CONTABILIDAD"), QStringLiteral("GENERAL"),
                                                       QStringLiteral("PERMITIR COMPROBANTES DESCUADRADOS"))
                               .trimmed()
                               .toUpper()
        == QLatin1String("SI");
    if (!CDetalle->isEmpty() && debitos() != creditos() && !permitido) {
        refuse(Grilla->view(), Grilla->view()->currentIndex(), rc::descuadrado());
        return;
    }
    const bool ok = ejecute_protegido([this] {
        CContabilizacion->checkBrowseOrPost();
        if (CContabilizacion->applyUpdates() != 0)
            throw dataset::Abort{};
        // The stored voucher of the document goes; the completion stores this one.
        db::Transaction tr(*contexto().dm.compania());
        const db::Bindings documento{{QStringLiteral("TIPO"), tipo_}, {QStringLiteral("ID"), id_}};
        for (const db::Row& f : db::queryAll(tr, comprobanteGuardado, documento)) {
            const db::Bindings consec{{QStringLiteral("CONSEC"), f[0]}};
            db::execute(tr, QStringLiteral("DELETE FROM COMPROBANTE_DETALLE WHERE ENCO_CONSEC = :CONSEC"), consec);
            db::execute(tr, QStringLiteral("DELETE FROM COMPROBANTE_ENCABEZADO WHERE ENCO_CONSEC = :CONSEC"), consec);
        }
        tr.commit();
    });
    if (!ok) {
        Grilla->view()->setFocus(Qt::OtherFocusReason);
        return;
    }
    grabado_ = true;
    done(widgets::ModalResult::Ok);
}

void Tfcontabiliza::escape()
{
    if (CDetalle->isActive() && CDetalle->state() != dataset::State::Browse) {
        CDetalle->cancel();
        muestre_nombres();
        return;
    }
    closeWindow();
}

bool Tfcontabiliza::queryClose()
{
    if (grabado_ || !hay_cambios())
        return true;
    return contexto().mensajes.askYesNo(windowTitle(), pregunta_salir());
}
