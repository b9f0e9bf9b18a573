#include "printing/engine/testing/ImpresionDePrueba.h"

#include "printing/engine/Vocabulario.h"

#include <QFile>
#include <QProcess>

using namespace impresion;
using namespace impresion::prueba;

namespace {

QStringList textos(const std::vector<Palabra>& ps)
{
    QStringList r;
    for (const Palabra& p : ps)
        r << p.texto;
    return r;
}

const Palabra* primera(const std::vector<Palabra>& ps, const QString& texto, int pagina = 0)
{
    for (const Palabra& p : ps)
        if (p.texto == texto && (pagina == 0 || p.pagina == pagina))
            return &p;
    return nullptr;
}

// Pages that carry at least one picture, as poppler lists them.
std::vector<int> paginas_con_imagen(const QByteArray& pdf)
{
    QTemporaryDir carpeta;
    QFile f(carpeta.filePath(QStringLiteral("d.pdf")));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pdf);
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), f.fileName()});
    p.waitForFinished(60000);
    std::vector<int> r;
    const QStringList lineas = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
    for (qsizetype i = 2; i < lineas.size(); ++i) {
        bool ok = false;
        const int pagina = lineas[i].simplified().section(u' ', 0, 0).toInt(&ok);
        if (ok && (r.empty() || r.back() != pagina))
            r.push_back(pagina);
    }
    return r;
}

} // namespace

TEST(Escala, LaPaginaCartaDaLasEscalasRedondeadasAlPar)
{
    EXPECT_EQ(escala(8.5, 1500), *Amount::fromString(QStringLiteral("0.0057")));
    EXPECT_EQ(escala(11.0, 2000), *Amount::fromString(QStringLiteral("0.0055")));
    // Ties go to the even digit: 0.00025, 0.00425 and 0.00435.
    EXPECT_EQ(escala(0.375, 1500), *Amount::fromString(QStringLiteral("0.0002")));
    EXPECT_EQ(escala(8.5, 2000), *Amount::fromString(QStringLiteral("0.0042")));
    EXPECT_EQ(escala(8.7, 2000), *Amount::fromString(QStringLiteral("0.0044")));
    EXPECT_EQ(escala(14.0, 2000), *Amount::fromString(QStringLiteral("0.0070")));
}

TEST(Vocabulario, UnNombreSoloExisteEnSusDocumentos)
{
    EXPECT_NE(busque_termino(u"DIAS PAGO", Seccion::Encabezado, u'O'), nullptr);
    EXPECT_EQ(busque_termino(u"DIAS PAGO", Seccion::Encabezado, u'F'), nullptr);
    EXPECT_EQ(busque_termino(u"CANTIDAD", Seccion::Encabezado, u'F'), nullptr);
    EXPECT_EQ(busque_termino(u"NO EXISTE", Seccion::Linea, u'F'), nullptr);
}

using Motor = ImpresionDePrueba;

TEST_F(Motor, ReglasDeTextoYDeNumero)
{
    REQUIRE_PDFTOTEXT();
    ejecute("UPDATE TERCEROS SET TERC_NOM = 'ABCDEFGHIJ', TERC_DIR = 'WXYZ', TERC_CONTACTO = 'OCULTO1', "
            "TERC_TEL = 'OCULTO2' WHERE TERC_NIT = '900'");
    factura(1, 1);
    formato(10, true);
    datos({{"TERCERO NOMBRE", 100, 100, 5, "", false, false, false, 3},
           {"TERCERO DIRECCION", 100, 200, 5, "", false, false, false, 3},
           {"TERCERO CONTACTO", 100, 300, std::nullopt},
           {"TERCERO TELEFONO", 100, 400, 0},
           {"SUBTOTAL", 1000, 500, 60, ""},
           {"IVA TOTAL", 1000, 600, 60, "x"},
           {"TOTAL FACTURA", 1000, 700, 60, "0"},
           {"NOMBRE DESCONOCIDO", 100, 800}});
    const auto ps = palabras(imprima(1));
    const QStringList t = textos(ps);
    EXPECT_TRUE(t.contains(u"CDEFG"_qs)) << t.join(u' ').toStdString();
    EXPECT_TRUE(t.contains(u"YZ"_qs));
    EXPECT_FALSE(t.contains(u"OCULTO1"_qs));
    EXPECT_FALSE(t.contains(u"OCULTO2"_qs));
    EXPECT_TRUE(t.contains(u"$1,001.00"_qs));
    EXPECT_TRUE(t.contains(u"$190.00"_qs));
    EXPECT_TRUE(t.contains(u"$1,000"_qs));
    // Numbers end at their x, texts start at theirs, on the letter page's
    // rounded scale of 0.0057 inch per unit.
    const Palabra* total = primera(ps, u"$1,000"_qs);
    ASSERT_NE(total, nullptr);
    EXPECT_NEAR(total->x1, 1000 * 0.0057 * 72, 1.0);
    const Palabra* nombre = primera(ps, u"CDEFG"_qs);
    ASSERT_NE(nombre, nullptr);
    EXPECT_NEAR(nombre->x0, 100 * 0.0057 * 72, 1.0);
}

TEST_F(Motor, PYVBajaElCierrePorLasLineasDeLaPagina)
{
    REQUIRE_PDFTOTEXT();
    factura(1, 4);
    formato(10, true, 40);
    datos({{"TOTAL FACTURA", 600, 500, 60, "", false, true, true},
           {"IVA TOTAL", 1400, 500, 60, "", false, true, false}});
    const auto ps = palabras(imprima(1));
    const Palabra* movido = primera(ps, u"$1,000.00"_qs);
    const Palabra* fijo = primera(ps, u"$190.00"_qs);
    ASSERT_TRUE(movido && fijo);
    // 160 of the page's 2000 vertical units.
    EXPECT_NEAR(movido->y0 - fijo->y0, 11.0 * 72 * 160 / 2000, 1.0);
    EXPECT_NEAR(fijo->y0, 11.0 * 72 * 500 / 2000, 1.0);
}

TEST_F(Motor, VeinticincoLineasEnTresPaginasConElCierreEnLaTercera)
{
    REQUIRE_PDFTOTEXT();
    factura(1, 25);
    formato(10, true, 40);
    texto_fijo(1, u"ENCABEZADO"_qs, 100, 50);
    datos({{"NUMERO ITEM", 100, 300, 60, "", true},
           {"NUMERO PAGINA", 1400, 50, 60},
           {"TOTAL FACTURA", 800, 300, 60, "", false, true, true}});
    const auto ps = palabras(imprima(1));
    ASSERT_EQ(paginas(imprima(1)), 3);
    for (int pagina = 1; pagina <= 3; ++pagina) {
        const auto en = en_pagina(ps, pagina);
        EXPECT_TRUE(textos(en).contains(u"ENCABEZADO"_qs)) << pagina;
        const auto numero = std::find_if(en.begin(), en.end(), [](const Palabra& p) { return p.x0 > 500; });
        ASSERT_NE(numero, en.end());
        EXPECT_EQ(numero->texto, QString::number(pagina));
        const int desde = (pagina - 1) * 10 + 1, hasta = std::min(pagina * 10, 25);
        for (int item = desde; item <= hasta; ++item)
            EXPECT_NE(primera(en, QString::number(item)), nullptr) << item << " on page " << pagina;
    }
    EXPECT_EQ(primera(ps, u"11"_qs)->pagina, 2);
    const auto cierre = con_texto(ps, u"$1,000.00"_qs);
    ASSERT_EQ(cierre.size(), 1u);
    EXPECT_EQ(cierre[0].pagina, 3);
    // Five lines on the last page: the closing item sits where a sixth line
    // would, as the sixth line of the first page does.
    EXPECT_NEAR(cierre[0].y0, primera(ps, u"6"_qs, 1)->y0, 0.5);
}

TEST_F(Motor, SinVariasPaginasSoloLasLineasQueCabenYElCierre)
{
    REQUIRE_PDFTOTEXT();
    factura(1, 25);
    formato(10, false, 40);
    datos({{"NUMERO ITEM", 100, 300, 60, "", true},
           {"TOTAL FACTURA", 800, 1500, 60, "", false, true}});
    const QByteArray pdf = imprima(1);
    const auto ps = palabras(pdf);
    EXPECT_EQ(paginas(pdf), 1);
    EXPECT_NE(primera(ps, u"10"_qs), nullptr);
    EXPECT_EQ(primera(ps, u"11"_qs), nullptr);
    EXPECT_NE(primera(ps, u"$1,000.00"_qs), nullptr);
}

TEST_F(Motor, SinCantidadDeLineasLaSeccionTerminaSinPartirPaginas)
{
    REQUIRE_PDFTOTEXT();
    factura(1, 3);
    formato(0, true, 40);
    datos({{"NUMERO ITEM", 100, 300, 60, "", true},
           {"TOTAL FACTURA", 800, 1500, 60, "", false, true}});
    const QByteArray pdf = imprima(1);
    EXPECT_EQ(paginas(pdf), 1);
    EXPECT_EQ(primera(palabras(pdf), u"1"_qs), nullptr);
    EXPECT_NE(primera(palabras(pdf), u"$1,000.00"_qs), nullptr);
}

TEST_F(Motor, ElComprobanteLlenaNueveFilasYSigueEnLaPaginaSiguiente)
{
    REQUIRE_PDFTOTEXT();
    factura(1, 1);
    comprobante(1, 12);
    struct Caso { bool paginas; int esperadas; int ultimo; };
    for (const Caso c : {Caso{true, 2, 12}, Caso{false, 1, 9}}) {
        ejecute("DELETE FROM FORMATOS");
        formato(10, c.paginas, 40);
        datos({{"CONCEPTO CONTABLE", 100, 1000, 60, "", true},
               {"NUMERO PAGINA", 1400, 50, 60}});
        const QByteArray pdf = imprima(1);
        const auto ps = palabras(pdf);
        EXPECT_EQ(paginas(pdf), c.esperadas);
        for (int i = 1; i <= 12; ++i) {
            const Palabra* p = primera(ps, u"ASIENTO%1"_qs.arg(i));
            if (i > c.ultimo) {
                EXPECT_EQ(p, nullptr) << i;
                continue;
            }
            ASSERT_NE(p, nullptr) << i;
            EXPECT_EQ(p->pagina, i <= 9 ? 1 : 2) << i;
        }
        // The first voucher line sits one spacing below its items' Pos Y.
        EXPECT_NEAR(primera(ps, u"ASIENTO1"_qs)->y0, 11.0 * 72 * 1040 / 2000, 1.0);
        if (c.paginas) {
            EXPECT_NEAR(primera(ps, u"ASIENTO10"_qs)->y0, primera(ps, u"ASIENTO1"_qs)->y0, 0.5);
            EXPECT_NE(primera(ps, u"2"_qs, 2), nullptr);
            EXPECT_NE(primera(ps, u"1"_qs, 1), nullptr);
        }
    }
}

TEST_F(Motor, LaFacturaAnuladaLlevaElSelloEnCadaPagina)
{
    REQUIRE_PDFTOTEXT();
    if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
        GTEST_SKIP() << "pdfimages is not installed";
    factura(1, 25, QStringLiteral("1000.00"), true);
    factura(2, 25);
    formato(10, true, 40);
    datos({{"NUMERO ITEM", 100, 300, 60, "", true}});
    QImage sello(96, 48, QImage::Format_RGB32);
    sello.fill(Qt::red);
    EXPECT_EQ(paginas_con_imagen(imprima(1, sello)), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(paginas_con_imagen(imprima(2, sello)).empty());
}

TEST_F(Motor, SinImagenDelSelloLaPaginaDiceAnulado)
{
    REQUIRE_PDFTOTEXT();
    factura(1, 12, QStringLiteral("1000.00"), true);
    formato(10, true, 40);
    datos({{"NUMERO ITEM", 100, 300, 60, "", true}});
    const auto sellos = con_texto(palabras(imprima(1)), u"ANULADO"_qs);
    ASSERT_EQ(sellos.size(), 2u);
    EXPECT_EQ(sellos[1].pagina, 2);
}

TEST_F(Motor, MontoEnLetrasDelTotal)
{
    REQUIRE_PDFTOTEXT();
    factura(1, 1, QStringLiteral("0.00"));
    factura(2, 1, QStringLiteral("1000.00"));
    formato(10, true);
    datos({{"TOTAL FACTURA LETRAS", 100, 100, 6},
           {"TOTAL FACTURA", 1000, 200, 60}});
    const QStringList cero = textos(palabras(imprima(1)));
    EXPECT_EQ(cero, QStringList{u"$0.00"_qs});
    const QString letras = dm->numero_a_letras(Amount::fromUnits(1000));
    ASSERT_GT(letras.size(), 6);
    const QStringList mil = textos(palabras(imprima(2)));
    EXPECT_EQ(mil.first(mil.size() - 1).join(u' '), letras.left(6).simplified());
}

TEST_F(Motor, ValoresEspecialesDeLaLineaYDelRegistro)
{
    REQUIRE_PDFTOTEXT();
    ejecute("UPDATE ARTICULO SET ARTI_OBS = 'ACERO-INOX' WHERE ARTI_COD = 'A1'");
    ejecute("UPDATE OR INSERT INTO UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE, UNAR_ACTIVA) "
            "VALUES ('A1', 'UND', 1, 1, 'S') MATCHING (ARTI_COD, UNAR_UNIDAD)");
    ejecute("INSERT INTO BARRAS_ARTICULO (COBA_COD, ARTI_COD, COBA_DES, COBA_UNIDAD, COBA_ACTIVO) "
            "VALUES ('7700000000001', 'A1', 'VIEJO', 'UND', 'N')");
    ejecute("INSERT INTO BARRAS_ARTICULO (COBA_COD, ARTI_COD, COBA_DES, COBA_UNIDAD, COBA_ACTIVO) "
            "VALUES ('7701234567890', 'A1', 'ACTUAL', 'UND', 'S')");
    ejecute("INSERT INTO LISTA_PRECIOS (LIPR_COD, LIPR_NOM) VALUES (1, 'DETAL')");
    ejecute("INSERT INTO PRECIOS_ARTICULO (LIPR_COD, ARTI_COD, PRAR_FIJO) VALUES (1, 'A1', 2500)");
    factura(1, 1);
    formato(10, true);
    datos({{"ARTICULO BARRAS", 100, 300, 15, "", true},
           {"ARTICULO DESC. ADICIONAL", 500, 300, 30, "", true},
           {"PRECIO VENTA", 1400, 300, 60, "", true},
           {"USUARIO REGISTRO", 100, 100, 10},
           {"FECHA REGISTRO", 600, 100, 10}});
    struct Caso { const char* lista; bool precio; };
    for (const Caso c : {Caso{"1", true}, Caso{"abc", false}}) {
        ejecute("UPDATE CONFIGURACION SET CONF_VALOR = :V WHERE CONF_MODULO = 'COMPRAS' AND CONF_CATEGORIA = 'DOCUMENTOS' "
                "AND CONF_PROPIEDAD = 'CODIGO DE LISTA DE PRECIOS A IMPRIMIR EN DOCUMENTOS'",
                {{"V", c.lista}});
        dm->cargue_configuracion();
        const QStringList t = textos(palabras(imprima(1)));
        EXPECT_TRUE(t.contains(u"7701234567890"_qs)) << t.join(u' ').toStdString();
        EXPECT_FALSE(t.contains(u"7700000000001"_qs));
        EXPECT_TRUE(t.contains(u"ACERO-INOX"_qs));
        EXPECT_EQ(t.contains(u"$2,500.00"_qs), c.precio) << c.lista;
        EXPECT_TRUE(t.contains(u"COMPRAS1"_qs));
        const auto hoy = consulte("SELECT AUDI_FECHA FROM AUDITORIA WHERE TIDO_COD = 21 AND AUDI_IDDOC = 1");
        ASSERT_TRUE(hoy.has_value());
        EXPECT_TRUE(t.contains((*hoy)[0].toDate().toString(u"yyyy/MM/dd"_qs)));
    }
}

TEST_F(Motor, LasObservacionesDeLaOrdenSonUnBloqueDeTexto)
{
    REQUIRE_PDFTOTEXT();
    orden(2, {"01"});
    tipo = 23;
    formato(10, true);
    datos({{"OBSERVACIONES", 100, 1500, 400}});
    struct Caso { const char* obs; QStringList esperado; };
    const Caso casos[] = {
        {"<p><b>Entregar</b> en bodega norte</p>", {u"Entregar"_qs, u"en"_qs, u"bodega"_qs, u"norte"_qs}},
        {"precio < 100 & plazo", {u"precio"_qs, u"<"_qs, u"100"_qs, u"&"_qs, u"plazo"_qs}},
    };
    for (const Caso& c : casos) {
        ejecute("UPDATE ORDENES_COMPRA SET ORDC_OBS = :O WHERE ORDC_ID = 2", {{"O", c.obs}});
        DocumentoImpresion d;
        d.letra = u'O';
        d.tipo = 23;
        d.identificador = 2;
        {
            db::Transaction tr(*compania, db::Transaction::Mode::ReadOnly);
            d.filas = db::queryAll(tr, QStringLiteral("SELECT * FROM IMPR_ORDENCMP(2, '0', 'zz')"));
        }
        const auto ps = palabras(imprima(d));
        EXPECT_EQ(textos(ps), c.esperado) << c.obs;
        ASSERT_FALSE(ps.empty());
        EXPECT_NEAR(ps.front().x0, 100 * 0.0057 * 72, 1.0);
    }
    // A block narrower than its text wraps inside its width.
    ejecute("DELETE FROM FORMATO_DATOS");
    datos({{"OBSERVACIONES", 100, 1500, 150}});
    ejecute("UPDATE ORDENES_COMPRA SET ORDC_OBS = 'uno dos tres cuatro cinco seis siete ocho nueve diez' WHERE ORDC_ID = 2");
    DocumentoImpresion d;
    d.letra = u'O';
    d.tipo = 23;
    {
        db::Transaction tr(*compania, db::Transaction::Mode::ReadOnly);
        d.filas = db::queryAll(tr, QStringLiteral("SELECT * FROM IMPR_ORDENCMP(2, '0', 'zz')"));
    }
    const auto ps = palabras(imprima(d));
    ASSERT_EQ(ps.size(), 10u);
    EXPECT_GT(ps.back().y0, ps.front().y0 + 5);
    for (const Palabra& p : ps)
        EXPECT_LE(p.x1, 250 * 0.0057 * 72 + 1.0) << p.texto.toStdString();
}

TEST_F(Motor, ElPapelDelFormatoDaLasEscalasDeLaPagina)
{
    REQUIRE_PDFTOTEXT();
    factura(1, 1);
    formato(10, true);
    ejecute("UPDATE FORMATOS SET FORM_PAPELAN = 5.5, FORM_PAPELAL = 8.5");
    datos({{"TOTAL FACTURA", 1000, 1000, 60}});
    const auto ps = palabras(imprima(1));
    ASSERT_EQ(ps.size(), 1u);
    // 5.5 / 1500 rounds to 0.0037; 8.5 / 2000 = 0.00425 rounds half to even
    // to 0.0042.
    EXPECT_NEAR(ps[0].x1, 1000 * 0.0037 * 72, 1.0);
    EXPECT_NEAR(ps[0].y0, 1000 * 0.0042 * 72, 1.0);
}

TEST_F(Motor, SinValoresEnCeroUnCeroNoSeImprime)
{
    REQUIRE_PDFTOTEXT();
    factura(1, 1, QStringLiteral("0.00"));
    formato(10, true);
    datos({{"TOTAL FACTURA", 1000, 200, 60}, {"IVA TOTAL", 1000, 300, 60}});
    OpcionesImpresion sin_ceros;
    sin_ceros.valores_cero = false;
    EXPECT_EQ(textos(palabras(imprima(documento(1), {}, sin_ceros))), QStringList{u"$190.00"_qs});
    EXPECT_EQ(textos(palabras(imprima(documento(1)))), (QStringList{u"$0.00"_qs, u"$190.00"_qs}));
}

TEST_F(Motor, ConSucursalLaCabeceraEsLaDeLaSucursal)
{
    REQUIRE_PDFTOTEXT();
    ejecute("INSERT INTO SUCURSALES (SUCU_ID, SUCU_NOMBRE, SUCU_DIRECCION, SUCU_TELEFONOS) "
            "VALUES (3, 'AGENCIA-NORTE', 'CALLE-80', '555-0101')");
    factura(1, 1);
    formato(10, true);
    datos({{"NOMBRE COMPANIA", 100, 100}, {"DIR COMPANIA", 100, 150}, {"TELS COMPANIA", 100, 200},
           {"NIT COMPANIA", 100, 250}});
    const QStringList sin = textos(palabras(imprima(1)));
    EXPECT_TRUE(sin.contains(u"DISTRIBUIDORA"_qs)) << sin.join(u' ').toStdString();

    // A user of branch 3 prints the branch's name, address and phones; the
    // company's tax number stays.
    ModulosDatos agencia(mensajes);
    agencia.dm.conecte_compania(db::testdb::embeddedParams(path));
    core::Sesion s;
    s.modulo = QStringLiteral("COMPRAS");
    s.sucursal = 3;
    s.nombre_compania = QStringLiteral("DISTRIBUIDORA");
    s.nit_compania = QStringLiteral("NIT-900");
    agencia.dm.inicie_sesion(std::move(s));
    agencia.dm.cargue_configuracion();
    db::Transaction tr(*compania, db::Transaction::Mode::ReadOnly);
    const auto f = lea_formato(tr, 21, QStringLiteral("0000"));
    ASSERT_TRUE(f.has_value());
    EntornoImpresion entorno(agencia.dm);
    const DocumentoImpresion d = documento(1);
    MotorImpresion motor(entorno, *f, d);
    const QStringList con = textos(palabras(report::pdfBytes(motor.imprima())));
    EXPECT_EQ(con, (QStringList{u"AGENCIA-NORTE"_qs, u"CALLE-80"_qs, u"555-0101"_qs, u"NIT-900"_qs}));
}

TEST_F(Motor, ConUnaLineaPorPaginaElComprobanteNoCabeYTermina)
{
    REQUIRE_PDFTOTEXT();
    factura(1, 3);
    comprobante(1, 3);
    formato(1, true, 40);
    datos({{"NUMERO ITEM", 100, 300, 60, "", true},
           {"CONCEPTO CONTABLE", 100, 1000, 60, "", true},
           {"TOTAL FACTURA", 800, 1500, 60, "", false, true}});
    const QByteArray pdf = imprima(1);
    const auto ps = palabras(pdf);
    EXPECT_EQ(paginas(pdf), 3);
    EXPECT_EQ(primera(ps, u"3"_qs)->pagina, 3);
    EXPECT_EQ(primera(ps, u"ASIENTO1"_qs), nullptr);
    ASSERT_NE(primera(ps, u"$1,000.00"_qs), nullptr);
    EXPECT_EQ(primera(ps, u"$1,000.00"_qs)->pagina, 3);
}
