// The new-article window on the demo company: the code it offers by each
// coding, a code already taken, and saving one article after another.
#include "masters/articulos/TFNuevoarti.h"

#include "masters/articulos/Tfunidadarticulo.h"
#include "masters/articulos/testing/ArticulosDePrueba.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/editors/FieldLookupCombo.h"

namespace {

class NuevoArticulo : public ArticulosDePrueba<TFNuevoarti> {
protected:
    QString codigo() const { return ventana->CArticulo->field(u"ARTI_COD").asText(); }
    void elija_grupo(const QString& grupo)
    {
        auto* combo = ventana->findChild<editors::FieldLookupCombo*>(QStringLiteral("GRUP_COD"));
        combo->setFocus();
        QCoreApplication::processEvents();
        const int i = combo->findText(grupo);
        ASSERT_GE(i, 0) << grupo.toStdString();
        combo->setCurrentIndex(i);
        Q_EMIT combo->activated(i);
        QCoreApplication::processEvents();
    }
    void abra_con(const QStringList& preparacion)
    {
        ingrese(QStringList{QStringLiteral("INSERT INTO GRUPO (GRUP_COD, GRUP_NOM) VALUES ('05', 'FERRETERIA')")}
                + preparacion);
        ASSERT_TRUE(abra(QStringLiteral("nuevo_articulo")));
    }
};

struct Codificacion {
    const char* modo;
    std::vector<const char*> existentes; // in group 05, beside the demo's alphanumeric codes
    bool eligeGrupo;
    const char* propuesto;
    bool mensaje;
};

void PrintTo(const Codificacion& c, std::ostream* os)
{
    *os << c.modo << " -> \"" << c.propuesto << '"';
}

class CodigoPropuesto : public NuevoArticulo, public ::testing::WithParamInterface<Codificacion> {};

} // namespace

TEST_P(CodigoPropuesto, SigueALaCodificacion)
{
    const Codificacion& c = GetParam();
    QStringList preparacion = {configure("CODIFICAR CON NUMERACION CONSECUTIVA", c.modo)};
    for (const char* e : c.existentes)
        preparacion << articulo(e, "05");
    abra_con(preparacion);
    if (c.eligeGrupo)
        elija_grupo(QStringLiteral("FERRETERIA"));
    EXPECT_EQ(codigo().toStdString(), c.propuesto);
    EXPECT_EQ(modulo.textos().contains(TFNuevoarti::codigos_alfanumericos()), c.mensaje)
        << modulo.textos().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, CodigoPropuesto, ::testing::Values(
    Codificacion{"SI", {"000123"}, false, "000124", false},
    Codificacion{"SI", {"1234567"}, false, "1234568", false},
    Codificacion{"SI", {"999", "1234567"}, false, "1234568", false}, // the largest number, not the largest text
    Codificacion{"SI", {"000123", "124"}, false, "000125", false},   // 124 is the largest number
    Codificacion{"SI", {"000123", "000124"}, false, "000125", false},
    Codificacion{"SI", {}, false, "", true},                         // only alphanumeric codes
    Codificacion{"GRUPO", {}, true, "05001", false},
    Codificacion{"GRUPO", {"05017", "05003"}, true, "05018", false},
    Codificacion{"GRUPO", {"05ABC"}, true, "", true},
    Codificacion{"NO", {"000123"}, true, "", false}));

TEST_F(NuevoArticulo, GrabaUnoTrasOtroYRechazaLoIncompletoOElCodigoTomado)
{
    abra_con({configure("CODIFICAR CON NUMERACION CONSECUTIVA", "NO")});
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("ARTI_COD"));
    EXPECT_FALSE(ventana->findChild<QWidget*>(QStringLiteral("ARTI_DEC2799"))->isVisible()); // the company's default

    // A code that an article holds is refused at once and emptied.
    teclee(QStringLiteral("ARR500"));
    tecla(Qt::Key_Return);
    EXPECT_TRUE(modulo.textos().contains(QStringLiteral("El código ya está asignado al artículo: ARROZ DIANA 500 G")))
        << modulo.textos().join('\n').toStdString();
    EXPECT_EQ(codigo(), QString());

    // Code, description and group are required.
    escriba("ARTI_COD", QStringLiteral("NUEVO1"));
    escriba("ARTI_DES", QStringLiteral("BROCHA DE CERDA 2 PULGADAS"));
    escriba("ARTI_UNIDAD", QStringLiteral("UND"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(modulo.textos().last(), TFNuevoarti::faltan_datos());
    EXPECT_EQ(guardado(QStringLiteral("NUEVO1")), "");

    elija_grupo(QStringLiteral("FERRETERIA"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(guardado(QStringLiteral("NUEVO1")), "BROCHA DE CERDA 2 PULGADAS");
    EXPECT_EQ(guardado(QStringLiteral("NUEVO1"), QStringLiteral("GRUP_COD || ARTI_TIPO || ARTI_EXIST || ESAR_COD || ARTI_DESVAR")),
              "05ABAS");
    // The window starts the next article with the focus on its code.
    EXPECT_EQ(codigo(), QString());
    EXPECT_EQ(ventana->CArticulo->state(), dataset::State::Insert);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("ARTI_COD"));

    escriba("ARTI_COD", QStringLiteral("NUEVO2"));
    escriba("ARTI_DES", QStringLiteral("RODILLO"));
    escriba("ARTI_UNIDAD", QStringLiteral("UND"));
    elija_grupo(QStringLiteral("FERRETERIA"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(guardado(QStringLiteral("NUEVO2")), "RODILLO");
    EXPECT_EQ(guardado(QStringLiteral("NUEVO1")), "BROCHA DE CERDA 2 PULGADAS");
}

TEST_F(NuevoArticulo, LasTeclasDeSusVentanasGrabanPrimeroYAlVolverSigueConElArticulo)
{
    abra_con({configure("CODIFICAR CON NUMERACION CONSECUTIVA", "NO")});
    escriba("ARTI_COD", QStringLiteral("NUEVO3"));
    escriba("ARTI_DES", QStringLiteral("CANDADO"));
    tecla(Qt::Key_F6); // refused: the group is missing, nothing opens
    EXPECT_EQ(modulo.textos().last(), TFNuevoarti::faltan_datos());
    EXPECT_EQ(modulo.principal->findChild<Tfunidadarticulo*>(), nullptr);

    escriba("ARTI_UNIDAD", QStringLiteral("UND"));
    elija_grupo(QStringLiteral("FERRETERIA"));
    tecla(Qt::Key_F6);
    EXPECT_EQ(guardado(QStringLiteral("NUEVO3")), "CANDADO");
    QPointer<Tfunidadarticulo> unidades = modulo.principal->findChild<Tfunidadarticulo*>();
    ASSERT_NE(unidades, nullptr);
    EXPECT_EQ(unidades->articulo(), QStringLiteral("NUEVO3"));

    unidades->closeWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ventana->activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(codigo(), QStringLiteral("NUEVO3"));
    EXPECT_EQ(ventana->CArticulo->state(), dataset::State::Edit);
    escriba("ARTI_DES", QStringLiteral("CANDADO DE BRONCE"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(guardado(QStringLiteral("NUEVO3")), "CANDADO DE BRONCE");
}

TEST_F(NuevoArticulo, ElDecreto2799SeVeSoloConSuConfiguracion)
{
    abra_con({configure("DESCONTAR IVA DE PRODUCTOS DECRETO 2799", "SI")});
    EXPECT_TRUE(ventana->findChild<QWidget*>(QStringLiteral("ARTI_DEC2799"))->isVisible());
    EXPECT_EQ(ventana->CArticulo->field(u"ARTI_DEC2799").asText(), QStringLiteral("N"));
}
