// The server side of the print formats on a company database: the move
// procedure's eight actions on a small format, the copy to another prefix
// and its all-or-nothing rule, the delete and the preview's document.
#include "printing/formats/OperacionesFormato.h"

#include "core/testing/CompaniaDePrueba.h"

#include <gtest/gtest.h>

namespace {

using formatos::AccionMover;

class OperacionesFormato : public core::prueba::CompaniaDePrueba {
protected:
    void SetUp() override
    {
        CompaniaDePrueba::SetUp();
        cree_prefijo(21, QStringLiteral("FL"), QStringLiteral("000001"));
        ejecute("INSERT INTO FORMATOS (TIDO_COD, PREF_PRE, FORM_IMPRE, FORM_NROITEMS, FORM_PAGINAS, FORM_ENTRELINEA, "
                "FORM_FONT, FORM_FSIZE, FORM_PAPELAN, FORM_PAPELAL) "
                "VALUES (21, '0000', 'CAJA', 20, 'S', 40, 'Arial', 9, 8.5, 11)");
        // A header value high on the page, a line value below it; a box
        // and a text in the page's lower half.
        dato("NUMERO", 1, 1200, 100);
        dato("CANTIDAD", 2, 700, 600);
        linea(1, "C", 100, 1000, 400, 300);
        linea(2, "T", 1400, 1900, 0, 0);
    }

    void dato(const char* nombre, int item, int x, int y)
    {
        ejecute("INSERT INTO FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_DATO, DAFO_ITEM, DAFO_POSX, DAFO_POSY, DAFO_LONG) "
                "VALUES (21, '0000', :DATO, :ITEM, :X, :Y, 6)",
                {{"DATO", nombre}, {"ITEM", item}, {"X", x}, {"Y", y}});
    }
    void linea(int item, const char* tipo, int x, int y, int lx, int ly)
    {
        ejecute("INSERT INTO FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, "
                "FOLI_Y, FOLI_CADENA, FOLI_IMAGEN) VALUES (21, '0000', :ITEM, :TIPO, :X, :Y, :LX, :LY, 'Total', :IMAGEN)",
                {{"ITEM", item}, {"TIPO", tipo}, {"X", x}, {"Y", y}, {"LX", lx}, {"LY", ly},
                 {"IMAGEN", QByteArray("BM\x01\x02", 4)}});
    }

    // "x,y" of each data item, then "x,y lx,ly" of each drawing item.
    std::string posiciones(const QString& prefijo = QStringLiteral("0000"))
    {
        QStringList todo;
        db::Transaction tr(db(), db::Transaction::Mode::ReadOnly);
        for (const db::Row& r : db::queryAll(tr, QStringLiteral(
                 "SELECT DAFO_POSX || ',' || DAFO_POSY FROM FORMATO_DATOS "
                 "WHERE TIDO_COD = 21 AND PREF_PRE = :P ORDER BY DAFO_ITEM"), {{"P", prefijo}}))
            todo << r[0].toText();
        for (const db::Row& r : db::queryAll(tr, QStringLiteral(
                 "SELECT FOLI_POSX || ',' || FOLI_POSY || ' ' || FOLI_X || ',' || FOLI_Y FROM FORMATO_LINEAS "
                 "WHERE TIDO_COD = 21 AND PREF_PRE = :P ORDER BY FOLI_ITEM"), {{"P", prefijo}}))
            todo << r[0].toText();
        return todo.join(QStringLiteral(" | ")).toStdString();
    }

    int cuenta(const char* tabla, const QString& prefijo)
    {
        const auto fila = consulte(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TIDO_COD = 21 AND PREF_PRE = :P")
                                       .arg(QLatin1String(tabla)),
                                   {{"P", prefijo}});
        return static_cast<int>((*fila)[0].toInt());
    }
};

} // namespace

TEST_F(OperacionesFormato, MoverFormato_CadaAccionSobrePosicionesCalculadasAMano)
{
    const struct {
        AccionMover accion;
        int posiciones, desde, hasta;
        const char* esperado;
    } casos[] = {
        // Everything moves, and stays on the page (0..1500, 0..2000).
        {AccionMover::Derecha, 150, 0, 2000, "1350,100 | 850,600 | 250,1000 400,300 | 1500,1900 0,0"},
        {AccionMover::Izquierda, 150, 0, 2000, "1050,100 | 550,600 | 0,1000 400,300 | 1250,1900 0,0"},
        {AccionMover::Arriba, 150, 0, 2000, "1200,0 | 700,450 | 100,850 400,300 | 1400,1750 0,0"},
        {AccionMover::Abajo, 150, 0, 2000, "1200,250 | 700,750 | 100,1150 400,300 | 1400,2000 0,0"},
        // Scaling halves or doubles the positions and the drawing extents
        // along its axis; halves round down.
        {AccionMover::MitadVertical, 0, 0, 2000, "1200,50 | 700,300 | 100,500 400,150 | 1400,950 0,0"},
        {AccionMover::MitadHorizontal, 0, 0, 2000, "600,100 | 350,600 | 50,1000 200,300 | 700,1900 0,0"},
        {AccionMover::DobleVertical, 0, 0, 2000, "1200,200 | 700,1200 | 100,2000 400,600 | 1400,2000 0,0"},
        {AccionMover::DobleHorizontal, 0, 0, 2000, "1500,100 | 1400,600 | 200,1000 800,300 | 1500,1900 0,0"},
        // Only the items whose vertical position lies in the range, its
        // ends included.
        {AccionMover::Derecha, 10, 600, 1000, "1200,100 | 710,600 | 110,1000 400,300 | 1400,1900 0,0"},
        {AccionMover::MitadVertical, 0, 1001, 2000, "1200,100 | 700,600 | 100,1000 400,300 | 1400,950 0,0"},
    };
    const std::string inicial = posiciones();
    ASSERT_EQ(inicial, "1200,100 | 700,600 | 100,1000 400,300 | 1400,1900 0,0");
    for (const auto& caso : casos) {
        db::Transaction tr(db());
        db::execute(tr, QStringLiteral("UPDATE FORMATO_DATOS SET DAFO_POSX = CASE DAFO_ITEM WHEN 1 THEN 1200 ELSE 700 END, "
                                       "DAFO_POSY = CASE DAFO_ITEM WHEN 1 THEN 100 ELSE 600 END"));
        db::execute(tr, QStringLiteral("UPDATE FORMATO_LINEAS SET FOLI_POSX = CASE FOLI_ITEM WHEN 1 THEN 100 ELSE 1400 END, "
                                       "FOLI_POSY = CASE FOLI_ITEM WHEN 1 THEN 1000 ELSE 1900 END, "
                                       "FOLI_X = CASE FOLI_ITEM WHEN 1 THEN 400 ELSE 0 END, "
                                       "FOLI_Y = CASE FOLI_ITEM WHEN 1 THEN 300 ELSE 0 END"));
        tr.commit();
        formatos::mueva_formato(db(), {21, QStringLiteral("0000"), caso.posiciones, caso.desde, caso.hasta, caso.accion});
        EXPECT_EQ(posiciones(), caso.esperado) << static_cast<char>(caso.accion) << ' ' << caso.desde << '-' << caso.hasta;
    }
}

TEST_F(OperacionesFormato, MoverFormato_SoloTocaElFormatoIndicadoYRechazaUnaAccionDesconocida)
{
    formatos::copie_formato(db(), 21, QStringLiteral("0000"), QStringLiteral("FL"));
    formatos::mueva_formato(db(), {21, QStringLiteral("FL"), 100, 0, 2000, AccionMover::Abajo});
    EXPECT_EQ(posiciones(), "1200,100 | 700,600 | 100,1000 400,300 | 1400,1900 0,0");
    EXPECT_EQ(posiciones(QStringLiteral("FL")), "1200,200 | 700,700 | 100,1100 400,300 | 1400,2000 0,0");

    EXPECT_THROW(formatos::mueva_formato(db(), {21, QStringLiteral("0000"), 100, 0, 2000, static_cast<AccionMover>('Q')}),
                 db::Error);
    EXPECT_EQ(posiciones(), "1200,100 | 700,600 | 100,1000 400,300 | 1400,1900 0,0");
}

TEST_F(OperacionesFormato, CopiaLlevaElFormatoYSusItemsConTodosSusValores)
{
    formatos::copie_formato(db(), 21, QStringLiteral("0000"), QStringLiteral("FL"));

    const QString formato = QStringLiteral(
        "SELECT FORM_IMPRE || FORM_NROITEMS || FORM_PAGINAS || FORM_ENTRELINEA || FORM_FONT || FORM_FSIZE || "
        "FORM_PAPELAN || FORM_PAPELAL FROM FORMATOS WHERE TIDO_COD = 21 AND PREF_PRE = :P");
    EXPECT_EQ((*consulte(formato, {{"P", QStringLiteral("FL")}}))[0].toText(),
              (*consulte(formato, {{"P", QStringLiteral("0000")}}))[0].toText());
    EXPECT_EQ(posiciones(QStringLiteral("FL")), posiciones());
    const auto imagen = consulte(QStringLiteral(
        "SELECT FOLI_IMAGEN, FOLI_CADENA FROM FORMATO_LINEAS WHERE TIDO_COD = 21 AND PREF_PRE = 'FL' AND FOLI_ITEM = 2"));
    ASSERT_TRUE(imagen.has_value());
    EXPECT_EQ((*imagen)[0].toBytes(), QByteArray("BM\x01\x02", 4));
    EXPECT_EQ((*imagen)[1].toText(), QStringLiteral("Total"));
}

TEST_F(OperacionesFormato, CopiaEsTodoONada)
{
    // A prefix that already has a format: the first insert is refused.
    formatos::copie_formato(db(), 21, QStringLiteral("0000"), QStringLiteral("FL"));
    ejecute("DELETE FROM FORMATO_DATOS WHERE TIDO_COD = 21 AND PREF_PRE = 'FL'");
    EXPECT_THROW(formatos::copie_formato(db(), 21, QStringLiteral("0000"), QStringLiteral("FL")), db::Error);
    EXPECT_EQ(cuenta("FORMATO_DATOS", QStringLiteral("FL")), 0);

    // The drawing items refused after the format and its data items were
    // written: nothing of the copy stays.
    cree_prefijo(21, QStringLiteral("ZZ"), QStringLiteral("000001"));
    ejecute("ALTER TABLE FORMATO_LINEAS ADD CONSTRAINT CK_PRUEBA_ZZ CHECK (PREF_PRE <> 'ZZ')");
    EXPECT_THROW(formatos::copie_formato(db(), 21, QStringLiteral("0000"), QStringLiteral("ZZ")), db::Error);
    EXPECT_EQ(cuenta("FORMATOS", QStringLiteral("ZZ")), 0);
    EXPECT_EQ(cuenta("FORMATO_DATOS", QStringLiteral("ZZ")), 0);
    EXPECT_EQ(cuenta("FORMATO_LINEAS", QStringLiteral("ZZ")), 0);
}

TEST_F(OperacionesFormato, BorrarLlevaLosItemsYLaVistaPreviaBuscaElUltimoDocumentoDelPrefijo)
{
    formatos::copie_formato(db(), 21, QStringLiteral("0000"), QStringLiteral("FL"));
    formatos::borre_formato(db(), 21, QStringLiteral("0000"));
    EXPECT_FALSE(formatos::existe_formato(db(), 21, QStringLiteral("0000")));
    EXPECT_EQ(cuenta("FORMATO_DATOS", QStringLiteral("0000")) + cuenta("FORMATO_LINEAS", QStringLiteral("0000")), 0);
    EXPECT_TRUE(formatos::existe_formato(db(), 21, QStringLiteral("FL")));
    EXPECT_EQ(cuenta("FORMATO_LINEAS", QStringLiteral("FL")), 2);

    for (const int tipo : {21, 22, 23, 24, 25}) {
        const formatos::DocumentoVistaPrevia* documento = formatos::documento_vista_previa(tipo);
        ASSERT_NE(documento, nullptr) << tipo;
        EXPECT_EQ(formatos::ultimo_documento(db(), *documento, QStringLiteral("0000")), std::nullopt) << tipo;
        guarde(tipo, 7, QStringLiteral("0000"), QStringLiteral("000001"));
        guarde(tipo, 9, QStringLiteral("0000"), QStringLiteral("000002"));
        cree_prefijo(tipo, QStringLiteral("OT"), QStringLiteral("000001"));
        guarde(tipo, 12, QStringLiteral("OT"), QStringLiteral("000001"));
        EXPECT_EQ(formatos::ultimo_documento(db(), *documento, QStringLiteral("0000")), 9) << tipo;
    }
    EXPECT_EQ(formatos::documento_vista_previa(31), nullptr);
    EXPECT_EQ(formatos::prefijos_del_tipo(db(), 21), (QStringList{"0000", "FL", "OT"}));
}
