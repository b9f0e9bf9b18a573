// The general third-party windows and the small tables behind them, on the
// demo company, driven with the keys.
#include "masters/terceros/Tfgruprov.h"
#include "masters/terceros/Tfnvotercero.h"
#include "masters/terceros/Tfterceros.h"

#include "app/testing/BusquedaDePrueba.h"
#include "core/Tfdm.h"
#include "core/windows/AbridorVentanas.h"
#include "masters/Tfdmter.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/editors/FieldCheckBox.h"
#include "platform/widgets/editors/FieldLineEdit.h"
#include "platform/widgets/grid/DataGrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

QString valor(Tfdm& dm, const QString& sql, const QString& nit)
{
    db::Transaction tr(*dm.compania(), db::Transaction::Mode::ReadOnly);
    const auto fila = db::queryOne(tr, sql, {{QStringLiteral("NIT"), nit}});
    return fila ? (*fila)[0].toText() : QStringLiteral("<ninguna>");
}

class Terceros : public BusquedaDePrueba<core::Ventana> {
protected:
    void SetUp() override
    {
        instalacion.ejecute(QStringLiteral("compania"),
                            {QStringLiteral("INSERT INTO TERCEROS (TERC_NIT, TERC_NOM, TERC_ESTADO) VALUES ('7101', 'ZAPATA ANA', 'S')"),
                             QStringLiteral("INSERT INTO TERCEROS (TERC_NIT, TERC_NOM, TERC_ESTADO) VALUES ('7102', 'ZAPATA LUIS', 'N')"),
                             QStringLiteral("INSERT INTO TERCEROS (TERC_NIT, TERC_NOM, TERC_ESTADO) VALUES ('7103', 'zapata minúscula', 'S')")});
    }
    void limpie_mensajes() { modulo.mensajes = widgets::ScriptedMessageService(widgets::ScriptedMessageService::OnUnexpected::Record); }
    Tfterceros* busqueda() const { return qobject_cast<Tfterceros*>(ventana.data()); }
    VentanaTercero* entrada() const { return qobject_cast<VentanaTercero*>(ventana.data()); }
    QStringList nits() const
    {
        QStringList r;
        dataset::RecordSet& s = *busqueda()->CBusqueda;
        for (int i = 0; i < s.recordCount(); ++i)
            if (const QString nit = s.valueAt(i, s.fieldIndex(u"TERC_NIT")).toText(); nit.startsWith(QLatin1String("710")))
                r << nit;
        return r;
    }
    void busque_en(int opcion, bool cualquiera, const QString& texto)
    {
        busqueda()->findChild<QRadioButton*>(QStringLiteral("buscar_en_%1").arg(opcion))->setChecked(true);
        busqueda()->cualquierPosicion()->setChecked(cualquiera);
        tecla(Qt::Key_F12, Qt::ShiftModifier);
        QTest::keyClicks(QApplication::focusWidget(), texto);
        tecla(Qt::Key_Return);
    }
    void escriba(const char* campo, const QString& texto)
    {
        QWidget* e = entrada()->editor(QString::fromLatin1(campo));
        ASSERT_TRUE(e) << campo;
        e->setFocus();
        if (auto* linea = qobject_cast<QLineEdit*>(e))
            linea->selectAll();
        QTest::keyClicks(e, texto);
        tecla(Qt::Key_Return);
    }
    void marque(const char* campo)
    {
        QWidget* e = entrada()->editor(QString::fromLatin1(campo));
        e->setFocus();
        tecla(Qt::Key_Space);
    }
};

TEST_F(Terceros, ElegirMuestraSoloActivosYDevuelveNitYNombre_ConsultarMuestraTodos)
{
    ingrese();
    struct Caso {
        bool desdeMenu;
        bool cualquiera;
        const char* texto;
        QStringList nits;
    } casos[] = {
        {false, false, "ZAPATA", {"7101", "7103"}}, // at or after, case-sensitive: lower case sorts after
        {false, true, "ZAPATA", {"7101"}},
        {true, true, "ZAPATA", {"7101", "7102"}},    // browsing shows the inactive one
        {true, true, "zapata", {"7103"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        if (c.desdeMenu)
            modulo.dm.desde_menu.put(true);
        ASSERT_TRUE(abra(QStringLiteral("terceros")));
        busque_en(1, c.cualquiera, QString::fromUtf8(c.texto));
        EXPECT_EQ(nits(), c.nits);
        EXPECT_EQ(busqueda()->grilla()->view()->isColumnHidden(busqueda()->grilla()->columnOf(u"TERC_ESTADO")), !c.desdeMenu);
        // The inactive ones in red.
        const dataset::RecordSet& filas = *busqueda()->CBusqueda;
        for (int i = 0; i < filas.recordCount(); ++i) {
            const bool inactivo = filas.valueAt(i, filas.fieldIndex(u"TERC_ESTADO")).toText() == QLatin1String("N");
            const QVariant color = busqueda()->grilla()->model().index(i, 1).data(Qt::ForegroundRole);
            EXPECT_EQ(color.value<QBrush>().color() == QColor(Qt::red), inactivo) << i;
        }
        ventana->closeWindow();
        cerrada();
    }
    // Picking: Enter on the row hands back its NIT and its name.
    ASSERT_TRUE(abra(QStringLiteral("terceros")));
    busque_en(0, true, QStringLiteral("7101"));
    tecla(Qt::Key_Return);
    EXPECT_TRUE(cerrada());
    EXPECT_EQ(modulo.dmter.nit_seleccionado.take(), std::optional<QString>(QStringLiteral("7101")));
    EXPECT_EQ(modulo.dmter.nombre_seleccionado.take(), std::optional<QString>(QStringLiteral("ZAPATA ANA")));
    EXPECT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join('\n').toStdString();
}

// A clerk with none of the third-party rights.
class TercerosSinDerechos : public Terceros {};

TEST_F(TercerosSinDerechos, NuevoDiceElMensajeBYEliminarCierraLaVentana)
{
    ingrese({}, QStringLiteral("COMPRAS1"));
    struct Caso {
        Qt::Key tecla;
        const char* mensaje;
        bool cierra;
    } casos[] = {
        {Qt::Key_F5, "Acceso no permitido. Comuníquese con el administrador del sistema.", false},
        {Qt::Key_F3, "Acceso no permitido. comuníquese con el administrador del sistema.", true},
    };
    for (const Caso& c : casos) {
        limpie_mensajes();
        ASSERT_TRUE(abra(QStringLiteral("terceros")));
        busque_en(0, true, QStringLiteral("7101"));
        tecla(c.tecla);
        EXPECT_EQ(modulo.textos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(cerrada(), c.cierra);
        if (ventana) {
            ventana->closeWindow();
            cerrada();
        }
    }
    EXPECT_EQ(valor(modulo.dm, QStringLiteral("SELECT TERC_NOM FROM TERCEROS WHERE TERC_NIT = :NIT"), QStringLiteral("7101")),
              QStringLiteral("ZAPATA ANA"));
}

TEST_F(Terceros, UnNuevoClienteOProveedorLlevaSuFilaEnLaMismaGrabacion)
{
    ingrese();
    ASSERT_TRUE(abra(QStringLiteral("nuevo_tercero")));
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Nuevo tercero"));
    struct Caso {
        const char* nit;
        const char* nombre;
        std::vector<const char*> marcas;
        const char* cliente;   // CLIE_COD, or "<ninguna>"
        const char* proveedor; // GRPR_COD, or "<ninguna>"
    } casos[] = {
        {"811022033", "TRANSPORTES LA MESA", {"TERC_CLIE"}, "811022033", "<ninguna>"},
        {"811022044", "EMPAQUES DEL NORTE", {"TERC_CLIE", "TERC_PROV"}, "811022044", "01"},
        {"811022055", "EMPLEADO UNO", {"TERC_EMPL"}, "<ninguna>", "<ninguna>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nit);
        escriba("TERC_NIT", QString::fromLatin1(c.nit));
        EXPECT_EQ(entrada()->CTercero->field(u"TERC_DV").asText(), QString::number(Tfdmter::dv(QString::fromLatin1(c.nit))));
        escriba("TERC_NOM", QString::fromLatin1(c.nombre));
        for (const char* m : c.marcas)
            marque(m);
        tecla(Qt::Key_F2);
        EXPECT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join('\n').toStdString();
        const QString nit = QString::fromLatin1(c.nit);
        EXPECT_EQ(valor(modulo.dm, QStringLiteral("SELECT PAIS_ID FROM TERCEROS WHERE TERC_NIT = :NIT"), nit), QStringLiteral("169"));
        EXPECT_EQ(valor(modulo.dm, QStringLiteral("SELECT CLIE_COD FROM CLIENTES WHERE TERC_NIT = :NIT"), nit), QString::fromLatin1(c.cliente));
        EXPECT_EQ(valor(modulo.dm, QStringLiteral("SELECT GRPR_COD FROM PROVEEDORES WHERE TERC_NIT = :NIT"), nit), QString::fromLatin1(c.proveedor));
        // Ready for the next one.
        EXPECT_EQ(entrada()->CTercero->state(), dataset::State::Insert);
    }
    // A NIT already there is refused and emptied.
    escriba("TERC_NIT", QStringLiteral("811022033"));
    EXPECT_EQ(modulo.textos(), QStringList{QStringLiteral("El Nit ya está Registrado.")});
    EXPECT_TRUE(entrada()->CTercero->field(u"TERC_NIT").asText().isEmpty());
}

TEST_F(Terceros, UnNitTraidoConPuntosYGuionSeRechazaConSuMensaje)
{
    ingrese();
    // The caller hands over what the clerk looked for.
    modulo.dmter.nit_seleccionado.put(QStringLiteral("900.123.456-8"));
    ASSERT_TRUE(abra(QStringLiteral("nuevo_tercero")));
    EXPECT_FALSE(modulo.dmter.nit_seleccionado.has());
    EXPECT_EQ(modulo.textos(), QStringList{QStringLiteral("El NIT solo puede tener dígitos, sin puntos ni guiones.")});
    EXPECT_TRUE(entrada()->CTercero->field(u"TERC_NIT").asText().isEmpty());
    escriba("TERC_NOM", QStringLiteral("ALMACEN X"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(valor(modulo.dm, QStringLiteral("SELECT TERC_NIT FROM TERCEROS WHERE TERC_NOM = :NIT"), QStringLiteral("ALMACEN X")),
              QStringLiteral("<ninguna>"));
}

TEST_F(Terceros, ModificarMarcaProveedorCreaSuFilaYQuedaAbierta)
{
    ingrese();
    modulo.dmter.nit_a_modificar.put(QStringLiteral("7101"));
    ASSERT_TRUE(abra(QStringLiteral("modificar_tercero")));
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Modificar tercero"));
    marque("TERC_PROV");
    escriba("TERC_CONTACTO", QStringLiteral("PEDRO"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join('\n').toStdString();
    EXPECT_FALSE(cerrada());
    EXPECT_EQ(entrada()->CTercero->state(), dataset::State::Edit);
    EXPECT_EQ(valor(modulo.dm, QStringLiteral("SELECT TERC_USUARIO FROM TERCEROS WHERE TERC_NIT = :NIT"), QStringLiteral("7101")),
              QStringLiteral("ADMIN"));
    EXPECT_EQ(valor(modulo.dm, QStringLiteral("SELECT GRPR_COD FROM PROVEEDORES WHERE TERC_NIT = :NIT"), QStringLiteral("7101")),
              QStringLiteral("01"));
    // Saving again does not add a second supplier row.
    tecla(Qt::Key_F2);
    EXPECT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join('\n').toStdString();
}

// The three small tables: a row typed in the grid, one left without code.
class Tablas : public BusquedaDePrueba<VentanaTabla> {};

TEST_F(Tablas, F2GuardaLasFilasConCodigoYEscNoGuardaNada)
{
    ingrese();
    struct Caso {
        const char* ruta;
        const char* titulo;
        const char* tabla;
        const char* columnaNombre;
        const char* codigo;
        const char* nombre;
        Qt::Key tecla;
        int guardadas; // rows of the table with that name afterwards
    } casos[] = {
        {"ciudades", "Ciudades", "CIUDADES", "CIUD_NOM", "54001", "CUCUTA", Qt::Key_F2, 1},
        {"paises", "Paises", "PAISES", "PAIS_NOM", "724", "ESPAÑA", Qt::Key_F2, 1},
        {"grupos_acreedores", "Grupos acreedores", "GRUPOS_PROVEEDORES", "GRPR_NOM", "07", "IMPORTADORES", Qt::Key_F2, 1},
        {"paises", "Paises", "PAISES", "PAIS_NOM", "250", "FRANCIA", Qt::Key_Escape, 0},
        {"ciudades", "Ciudades", "CIUDADES", "CIUD_NOM", "", "SIN CODIGO", Qt::Key_F2, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        modulo.mensajes = widgets::ScriptedMessageService(widgets::ScriptedMessageService::OnUnexpected::Record);
        ASSERT_TRUE(abra(QString::fromLatin1(c.ruta)));
        EXPECT_EQ(ventana->windowTitle(), QString::fromLatin1(c.titulo));
        // A new row at the end, its code and its name typed into the cells.
        ventana->CTabla->append();
        grid::DataGrid* g = ventana->grilla();
        g->view()->setFocus();
        const int nueva = ventana->CTabla->recNo();
        for (const auto& [columna, texto] : {std::pair{0, c.codigo}, std::pair{1, c.nombre}}) {
            g->view()->setCurrentIndex(g->model().index(nueva, columna));
            // The first key opens the cell's editor, which takes the rest.
            for (const QChar letra : QString::fromUtf8(texto))
                QTest::keyClicks(QApplication::focusWidget(), QString(letra));
            tecla(Qt::Key_Return);
        }
        tecla(c.tecla);
        EXPECT_TRUE(cerrada());
        EXPECT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join('\n').toStdString();
        db::Transaction tr(*modulo.dm.compania(), db::Transaction::Mode::ReadOnly);
        const auto fila = db::queryOne(
            tr, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :NOMBRE").arg(QLatin1String(c.tabla), QLatin1String(c.columnaNombre)),
            {{QStringLiteral("NOMBRE"), QString::fromUtf8(c.nombre)}});
        EXPECT_EQ((*fila)[0].toInt(), c.guardadas);
    }
}

TEST_F(Tablas, LasCuentasDeUnGrupoSeRevisanYLaRechazadaSeVacia)
{
    ingrese();
    ASSERT_TRUE(abra(QStringLiteral("grupos_acreedores")));
    grid::DataGrid* g = ventana->grilla();
    ASSERT_TRUE(ventana->CTabla->locate(QStringLiteral("GRPR_COD"), db::Value(QStringLiteral("01"))));
    g->view()->setFocus();
    struct Caso {
        const char* campo;
        const char* cuenta;
        const char* queda;
    } casos[] = {
        {"GRPR_CTAPROV", "99999999", ""},       // not in the chart, not created
        {"GRPR_CTARTFTE", "14350101", "14350101"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cuenta);
        modulo.mensajes = widgets::ScriptedMessageService(widgets::ScriptedMessageService::OnUnexpected::Record);
        modulo.mensajes.answerYesNo(false);
        g->view()->setCurrentIndex(g->model().index(ventana->CTabla->recNo(), g->columnOf(QString::fromLatin1(c.campo))));
        for (const QChar letra : QString::fromLatin1(c.cuenta))
            QTest::keyClicks(QApplication::focusWidget(), QString(letra));
        tecla(Qt::Key_Return);
        EXPECT_EQ(ventana->CTabla->field(QString::fromLatin1(c.campo)).asText(), QString::fromLatin1(c.queda));
        EXPECT_EQ(modulo.textos().contains(QStringLiteral("La cuenta especificada no existe. Desea Crearla?")), !*c.queda);
    }
    tecla(Qt::Key_F2);
    EXPECT_TRUE(cerrada());
    db::Transaction tr(*modulo.dm.compania(), db::Transaction::Mode::ReadOnly);
    const auto fila = db::queryOne(tr, QStringLiteral("SELECT GRPR_CTAPROV, GRPR_CTARTFTE FROM GRUPOS_PROVEEDORES WHERE GRPR_COD = '01'"));
    ASSERT_TRUE(fila);
    EXPECT_TRUE((*fila)[0].toText().isEmpty());
    EXPECT_EQ((*fila)[1].toText(), QStringLiteral("14350101"));
}

} // namespace
