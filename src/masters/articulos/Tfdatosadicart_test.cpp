// The additional data window, opened with F3 from the edit window on the
// demo's rice: its measures, and a picture loaded from a file.
#include "masters/articulos/Tfdatosadicart.h"

#include "masters/articulos/TFEditararti.h"
#include "masters/articulos/testing/ArticulosDePrueba.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/editors/FieldImage.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

class DatosAdicionales : public ArticulosDePrueba<TFEditararti> {
protected:
    void abra_adicionales()
    {
        ingrese();
        modulo.dm.articulo_seleccionado.put(QStringLiteral("ARR500"));
        ASSERT_TRUE(abra(QStringLiteral("editar_articulo")));
        tecla(Qt::Key_F3);
        datos = modulo.principal->findChild<Tfdatosadicart*>();
        ASSERT_NE(datos, nullptr) << modulo.textos().join('\n').toStdString();
    }
    // The picture chosen with Space on the picture box.
    void cargue(const QString& archivo)
    {
        datos->Foto->setFileChooser([archivo](QWidget*, const QString&) { return archivo; });
        datos->Foto->setFocus();
        tecla(Qt::Key_Space);
    }
    qint64 foto_guardada() const
    {
        return lea(QStringLiteral("SELECT COALESCE(OCTET_LENGTH(ARTI_FOTO), -1) FROM ARTICULO WHERE ARTI_COD = 'ARR500'"))
            .front()[0].toInt();
    }
    bool datos_cerrada()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return datos.isNull();
    }

    QPointer<Tfdatosadicart> datos;
    QTemporaryDir carpeta;
};

} // namespace

TEST_F(DatosAdicionales, UnArchivoQueNoEsImagenSeRechazaYUnaImagenSeGuardaConLasMedidas)
{
    abra_adicionales();
    const QString texto = carpeta.filePath(QStringLiteral("notas.jpg"));
    {
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("esto no es una imagen");
    }
    const QString foto = carpeta.filePath(QStringLiteral("arroz.png"));
    QImage imagen(40, 30, QImage::Format_RGB32);
    imagen.fill(Qt::darkYellow);
    ASSERT_TRUE(imagen.save(foto));

    cargue(texto);
    ASSERT_EQ(modulo.textos().size(), 1);
    EXPECT_TRUE(modulo.textos().front().contains(QStringLiteral("no es una imagen válida"))) << modulo.textos().front().toStdString();
    EXPECT_TRUE(datos->CArticulo->field(u"ARTI_FOTO").isNull());

    cargue(foto);
    escriba("ARTI_PESO", QStringLiteral("500"), datos);
    escriba("ARTI_LARGO", QStringLiteral("12.5"), datos);
    tecla(Qt::Key_F2);
    EXPECT_EQ(modulo.textos().size(), 1) << modulo.textos().join('\n').toStdString();
    EXPECT_TRUE(datos_cerrada());
    EXPECT_EQ(foto_guardada(), QFileInfo(foto).size());
    EXPECT_EQ(guardado(QStringLiteral("ARR500"), QStringLiteral("CAST(ARTI_PESO AS INTEGER) || '/' || CAST(ARTI_LARGO * 10 AS INTEGER)")),
              "500/125");
}
