#include "accounting/interfaces/FormaInterfaz.h"

#include "accounting/CajaCuenta.h"
#include "accounting/Tfdmcnt.h"
#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/errors/ServicioErrores.h"
#include "core/procedures/Procedimientos.h"
#include "core/session/Sesion.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString tiposCompras =
    QStringLiteral("SELECT TIDO_COD, TIDO_NOMLARGO FROM TIPO_DOCUMENTO WHERE TIDO_MODULO = 'COMPRAS' ORDER BY TIDO_COD");
const QString prefijosDelTipo = QStringLiteral("SELECT PREF_PRE FROM PREFIJOS WHERE TIDO_COD = :TIPO ORDER BY PREF_PRE");
const QString tiposComprobante = QStringLiteral("SELECT TICO_COD, TICO_NOM FROM TIPO_COMPROBANTE ORDER BY TICO_COD");
const QString prefijosConta =
    QStringLiteral("SELECT PRCO_PREF FROM PREFIJOS_CONTA WHERE TICO_COD = :TIPO ORDER BY PRCO_PREF");

std::vector<db::Row> lea(Contexto& c, const QString& sql, const db::Bindings& v = {})
{
    db::Transaction tr(*c.dm.compania(), db::Transaction::Mode::ReadOnly);
    return db::queryAll(tr, sql, v);
}

QString texto(const db::Value& v) { return v.isNull() ? QString() : v.toText().trimmed(); }

struct Concepto {
    const char* campo;
    const char* cuenta;
    const char* titulo;
    const char* fuentes;
    const char* inicial;
};

const Concepto conceptos[] = {
    {"INCO_INVEN", "INCO_CTAINVEN", "Cuenta invent.:", "AKN", "A"},
    {"INCO_IVA", "INCO_CTAIVA", "IVA en compra:", "AKN", "A"},
    {"INCO_CXP", "INCO_CTACXP", "C. x pagar:", "PKN", "P"},
    {"INCO_CONSUMO", "INCO_CTACONSUMO", "Consumo:", "AKN", "A"},
    {"INCO_RTFTE", "INCO_CTARTFTE", "Ret. fuente:", "PAKN", "P"},
    {"INCO_RTIVA", "INCO_CTARTIVA", "Ret. IVA:", "PKN", "P"},
    {"INCO_RTICA", "INCO_CTARTICA", "Ret. ICA:", "PKN", "P"},
};

const QStringList bases = {"SUBTOTAL", "IVA", "CONSUMO", "DESCUENTO", "ADICIONAL", "EXTRA"};

} // namespace

FormaInterfaz::FormaInterfaz(Contexto& contexto, const QString& titulo, QSize tamano, int interfaz)
    : Ventana(contexto, titulo, tamano, widgets::Placement::Centred)
{
    db::Database* base = contexto.dm.compania();
    CInterfaz = new dataset::RecordSet(base, QStringLiteral("SELECT * FROM INTERFAZ_COMPRAS WHERE INCO_ID = :INCO_ID"), this);
    CInterfaz->setObjectName(QStringLiteral("CInterfaz"));
    CInterfaz->setUpdateTable(QStringLiteral("INTERFAZ_COMPRAS"));
    CCuentas = new dataset::RecordSet(
        base, QStringLiteral("SELECT * FROM INTERFAZ_COMPRAS_CTAS WHERE INCO_ID = :INCO_ID ORDER BY INCC_ITEM"), this);
    CCuentas->setObjectName(QStringLiteral("CCuentas"));
    CCuentas->setUpdateTable(QStringLiteral("INTERFAZ_COMPRAS_CTAS"));
    CInterfaz->addDetail(CCuentas, {QStringLiteral("INCO_ID")}, {QStringLiteral("INCO_ID")});
    contexto.dm.ConfigurarProviders({CInterfaz, CCuentas});
    // Identifier 0 is no interface's: a new one gets its own when stored.
    CInterfaz->setParam(QStringLiteral("INCO_ID"), interfaz > 0 ? interfaz : -1);
    CInterfaz->open();

    auto combo = [this](const char* nombre) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nombre));
        return c;
    };
    auto caja = [this](const char* nombre, int largo) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setMaxLength(largo);
        return e;
    };
    Documento = combo("Documento");
    for (const db::Row& f : lea(contexto, tiposCompras))
        Documento->addItem(texto(f[1]), static_cast<int>(f[0].toInt()));
    Prefijo = combo("Prefijo");
    Nombre = caja("Nombre", 60);
    Comprobante = combo("Comprobante");
    for (const db::Row& f : lea(contexto, tiposComprobante))
        Comprobante->addItem(texto(f[1]), texto(f[0]));
    PrefijoConta = combo("PrefijoConta");
    Confirmar = new QCheckBox(QStringLiteral("Ver comprobante en pantalla antes de grabar"), this);
    Confirmar->setObjectName(QStringLiteral("Confirmar"));
    Centro = combo("Centro");
    Centro->addItem(QStringLiteral("B"), QStringLiteral("B"));
    Centro->addItem(QStringLiteral("P"), QStringLiteral("P"));

    auto* fuentes = new QGroupBox(QStringLiteral("A: Artículo P:Proveedor I:Tarifa IVA K:Constante"), this);
    auto* rejilla = new QGridLayout(fuentes);
    int fila = 0;
    for (const Concepto& c : conceptos) {
        Origen o{c.campo, c.cuenta, combo(c.campo), caja(c.cuenta, 20)};
        for (const char* f = c.fuentes; *f; ++f)
            o.caja->addItem(QString(QLatin1Char(*f)), QString(QLatin1Char(*f)));
        conecte_caja_cuenta(contexto, *o.fija);
        rejilla->addWidget(new QLabel(QString::fromUtf8(c.titulo), fuentes), fila, 0);
        rejilla->addWidget(o.caja, fila, 1);
        rejilla->addWidget(o.fija, fila, 2);
        ++fila;
        origenes.push_back(o);
    }
    rejilla->setColumnStretch(2, 1);
    Extra = caja("INCO_CTAEXTRA", 20);
    Descuento = caja("INCO_CTADTO", 20);
    Adicional = caja("INCO_CTAADIC", 20);
    for (QLineEdit* e : {Extra, Descuento, Adicional})
        conecte_caja_cuenta(contexto, *e);
    for (Origen& o : origenes) {
        const char* campo = o.campo;
        connect(o.caja, &QComboBox::currentIndexChanged, this, [this, campo] { al_cambiar_origen(*origen(campo), true); });
    }

    GCuentas = new grid::DataGrid(*CCuentas, contexto.sesion.separadores, this);
    GCuentas->setObjectName(QStringLiteral("GCuentas"));
    GCuentas->addColumn(grid::GridColumn(QStringLiteral("INCC_CUENTA"), QStringLiteral("Cuenta"), 80));
    grid::GridColumn base_(QStringLiteral("INCC_BASE"), QStringLiteral("Base"), 90);
    base_.pickList = bases;
    GCuentas->addColumn(base_);
    GCuentas->addColumn(grid::GridColumn(QStringLiteral("INCC_PORC"), QStringLiteral("Porc."), 60));
    GCuentas->addColumn(grid::GridColumn(QStringLiteral("INCC_VALOR"), QStringLiteral("Valor base"), 90));
    grid::GridColumn debito(QStringLiteral("INCC_DB"), QStringLiteral("Déb."), 40);
    debito.checkBox = true;
    GCuentas->addColumn(debito);
    GCuentas->setStretchColumn(GCuentas->columnOf(u"INCC_CUENTA"));
    connect(GCuentas, &grid::DataGrid::dataError, this,
            [this](const dataset::DataError& e) { this->contexto().dm.errores().ManejarClientError(*CCuentas, e); });

    int mayor = 0;
    for (int i = 0; i < CCuentas->recordCount(); ++i)
        mayor = std::max(mayor, static_cast<int>(CCuentas->valueAt(i, CCuentas->fieldIndex(u"INCC_ITEM")).toInt()));
    siguiente_item_ = mayor + 1;
    CCuentas->onNewRecord.add([this](dataset::RecordSet& s) {
        s.field(u"INCO_ID").setValue(CInterfaz->field(u"INCO_ID").value());
        s.field(u"INCC_ITEM").setInt(siguiente_item_++);
        s.field(u"INCC_DB").setText(QStringLiteral("S"));
    });
    // A line without its account is dropped; an account that cannot take
    // postings is never kept.
    CCuentas->beforePost.add([this](dataset::RecordSet& s) {
        const QString cuenta = s.field(u"INCC_CUENTA").asText().trimmed();
        if (cuenta.isEmpty()) {
            s.cancel();
            throw dataset::Abort{};
        }
        if (!this->contexto().dmcnt.valide_cuenta_c(this->contexto(), cuenta, this)) {
            s.field(u"INCC_CUENTA").clear();
            throw dataset::Abort{};
        }
    });

    auto* cabeza = new QFormLayout;
    cabeza->addRow(QStringLiteral("Documento:"), Documento);
    cabeza->addRow(QStringLiteral("Prefijo:"), Prefijo);
    cabeza->addRow(QStringLiteral("Nombre:"), Nombre);
    cabeza->addRow(QStringLiteral("Comprobante:"), Comprobante);
    cabeza->addRow(QStringLiteral("Prefijo conta:"), PrefijoConta);
    cabeza->addRow(Confirmar);
    auto* otras = new QFormLayout;
    otras->addRow(QStringLiteral("Valor extra:"), Extra);
    otras->addRow(QStringLiteral("Descuento:"), Descuento);
    otras->addRow(QStringLiteral("Adicional:"), Adicional);
    otras->addRow(QStringLiteral("C.Costos:"), Centro);
    auto* medio = new QHBoxLayout;
    medio->addWidget(fuentes, 1);
    medio->addLayout(otras, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(addKeyButton(QStringLiteral("F2: Grabar"), QKeyCombination(Qt::Key_F2), [this] {
        grabe_y_cierre([this] { return grabe(); });
    }));
    botones->addWidget(addKeyButton(QStringLiteral("ESC:Cancelar"), QKeyCombination(Qt::Key_Escape), [this] { cancele(); }));
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(cabeza);
    todo->addLayout(medio);
    todo->addWidget(new QLabel(QStringLiteral("Cuentas adicionales "), this));
    todo->addWidget(GCuentas, 1);
    todo->addLayout(botones);
    QWidget* anterior = Documento;
    for (QWidget* w : std::initializer_list<QWidget*>{Prefijo, Nombre, Comprobante, PrefijoConta, Confirmar}) {
        setTabOrder(anterior, w);
        anterior = w;
    }
    for (const Origen& o : origenes) {
        setTabOrder(anterior, o.caja);
        setTabOrder(o.caja, o.fija);
        anterior = o.fija;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Extra, Descuento, Adicional, Centro, GCuentas->view()}) {
        setTabOrder(anterior, w);
        anterior = w;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Documento, Prefijo, Nombre, Comprobante, PrefijoConta, Confirmar,
                                                      Extra, Descuento, Adicional, Centro})
        moveFocusOnEnter(w);
    for (const Origen& o : origenes) {
        moveFocusOnEnter(o.caja);
        moveFocusOnEnter(o.fija);
    }
    setFirstField(Documento);

    connect(Documento, &QComboBox::activated, this, [this] {
        if (toma_primer_prefijo_ || Prefijo->count() == 0)
            cargue_prefijos(Documento->currentData().toInt(), QString());
        else
            cargue_prefijos(Documento->currentData().toInt(), Prefijo->currentText());
    });
    connect(Comprobante, &QComboBox::activated, this, [this] {
        cargue_prefijos_conta(Comprobante->currentData().toString(),
                              toma_primer_prefijo_ ? QString() : PrefijoConta->currentText());
    });

    if (CInterfaz->isEmpty()) {
        // A new interface: the first type and voucher type with their first prefixes.
        CInterfaz->append();
        CInterfaz->field(u"INCO_ID").setInt(0);
        for (const Concepto& c : conceptos)
            CInterfaz->field(QString::fromLatin1(c.campo)).setText(QString::fromLatin1(c.inicial));
        CInterfaz->field(u"INCO_CONFIRMAR").setText(QStringLiteral("N"));
        CInterfaz->field(u"INCO_CENTRO").setText(QStringLiteral("B"));
        if (Documento->count() > 0)
            CInterfaz->field(u"TIDO_COD").setInt(Documento->itemData(0).toInt());
        if (Comprobante->count() > 0)
            CInterfaz->field(u"TICO_COD").setText(Comprobante->itemData(0).toString());
    } else {
        CInterfaz->edit();
        CInterfaz->field(u"INCO_USUARIO").setText(contexto.sesion.usuario);
    }
    muestre();
}

FormaInterfaz::Origen* FormaInterfaz::origen(const char* campo)
{
    for (Origen& o : origenes)
        if (qstrcmp(o.campo, campo) == 0)
            return &o;
    return nullptr;
}

void FormaInterfaz::cargue_prefijos(int tipo, const QString& elegido)
{
    Prefijo->clear();
    for (const db::Row& f : lea(contexto(), prefijosDelTipo, {{QStringLiteral("TIPO"), tipo}}))
        Prefijo->addItem(texto(f[0]));
    const int i = Prefijo->findText(elegido);
    Prefijo->setCurrentIndex(i >= 0 ? i : 0);
}

void FormaInterfaz::cargue_prefijos_conta(const QString& tipo, const QString& elegido)
{
    PrefijoConta->clear();
    for (const db::Row& f : lea(contexto(), prefijosConta, {{QStringLiteral("TIPO"), tipo}}))
        PrefijoConta->addItem(texto(f[0]));
    const int i = PrefijoConta->findText(elegido);
    PrefijoConta->setCurrentIndex(i >= 0 ? i : 0);
}

void FormaInterfaz::al_cambiar_origen(Origen& o, bool por_el_usuario)
{
    const bool constante = o.caja->currentData().toString() == QLatin1String("K");
    o.fija->setEnabled(constante);
    if (!constante) {
        o.fija->clear();
        return;
    }
    if (por_el_usuario)
        o.fija->setFocus(Qt::OtherFocusReason);
}

void FormaInterfaz::muestre()
{
    const dataset::RecordSet& r = *CInterfaz;
    Documento->setCurrentIndex(std::max(0, Documento->findData(static_cast<int>(r.field(u"TIDO_COD").asInt()))));
    cargue_prefijos(Documento->currentData().toInt(), r.field(u"PREF_PRE").asText());
    Nombre->setText(r.field(u"INCO_NOMBRE").asText());
    Comprobante->setCurrentIndex(std::max(0, Comprobante->findData(r.field(u"TICO_COD").asText())));
    cargue_prefijos_conta(Comprobante->currentData().toString(), r.field(u"PRCO_PRE").asText());
    Confirmar->setChecked(r.field(u"INCO_CONFIRMAR").isYes());
    for (Origen& o : origenes) {
        const QSignalBlocker quieto(o.caja);
        o.caja->setCurrentIndex(std::max(0, o.caja->findData(r.field(QString::fromLatin1(o.campo)).asText())));
        o.fija->setText(r.field(QString::fromLatin1(o.cuenta)).asText());
        o.fija->setEnabled(o.caja->currentData().toString() == QLatin1String("K"));
    }
    Extra->setText(r.field(u"INCO_CTAEXTRA").asText());
    Descuento->setText(r.field(u"INCO_CTADTO").asText());
    Adicional->setText(r.field(u"INCO_CTAADIC").asText());
    Centro->setCurrentIndex(std::max(0, Centro->findData(r.field(u"INCO_CENTRO").asText())));
}

void FormaInterfaz::pase_a_registro()
{
    dataset::RecordSet& r = *CInterfaz;
    auto ponga = [&r](const char* campo, const QString& valor) {
        dataset::Field& f = r.field(QString::fromLatin1(campo));
        if (valor.trimmed().isEmpty())
            f.clear();
        else
            f.setText(valor.trimmed());
    };
    r.field(u"TIDO_COD").setInt(Documento->currentData().toInt());
    ponga("PREF_PRE", Prefijo->currentText());
    ponga("INCO_NOMBRE", Nombre->text());
    ponga("TICO_COD", Comprobante->currentData().toString());
    ponga("PRCO_PRE", PrefijoConta->currentText());
    ponga("INCO_CONFIRMAR", Confirmar->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    for (const Origen& o : origenes) {
        ponga(o.campo, o.caja->currentData().toString());
        ponga(o.cuenta, o.fija->isEnabled() ? o.fija->text() : QString());
    }
    ponga("INCO_CTAEXTRA", Extra->text());
    ponga("INCO_CTADTO", Descuento->text());
    ponga("INCO_CTAADIC", Adicional->text());
    ponga("INCO_CENTRO", Centro->currentData().toString());
}

bool FormaInterfaz::grabe()
{
    try {
        CCuentas->checkBrowseOrPost();
    } catch (const dataset::Abort&) {
        if (CCuentas->state() != dataset::State::Browse)
            return false;
    }
    // Every account kept must take postings, the fixed ones included.
    std::vector<QLineEdit*> cajas{Extra, Descuento, Adicional};
    for (const Origen& o : origenes)
        if (o.fija->isEnabled())
            cajas.push_back(o.fija);
    for (QLineEdit* c : cajas) {
        const QString cuenta = c->text().trimmed();
        if (!cuenta.isEmpty() && Tfdmcnt::estado_cuenta(contexto().dm, cuenta) != Tfdmcnt::EstadoCuenta::Valida) {
            c->setFocus(Qt::OtherFocusReason);
            if (!contexto().dmcnt.valide_cuenta_c(contexto(), cuenta, this)) {
                c->clear();
                return false;
            }
        }
    }
    if (CInterfaz->state() == dataset::State::Browse)
        CInterfaz->edit();
    pase_a_registro();
    if (CInterfaz->field(u"INCO_ID").asInt() == 0)
        CInterfaz->field(u"INCO_ID").setInt(core::cambie_id_intercompra(*contexto().dm.compania()));
    CInterfaz->post();
    if (CInterfaz->applyUpdates() != 0) {
        CInterfaz->edit();
        return false;
    }
    return true;
}

void FormaInterfaz::cancele()
{
    CCuentas->cancel();
    CInterfaz->cancel();
    CInterfaz->cancelUpdates();
    closeWindow();
}

Tfnvainterfaz::Tfnvainterfaz(Contexto& contexto)
    : FormaInterfaz(contexto, QStringLiteral("Nueva interface contable"), QSize(571, 453), 0)
{
    setObjectName(QStringLiteral("Tfnvainterfaz"));
}

Tfmodinterfaz::Tfmodinterfaz(Contexto& contexto)
    : FormaInterfaz(contexto, QStringLiteral("Editar interface contable"), QSize(571, 453),
                    contexto.dmcnt.interfaz_a_modificar.take().value_or(-1))
{
    setObjectName(QStringLiteral("Tfmodinterfaz"));
    toma_primer_prefijo_ = false;
}
