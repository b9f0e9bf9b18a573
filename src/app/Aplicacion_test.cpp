// The application object as the program creates it, before anything else.
#include "app/Aplicacion.h"

#include "platform/widgets/window/Skin.h"

#include <QStyle>

#include <gtest/gtest.h>

TEST(Aplicacion, NaceConSuTituloYLaPielDeInicio)
{
    int argc = 1;
    char programa[] = "compras";
    char* argv[] = {programa, nullptr};

    const Aplicacion app(argc, argv);

    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Compras Norvale"));
    EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
    const QPalette inicio = widgets::skinPalette(widgets::Skin{80, 0});
    for (const QPalette::ColorRole papel : {QPalette::Window, QPalette::Button, QPalette::Highlight})
        EXPECT_EQ(QApplication::palette().color(papel), inicio.color(papel)) << papel;
}

TEST(Aplicacion, HablaEspanolDeColombiaYArrancaAunSinLasTraducciones)
{
    int argc = 1;
    char programa[] = "compras";
    char* argv[] = {programa, nullptr};
    struct Caso { const char* carpeta; bool traducida; };
    // The system's translations, then a folder without them.
    const Caso casos[] = {{nullptr, true}, {"/nonexistent", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.carpeta ? c.carpeta : "sistema");
        const Aplicacion app(argc, argv, c.carpeta ? QString::fromUtf8(c.carpeta) : Aplicacion::carpetaTraducciones());
        EXPECT_EQ(QLocale().language(), QLocale::Spanish);
        EXPECT_EQ(QLocale().territory(), QLocale::Colombia);
        EXPECT_EQ(QLocale().monthName(3), QStringLiteral("marzo"));
        EXPECT_EQ(QLocale().dayName(1), QStringLiteral("lunes"));
        // Qt's own dialogs read their texts through the translator.
        const QString cancelar = QCoreApplication::translate("QPlatformTheme", "Cancel");
        EXPECT_EQ(cancelar, c.traducida ? QStringLiteral("Cancelar") : QStringLiteral("Cancel"));
    }
}
