#include "masters/terceros/VentanaTercero.h"

#include "accounting/CajaCuenta.h"
#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/access/OpcionesAcceso.h"
#include "core/errors/ServicioErrores.h"
#include "core/lookups/ConsultasPreparadas.h"
#include "core/session/Sesion.h"
#include "core/windows/AbridorVentanas.h"
#include "masters/Tfdmter.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/editors/FieldCheckBox.h"
#include "platform/widgets/editors/FieldLineEdit.h"
#include "platform/widgets/editors/FieldLookupCombo.h"
#include "platform/widgets/editors/FieldMemo.h"
#include "platform/widgets/editors/FieldRadioGroup.h"
#include "platform/widgets/messages/MessageService.h"
#include "platform/widgets/window/FocusReturn.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString tercero = QStringLiteral("SELECT * FROM TERCEROS WHERE TERC_NIT = :NIT");
const QString proveedor = QStringLiteral("SELECT * FROM PROVEEDORES WHERE TERC_NIT = :TERC_NIT");
const QString cliente = QStringLiteral("SELECT TERC_NIT, CLIE_COD, CLIE_ESTADO FROM CLIENTES WHERE TERC_NIT = :TERC_NIT");
const QString grupos = QStringLiteral("SELECT GRPR_COD, GRPR_NOM FROM GRUPOS_PROVEEDORES ORDER BY GRPR_COD");
const QString tipos = QStringLiteral("SELECT TIID_COD, TIID_NOM FROM TIPO_ID ORDER BY TIID_NOM");
const QString ciudades = QStringLiteral(R"sql(
    SELECT CIUD_COD, CIUD_NOM
      FROM CIUDADES
     WHERE CIUD_ACTIVA = 'S'
     ORDER BY CIUD_NOM)sql");
const QString nombreCiudad = QStringLiteral("SELECT CIUD_NOM FROM CIUDADES WHERE CIUD_COD = :CIUDAD");
const QString paises = QStringLiteral("SELECT PAIS_ID, PAIS_NOM FROM PAISES ORDER BY PAIS_NOM");

const QString contabilidad = QStringLiteral("CONTABILIDAD");
const QString categoria = QStringLiteral("TERCEROS");

const char* const partesDelNombre[] = {"TERC_APELLIDO1", "TERC_APELLIDO2", "TERC_NOMBRE1", "TERC_NOMBRE2"};

bool editando(const dataset::RecordSet& s)
{
    return s.state() == dataset::State::Edit || s.state() == dataset::State::Insert;
}

} // namespace

VentanaTercero::VentanaTercero(Contexto& contexto, const QString& titulo, QSize tamano, Clase clase, Modo modo)
    : Ventana(contexto, titulo, tamano, widgets::Placement::Centred), clase_(clase), modo_(modo)
{
}

void VentanaTercero::rechace_apertura(const QString& mensaje)
{
    contexto().mensajes.information(windowTitle(), mensaje);
    puede_abrir_ = false;
}

void VentanaTercero::arme(const QString& nit)
{
    reglas_ = terceros::ReglasNit::lea(contexto().dm);
    abra_conjuntos(nit);
    construya();
    if (modo_ == Modo::Nuevo)
        inserte_nuevo();
    aplique_tipo(false);
}

void VentanaTercero::abra_conjuntos(const QString& nit)
{
    db::Database* base = contexto().dm.compania();
    auto conjunto = [this, base](const QString& sql, const char* nombre) {
        auto* s = new dataset::RecordSet(base, sql, this);
        s->setObjectName(QString::fromLatin1(nombre));
        return s;
    };
    CTercero = conjunto(tercero, "CTercero");
    CTercero->setUpdateTable(QStringLiteral("TERCEROS"));
    CTercero->setKeyFields({QStringLiteral("TERC_NIT")});
    CTercero->setParam(QStringLiteral("NIT"), nit);
    CProveedor = conjunto(proveedor, "CProveedor");
    CProveedor->setUpdateTable(QStringLiteral("PROVEEDORES"));
    CProveedor->setKeyFields({QStringLiteral("TERC_NIT")});
    CTercero->addDetail(CProveedor, {QStringLiteral("TERC_NIT")}, {QStringLiteral("TERC_NIT")});
    QList<dataset::RecordSet*> todos{CTercero, CProveedor};
    if (clase_ == Clase::General) {
        CCliente = conjunto(cliente, "CCliente");
        CCliente->setUpdateTable(QStringLiteral("CLIENTES"));
        CCliente->setKeyFields({QStringLiteral("TERC_NIT")});
        CTercero->addDetail(CCliente, {QStringLiteral("TERC_NIT")}, {QStringLiteral("TERC_NIT")});
        CPaises = conjunto(paises, "CPaises");
        todos << CCliente << CPaises;
    }
    CGrupos = conjunto(grupos, "CGrupos");
    CTipos = conjunto(tipos, "CTipos");
    CCiudades = conjunto(ciudades, "CCiudades");
    todos << CGrupos << CTipos << CCiudades;
    contexto().dm.ConfigurarProviders(todos);

    for (dataset::RecordSet* lista : {CGrupos, CTipos, CCiudades, CPaises})
        if (lista)
            lista->open();

    const bool esProveedor = clase_ == Clase::Proveedor;
    CTercero->onNewRecord.add([this, esProveedor](dataset::RecordSet& s) {
        terceros::valores_iniciales(s, esProveedor,
                                    contexto().dm.configuracion(contabilidad, categoria, QStringLiteral("CODIGO DE CIUDAD A SUGERIR")));
        if (!esProveedor)
            s.field(u"PAIS_ID").setText(QStringLiteral("169"));
    });
    // The general windows' own rule: a row never reaches the server nameless
    // while any part of the name is there.
    CTercero->beforePost.add([this](dataset::RecordSet& s) {
        if (clase_ != Clase::General || !s.field(u"TERC_NOM").asText().isEmpty())
            return;
        s.field(u"TERC_NOM").setText(terceros::nombre_de_partes(s.field(u"TERC_APELLIDO1").asText(), s.field(u"TERC_APELLIDO2").asText(),
                                                                s.field(u"TERC_NOMBRE1").asText(), s.field(u"TERC_NOMBRE2").asText()));
    });
    CProveedor->onNewRecord.add([this](dataset::RecordSet& s) {
        terceros::valores_proveedor(s, CTercero->field(u"TERC_NIT").asText(), grupo_actual());
    });

    CTercero->open();
    CTercero->field(u"TERC_NIT").onChange.add([this](dataset::Field& f) { al_cambiar_nit(f); });
    CTercero->field(u"TERC_TIPOID").onChange.add([this](dataset::Field&) { aplique_tipo(false); });
    CTercero->field(u"CIUD_COD").onChange.add([this](dataset::Field&) { copie_ciudad(); });
    if (clase_ == Clase::General && modo_ == Modo::Modificar)
        CTercero->afterEdit.add([this](dataset::RecordSet& s) { s.field(u"TERC_USUARIO").setText(contexto().dm.usuario.left(10)); });
    if (modo_ == Modo::Modificar && !CTercero->isEmpty())
        CTercero->edit();
}

QString VentanaTercero::grupo_actual() const
{
    if (!CGrupos || CGrupos->isEmpty())
        return {};
    return CGrupos->field(u"GRPR_COD").asText();
}

void VentanaTercero::inserte_nuevo()
{
    CTercero->append();
    if (auto* nit = editor(QStringLiteral("TERC_NIT")))
        nit->setFocus();
}

QWidget* VentanaTercero::editor(const QString& campo) const { return findChild<QWidget*>(campo); }

editors::FieldLineEdit* VentanaTercero::campo(QFormLayout* filas, dataset::RecordSet* s, const QString& nombre,
                                               const QString& etiqueta)
{
    auto* e = new editors::FieldLineEdit;
    e->setObjectName(nombre);
    e->setField(s, nombre);
    filas->addRow(etiqueta, e);
    return e;
}

void VentanaTercero::cuenta(QFormLayout* filas, dataset::RecordSet* s, const QString& nombre, const QString& etiqueta)
{
    editors::FieldLineEdit* e = campo(filas, s, nombre, etiqueta);
    CajaCuenta* caja = conecte_caja_cuenta(contexto(), *e);
    // The picker writes into the box; the field takes it from there.
    connect(caja, &CajaCuenta::cuentaAceptada, e, [e](const QString& codigo) {
        e->fieldLink().write([&](dataset::Field& f) { f.setText(codigo); });
    });
    cuentas_.emplace_back(e, caja);
}

QWidget* VentanaTercero::identificacion()
{
    auto* caja = new QGroupBox(QStringLiteral("Identificación"));
    auto* filas = new QFormLayout(caja);
    auto* fila = new QHBoxLayout;
    auto* nit = new editors::FieldLineEdit;
    nit->setObjectName(QStringLiteral("TERC_NIT"));
    nit->setField(CTercero, QStringLiteral("TERC_NIT"));
    nit->setEditMask(reglas_.mascara());
    nit->setReadOnlyMode(modo_ == Modo::Modificar);
    auto* dv = new editors::FieldLineEdit;
    dv->setObjectName(QStringLiteral("TERC_DV"));
    dv->setField(CTercero, QStringLiteral("TERC_DV"));
    dv->setFixedWidth(dv->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 16);
    dv->setReadOnlyMode(!reglas_.dv_modificable);
    // Enter walks past a digit the clerk may not type.
    if (!reglas_.dv_modificable)
        dv->setFocusPolicy(Qt::NoFocus);
    nit->setMinimumWidth(nit->fontMetrics().horizontalAdvance(QStringLiteral("000000000000000")) + 12);
    auto* tipo = new editors::FieldLookupCombo;
    tipo->setObjectName(QStringLiteral("TERC_TIPOID"));
    tipo->setListSource(CTipos, QStringLiteral("TIID_COD"), QStringLiteral("TIID_NOM"));
    tipo->setPositionsList(false);
    tipo->setField(CTercero, QStringLiteral("TERC_TIPOID"));
    connect(tipo, &editors::FieldLookupCombo::itemChosen, this, [this](int) { aplique_tipo(true); });
    fila->addWidget(nit, 1);
    fila->addWidget(new QLabel(QStringLiteral("DV:")));
    fila->addWidget(dv);
    fila->addWidget(new QLabel(QStringLiteral("Tipo:")));
    fila->addWidget(tipo, 1);
    filas->addRow(QStringLiteral("NIT:"), fila);

    auto* partes = new QGridLayout;
    const QString etiquetas[] = {QStringLiteral("Primer apellido:"), QStringLiteral("Segundo apellido:"),
                                 QStringLiteral("Primer nombre:"), QStringLiteral("Segundo nombre:")};
    for (int i = 0; i < 4; ++i) {
        auto* e = new editors::FieldLineEdit;
        e->setObjectName(QString::fromLatin1(partesDelNombre[i]));
        e->setField(CTercero, e->objectName());
        auto* etiqueta = new QLabel(etiquetas[i]);
        etiqueta->setBuddy(e);
        partes->addWidget(etiqueta, i / 2, (i % 2) * 2, Qt::AlignRight);
        partes->addWidget(e, i / 2, (i % 2) * 2 + 1);
    }
    partes->setColumnStretch(1, 1);
    partes->setColumnStretch(3, 1);
    filas->addRow(partes);
    campo(filas, CTercero, QStringLiteral("TERC_NOM"), QStringLiteral("Nombre:"));
    campo(filas, CTercero, QStringLiteral("TERC_DIR"), QStringLiteral("Dirección:"));

    auto* ciudadFila = new QHBoxLayout;
    auto* ciudad = new editors::FieldLookupCombo;
    ciudad->setObjectName(QStringLiteral("CIUD_COD"));
    ciudad->setListSource(CCiudades, QStringLiteral("CIUD_COD"), QStringLiteral("CIUD_NOM"));
    ciudad->setPositionsList(false);
    ciudad->setField(CTercero, QStringLiteral("CIUD_COD"));
    ciudadFila->addWidget(ciudad, 1);
    auto* ciudadesBoton = new QPushButton(QStringLiteral("Ciu&dades"));
    ciudadesBoton->setAutoDefault(false);
    connect(ciudadesBoton, &QPushButton::clicked, this, [this] { contexto().ventanas().abra_modal(QStringLiteral("ciudades"), this); CCiudades->refresh(); });
    ciudadFila->addWidget(ciudadesBoton);
    filas->addRow(QStringLiteral("Ciudad:"), ciudadFila);
    if (clase_ == Clase::General) {
        auto* paisFila = new QHBoxLayout;
        auto* pais = new editors::FieldLookupCombo;
        pais->setObjectName(QStringLiteral("PAIS_ID"));
        pais->setListSource(CPaises, QStringLiteral("PAIS_ID"), QStringLiteral("PAIS_NOM"));
        pais->setPositionsList(false);
        pais->setField(CTercero, QStringLiteral("PAIS_ID"));
        paisFila->addWidget(pais, 1);
        auto* paisesBoton = new QPushButton(QStringLiteral("Pa&ises"));
        paisesBoton->setAutoDefault(false);
        connect(paisesBoton, &QPushButton::clicked, this, [this] { contexto().ventanas().abra_modal(QStringLiteral("paises"), this); CPaises->refresh(); });
        paisFila->addWidget(paisesBoton);
        filas->addRow(QStringLiteral("País:"), paisFila);
    }
    campo(filas, CTercero, QStringLiteral("TERC_TEL"), QStringLiteral("Teléfono:"));
    auto* otros = new QHBoxLayout;
    for (const auto& [nombre, etiqueta] : {std::pair{"TERC_FAX", "Fax:"}, std::pair{"TERC_CEL", "Celular:"}}) {
        auto* e = new editors::FieldLineEdit;
        e->setObjectName(QString::fromLatin1(nombre));
        e->setField(CTercero, e->objectName());
        auto* l = new QLabel(QString::fromUtf8(etiqueta));
        l->setBuddy(e);
        if (!otros->isEmpty())
            otros->addWidget(l);
        else
            filas->addRow(l, otros);
        otros->addWidget(e, 1);
    }
    campo(filas, CTercero, QStringLiteral("TERC_EMAIL"), QStringLiteral("E-mail:"));
    campo(filas, CTercero, QStringLiteral("TERC_CONTACTO"), QStringLiteral("Contacto:"));
    return caja;
}

QWidget* VentanaTercero::datos_proveedor()
{
    auto* caja = new QGroupBox(QStringLiteral("Datos del acreedor"));
    auto* filas = new QFormLayout(caja);
    auto* grupoFila = new QHBoxLayout;
    auto* grupo = new editors::FieldLookupCombo;
    grupo->setObjectName(QStringLiteral("GRPR_COD"));
    grupo->setListSource(CGrupos, QStringLiteral("GRPR_COD"), QStringLiteral("GRPR_NOM"));
    grupo->setField(CProveedor, QStringLiteral("GRPR_COD"));
    grupoFila->addWidget(grupo, 1);
    auto* gruposBoton = new QPushButton(QStringLiteral("&Grupos"));
    gruposBoton->setAutoDefault(false);
    connect(gruposBoton, &QPushButton::clicked, this, [this] { contexto().ventanas().abra_modal(QStringLiteral("grupos_acreedores"), this); CGrupos->refresh(); });
    grupoFila->addWidget(gruposBoton);
    filas->addRow(QStringLiteral("Grupo:"), grupoFila);
    campo(filas, CProveedor, QStringLiteral("PROV_COD"), QStringLiteral("Código:"));
    campo(filas, CProveedor, QStringLiteral("PROV_CODIGOINT"), QStringLiteral("Código interno:"));
    campo(filas, CProveedor, QStringLiteral("PROV_VENDEDOR"), QStringLiteral("Vendedor:"));
    campo(filas, CProveedor, QStringLiteral("PROV_CARTERA"), QStringLiteral("Cartera:"));
    const std::pair<const char*, const char*> numeros[] = {{"PROV_RETEFTE", "% Retención fuente:"},
                                                           {"PROV_RTEIVA", "% Retención IVA:"},
                                                           {"PROV_RTEICA", "% Retención ICA:"},
                                                           {"PROV_RTFTEBASE", "Base mínima:"},
                                                           {"PROV_DIASPAGO", "Días de pago:"}};
    for (const auto& [nombre, etiqueta] : numeros) {
        editors::FieldLineEdit* e = campo(filas, CProveedor, QString::fromLatin1(nombre), QString::fromUtf8(etiqueta));
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (dataset::Field* base = CProveedor->findField(u"PROV_RTFTEBASE"))
        base->setDisplayFormat(QStringLiteral("#,###.##"));
    auto* marcas = new QHBoxLayout;
    auto* simplificado = new editors::FieldCheckBox(QStringLiteral("Régimen si&mplificado"));
    simplificado->setObjectName(QStringLiteral("PROV_SIMPLIFICADO"));
    simplificado->setField(CProveedor, QStringLiteral("PROV_SIMPLIFICADO"));
    auto* exento = new editors::FieldCheckBox(QStringLiteral("E&xento de IVA"));
    exento->setObjectName(QStringLiteral("TERC_EXENTO"));
    exento->setField(CTercero, QStringLiteral("TERC_EXENTO"));
    marcas->addWidget(simplificado);
    marcas->addWidget(exento);
    marcas->addStretch(1);
    filas->addRow(marcas);
    return caja;
}

QWidget* VentanaTercero::datos_generales()
{
    auto* caja = new QGroupBox(QStringLiteral("Clase de tercero"));
    auto* marcas = new QGridLayout(caja);
    const std::pair<const char*, const char*> banderas[] = {{"TERC_CLIE", "C&liente"}, {"TERC_PROV", "Pro&veedor"},
                                                            {"TERC_EMPL", "E&mpleado"}, {"TERC_EXENTO", "E&xento de IVA"}};
    int i = 0;
    for (const auto& [nombre, titulo] : banderas) {
        auto* c = new editors::FieldCheckBox(QString::fromUtf8(titulo));
        c->setObjectName(QString::fromLatin1(nombre));
        c->setField(CTercero, c->objectName());
        marcas->addWidget(c, i / 2, i % 2);
        ++i;
    }
    return caja;
}

QGroupBox* VentanaTercero::panel_de_cuentas()
{
    auto* caja = new QGroupBox(QStringLiteral("Contabilidad"));
    caja->setObjectName(QStringLiteral("panel_contable"));
    auto* todo = new QVBoxLayout(caja);
    auto* filas = new QFormLayout;
    todo->addLayout(filas);
    if (clase_ == Clase::Proveedor) {
        const std::pair<const char*, const char*> cuentas[] = {{"PROV_CTAPAGAR", "Cuenta por pagar:"},
                                                               {"PROV_CTARTFTE", "Retención fuente:"},
                                                               {"PROV_CTARTIVA", "Retención IVA:"},
                                                               {"PROV_CTARTICA", "Retención ICA:"},
                                                               {"PROV_CTACAUSA", "C. gasto:"}};
        for (const auto& [nombre, etiqueta] : cuentas)
            cuenta(filas, CProveedor, QString::fromLatin1(nombre), QString::fromUtf8(etiqueta));
        auto* continuar = addKeyButton(QStringLiteral("F5:Continuar"), QKeyCombination(Qt::Key_F5),
                                       [this] { muestre_contable(false); });
        todo->addWidget(continuar, 0, Qt::AlignRight);
        return caja;
    }
    const std::pair<const char*, const char*> cuentas[] = {{"TERC_CTACLIENTE", "Cuenta cliente:"},
                                                           {"TERC_CTAVENTA", "Cuenta venta/gasto:"},
                                                           {"TERC_CTARTFTE", "Retención fuente:"},
                                                           {"TERC_CTARTIVA", "Retención IVA:"},
                                                           {"TERC_CTARTICA", "Retención ICA:"},
                                                           {"TERC_CTAPROV", "Cuenta proveedor:"},
                                                           {"TERC_CTAEMPL", "Cuenta empleado:"}};
    for (const auto& [nombre, etiqueta] : cuentas)
        cuenta(filas, CTercero, QString::fromLatin1(nombre), QString::fromUtf8(etiqueta));
    // Its own button only: the F2 key saves the third party.
    auto* continuar = new QPushButton(QStringLiteral("F2: Continuar"));
    continuar->setAutoDefault(false);
    connect(continuar, &QPushButton::clicked, this, [this] { muestre_contable(false); });
    todo->addWidget(continuar, 0, Qt::AlignRight);
    return caja;
}

void VentanaTercero::construya()
{
    auto* cuerpo = new QHBoxLayout;
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(identificacion());
    if (modo_ == Modo::Modificar) {
        auto* estado = new editors::FieldRadioGroup(QStringLiteral("Estado"));
        estado->setObjectName(QStringLiteral("TERC_ESTADO"));
        estado->setItems({QStringLiteral("&Activo"), QStringLiteral("I&nactivo")}, {QStringLiteral("S"), QStringLiteral("N")});
        estado->setColumns(2);
        estado->setField(CTercero, QStringLiteral("TERC_ESTADO"));
        izquierda->addWidget(estado);
    }
    izquierda->addStretch(1);
    cuerpo->addLayout(izquierda, 3);
    auto* derecha = new QVBoxLayout;
    datos_ = clase_ == Clase::Proveedor ? datos_proveedor() : datos_generales();
    derecha->addWidget(datos_);
    contable_ = panel_de_cuentas();
    contable_->hide();
    derecha->addWidget(contable_);
    derecha->addStretch(1);
    cuerpo->addLayout(derecha, 2);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    grabar_ = addKeyButton(QStringLiteral("F2: Grabar"), QKeyCombination(Qt::Key_F2), [this] { grabe(); });
    botones->addWidget(grabar_);
    auto* contableBoton = addKeyButton(QStringLiteral("F11:Contabilidad"), QKeyCombination(Qt::Key_F11),
                                       [this] { muestre_contable(true); });
    if (clase_ == Clase::General)
        unbindKey(QKeyCombination(Qt::Key_F11)); // the general windows show it by the button only
    botones->addWidget(contableBoton);
    const QString esc = clase_ == Clase::Proveedor && modo_ == Modo::Nuevo ? QStringLiteral("ESC:Cancelar")
                                                                         : QStringLiteral("Esc:Cancelar");
    botones->addWidget(addKeyButton(esc, QKeyCombination(Qt::Key_Escape), [this] { escape(); }));

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(cuerpo, 1);
    todo->addLayout(botones);

    editors::setErrorReporter(this, [this](const dataset::DataError& e) { contexto().dm.errores().ManejarClientError(*CTercero, e); });
    editors::setSeparators(this, contexto().sesion.separadores);
    moveFocusOnEnter(this);
    setFirstField(editor(modo_ == Modo::Nuevo ? QStringLiteral("TERC_NIT") : QStringLiteral("TERC_NOM")));
}

void VentanaTercero::muestre_contable(bool visible)
{
    // The accounts take the place of the data beside the identification.
    datos_->setVisible(!visible);
    contable_->setVisible(visible);
    if (visible && !cuentas_.empty())
        cuentas_.front().first->setFocus();
    // F5 hides the panel only while it shows; otherwise the key is free.
    if (clase_ == Clase::Proveedor && !visible)
        if (auto* nombre = editor(QStringLiteral("TERC_NOM")))
            nombre->setFocus();
}

void VentanaTercero::al_cambiar_nit(dataset::Field& nit)
{
    if (cambiando_nit_ || modo_ == Modo::Modificar)
        return;
    const QString texto = nit.asText();
    if (texto.isEmpty())
        return;
    if (reglas_.rechaza(texto)) {
        cambiando_nit_ = true;
        nit.clear();
        cambiando_nit_ = false;
        refuse(editor(QStringLiteral("TERC_NIT")), terceros::nit_no_valido());
        return;
    }
    ejecute_protegido([&] { nit_cambiado(texto); });
}

void VentanaTercero::aplique_tipo(bool mover_foco)
{
    if (!CTercero->isActive() || (CTercero->isEmpty() && CTercero->state() != dataset::State::Insert))
        return;
    const QString tipo = CTercero->field(u"TERC_TIPOID").asText();
    // The edit window leaves everything as it is while the type is unknown.
    if (tipo.isEmpty() && modo_ == Modo::Modificar)
        return;
    const bool juridica = tipo == terceros::personaJuridica;
    for (const char* parte : partesDelNombre) {
        QWidget* e = editor(QString::fromLatin1(parte));
        if (juridica && editando(*CTercero) && !CTercero->field(QString::fromLatin1(parte)).asText().isEmpty())
            CTercero->field(QString::fromLatin1(parte)).clear();
        if (e)
            e->setEnabled(!juridica);
    }
    QWidget* nombre = editor(QStringLiteral("TERC_NOM"));
    if (nombre)
        nombre->setEnabled(juridica || !(clase_ == Clase::Proveedor && modo_ == Modo::Modificar));
    if (!mover_foco)
        return;
    if (juridica && nombre)
        nombre->setFocus();
    else if (QWidget* apellido = editor(QStringLiteral("TERC_APELLIDO1")))
        apellido->setFocus();
}

void VentanaTercero::copie_ciudad()
{
    const QString codigo = CTercero->field(u"CIUD_COD").asText();
    QString nombre;
    if (!codigo.isEmpty()) {
        const auto fila = contexto().dm.consultas().una(nombreCiudad, {{QStringLiteral("CIUDAD"), codigo}});
        if (fila)
            nombre = (*fila)[0].toText();
    }
    dataset::Field& ciudad = CTercero->field(u"TERC_CIU");
    ciudad.setText(ciudad.size() > 0 ? nombre.left(ciudad.size()) : nombre);
}

bool VentanaTercero::cuentas_validas()
{
    for (auto& [e, caja] : cuentas_) {
        if (e->text().trimmed().isEmpty() || caja->valide())
            continue;
        // A refused account does not stay in the row.
        e->fieldLink().write([](dataset::Field& f) { f.clear(); });
        muestre_contable(true);
        widgets::returnFocus(e);
        return false;
    }
    return true;
}

bool VentanaTercero::valide()
{
    // A row posted already (its supplier row was created) is composed again too.
    if (!editando(*CTercero))
        CTercero->edit();
    terceros::componga_nombre(*CTercero);
    if (const auto falta = terceros::falta_dato(*CTercero, modo_ == Modo::Nuevo)) {
        const QString campo = *falta == terceros::falta_nit() ? QStringLiteral("TERC_NIT")
            : *falta == terceros::falta_tipo()                 ? QStringLiteral("TERC_TIPOID")
                                                               : QStringLiteral("TERC_NOM");
        refuse(editor(campo), *falta);
        return false;
    }
    if (reglas_.rechaza(CTercero->field(u"TERC_NIT").asText()) && modo_ == Modo::Nuevo) {
        refuse(editor(QStringLiteral("TERC_NIT")), terceros::nit_no_valido());
        return false;
    }
    return cuentas_validas();
}

void VentanaTercero::cree_filas_anidadas()
{
    const QString nit = CTercero->field(u"TERC_NIT").asText();
    const bool proveedor = CTercero->field(u"TERC_PROV").isYes();
    if (clase_ == Clase::Proveedor || proveedor) {
        if (CProveedor->isEmpty()) {
            CProveedor->append();
            if (clase_ == Clase::General)
                CProveedor->field(u"GRPR_COD").setText(
                    contexto().dm.configuracion(contabilidad, categoria, QStringLiteral("CODIGO DE GRUPO PROVEEDORES")));
        }
        if (editando(*CProveedor))
            CProveedor->post();
    }
    if (CCliente && CTercero->field(u"TERC_CLIE").isYes() && CCliente->isEmpty()) {
        CCliente->append();
        CCliente->field(u"CLIE_COD").setText(nit);
        CCliente->field(u"CLIE_ESTADO").setText(QStringLiteral("A"));
        CCliente->post();
    }
}

void VentanaTercero::grabe()
{
    if (!grabar_->isEnabled())
        return;
    if (!editors::commitPendingEdits(this))
        return;
    ejecute_protegido([this] {
        if (!valide())
            return;
        // The name is composed once more just before the row is stored.
        if (editando(*CTercero)) {
            terceros::componga_nombre(*CTercero);
            CTercero->post();
        }
        cree_filas_anidadas();
        // The third party and its supplier or client rows: one apply, one transaction.
        if (CTercero->applyUpdates() != 0) {
            CTercero->edit(); // the handler has told why; the clerk corrects
            return;
        }
        grabado();
    });
}

void VentanaTercero::escape() { cancele_y_cierre(); }

void VentanaTercero::cancele_y_cierre()
{
    for (dataset::RecordSet* s : {CProveedor, CCliente, CTercero})
        if (s && s->isActive())
            s->cancel();
    CTercero->cancelUpdates();
    closeWindow();
}
