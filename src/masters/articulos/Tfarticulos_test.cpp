// The plain article list on the demo company: picking, deleting with its
// option and the small card that adds or changes an article with its own.
#include "masters/articulos/Tfarticulos.h"

#include "core/Tfdm.h"
#include "masters/articulos/testing/ArticulosDePrueba.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QTableView>

namespace {

class ListaArticulos : public ArticulosDePrueba<Tfarticulos> {
protected:
    void abra_lista(const QString& usuario = QStringLiteral("ADMIN"), const QStringList& preparacion = {})
    {
        ingrese(preparacion, usuario);
        ASSERT_TRUE(abra(QStringLiteral("lista_articulos")));
    }
    void vaya_a(const QString& codigo)
    {
        ASSERT_TRUE(ventana->CBusqueda->locate(QStringLiteral("ARTI_COD"), codigo));
        ventana->grilla()->setFocus();
    }
    static QString opcion(int n)
    {
        return QStringLiteral("INSERT INTO ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) "
                              "VALUES ('COMPRAS1', 'COMPRAS', %1, 'S')").arg(n);
    }
};

} // namespace

TEST_F(ListaArticulos, EnterEntregaElCodigoYCierra)
{
    abra_lista();
    vaya_a(QStringLiteral("GAS1500"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(modulo.dm.articulo_lista.peek().value_or(QString()), QStringLiteral("GAS1500"));
    EXPECT_TRUE(cerrada());
}

TEST_F(ListaArticulos, F3PreguntaAntesDeBorrar)
{
    struct Caso {
        bool si;
        const char* mensaje;
        bool queda;
    } casos[] = {
        {false, "Desea borrar definitivamente el artículo ZZ1 ?", true},
        {true, "Desea borrar definitivamente el artículo ZZ1 ?", false},
    };
    abra_lista(QStringLiteral("ADMIN"), {articulo("ZZ1")});
    for (const Caso& c : casos) {
        vaya_a(QStringLiteral("ZZ1"));
        modulo.mensajes.answerYesNo(c.si);
        tecla(Qt::Key_F3);
        EXPECT_EQ(modulo.textos().last().toStdString(), c.mensaje);
        EXPECT_EQ(!guardado(QStringLiteral("ZZ1")).empty(), c.queda);
    }
}

TEST_F(ListaArticulos, SinLasOpcionesNiBorraNiAbreLaFicha)
{
    abra_lista(QStringLiteral("COMPRAS1"), {articulo("ZZ1")});
    vaya_a(QStringLiteral("ZZ1"));
    tecla(Qt::Key_F3);
    tecla(Qt::Key_F5);
    EXPECT_EQ(modulo.textos(), (QStringList{QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema."),
                                            QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")}));
    EXPECT_EQ(modulo.principal->findChild<FichaArticuloLista*>(), nullptr);
    EXPECT_EQ(guardado(QStringLiteral("ZZ1")), "PRUEBA");
}

TEST_F(ListaArticulos, LaFichaCreaYModificaConSusValoresYElUsuario)
{
    abra_lista();
    tecla(Qt::Key_F5);
    auto* ficha = modulo.principal->findChild<FichaArticuloLista*>();
    ASSERT_NE(ficha, nullptr);
    escriba("ARTI_COD", QStringLiteral("ZZ7"), ficha);
    escriba("ARTI_DES", QStringLiteral("CLAVO"), ficha);
    tecla(Qt::Key_F2);
    EXPECT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join('\n').toStdString();
    EXPECT_EQ(guardado(QStringLiteral("ZZ7"), QStringLiteral("ARTI_DES || '/' || ARTI_UNIDAD || '/' || ARTI_DESVAR || ARTI_TIPO "
                                                            "|| ARTI_EXIST || TAIV_COD || '/' || ARTI_USUARIO")),
              "CLAVO/UNIDAD/SAB0/ADMIN");

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ventana->activateWindow();
    QCoreApplication::processEvents();
    vaya_a(QStringLiteral("ZZ7"));
    tecla(Qt::Key_F4);
    ficha = modulo.principal->findChild<FichaArticuloLista*>();
    ASSERT_NE(ficha, nullptr);
    escriba("ARTI_DES", QStringLiteral("CLAVO DE ACERO"), ficha);
    tecla(Qt::Key_Escape); // drops the change, the card stays
    EXPECT_EQ(ficha->CArticulo->field(u"ARTI_DES").asText(), QStringLiteral("CLAVO"));
    escriba("ARTI_DES", QStringLiteral("CLAVO DE ACERO"), ficha);
    tecla(Qt::Key_F2);
    EXPECT_EQ(guardado(QStringLiteral("ZZ7")), "CLAVO DE ACERO");
}
