// The edit-article window on the demo company: loading by code or barcode,
// stepping through the articles (saving first), the quick search, the VAT
// warning on an article with movements, the save right and leaving with
// pending changes.
#include "masters/articulos/TFEditararti.h"

#include "core/Tfdm.h"
#include "masters/articulos/testing/ArticulosDePrueba.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/editors/FieldLookupCombo.h"
#include "platform/widgets/editors/FieldRadioGroup.h"

#include <QLineEdit>

namespace {

class EditarArticulo : public ArticulosDePrueba<TFEditararti> {
protected:
    void abra_en(const QString& codigo, const QStringList& preparacion = {}, const QString& usuario = QStringLiteral("ADMIN"))
    {
        ingrese(preparacion, usuario);
        modulo.dm.articulo_seleccionado.put(codigo);
        ASSERT_TRUE(abra(QStringLiteral("editar_articulo")));
    }
    QString actual() const { return ventana->CArticulo->isEmpty() ? QString() : ventana->CArticulo->field(u"ARTI_COD").asText(); }
    void cargue(const QString& tecleado)
    {
        ventana->cajaCodigo()->setFocus();
        ventana->cajaCodigo()->selectAll();
        teclee(tecleado);
        tecla(Qt::Key_Return);
    }
};

} // namespace

TEST_F(EditarArticulo, CargaPorCodigoOPorCodigoDeBarras)
{
    abra_en(QStringLiteral("ARR500"));
    EXPECT_EQ(actual(), QStringLiteral("ARR500"));
    EXPECT_EQ(ventana->CArticulo->state(), dataset::State::Edit);
    EXPECT_FALSE(modulo.dm.articulo_seleccionado.peek().has_value());
    struct Caso {
        const char* tecleado;
        const char* abierto;
        const char* mensaje;
    } casos[] = {
        {"GAS1500", "GAS1500", nullptr},
        {"7702511000014", "ARR500", nullptr}, // a barcode opens its article
        {"NOEXISTE", "ARR500", "Código NOEXISTE no encontrado"},
    };
    for (const Caso& c : casos) {
        const int antes = static_cast<int>(modulo.textos().size());
        cargue(QString::fromLatin1(c.tecleado));
        EXPECT_EQ(actual().toStdString(), c.abierto) << c.tecleado;
        EXPECT_EQ(ventana->cajaCodigo()->text().toStdString(), c.abierto) << c.tecleado;
        if (c.mensaje)
            EXPECT_EQ(modulo.textos().value(antes).toStdString(), c.mensaje);
        else
            EXPECT_EQ(static_cast<int>(modulo.textos().size()), antes) << modulo.textos().join('\n').toStdString();
    }
}

TEST_F(EditarArticulo, SiguienteYAnteriorGrabanAntesDeMoverseEnElOrdenDeLaBusqueda)
{
    const QStringList preparacion = {articulo("ZZ1", "01", "AAA PRIMERO"), articulo("ZZ2", "01", "ZZZ ULTIMO")};
    struct Caso {
        const char* orden;
        const char* desde;
        Qt::Key tecla;
        const char* llega; // "" when there is none: it stays
    } casos[] = {
        {"CODIGO", "ZZ1", Qt::Key_F5, "ZZ2"},
        {"CODIGO", "ZZ1", Qt::Key_F4, "JAR120"},
        {"CODIGO", "ZZ2", Qt::Key_F5, ""},
        {"DES", "ZZ1", Qt::Key_F4, ""},
        {"DES", "ARR500", Qt::Key_F4, "ZZ1"},
        {"DES", "ZZ2", Qt::Key_F4, "JAR120"},
    };
    abra_en(QStringLiteral("ZZ1"), preparacion);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.orden) + " " + c.desde);
        modulo.dm.orden_articulos.put(QString::fromLatin1(c.orden));
        cargue(QString::fromLatin1(c.desde));
        escriba("ARTI_DESCORTA", QStringLiteral("CAMBIADO"));
        tecla(c.tecla);
        EXPECT_EQ(actual().toStdString(), *c.llega ? c.llega : c.desde);
        EXPECT_EQ(guardado(QString::fromLatin1(c.desde), QStringLiteral("ARTI_DESCORTA")), "CAMBIADO");
        instalacion.ejecute(QStringLiteral("compania"), {QStringLiteral("UPDATE ARTICULO SET ARTI_DESCORTA = NULL")});
    }
    EXPECT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join('\n').toStdString();
}

TEST_F(EditarArticulo, BusquedaRapidaPorDescripcion)
{
    abra_en(QStringLiteral("ARR500"));
    tecla(Qt::Key_F, Qt::ControlModifier);
    auto* rapida = ventana->findChild<QLineEdit*>(QStringLiteral("busqueda_rapida"));
    ASSERT_TRUE(rapida->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), rapida);
    teclee(QStringLiteral("GAS"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(actual(), QStringLiteral("GAS1500"));
    EXPECT_FALSE(rapida->isVisible());
}

TEST_F(EditarArticulo, CambiarElIvaDeUnArticuloConMovimientosAdvierte)
{
    abra_en(QStringLiteral("ARR500"),
            {QStringLiteral("INSERT INTO BODEGA (BODE_COD, BODE_NOM, BODE_ACTIVA, BODE_LOTES) VALUES ('Z9', 'Z', 'S', 'N')"),
             QStringLiteral("INSERT INTO MOVIMIENTO_ARTICULO (MOAR_ID, ARTI_COD, BODE_COD, TIDO_COD, MOAR_IDDOC, MOAR_ITEM, "
                            "MOAR_FECHA, MOAR_CANTENT, MOAR_COSTO, MOAR_PROMEDIO) "
                            "VALUES (999001, 'ARR500', 'Z9', 21, 1, 1, CURRENT_DATE, 1, 10, 10)")});
    EXPECT_FALSE(ventana->findChild<editors::FieldRadioGroup*>(QStringLiteral("ARTI_EXIST"))->isEnabled());
    ventana->CArticulo->field(u"TAIV_COD").setInt(19);
    EXPECT_EQ(modulo.textos(), QStringList{TFEditararti::advertencia_iva()});

    cargue(QStringLiteral("JAR120")); // no movements
    EXPECT_TRUE(ventana->findChild<editors::FieldRadioGroup*>(QStringLiteral("ARTI_EXIST"))->isEnabled());
    ventana->CArticulo->field(u"TAIV_COD").setInt(5);
    EXPECT_EQ(modulo.textos().size(), 1);
}

TEST_F(EditarArticulo, SinLaOpcionCeroNoGrabaYDeshaceLosCambios)
{
    abra_en(QStringLiteral("ARR500"), {}, QStringLiteral("COMPRAS1"));
    escriba("ARTI_DES", QStringLiteral("OTRO NOMBRE"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(modulo.textos(), QStringList{QStringLiteral("Acceso no permitido. NO se grabarán los cambios.")});
    EXPECT_EQ(guardado(QStringLiteral("ARR500")), "ARROZ DIANA 500 G");
    EXPECT_EQ(ventana->CArticulo->field(u"ARTI_DES").asText(), QStringLiteral("ARROZ DIANA 500 G"));
}

TEST_F(EditarArticulo, EscDeshaceLoPendienteYCerrarConCambiosPregunta)
{
    abra_en(QStringLiteral("ARR500"));
    escriba("ARTI_DES", QStringLiteral("OTRO NOMBRE"));
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(cerrada());
    EXPECT_EQ(ventana->CArticulo->field(u"ARTI_DES").asText(), QStringLiteral("ARROZ DIANA 500 G"));

    escriba("ARTI_DES", QStringLiteral("OTRO NOMBRE"));
    tecla(Qt::Key_Tab);
    modulo.mensajes.answerYesNo(false);
    ventana->closeWindow();
    EXPECT_FALSE(cerrada());
    EXPECT_EQ(modulo.textos().last(), TFEditararti::perdera_datos());

    tecla(Qt::Key_F2);
    EXPECT_EQ(guardado(QStringLiteral("ARR500")), "OTRO NOMBRE");
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(cerrada());
}
