// The new and edit supplier windows on the demo company, typed into with
// the keys as a clerk types, and what they leave in the database.
#include "masters/terceros/Tfmodproveedor.h"
#include "masters/terceros/Tfnvoproveedor.h"

#include "app/testing/BusquedaDePrueba.h"
#include "accounting/CajaCuenta.h"
#include "accounting/Tfdmcnt.h"
#include "core/Tfdm.h"
#include "core/windows/AbridorVentanas.h"
#include "masters/Tfdmter.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/editors/FieldLineEdit.h"
#include "platform/widgets/editors/FieldLookupCombo.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include <optional>

namespace {

struct Fila {
    QString valor(const char* columna) const { return fila ? fila->value(QString::fromLatin1(columna)).toText() : QString(); }
    std::optional<db::Row> fila;
    explicit operator bool() const { return fila.has_value(); }
};

class VentanasAcreedor : public BusquedaDePrueba<VentanaTercero> {
protected:
    // "NO" or "SI" for the two NIT settings, as the administrator leaves them.
    void ajuste_nit(const char* letras, const char* digito = "NO")
    {
        const QString ajuste = QStringLiteral(
            "UPDATE CONFIGURACION SET CONF_VALOR = '%1' WHERE CONF_MODULO = 'CONTABILIDAD' "
            "AND CONF_CATEGORIA = 'TERCEROS' AND CONF_PROPIEDAD = '%2'");
        instalacion.ejecute(QStringLiteral("compania"),
                            {ajuste.arg(QLatin1String(letras), QStringLiteral("PERMITIR LETRAS Y CARACTERES ADICIONALES EN NIT")),
                             ajuste.arg(QLatin1String(digito), QStringLiteral("PERMITIR MODIFICAR DIGITO DE VERIFICACION DEL NIT"))});
        if (modulo.dm.compania())
            modulo.dm.cargue_configuracion();
    }
    void ingrese_con(const char* letras, const char* digito = "NO", const QString& usuario = QStringLiteral("ADMIN"))
    {
        ajuste_nit(letras, digito);
        ingrese({}, usuario);
    }
    void limpie_mensajes() { modulo.mensajes = widgets::ScriptedMessageService(widgets::ScriptedMessageService::OnUnexpected::Record); }

    // The text typed into the field's editor, then Enter.
    void escriba(const char* campo, const QString& texto)
    {
        QWidget* e = ventana->editor(QString::fromLatin1(campo));
        ASSERT_TRUE(e) << campo;
        e->setFocus();
        QCoreApplication::processEvents();
        if (auto* linea = qobject_cast<QLineEdit*>(e))
            linea->selectAll();
        QTest::keyClicks(e, texto);
        tecla(Qt::Key_Return);
    }
    QString texto_de(const char* campo) const
    {
        return qobject_cast<QLineEdit*>(ventana->editor(QString::fromLatin1(campo)))->text();
    }
    Fila lea(const char* tabla, const QString& nit) const
    {
        db::Transaction tr(*modulo.dm.compania(), db::Transaction::Mode::ReadOnly);
        return {db::queryOne(tr, QStringLiteral("SELECT * FROM %1 WHERE TERC_NIT = :NIT").arg(QLatin1String(tabla)),
                             {{QStringLiteral("NIT"), nit}})};
    }
};

TEST_F(VentanasAcreedor, ElNitTomaSuDigitoDeVerificacionSoloSiNoAdmiteLetras)
{
    struct Caso {
        const char* letras;
        const char* digito;  // may the check digit be typed
        const char* nit;
        const char* dv;      // stored
        bool dvSoloLectura;
    } casos[] = {
        {"NO", "NO", "900123456", "8", true},
        {"SI", "SI", "900123456-8", "", false}, // letters allowed: no mask, nothing computed
    };
    ingrese_con("NO");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.letras);
        ajuste_nit(c.letras, c.digito);
        ASSERT_TRUE(abra(QStringLiteral("nuevo_proveedor"))) << modulo.textos().join('\n').toStdString();
        EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Nuevo acreedor"));
        escriba("TERC_NIT", QString::fromLatin1(c.nit));
        EXPECT_EQ(texto_de("TERC_DV"), QString::fromLatin1(c.dv));
        EXPECT_EQ(qobject_cast<editors::FieldLineEdit*>(ventana->editor(QStringLiteral("TERC_DV")))->isReadOnly(), c.dvSoloLectura);
        escriba("TERC_NOM", QStringLiteral("FERRETERIA EL PERNO S.A.S."));
        tecla(Qt::Key_F2);
        EXPECT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join('\n').toStdString();
        const Fila tercero = lea("TERCEROS", QString::fromLatin1(c.nit));
        ASSERT_TRUE(tercero);
        EXPECT_EQ(tercero.valor("TERC_DV"), QString::fromLatin1(c.dv));
        EXPECT_EQ(tercero.valor("TERC_PROV"), QStringLiteral("S"));
        EXPECT_EQ(tercero.valor("TERC_TIPOID"), QStringLiteral("J"));
        EXPECT_EQ(tercero.valor("CIUD_COD"), QStringLiteral("68001")); // the suggested city, with its name
        EXPECT_EQ(tercero.valor("TERC_CIU"), QStringLiteral("BUCARAMANGA"));
        EXPECT_TRUE(lea("PROVEEDORES", QString::fromLatin1(c.nit)));
        // The window waits for the next supplier, on its NIT.
        EXPECT_FALSE(cerrada());
        EXPECT_EQ(ventana->CTercero->state(), dataset::State::Insert);
        EXPECT_EQ(QApplication::focusWidget(), ventana->editor(QStringLiteral("TERC_NIT")));
        ventana->closeWindow();
        cerrada();
    }
}

TEST_F(VentanasAcreedor, UnaPersonaNaturalGuardaSuNombreConLosBlancosYSuFilaDeAcreedor)
{
    ingrese_con("NO");
    ASSERT_TRUE(abra(QStringLiteral("nuevo_proveedor")));
    // A legal person first: the name parts are closed.
    EXPECT_FALSE(ventana->editor(QStringLiteral("TERC_APELLIDO1"))->isEnabled());
    escriba("TERC_NIT", QStringLiteral("1098765432"));
    // The first type of the list, by name: "Cédula de ciudadanía".
    auto* tipo = qobject_cast<editors::FieldLookupCombo*>(ventana->editor(QStringLiteral("TERC_TIPOID")));
    tipo->setFocus();
    tecla(Qt::Key_Home);
    EXPECT_EQ(ventana->CTercero->field(u"TERC_TIPOID").asText(), QStringLiteral("C"));
    EXPECT_TRUE(ventana->editor(QStringLiteral("TERC_APELLIDO1"))->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), ventana->editor(QStringLiteral("TERC_APELLIDO1")));
    escriba("TERC_APELLIDO1", QStringLiteral("PEREZ"));
    escriba("TERC_NOMBRE1", QStringLiteral("LUIS"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join('\n').toStdString();

    const Fila tercero = lea("TERCEROS", QStringLiteral("1098765432"));
    ASSERT_TRUE(tercero);
    EXPECT_EQ(tercero.valor("TERC_NOM"), QStringLiteral("PEREZ  LUIS "));
    EXPECT_EQ(tercero.valor("TERC_DV"), QString::number(Tfdmter::dv(QStringLiteral("1098765432"))));
    const Fila proveedor = lea("PROVEEDORES", QStringLiteral("1098765432"));
    ASSERT_TRUE(proveedor);
    EXPECT_EQ(proveedor.valor("PROV_COD"), QStringLiteral("1098765432"));
    EXPECT_EQ(proveedor.valor("GRPR_COD"), QStringLiteral("01"));
    EXPECT_EQ(proveedor.valor("PROV_SIMPLIFICADO"), QStringLiteral("N"));
    EXPECT_EQ(proveedor.valor("PROV_RETEFTE"), QStringLiteral("0"));
}

TEST_F(VentanasAcreedor, ElNitDeUnClienteOfreceMarcarloYElDeUnAcreedorLoRemiteAModificar)
{
    ingrese_con("NO");
    struct Caso {
        const char* nit;
        std::optional<bool> respuesta; // to the question, when it is asked
        const char* mensaje;
        bool cerrada;
        bool esProveedor; // afterwards, with its supplier row
    } casos[] = {
        {"890203456", true, "NIT ya registrado, marcar como proveedor?", true, true},
        {"890203456", std::nullopt, "Proveedor previamente registrado, use la opción modificar para consultar o modificar los datos.",
         false, true},
    };
    // A second client, refused.
    instalacion.ejecute(QStringLiteral("compania"),
                        {QStringLiteral("INSERT INTO TERCEROS (TERC_NIT, TERC_NOM, TERC_CLIE) VALUES ('71555', 'ANA RUIZ', 'S')")});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        limpie_mensajes();
        ASSERT_TRUE(abra(QStringLiteral("nuevo_proveedor")));
        if (c.respuesta)
            modulo.mensajes.answerYesNo(*c.respuesta);
        escriba("TERC_NIT", QString::fromLatin1(c.nit));
        QCoreApplication::processEvents();
        EXPECT_EQ(modulo.textos(), QStringList{QString::fromUtf8(c.mensaje)}) << modulo.textos().join('\n').toStdString();
        EXPECT_EQ(cerrada(), c.cerrada);
        EXPECT_EQ(lea("TERCEROS", QString::fromLatin1(c.nit)).valor("TERC_PROV") == QLatin1String("S"), c.esProveedor);
        EXPECT_EQ(lea("PROVEEDORES", QString::fromLatin1(c.nit)).valor("GRPR_COD"), c.esProveedor ? QStringLiteral("01") : QString());
        if (ventana) {
            ventana->closeWindow();
            cerrada();
        }
    }
    limpie_mensajes();
    ASSERT_TRUE(abra(QStringLiteral("nuevo_proveedor")));
    modulo.mensajes.answerYesNo(false);
    escriba("TERC_NIT", QStringLiteral("71555"));
    EXPECT_FALSE(cerrada());
    EXPECT_EQ(lea("TERCEROS", QStringLiteral("71555")).valor("TERC_PROV"), QStringLiteral("N"));
    EXPECT_FALSE(lea("PROVEEDORES", QStringLiteral("71555")));
    ventana->closeWindow();
    cerrada();

    // An inactive supplier has its supplier row already: the server refuses
    // the second one, the error is told, and nothing changes.
    limpie_mensajes();
    ASSERT_TRUE(abra(QStringLiteral("nuevo_proveedor")));
    modulo.mensajes.answerYesNo(true);
    escriba("TERC_NIT", QStringLiteral("800987654"));
    QCoreApplication::processEvents();
    ASSERT_EQ(modulo.textos().size(), 2) << modulo.textos().join('\n').toStdString();
    EXPECT_EQ(modulo.textos().front(), QStringLiteral("NIT ya registrado, marcar como proveedor?"));
    EXPECT_FALSE(cerrada());
    EXPECT_EQ(lea("TERCEROS", QStringLiteral("800987654")).valor("TERC_ESTADO"), QStringLiteral("N"));
    EXPECT_EQ(lea("PROVEEDORES", QStringLiteral("800987654")).valor("GRPR_COD"), QStringLiteral("01"));
}

TEST_F(VentanasAcreedor, UnNitConLetrasPuntosOGuionOUnDatoFaltanteNoGuardaNada)
{
    ingrese_con("NO");
    ASSERT_TRUE(abra(QStringLiteral("nuevo_proveedor")));
    struct Caso {
        const char* nit;
        bool pegado;        // pasted whole (the mask takes it or leaves it whole) instead of typed
        const char* nombre;
        const char* queda;  // what the NIT box holds
        std::vector<const char*> mensajes;
    } casos[] = {
        // Typed, the mask lets the digits through only.
        {"90a0.12-3", false, "", "900123", {"Falta ingresar el nombre del tercero."}},
        {"900.123.456-8", true, "ALMACEN X", "", {"Falta ingresar el NIT o identificación del tercero."}},
        {"80ABC12", true, "ALMACEN X", "", {"Falta ingresar el NIT o identificación del tercero."}},
        {"", false, "ALMACEN X", "", {"Falta ingresar el NIT o identificación del tercero."}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nit);
        limpie_mensajes();
        auto* nit = qobject_cast<editors::FieldLineEdit*>(ventana->editor(QStringLiteral("TERC_NIT")));
        nit->setFocus();
        nit->selectAll();
        QTest::keyClick(nit, Qt::Key_Delete);
        if (c.pegado)
            nit->insert(QString::fromLatin1(c.nit));
        else
            QTest::keyClicks(nit, QString::fromLatin1(c.nit));
        tecla(Qt::Key_Return);
        EXPECT_EQ(nit->text(), QString::fromLatin1(c.queda));
        escriba("TERC_NOM", QString::fromLatin1(c.nombre));
        tecla(Qt::Key_F2);
        QStringList esperados;
        for (const char* m : c.mensajes)
            esperados << QString::fromUtf8(m);
        EXPECT_EQ(modulo.textos(), esperados) << modulo.textos().join('\n').toStdString();
        db::Transaction tr(*modulo.dm.compania(), db::Transaction::Mode::ReadOnly);
        EXPECT_FALSE(db::queryOne(tr, QStringLiteral("SELECT 1 FROM TERCEROS WHERE TERC_NOM = 'ALMACEN X' OR TERC_NIT STARTING WITH '900123'")));
    }
}

TEST_F(VentanasAcreedor, SinLaOpcion10NoSeCreaNiSeGrabaUnaModificacion)
{
    ingrese_con("NO", "NO", QStringLiteral("COMPRAS1"));
    EXPECT_FALSE(abra(QStringLiteral("nuevo_proveedor")));
    EXPECT_EQ(modulo.textos(), QStringList{QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")});
    modulo.dmter.nit_a_modificar.put(QStringLiteral("900456789"));
    ASSERT_TRUE(abra(QStringLiteral("modificar_proveedor")));
    EXPECT_FALSE(ventana->boton_grabar()->isEnabled());
    escriba("TERC_NOM", QStringLiteral("OTRO NOMBRE"));
    tecla(Qt::Key_F2);
    EXPECT_FALSE(cerrada());
    EXPECT_EQ(lea("TERCEROS", QStringLiteral("900456789")).valor("TERC_NOM"), QStringLiteral("DISTRIBUIDORA ANDINA S.A.S."));
}

TEST_F(VentanasAcreedor, ModificarGuardaAmbasFilasYEscCierraPrimeroLaContabilidad)
{
    ingrese_con("NO");
    limpie_mensajes();
    EXPECT_FALSE(abra(QStringLiteral("modificar_proveedor"))); // no NIT handed over
    EXPECT_EQ(modulo.textos(), QStringList{QStringLiteral("Error. No se encontró el tercero.")});

    modulo.dmter.nit_a_modificar.put(QStringLiteral("900456789"));
    ASSERT_TRUE(abra(QStringLiteral("modificar_proveedor")));
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Modificar acreedor"));
    EXPECT_FALSE(ventana->editor(QStringLiteral("TERC_NIT"))->isEnabled() && !qobject_cast<QLineEdit*>(ventana->editor(QStringLiteral("TERC_NIT")))->isReadOnly());
    tecla(Qt::Key_F11);
    EXPECT_TRUE(ventana->panel_contable()->isVisible());
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(ventana->panel_contable()->isVisible());
    EXPECT_FALSE(cerrada());

    escriba("TERC_NOM", QStringLiteral("DISTRIBUIDORA ANDINA DEL ORIENTE"));
    escriba("PROV_VENDEDOR", QStringLiteral("JORGE PINTO"));
    QTest::keyClick(ventana->editor(QStringLiteral("TERC_ESTADO"))->findChildren<QRadioButton*>().at(1), Qt::Key_Space);
    tecla(Qt::Key_F2);
    EXPECT_TRUE(cerrada());
    EXPECT_EQ(lea("TERCEROS", QStringLiteral("900456789")).valor("TERC_NOM"), QStringLiteral("DISTRIBUIDORA ANDINA DEL ORIENTE"));
    EXPECT_EQ(lea("TERCEROS", QStringLiteral("900456789")).valor("TERC_ESTADO"), QStringLiteral("N"));
    EXPECT_EQ(lea("PROVEEDORES", QStringLiteral("900456789")).valor("PROV_VENDEDOR"), QStringLiteral("JORGE PINTO"));
}

TEST_F(VentanasAcreedor, UnaCuentaRechazadaSeVaciaYNoSeGraba)
{
    ingrese_con("NO");
    modulo.dmter.nit_a_modificar.put(QStringLiteral("900456789"));
    ASSERT_TRUE(abra(QStringLiteral("modificar_proveedor")));
    tecla(Qt::Key_F11);
    ASSERT_TRUE(ventana->panel_contable()->isVisible());
    // Not in the chart, and not to be created.
    limpie_mensajes();
    modulo.mensajes.answerYesNo(false);
    modulo.mensajes.answerYesNo(false);
    escriba("PROV_CTAPAGAR", QStringLiteral("99999999"));
    tecla(Qt::Key_F2);
    EXPECT_FALSE(cerrada());
    EXPECT_TRUE(ventana->CProveedor->field(u"PROV_CTAPAGAR").asText().isEmpty());
    EXPECT_EQ(lea("PROVEEDORES", QStringLiteral("900456789")).valor("PROV_CTAPAGAR"), QStringLiteral("220505")); // as it was
    EXPECT_TRUE(modulo.textos().contains(QStringLiteral("La cuenta especificada no existe. Desea Crearla?")));
    // An account of the chart is stored.
    escriba("PROV_CTAPAGAR", QStringLiteral("14350101"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(cerrada());
    EXPECT_EQ(lea("PROVEEDORES", QStringLiteral("900456789")).valor("PROV_CTAPAGAR"), QStringLiteral("14350101"));
}

TEST_F(VentanasAcreedor, ElTerceroYSuFilaDeAcreedorSeGuardanJuntosONinguno)
{
    instalacion.ejecute(QStringLiteral("compania"),
                        {QStringLiteral("INSERT INTO GRUPOS_PROVEEDORES (GRPR_COD, GRPR_NOM) VALUES ('99', 'ZZ GRUPO QUE SE BORRA')")});
    ingrese_con("NO");
    ASSERT_TRUE(abra(QStringLiteral("nuevo_proveedor")));
    escriba("TERC_NIT", QStringLiteral("830111222"));
    escriba("TERC_NOM", QStringLiteral("IMPORTADORA ZZ"));
    auto* grupo = qobject_cast<editors::FieldLookupCombo*>(ventana->editor(QStringLiteral("GRPR_COD")));
    grupo->setFocus();
    tecla(Qt::Key_End);
    ASSERT_EQ(ventana->CProveedor->field(u"GRPR_COD").asText(), QStringLiteral("99"));
    // Someone deletes the group meanwhile: the supplier row is refused, and
    // the third party is not stored without it.
    instalacion.ejecute(QStringLiteral("compania"), {QStringLiteral("DELETE FROM GRUPOS_PROVEEDORES WHERE GRPR_COD = '99'")});
    limpie_mensajes();
    tecla(Qt::Key_F2);
    EXPECT_FALSE(modulo.textos().isEmpty());
    EXPECT_FALSE(lea("TERCEROS", QStringLiteral("830111222")));
    EXPECT_FALSE(lea("PROVEEDORES", QStringLiteral("830111222")));
    EXPECT_FALSE(cerrada());
}

TEST_F(VentanasAcreedor, ElMenuProveedoresAbreSusVentanasAQuienTieneLaOpcion)
{
    struct Caso {
        const char* ruta;
        int opcion;
        const char* permitida; // "S" or "N" for the clerk
        const char* titulo;    // of the window opened, or
        const char* mensaje;   // the refusal
    } casos[] = {
        {"nuevo_proveedor", 10, "S", "Nuevo acreedor", ""},
        {"nuevo_proveedor", 10, "N", "", "Acceso no permitido. comuníquese con el administrador del sistema."},
        {"busqueda_proveedores", 11, "S", "Búsqueda de Acreedores", ""},
        {"grupos_acreedores", 73, "S", "Grupos acreedores", ""},
        {"grupos_acreedores", 73, "N", "", "Acceso no permitido. Comuníquese con el administrador del sistema."},
    };
    ingrese_con("NO", "NO", QStringLiteral("COMPRAS1"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ruta);
        instalacion.ejecute(QStringLiteral("compania"),
                            {QStringLiteral("DELETE FROM ACCESO_USUARIO WHERE USER_COD = 'COMPRAS1' AND ACUS_OPCION = %1").arg(c.opcion),
                             QStringLiteral("INSERT INTO ACCESO_USUARIO VALUES ('COMPRAS1', 'COMPRAS', %1, '%2')")
                                 .arg(c.opcion)
                                 .arg(QLatin1String(c.permitida))});
        limpie_mensajes();
        QAction* item = nullptr;
        for (QAction* a : modulo.principal->findChildren<QAction*>())
            if (a->property("ruta").toString() == QLatin1String(c.ruta))
                item = a;
        ASSERT_TRUE(item);
        item->trigger();
        QCoreApplication::processEvents();
        QMdiSubWindow* activa = modulo.principal->areaMdi()->activeSubWindow();
        if (*c.titulo) {
            ASSERT_TRUE(activa);
            EXPECT_EQ(activa->widget()->windowTitle(), QString::fromUtf8(c.titulo));
            EXPECT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join('\n').toStdString();
            activa->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            EXPECT_FALSE(activa);
            EXPECT_EQ(modulo.textos(), QStringList{QString::fromUtf8(c.mensaje)});
        }
    }
}

TEST_F(VentanasAcreedor, ConElNombreYaEscritoElNitCreaLaFilaDeAcreedorYGrabarComponeElNombre)
{
    ingrese_con("NO");
    ASSERT_TRUE(abra(QStringLiteral("nuevo_proveedor")));
    auto* tipo = qobject_cast<editors::FieldLookupCombo*>(ventana->editor(QStringLiteral("TERC_TIPOID")));
    tipo->setFocus();
    tecla(Qt::Key_Home); // "Cédula de ciudadanía"
    escriba("TERC_APELLIDO1", QStringLiteral("ROJAS"));
    escriba("TERC_NOM", QStringLiteral("PROVISIONAL"));
    escriba("TERC_NIT", QStringLiteral("63500100"));
    QCoreApplication::processEvents();
    // The supplier's defaults show before saving.
    ASSERT_FALSE(ventana->CProveedor->isEmpty());
    EXPECT_EQ(ventana->CProveedor->field(u"PROV_COD").asText(), QStringLiteral("63500100"));
    escriba("TERC_NOMBRE1", QStringLiteral("MARIA"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join('\n').toStdString();
    EXPECT_EQ(lea("TERCEROS", QStringLiteral("63500100")).valor("TERC_NOM"), QStringLiteral("ROJAS  MARIA "));
    EXPECT_EQ(lea("PROVEEDORES", QStringLiteral("63500100")).valor("PROV_COD"), QStringLiteral("63500100"));
}

TEST_F(VentanasAcreedor, ElTipoAbreOCierraLasPartesDelNombre)
{
    ingrese_con("NO");
    struct Caso {
        const char* ruta;
        const char* nit; // of the third party opened
        bool nombre;     // the name box is enabled
        bool partes;     // the four parts are
    } casos[] = {
        {"modificar_proveedor", "900456789", true, false}, // "J"
        {"modificar_proveedor", "91234567", false, true},  // a citizen's card: composed only
        {"modificar_tercero", "91234567", true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ruta);
        modulo.dmter.nit_a_modificar.put(QString::fromLatin1(c.nit));
        ASSERT_TRUE(abra(QString::fromLatin1(c.ruta)));
        EXPECT_EQ(ventana->editor(QStringLiteral("TERC_NOM"))->isEnabled(), c.nombre);
        for (const char* parte : {"TERC_APELLIDO1", "TERC_APELLIDO2", "TERC_NOMBRE1", "TERC_NOMBRE2"})
            EXPECT_EQ(ventana->editor(QString::fromLatin1(parte))->isEnabled(), c.partes) << parte;
        ventana->closeWindow();
        cerrada();
    }
}

// The accounts window as a picker: it sees the filter and answers.
class PickerDeCuentas : public core::AbridorVentanas {
public:
    PickerDeCuentas(Tfdmcnt& dmcnt, core::AbridorVentanas& resto) : dmcnt_(dmcnt), resto_(resto) {}
    QWidget* abra(const QString& ruta, const QWidget* desde) override { return resto_.abra(ruta, desde); }
    widgets::ModalResult abra_modal(const QString& ruta, const QWidget* desde) override
    {
        if (ruta != CajaCuenta::ruta_picker())
            return resto_.abra_modal(ruta, desde);
        filtros << dmcnt_.cuenta_buscada.take().value_or(QString());
        dmcnt_.cuenta_seleccionada.put(QStringLiteral("14350102"));
        return widgets::ModalResult::Ok;
    }
    QStringList filtros;

private:
    Tfdmcnt& dmcnt_;
    core::AbridorVentanas& resto_;
};

TEST_F(VentanasAcreedor, UnaCuentaConInterrogacionSeEligeEnElPlanDeCuentas)
{
    ingrese_con("NO");
    core::AbridorVentanas* navegador = modulo.contexto.abridor;
    PickerDeCuentas picker(modulo.dmcnt, *navegador);
    modulo.contexto.abridor = &picker;
    modulo.dmter.nit_a_modificar.put(QStringLiteral("900456789"));
    ASSERT_TRUE(abra(QStringLiteral("modificar_proveedor")));
    tecla(Qt::Key_F11);
    escriba("PROV_CTACAUSA", QStringLiteral("?1435"));
    EXPECT_EQ(picker.filtros, QStringList{QStringLiteral("1435")});
    EXPECT_EQ(ventana->CProveedor->field(u"PROV_CTACAUSA").asText(), QStringLiteral("14350102"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(cerrada()) << modulo.textos().join('\n').toStdString();
    EXPECT_EQ(lea("PROVEEDORES", QStringLiteral("900456789")).valor("PROV_CTACAUSA"), QStringLiteral("14350102"));
    modulo.contexto.abridor = navegador;
}

} // namespace
